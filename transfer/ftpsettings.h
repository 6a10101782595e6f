#pragma once

#include <QMetaType>
#include <QString>

// What the upload worker needs for one run; handed over by value at Start.
struct FtpSettings {
    // The target's name in the status lines and console; empty for the first.
    QString name;
    QString address; // host[:port], ftp://host[:port] or sftp://host[:port]/folder; empty means no uploads
    QString user;
    QString password;
    QString localDir;
    QString remoteDir;
    bool onlyXml = false;
    int scanMs = 5000;
    // Uploads at a time, 1 to 8.
    int parallel = 2;
    // Explicit TLS; the certificate is checked against caFile when given.
    bool tls = false;
    QString caFile;
    // A transfer or listing that moves no byte for this long is aborted and retried.
    int stallSeconds = 30;
    // SFTP: a key file (with its passphrase) logs in instead of the password;
    // the server's host key must be in knownHostsFile (the program's own when
    // empty), or have the SHA256 fingerprint hostKey, which is then added.
    QString keyFile;
    QString keyPassphrase;
    QString knownHostsFile;
    QString hostKey;

    bool enabled() const { return !address.isEmpty(); }
};

Q_DECLARE_METATYPE(FtpSettings)
