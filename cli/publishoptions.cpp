/*
 * Turns the publisher's command line, an optional config file and environment variables into a
 * PublishOptions, and builds the help text from the same option table. optionTable lists each
 * option once with its help line, an Apply function that parses text into one field and, for
 * secrets, an environment variable; the command-line parser, readConfig, targetOf and usage all
 * walk that table. parse gathers every source into one name-to-text map, file first, then
 * environment, then command line, so later inserts replace earlier ones, and then applies the map
 * in one pass before checking rules that span options. Config sections of the form [target NAME]
 * become extra FtpSettings, each built from a fresh PublishOptions.
 */
#include "cli/publishoptions.h"

#include "session/databasesession.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <functional>
#include <limits>
#include <vector>

namespace {
// Sets one option from its text; returns an error message, empty when fine.
using Apply = std::function<QString(PublishOptions&, const QString& name, const QString& value)>;

// One row of optionTable; name is both the long option after "--" and the config-file key, and a
// non-empty valueName makes the option take a value instead of being a switch.
struct OptionSpec {
    QString name;
    QString valueName; // empty for a switch
    QString description;
    Apply apply;
    QString environment; // variable that may hold the value instead
};

// Parses text as a qint64 and accepts it only inside minimum..maximum, writing value only on
// success; empty text or trailing letters such as "12abc" fail. For --db-port 70000 the message
// reads: option --db-port needs a whole number from 1 to 65535, not "70000".
QString wholeNumber(const QString& name, const QString& text, qint64 minimum, qint64 maximum, qint64* value)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (ok && number >= minimum && number <= maximum) {
        *value = number;
        return {};
    }
    return QStringLiteral("option --%1 needs a whole number from %2 to %3, not \"%4\"")
        .arg(name)
        .arg(minimum)
        .arg(maximum)
        .arg(text);
}

// Builds an Apply that stores a bounded int into the given member; the check runs on the qint64,
// so the cast back to int is only reached for values already inside the bounds.
Apply number(int PublishOptions::*field, int minimum, int maximum)
{
    return [=](PublishOptions& options, const QString& name, const QString& text) {
        qint64 value = 0;
        QString error = wholeNumber(name, text, minimum, maximum, &value);
        if (error.isEmpty())
            options.*field = int(value);
        return error;
    };
}

// Stores the value unchanged, empty text included; this Apply never fails.
Apply text(QString PublishOptions::*field)
{
    return [=](PublishOptions& options, const QString&, const QString& value) {
        options.*field = value;
        return QString();
    };
}

// A switch given on the command line arrives as "true"; in the config file
// it may also be switched off.
Apply flag(bool PublishOptions::*field)
{
    return [=](PublishOptions& options, const QString& name, const QString& value) {
        // Case and surrounding blanks are ignored, so "Yes", " 1 " and "TRUE" all switch on; any
        // other word is an error rather than off.
        const QString word = value.trimmed().toLower();
        if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("1")) {
            options.*field = true;
        } else if (word == QLatin1String("false") || word == QLatin1String("no") || word == QLatin1String("0")) {
            options.*field = false;
        } else {
            return QStringLiteral("option --%1 is a switch: true or false, not \"%2\"").arg(name, value);
        }
        return QString();
    };
}

// Kept apart from number() because competitionId is unsigned: it accepts 1 up to the largest
// qint32, so 0 or a negative ID is refused and the cast to uint cannot wrap.
Apply competition()
{
    return [](PublishOptions& options, const QString& name, const QString& text) {
        qint64 value = 0;
        QString error = wholeNumber(name, text, 1, std::numeric_limits<qint32>::max(), &value);
        if (error.isEmpty())
            options.competitionId = uint(value);
        return error;
    };
}

