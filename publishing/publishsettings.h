#pragma once

#include "session/databasesession.h"
#include "transfer/ftpsettings.h"

#include <QList>
#include <QString>

// Everything one run of publishing needs; handed to Publisher::start by value.
struct PublishSettings {
    uint competitionId = 0;
    QString outputFolder;
    bool xml = true;
    bool json = false;
    // The results page in the folder's root; it reads the JSON documents.
    bool web = false;

    QString dbHost = QStringLiteral("localhost");
    int dbPort = DatabaseSession::defaultPort;
    QString dbUser;
    QString dbPassword;
    // The change monitor's own account.
    QString monitorUser = QString::fromLatin1(DatabaseSession::monitorUser);
    QString monitorPassword = QString::fromLatin1(DatabaseSession::monitorPassword);
    int pollMs = 5000;
    // Refuse to start when the monitor cannot log in (the headless publisher,
    // where nobody would see that changes are no longer followed); otherwise
    // it is reported and retried.
    bool monitorRequired = false;

    // Uploads when ftp.address is set; ftp.localDir is the output folder.
    FtpSettings ftp;
    // Further servers, each uploaded to on its own (localDir set as above).
    QList<FtpSettings> targets;

    QList<FtpSettings> uploadTargets() const { return QList<FtpSettings>{ftp} + targets; }
};
