#pragma once

#include <QString>
#include <QStringList>

// The command line of the headless publisher.
struct PublishOptions {
    uint competitionId = 0;
    QString outputFolder;
    QString dbHost = QStringLiteral("localhost");
    int dbPort = 5432;
    QString dbUser;
    QString dbPassword;
    QString monitorUser = QStringLiteral("postgres");
    QString monitorPassword;
    bool xml = true;
    bool json = false;
    bool web = false;
    bool once = false;
    QString ftpAddress;
    QString ftpUser;
    QString ftpPassword;
    QString ftpRemoteDir;
    bool onlyXml = false;
    int pollMs = 5000;
    int scanMs = 5000;
    bool help = false;

    // Parses the arguments (without the program name). On a usage error returns
    // false with a message that names the option.
    bool parse(const QStringList& arguments, QString* error);

    static QString usage();
};