// The options in the order of the help text; a new option is one more row.
const std::vector<OptionSpec>& optionTable()
{
    // Built on first call and kept for the program's life, so findOption can hand out pointers
    // into it. Rows with a fifth entry name the environment variable that may carry that option's
    // secret; parse, targetOf and usage look only at those rows for the environment.
    static const std::vector<OptionSpec> table = {
        {"competition", "ID", "competition to publish (required)", competition(), {}},
        {"out", "DIR", "output folder (required)", text(&PublishOptions::outputFolder), {}},
        {"db-host", "HOST", "database server (default localhost)", text(&PublishOptions::dbHost), {}},
        {"db-port", "N", "database port (default 5432)", number(&PublishOptions::dbPort, 1, 65535), {}},
        {"db-user", "USER", "database user", text(&PublishOptions::dbUser), {}},
        {"db-password", "PW", "database password", text(&PublishOptions::dbPassword), "FEEDSMITH_DB_PASSWORD"},
        {"monitor-user", "USER", "change monitor's user (default postgres)", text(&PublishOptions::monitorUser), {}},
        {"monitor-password", "PW", "change monitor's password (default the built-in one)",
         text(&PublishOptions::monitorPassword), "FEEDSMITH_MONITOR_PASSWORD"},
        {"xml", {}, "write XML (the default when no format is given)", flag(&PublishOptions::xml), {}},
        {"json", {}, "write JSON; with --xml both", flag(&PublishOptions::json), {}},
        {"web", {}, "also write the live results page (index.html; needs --json)", flag(&PublishOptions::web), {}},
        {"once", {}, "write every document once and exit", flag(&PublishOptions::once), {}},
        {"ftp-address", "A", "FTP server to upload to (host or host:port)", text(&PublishOptions::ftpAddress), {}},
        {"ftp-user", "U", "FTP user", text(&PublishOptions::ftpUser), {}},
        {"ftp-password", "P", "FTP password", text(&PublishOptions::ftpPassword), "FEEDSMITH_FTP_PASSWORD"},
        {"ftp-remote-dir", "D", "remote folder on the FTP server", text(&PublishOptions::ftpRemoteDir), {}},
        {"ftp-parallel", "N", "uploads at a time, 1 to 8 (default 2)", number(&PublishOptions::ftpParallel, 1, 8), {}},
        {"ftp-tls", {}, "explicit TLS (AUTH TLS) for FTP logins and transfers", flag(&PublishOptions::ftpTls), {}},
        {"ftp-ca-file",
         "FILE",
         "certificates to check the FTP server's against (default the system's)",
         text(&PublishOptions::ftpCaFile),
         {}},
        {"ftp-stall-seconds",
         "N",
         "abort and retry a transfer that moves no byte for N s, 1 to 3600 (default 30)",
         number(&PublishOptions::ftpStallSeconds, 1, 3600),
         {}},
        {"ftp-key-file",
         "FILE",
         "SFTP: log in with this private key instead of the password",
         text(&PublishOptions::ftpKeyFile),
         {}},
        {"ftp-key-passphrase", "PW", "SFTP: the key file's passphrase", text(&PublishOptions::ftpKeyPassphrase),
         "FEEDSMITH_FTP_KEY_PASSPHRASE"},
        {"ftp-known-hosts",
         "FILE",
         "SFTP: known host keys (default the program's own file)",
         text(&PublishOptions::ftpKnownHosts),
         {}},
        {"ftp-host-key",
         "SHA256:...",
         "SFTP: accept the server's host key with this fingerprint and remember it",
         text(&PublishOptions::ftpHostKey),
         {}},
        {"only-xml",
         {},
         "upload only the XML and JSON documents of the folder's root and the photo-finish images",
         flag(&PublishOptions::onlyXml),
         {}},
        {"poll-ms",
         "N",
         "change monitor tick in ms, 100 to 3600000 (default 5000)",
         number(&PublishOptions::pollMs, 100, 3600000),
         {}},
        {"scan-ms",
         "N",
         "upload scan in ms, 100 to 3600000 (default 5000)",
         number(&PublishOptions::scanMs, 100, 3600000),
         {}},
        {"log", "FILE", "append the console lines with their time to FILE as well", text(&PublishOptions::logFile), {}},
        {"verbose", {}, "print diagnostic lines on stderr", flag(&PublishOptions::verbose), {}},
    };
    return table;
}

