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

    // Starts on a free port the first time and on the same port afterwards.
    bool start();
    void stop();

    QString address() const;
    QString root() const { return m_root.path(); }
    QByteArray file(const QString& relativePath) const;
    bool hasFile(const QString& relativePath) const;
    // "start PATH", "done PATH", "incomplete PATH" per upload, in the order the server saw them.
    QStringList events() const;

private:
    QTemporaryDir m_root;
    QTemporaryDir m_work;
    QProcess m_process;
    int m_port = 0;
    int m_throttle = 0;
};
