#pragma once

#include <QMetaType>
#include <QString>

// What the upload worker needs for one run; handed over by value at Start.
struct FtpSettings {
    QString address; // host[:port]; empty means no uploads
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

    bool enabled() const { return !address.isEmpty(); }
};

Q_DECLARE_METATYPE(FtpSettings)