// Linear search by exact name; nullptr for an unknown key. Callers that dereference the result
// rely on their keys having come from this same table.
const OptionSpec* findOption(const QString& name)
{
    for (const OptionSpec& spec : optionTable()) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

// The keys of an upload target's section.
bool isTargetKey(const QString& key)
{
    // Every ftp-* option counts, so ftp-parallel, ftp-tls and the SFTP keys can differ per target,
    // plus only-xml; db-*, poll-ms and scan-ms cannot.
    return key.startsWith(QLatin1String("ftp-")) || key == QLatin1String("only-xml");
}

// One [target NAME] section as read: its name as written and its raw key-to-text pairs, parsed
// only later by targetOf.
struct TargetSection {
    QString name;
    QMap<QString, QString> values;
};

// "key = value" lines; "#" and ";" start comments. Keys of a "[target NAME]"
// section belong to that upload target; other [sections] are ignored. Values
// are taken as they stand (a password may hold any character), with one pair
// of surrounding double quotes removed.
bool readConfig(const QString& path, QMap<QString, QString>* values, QList<TargetSection>* targets, QString* error)
{
    // The word "target" must be lower case; a header that starts "[target" but fails this pattern
    // is reported below instead of being taken for an unrelated section.
    static const QRegularExpression targetHeader(QStringLiteral("^\\[\\s*target\\s+([A-Za-z0-9_-]+)\\s*\\]$"));
    // Where the following key lines go: the top-level map at first, a target's map after its
    // header, and back to the top level after any other [section].
    QMap<QString, QString>* section = values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read config file %1: %2").arg(path, file.errorString());
        return false;
    }
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        // Each line is read as UTF-8 and trimmed, so blanks around a line or before a comment sign
        // do not matter; a "#" later in a line stays part of the value.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const QRegularExpressionMatch match = targetHeader.match(line);
            if (match.hasMatch()) {
                const QString name = match.captured(1);
                for (const TargetSection& target : std::as_const(*targets)) {
                    // Names are compared without case because environmentName upper-cases them:
                    // "[target Venue]" and "[target venue]" would both read
                    // FEEDSMITH_FTP_PASSWORD_VENUE.
                    if (target.name.compare(name, Qt::CaseInsensitive) == 0) {
                        *error = QStringLiteral("config file %1, line %2: target \"%3\" given twice")
                                     .arg(path)
                                     .arg(lineNumber)
                                     .arg(name);
                        return false;
                    }
                }
                targets->append(TargetSection{name, {}});
                // The pointer is taken only after the append, since appending may move the entries
                // already in the list.
                section = &targets->last().values;
            } else if (line.startsWith(QLatin1String("[target"))) {
                *error = QStringLiteral("config file %1, line %2: a target's name is letters, digits, \"-\" and \"_\"")
                             .arg(path)
                             .arg(lineNumber);
                return false;
            } else {
                section = values;
            }
            continue;
        }
        // With no "=" indexOf gives -1 and left(-1) yields the whole line, so a bare word is
        // looked up as a switch name: "verbose" alone is accepted, "db-host" alone is refused.
        const int equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals).trimmed();
        const OptionSpec* spec = findOption(key);
        if (!spec || (equals < 0 && !spec->valueName.isEmpty())) {
            // Decides whether the key is echoed in the message: only a short lower-case word
            // before an "=", such as "db-hots", is quoted, so other text, perhaps a misplaced
            // password, is not printed.
            static const QRegularExpression keyLike(QStringLiteral("^[a-z0-9-]{1,32}$"));
            if (spec) {
                *error = QStringLiteral("config file %1, line %2: option \"%3\" needs \"= value\"")
                             .arg(path)
                             .arg(lineNumber)
                             .arg(key);
            } else if (equals < 0 || !keyLike.match(key).hasMatch()) {
                // The line may be a password on its own, or one where a key belongs: it is not repeated.
                *error =
                    QStringLiteral("config file %1, line %2: not an \"option = value\" line").arg(path).arg(lineNumber);
            } else {
                *error =
                    QStringLiteral("config file %1, line %2: unknown key \"%3\"").arg(path).arg(lineNumber).arg(key);
            }
            return false;
        }
        // Inside a target section only ftp-* keys and only-xml are allowed; "poll-ms = 100" there
        // is an error rather than being moved to the top level.
        if (section != values && !isTargetKey(key)) {
            *error = QStringLiteral("config file %1, line %2: \"%3\" is no key of an upload target")
                         .arg(path)
                         .arg(lineNumber)
                         .arg(key);
            return false;
        }
        // A switch alone on its line is on, as on the command line.
        QString value = equals < 0 ? QStringLiteral("true") : line.mid(equals + 1).trimmed();
        // Strips one enclosing pair only when both ends are quotes: "a b" in quotes gives a b, a
        // pair of quotes alone gives empty text, and a lone quote stays as it is.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // A key repeated in the same section replaces its earlier value, so the last line wins.
        section->insert(key, value);
    }
    return true;
}

// "FEEDSMITH_FTP_PASSWORD" and the target's name: "venue-2" gives "..._VENUE_2".
QString environmentName(const QString& variable, const QString& target)
{
    return variable + QLatin1Char('_') + target.toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
}

