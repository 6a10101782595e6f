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

    bool enabled() const { return !address.isEmpty(); }
};

Q_DECLARE_METATYPE(FtpSettings)
