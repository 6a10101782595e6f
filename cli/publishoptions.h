#pragma once

#include "transfer/ftpsettings.h"

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The command line of the headless publisher. Every option can also be a key
// of the --config file; the passwords can come from the environment as well,
// so that they need not appear in the process list. The command line wins over
// the environment, the environment over the file.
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
    int ftpParallel = 2;
    bool ftpTls = false;
    QString ftpCaFile;
    int ftpStallSeconds = 30;
    QString ftpKeyFile;
    QString ftpKeyPassphrase;
    QString ftpKnownHosts;
    QString ftpHostKey;
    bool onlyXml = false;
    int pollMs = 5000;
    int scanMs = 5000;
    bool verbose = false;
    QString logFile;
    QString configFile;
    // Further upload targets, from the config file's "[target NAME]" sections
    // (the FTP keys only); their passwords may come from the environment as
    // FEEDSMITH_FTP_PASSWORD_<NAME> and FEEDSMITH_FTP_KEY_PASSPHRASE_<NAME>.
    QList<FtpSettings> targets;

    enum class Outcome { Run, Help, Version, UsageError };

    // Parses the arguments (without the program name). A usage error comes
    // back with a message that names the option; warnings (a config file that
    // others can read) do not stop the run.
    Outcome parse(const QStringList& arguments, QString* error,
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    QStringList warnings;

    // The first upload target, from the --ftp-* options.
    FtpSettings ftpSettings() const;

    static QString usage();
    static QString version();
};