// One upload target from its section and the environment.
bool targetOf(const TargetSection& section, const QProcessEnvironment& environment, int scanMs, FtpSettings* target,
              QString* error)
{
    // Works on a copy so the environment can override file values without touching the parsed
    // section.
    QMap<QString, QString> values = section.values;
    for (const OptionSpec& spec : optionTable()) {
        const QString variable =
            spec.environment.isEmpty() ? QString() : environmentName(spec.environment, section.name);
        // Only variables of target keys are consulted, so FEEDSMITH_FTP_PASSWORD_NAME and
        // FEEDSMITH_FTP_KEY_PASSPHRASE_NAME; the unsuffixed variables feed only the main options
        // in parse.
        if (!variable.isEmpty() && isTargetKey(spec.name) && environment.contains(variable))
            values.insert(spec.name, environment.value(variable));
    }
    // A fresh PublishOptions, so keys the section leaves out take the struct defaults
    // (ftp-parallel 2, ftp-stall-seconds 30) rather than the values of the --ftp-* options.
    PublishOptions options;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // findOption cannot miss here: every key came either from readConfig, which rejects
        // unknown keys, or from a table row.
        const QString message = findOption(it.key())->apply(options, it.key(), it.value());
        if (!message.isEmpty()) {
            *error = QStringLiteral("target %1: %2").arg(section.name, message);
            return false;
        }
    }
    if (options.ftpAddress.isEmpty()) {
        *error = QStringLiteral("target %1: ftp-address is required").arg(section.name);
        return false;
    }
    // scan-ms is no target key, so each target inherits the scan interval of the main options.
    options.scanMs = scanMs;
    *target = options.ftpSettings();
    // ftpSettings() copies no name, so it is set here from the section header as written.
    target->name = section.name;
    return true;
}

QString permissionWarning(const QString& path)
{
    // Any group or other bit counts: a file of mode 0640 or 0604 gets the warning, 0600 or 0400
    // does not.
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (QFileInfo(path).permissions() & others)
        return QStringLiteral("warning: config file %1 can be read by other users; make it mode 0600").arg(path);
    return {};
}
} // namespace

// Returns Help or Version before any value is checked, so --help works even with bad values, as
// long as the arguments themselves parse.
PublishOptions::Outcome PublishOptions::parse(const QStringList& arguments, QString* error,
                                              const QProcessEnvironment& environment)
{
    QCommandLineParser parser;
    // help, version and config are registered here but kept out of optionTable, so they are no
    // config-file keys and never reach an Apply.
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    parser.addOption(QCommandLineOption(QStringLiteral("version")));
    parser.addOption(QCommandLineOption(QStringLiteral("config"), QString(), QStringLiteral("FILE")));
    for (const OptionSpec& spec : optionTable())
        parser.addOption(QCommandLineOption(spec.name, spec.description, spec.valueName));

    // QCommandLineParser takes the first element as the program name and arguments comes without
    // one, so a name is put in front.
    if (!parser.parse(QStringList{QStringLiteral("feedsmith-publish")} + arguments)) {
        // An unknown option is reported by its first name alone; a one-letter name gets a single
        // dash, as in -x, longer ones two, as in --foo.
        const QStringList unknown = parser.unknownOptionNames();
        *error =
            unknown.isEmpty()
                ? parser.errorText()
                : QStringLiteral("unknown option %1%2").arg(unknown.first().size() == 1 ? "-" : "--", unknown.first());
        return Outcome::UsageError;
    }
    if (parser.isSet(QStringLiteral("help")))
        return Outcome::Help;
    if (parser.isSet(QStringLiteral("version")))
        return Outcome::Version;
    if (!parser.positionalArguments().isEmpty()) {
        // Not repeated: it may be a password that lost its option.
        *error = QStringLiteral("unexpected argument (options begin with --)");
        return Outcome::UsageError;
    }

    // Name-to-text map of everything given; later inserts replace earlier ones, which sets the
    // precedence file, then environment, then command line.
    QMap<QString, QString> values;
    QList<TargetSection> targetSections;
    if (parser.isSet(QStringLiteral("config"))) {
        configFile = parser.value(QStringLiteral("config"));
        if (!readConfig(configFile, &values, &targetSections, error))
            return Outcome::UsageError;
        const QString warning = permissionWarning(configFile);
        if (!warning.isEmpty())
            warnings << warning;
    }
    // Per option the environment value goes in before the command-line value, so --db-password
    // beats FEEDSMITH_DB_PASSWORD, which beats a db-password line in the file. A switch given on
    // the command line becomes the text "true".
    for (const OptionSpec& spec : optionTable()) {
        if (!spec.environment.isEmpty() && environment.contains(spec.environment))
            values.insert(spec.name, environment.value(spec.environment));
        if (parser.isSet(spec.name))
            values.insert(spec.name, spec.valueName.isEmpty() ? QStringLiteral("true") : parser.value(spec.name));
    }

    // The monitor password default is set before the values are applied, so any source can replace
    // it.
    monitorPassword = QString::fromLatin1(DatabaseSession::monitorPassword);
    // Both formats start off so the default is decided after all sources: "--json" alone gives
    // JSON only, no format gives XML, and "xml = false" without json still ends up with XML.
    xml = false;
    json = false;
    // QMap iterates in key order, not table order; each Apply writes only its own field, so the
    // order does not change the result. The first failing value ends the parse with its message.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString message = findOption(it.key())->apply(*this, it.key(), it.value());
        if (!message.isEmpty()) {
            *error = message;
            return Outcome::UsageError;
        }
    }
    if (web && !json) {
        // The page reads the JSON documents; without them it would stay empty.
        *error = QStringLiteral("option --web needs --json");
        return Outcome::UsageError;
    }
    if (!xml && !json)
        xml = true;
    // Presence of the key is checked rather than competitionId, since the competition Apply
    // already refuses anything below 1.
    if (!values.contains(QStringLiteral("competition"))) {
        *error = QStringLiteral("option --competition is required");
        return Outcome::UsageError;
    }
    if (outputFolder.isEmpty()) {
        *error = QStringLiteral("option --out is required");
        return Outcome::UsageError;
    }
    // Cleared so a second parse on the same object does not keep the targets of the first.
    targets.clear();
    for (const TargetSection& section : std::as_const(targetSections)) {
        FtpSettings target;
        // The error from targetOf already starts with the target's name.
        if (!targetOf(section, environment, scanMs, &target, error))
            return Outcome::UsageError;
        targets.append(target);
    }
    return Outcome::Run;
}

