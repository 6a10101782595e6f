#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The loopback OpenSSH server of scripts/sshserver.sh, with its own host key
// and account, serving a temporary folder as the account's login folder. Run,
// paused and stopped by a test.
class SshTestServer
{
public:
    static constexpr const char* user = "feeder";
    static constexpr const char* password = "s3cret-pw";
    static constexpr const char* keyPassphrase = "key-phrase";

    SshTestServer();
    ~SshTestServer();

    // Empty when this machine can run the server; else why not (not root,
    // no sshd), for a skip.
    static QString unavailableReason();

    // Starts on a free port the first time and on the same port afterwards.
    bool start();
    // Stops the server and every connection it serves.
    void stop();
    // Stops (SIGSTOP) or continues the server and its connections: a stalled
    // server keeps its connections open and answers nothing.
    void pause();
    void resume();

    // "sftp://127.0.0.1:PORT"; the login folder is root().
    QString address() const;
    QString root() const { return m_root.path(); }
    // Authorized keys of the account; the second needs keyPassphrase.
    QString keyFile() const;
    QString keyFileWithPassphrase() const;
    // A known-hosts file that holds the server's host key.
    QString knownHostsFile() const;
    // The host key's fingerprint as "SHA256:…".
    QString hostKeyFingerprint() const;

    QByteArray file(const QString& relativePath) const;
    bool hasFile(const QString& relativePath) const;
    QStringList hiddenFiles() const;

private:
    void signalAll(int signal);

    QTemporaryDir m_root;
    QTemporaryDir m_work;
    QProcess m_process;
    int m_port = 0;
};
