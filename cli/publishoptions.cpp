#include "cli/publishoptions.h"

#include "session/databasesession.h"

namespace {
bool toNumber(const QString& text, int minimum, int* value)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number < minimum)
        return false;
    *value = number;
    return true;
}
} // namespace

bool PublishOptions::parse(const QStringList& arguments, QString* error)
{
    monitorPassword = QString::fromLatin1(DatabaseSession::monitorPassword);
    bool xmlGiven = false;
    bool jsonGiven = false;
    bool competitionGiven = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString option = arguments.at(i);
        auto value = [&](QString* target) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("option %1 needs a value").arg(option);
                return false;
            }
            *target = arguments.at(++i);
            return true;
        };
        auto number = [&](int minimum, int* target) {
            QString text;
            if (!value(&text))
                return false;
            if (!toNumber(text, minimum, target)) {
                *error = QStringLiteral("option %1 needs a whole number of at least %2, not \"%3\"")
                             .arg(option)
                             .arg(minimum)
                             .arg(text);
                return false;
            }
            return true;
        };
        bool ok = true;
        if (option == QLatin1String("--help") || option == QLatin1String("-h")) {
            help = true;
        } else if (option == QLatin1String("--competition")) {
            int id = 0;
            ok = number(1, &id);
            competitionId = uint(id);
            competitionGiven = ok;
        } else if (option == QLatin1String("--out")) {
            ok = value(&outputFolder);
        } else if (option == QLatin1String("--db-host")) {
            ok = value(&dbHost);
        } else if (option == QLatin1String("--db-port")) {
            ok = number(1, &dbPort);
        } else if (option == QLatin1String("--db-user")) {
            ok = value(&dbUser);
        } else if (option == QLatin1String("--db-password")) {
            ok = value(&dbPassword);
        } else if (option == QLatin1String("--monitor-user")) {
            ok = value(&monitorUser);
        } else if (option == QLatin1String("--monitor-password")) {
            ok = value(&monitorPassword);
        } else if (option == QLatin1String("--xml")) {
            xmlGiven = true;
        } else if (option == QLatin1String("--json")) {
            jsonGiven = true;
        } else if (option == QLatin1String("--web")) {
            web = true;
        } else if (option == QLatin1String("--once")) {
            once = true;
        } else if (option == QLatin1String("--ftp-address")) {
            ok = value(&ftpAddress);
        } else if (option == QLatin1String("--ftp-user")) {
            ok = value(&ftpUser);
        } else if (option == QLatin1String("--ftp-password")) {
            ok = value(&ftpPassword);
        } else if (option == QLatin1String("--ftp-remote-dir")) {
            ok = value(&ftpRemoteDir);
        } else if (option == QLatin1String("--only-xml")) {
            onlyXml = true;
        } else if (option == QLatin1String("--poll-ms")) {
            ok = number(1, &pollMs);
        } else if (option == QLatin1String("--scan-ms")) {
            ok = number(1, &scanMs);
        } else {
            *error = QStringLiteral("unknown option %1").arg(option);
            return false;
        }
        if (!ok)
            return false;
    }
    if (help)
        return true;
    if (!competitionGiven) {
        *error = QStringLiteral("option --competition is required");
        return false;
    }
    if (outputFolder.isEmpty()) {
        *error = QStringLiteral("option --out is required");
        return false;
    }
    if (web && !jsonGiven) {
        // The page reads the JSON documents; without them it would stay empty.
        *error = QStringLiteral("option --web needs --json");
        return false;
    }
    json = jsonGiven;
    xml = xmlGiven || !jsonGiven;
    return true;
}

QString PublishOptions::usage()
{
    return QStringLiteral("Usage: feedsmith-publish --competition ID --out DIR [options]\n"
                          "\n"
                          "Publishes one competition of a velodrix database as XML and JSON documents,\n"
                          "keeps them current while the competition runs and uploads them over FTP.\n"
                          "\n"
                          "  --competition ID         competition to publish (required)\n"
                          "  --out DIR                output folder (required)\n"
                          "  --db-host HOST           database server (default localhost)\n"
                          "  --db-port N              database port (default 5432)\n"
                          "  --db-user USER           database user\n"
                          "  --db-password PW         database password\n"
                          "  --monitor-user USER      change monitor's user (default postgres)\n"
                          "  --monitor-password PW    change monitor's password (default the built-in one)\n"
                          "  --xml, --json            formats; neither given = XML only; both = both\n"
                          "  --web                    also write the live results page (index.html, needs --json)\n"
                          "  --once                   write every document once and exit\n"
                          "  --ftp-address A          FTP server to upload to (host or host:port)\n"
                          "  --ftp-user U             FTP user\n"
                          "  --ftp-password P         FTP password\n"
                          "  --ftp-remote-dir D       remote folder on the FTP server\n"
                          "  --only-xml               upload XML files and photo-finish images only\n"
                          "  --poll-ms N              change monitor tick in ms (default 5000)\n"
                          "  --scan-ms N              upload scan in ms (default 5000)\n"
                          "  --help                   show this text\n");
}
