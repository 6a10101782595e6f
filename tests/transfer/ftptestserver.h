#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The loopback FTP server of scripts/ftpserver.py in a temporary root, run
// and stopped by a test.
class FtpTestServer
{
public:
    static constexpr const char* user = "feeder";
    static constexpr const char* password = "s3cret-pw";

    // throttle: bytes per second each upload is received at (0: no limit).
    explicit FtpTestServer(int throttle = 0);
    ~FtpTestServer();

    // Take effect at the next start.
    void setThrottle(int throttle) { m_throttle = throttle; }
    void setAccountPassword(const QString& password) { m_password = password; }
    void setRefuseRenameOver(bool refuse) { m_refuseRenameOver = refuse; }
    // Hostile servers: an MLSD listing of folder (relative to the root, "."
    // for the root) without end, or answered with 150 and never a byte; the
    // first STOR of each file never read.
    void setEndlessListing(const QString& folder) { m_endlessListing = folder; }
    void setStalledListing(const QString& folder) { m_stalledListing = folder; }
    void setStallFirstStor(bool stall) { m_stallFirstStor = stall; }
    // Explicit TLS required, with a self-signed certificate for 127.0.0.1.
    void setTls(bool tls) { m_tls = tls; }
    // The certificate (and key) the server presents with TLS.
    QString certificatePath() const;

    // Starts on a free port the first time and on the same port afterwards.
    bool start();
    void stop();

    QString address() const;
    QString root() const { return m_root.path(); }
    QByteArray file(const QString& relativePath) const;
    bool hasFile(const QString& relativePath) const;
    // "start PATH", "done PATH", "incomplete PATH", "stalled PATH" per upload,
    // "renamed PATH" per rename, "list FOLDER" per MLSD and "login-failed
    // USER", in the order the server saw them.
    QStringList events() const;
    // The "start" and "done" events, with the final names of the files
    // instead of the temporary names they were uploaded under.
    QStringList uploadEvents() const;
    // Files below the root whose name begins with a dot.
    QStringList hiddenFiles() const;

private:
    QTemporaryDir m_root;
    QTemporaryDir m_work;
    QProcess m_process;
    int m_port = 0;
    int m_throttle = 0;
    QString m_password = QString::fromLatin1(password);
    bool m_refuseRenameOver = false;
    bool m_tls = false;
    QString m_endlessListing;
    QString m_stalledListing;
    bool m_stallFirstStor = false;
};