FtpSettings PublishOptions::ftpSettings() const
{
    // Copies the --ftp-* fields and scanMs one to one; name keeps whatever FtpSettings starts
    // with.
    FtpSettings settings;
    settings.address = ftpAddress;
    settings.user = ftpUser;
    settings.password = ftpPassword;
    settings.remoteDir = ftpRemoteDir;
    settings.parallel = ftpParallel;
    settings.tls = ftpTls;
    settings.caFile = ftpCaFile;
    settings.stallSeconds = ftpStallSeconds;
    settings.keyFile = ftpKeyFile;
    settings.keyPassphrase = ftpKeyPassphrase;
    settings.knownHostsFile = ftpKnownHosts;
    settings.hostKey = ftpHostKey;
    settings.onlyXml = onlyXml;
    settings.scanMs = scanMs;
    return settings;
}

QString PublishOptions::usage()
{
    QString text = QStringLiteral("Usage: feedsmith-publish --competition ID --out DIR [options]\n"
                                  "\n"
                                  "Publishes one competition of a velodrix database as XML and JSON documents,\n"
                                  "keeps them current while the competition runs and uploads them over FTP.\n"
                                  "Options take their value as --option VALUE or --option=VALUE.\n"
                                  "\n");
    // The left column is padded to 26 characters (a negative field width left-aligns), so
    // descriptions line up unless an option text is longer.
    auto row = [&text](const QString& left, const QString& right) {
        text += QStringLiteral("  %1 %2\n").arg(left, -26).arg(right);
    };
    for (const OptionSpec& spec : optionTable())
        row(QStringLiteral("--%1 %2").arg(spec.name, spec.valueName).trimmed(), spec.description);
    row(QStringLiteral("--config FILE"), QStringLiteral("read options from FILE, one \"option = value\" a line"));
    row(QStringLiteral("--version"), QStringLiteral("show the version"));
    row(QStringLiteral("--help"), QStringLiteral("show this text"));
    text += QStringLiteral("\nThe passwords can be given in the environment instead, out of the process list:\n");
    // Lists only rows that carry an environment variable, each beside the option it stands in for.
    for (const OptionSpec& spec : optionTable()) {
        if (!spec.environment.isEmpty())
            row(spec.environment, QStringLiteral("--%1").arg(spec.name));
    }
    text += QStringLiteral("A config file holding passwords should have mode 0600.\n"
                           "Exit codes: 0 done, 1 a runtime error, 2 a usage error.\n");
    return text;
}

QString PublishOptions::version()
{
    // FEEDSMITH_VERSION is a macro the build must define; it is inserted as given.
    return QStringLiteral("feedsmith-publish %1\n").arg(FEEDSMITH_VERSION);
}
