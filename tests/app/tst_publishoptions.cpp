/*
 * Checks the option parser of the publishing program without running it. Each case gives a
 * PublishOptions a list of arguments and, where needed, an environment. It then reads the outcome
 * (Run, Help, Version or UsageError), the error text, the warnings and the public fields.
 * writeConfig writes a config file with chosen permissions into a temporary folder, so a case can
 * combine file settings with arguments and environment variables. Together the cases fix the
 * defaults, the two argument forms, the range checks, the order in which password sources win,
 * named upload targets, and error messages that never repeat a secret.
 */
#include "cli/publishoptions.h"

#include <QtTest>

class TestPublishOptions : public QObject
{
    Q_OBJECT

    using Outcome = PublishOptions::Outcome;

    // A config file with the given text and permissions in a fresh folder.
    static QString writeConfig(const QTemporaryDir& dir, const QByteArray& text, QFileDevice::Permissions permissions)
    {
        // The name is always the same, and opening with WriteOnly truncates, so a second call on
        // the same folder replaces the earlier file; configChecks and uploadTargets depend on
        // this.
        const QString path = dir.filePath(QStringLiteral("publish.conf"));
        QFile file(path);
        // Gives an empty path when the file cannot be created.
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(text);
        file.close();
        // The permissions are set after writing, so the owner can still write the file.
        file.setPermissions(permissions);
        return path;
    }

private slots:
    void formats_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("web");
        // Without a format option the output is XML. --json alone turns XML off, and --web appears
        // only together with --json.
        QTest::newRow("neither") << QStringList{} << true << false << false;
        QTest::newRow("xml") << QStringList{"--xml"} << true << false << false;
        QTest::newRow("json") << QStringList{"--json"} << false << true << false;
        QTest::newRow("both") << QStringList{"--json", "--xml"} << true << true << false;
        QTest::newRow("web page") << QStringList{"--web", "--json"} << false << true << true;
    }
    void formats()
    {
        QFETCH(QStringList, extra);
        PublishOptions options;
        QString error;
        // --competition and --out are the only options a run requires.
        QCOMPARE(options.parse(QStringList{"--competition", "3", "--out", "/tmp/x"} + extra, &error), Outcome::Run);
        QTEST(options.xml, "xml");
        QTEST(options.json, "json");
        QTEST(options.web, "web");
        QCOMPARE(options.competitionId, 3u);
        // Defaults that apply when neither an argument nor a file sets them: localhost, port 5432,
        // a poll of 5000 ms, and verbose off.
        QCOMPARE(options.dbHost, QStringLiteral("localhost"));
        QCOMPARE(options.dbPort, 5432);
        QCOMPARE(options.monitorUser, QStringLiteral("postgres"));
        QCOMPARE(options.monitorPassword, QStringLiteral("kqT#w58Z"));
        QCOMPARE(options.pollMs, 5000);
        QVERIFY(!options.verbose);
    }

    void equalsForm()
    {
        PublishOptions options;
        QString error;
        QCOMPARE(
            options.parse({"--competition=7", "--out=/tmp/a=b", "--db-port=6543", "--log=/tmp/l", "--verbose"}, &error),
            Outcome::Run);
        QCOMPARE(options.competitionId, 7u);
        // Only the first = separates the name from the value, so /tmp/a=b keeps its own =.
        QCOMPARE(options.outputFolder, QStringLiteral("/tmp/a=b"));
        QCOMPARE(options.dbPort, 6543);
        QCOMPARE(options.logFile, QStringLiteral("/tmp/l"));
        QVERIFY(options.verbose);
    }

    void uploadOptions()
    {
        PublishOptions options;
        QString error;
        QCOMPARE(options.parse({"--competition", "1", "--out", "/tmp", "--ftp-parallel", "8", "--ftp-tls",
                                "--ftp-ca-file", "/etc/feed/ca.pem", "--ftp-stall-seconds", "5"},
                               &error),
                 Outcome::Run);
        QCOMPARE(options.ftpParallel, 8);
        QVERIFY(options.ftpTls);
        QCOMPARE(options.ftpCaFile, QStringLiteral("/etc/feed/ca.pem"));
        QCOMPARE(options.ftpStallSeconds, 5);
        PublishOptions defaults;
        QCOMPARE(defaults.parse({"--competition", "1", "--out", "/tmp"}, &error), Outcome::Run);
        // Defaults: two uploads at a time, no TLS, and a 30 s stall time.
        QCOMPARE(defaults.ftpParallel, 2);
        QVERIFY(!defaults.ftpTls);
        QCOMPARE(defaults.ftpStallSeconds, 30);
    }

    void helpAndVersion_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("help") << QStringList{"--help"} << Outcome::Help;
        QTest::newRow("-h") << QStringList{"-h"} << Outcome::Help;
        // Help wins even when an earlier argument is out of range.
        QTest::newRow("help wins over errors") << QStringList{"--db-port", "0", "--help"} << Outcome::Help;
        QTest::newRow("version") << QStringList{"--version"} << Outcome::Version;
    }
    void helpAndVersion()
    {
        QFETCH(QStringList, arguments);
        PublishOptions options;
        QString error;
        QTEST(options.parse(arguments, &error), "outcome");
        // The version text contains the numeric version.
        QVERIFY(PublishOptions::version().contains(QString::number(FEEDSMITH_VERSION)));
        // Every option of the table shows up in the help.
        for (const char* name : {"--competition ID", "--db-password PW", "--scan-ms N", "--log FILE", "--verbose",
                                 "--config FILE", "FEEDSMITH_FTP_PASSWORD"})
            QVERIFY2(PublishOptions::usage().contains(QLatin1String(name)), name);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        const QStringList base{"--competition", "1", "--out", "/tmp"};
        QTest::newRow("no competition") << QStringList{"--out", "/tmp/x"} << "--competition";
        QTest::newRow("no out") << QStringList{"--competition", "1"} << "--out";
        QTest::newRow("bad competition") << QStringList{"--competition", "abc", "--out", "/tmp"} << "--competition";
        // Competition numbers start at 1, so 0 is refused.
        QTest::newRow("competition 0") << QStringList{"--competition=0", "--out", "/tmp"} << "--competition";
        // --competition is the last argument and has no value after it.
        QTest::newRow("missing value") << QStringList{"--out", "/tmp", "--competition"} << "--competition";
        QTest::newRow("port 0") << base + QStringList{"--db-port", "0"} << "--db-port";
        QTest::newRow("port 99999") << base + QStringList{"--db-port=99999"} << "--db-port";
        QTest::newRow("poll too fast") << base + QStringList{"--poll-ms", "5"} << "--poll-ms";
        // 9 is refused here, while uploadOptions accepts 8.
        QTest::newRow("nine uploads at a time") << base + QStringList{"--ftp-parallel", "9"} << "--ftp-parallel";
        QTest::newRow("no stall time") << base + QStringList{"--ftp-stall-seconds", "0"} << "--ftp-stall-seconds";
        QTest::newRow("unknown") << base + QStringList{"--fast"} << "--fast";
        // A switch takes no =value.
        QTest::newRow("value on a switch") << base + QStringList{"--json=yes"} << "--json";
        QTest::newRow("stray argument") << base + QStringList{"extra"} << "unexpected argument";
        // The error names the config path that could not be read.
        QTest::newRow("missing config") << base + QStringList{"--config", "/nonexistent/publish.conf"}
                                        << "/nonexistent/publish.conf";
        QTest::newRow("web page without JSON") << base + QStringList{"--web", "--xml"} << "--web needs --json";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        PublishOptions options;
        QString error;
        QCOMPARE(options.parse(arguments, &error), Outcome::UsageError);
        QVERIFY2(error.contains(named), qPrintable(error));
    }

    // Passwords come from the config file, the environment or the command
    // line, in rising order of precedence.
    void secretSources()
    {
        QTemporaryDir dir;
        // The file has a comment line and a [publish] section. Its db-password is quoted, and the
        // quotes are removed. Its ftp-password contains , ; and =, and the whole value must be
        // kept.
        const QString config =
            writeConfig(dir,
                        "# publishing of the club meeting\n[publish]\ncompetition = 4\nout = /srv/feeds\njson = true\n"
                        "db-password = \"from file\"\nftp-password = a,b;c=d\nmonitor-password = m\n",
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("FEEDSMITH_FTP_PASSWORD"), QStringLiteral("from environment"));
        environment.insert(QStringLiteral("FEEDSMITH_MONITOR_PASSWORD"), QStringLiteral("env monitor"));

        PublishOptions options;
        QString error;
        // --monitor-password wins over the environment, the environment's ftp-password wins over
        // the file's, and db-password comes only from the file.
        QCOMPARE(options.parse({"--config", config, "--monitor-password", "argument"}, &error, environment),
                 Outcome::Run);
        QCOMPARE(options.competitionId, 4u);
        QCOMPARE(options.outputFolder, QStringLiteral("/srv/feeds"));
        QVERIFY(options.json);
        QVERIFY(!options.xml);
        QCOMPARE(options.dbPassword, QStringLiteral("from file"));
        QCOMPARE(options.ftpPassword, QStringLiteral("from environment"));
        QCOMPARE(options.monitorPassword, QStringLiteral("argument"));
        // An owner-only file gives no warning.
        QVERIFY2(options.warnings.isEmpty(), qPrintable(options.warnings.join('\n')));

        PublishOptions fileOnly;
        // With an empty environment, the file's ftp-password is used exactly as written, a,b;c=d.
        QCOMPARE(fileOnly.parse({"--config=" + config}, &error, QProcessEnvironment()), Outcome::Run);
        QCOMPARE(fileOnly.ftpPassword, QStringLiteral("a,b;c=d"));
    }

    // Whatever was typed where a password could be, the message names the
    // place but never repeats the text.
    void secretsAreNotRepeated_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("config line without =") << QByteArray("db-password DbPw-Secret1\n") << QStringList() << "line 3";
        QTest::newRow("password on its own line") << QByteArray("DbPw-Secret1\n") << QStringList() << "line 3";
        QTest::newRow("password as key") << QByteArray("DbPw-Secret1 = x\n") << QStringList() << "line 3";
        QTest::newRow("password left without its option")
            << QByteArray() << QStringList{"DbPw-Secret1"} << "unexpected argument";
    }
    void secretsAreNotRepeated()
    {
        QFETCH(QByteArray, config);
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path =
            writeConfig(dir, "competition=1\nout=/tmp\n" + config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        PublishOptions options;
        QString error;
        QCOMPARE(options.parse(QStringList{"--config", path} + arguments, &error, QProcessEnvironment()),
                 Outcome::UsageError);
        QVERIFY2(error.contains(named), qPrintable(error));
        // Every secret contains Secret1, so this catches any echo of the text.
        QVERIFY2(!error.contains(QLatin1String("Secret1")), qPrintable(error));
    }

    void configChecks()
    {
        QTemporaryDir dir;
        // Group and others can read this file: the run still goes ahead, with one warning that
        // names the mode 0600.
        const QString readable = writeConfig(dir, "competition=1\nout=/tmp\n",
                                             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther);
        PublishOptions options;
        QString error;
        QCOMPARE(options.parse({"--config", readable}, &error, QProcessEnvironment()), Outcome::Run);
        QCOMPARE(options.warnings.size(), 1);
        QVERIFY(options.warnings.first().contains(QLatin1String("0600")));

        const QString misspelt = writeConfig(dir, "competition=1\nout=/tmp\ndb-pasword=x\n",
                                             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        PublishOptions wrong;
        QCOMPARE(wrong.parse({"--config", misspelt}, &error, QProcessEnvironment()), Outcome::UsageError);
        // A misspelt key is refused with its line number (3) and the key as written.
        QVERIFY2(error.contains(QLatin1String("line 3")) && error.contains(QLatin1String("db-pasword")),
                 qPrintable(error));

        const QString badPort = writeConfig(dir, "competition=1\nout=/tmp\ndb-port=http\n",
                                            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        PublishOptions port;
        QCOMPARE(port.parse({"--config", badPort}, &error, QProcessEnvironment()), Outcome::UsageError);
        // A port that is not a number is reported under its option name.
        QVERIFY2(error.contains(QLatin1String("--db-port")), qPrintable(error));
    }

    void uploadTargets()
    {
        QTemporaryDir dir;
        // Keys before any section form the unnamed first target, and each [target NAME] opens
        // another target. The closing [publish] section's scan-ms of 700 still reaches venue-2.
        const QString config = writeConfig(
            dir,
            "competition=1\nout=/tmp\nftp-address=sftp://web.example:2222/~/live\nftp-user=feed\n"
            "ftp-key-file=/etc/feedsmith/id_ed25519\nftp-host-key=SHA256:abc\n"
            "[target venue-2]\nftp-address = 10.0.0.5\nftp-user = board\nftp-password = in file\nonly-xml = true\n"
            "[target backup]\nftp-address = sftp://backup.example\nftp-known-hosts = /etc/feedsmith/known_hosts\n"
            "[publish]\nscan-ms = 700\n",
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QProcessEnvironment environment;
        // Per-target variables take the base name plus the target name in upper case, with -
        // turned into _: venue-2 gives _VENUE_2 and backup gives _BACKUP.
        environment.insert(QStringLiteral("FEEDSMITH_FTP_PASSWORD_VENUE_2"), QStringLiteral("venue secret"));
        environment.insert(QStringLiteral("FEEDSMITH_FTP_KEY_PASSPHRASE_BACKUP"), QStringLiteral("backup phrase"));
        // The base name without a suffix applies to the unnamed first target.
        environment.insert(QStringLiteral("FEEDSMITH_FTP_KEY_PASSPHRASE"), QStringLiteral("first phrase"));
        PublishOptions options;
        QString error;
        QCOMPARE(options.parse({"--config", config}, &error, environment), Outcome::Run);
        const FtpSettings first = options.ftpSettings();
        QCOMPARE(first.name, QString());
        QCOMPARE(first.address, QStringLiteral("sftp://web.example:2222/~/live"));
        QCOMPARE(first.keyFile, QStringLiteral("/etc/feedsmith/id_ed25519"));
        QCOMPARE(first.keyPassphrase, QStringLiteral("first phrase"));
        QCOMPARE(first.hostKey, QStringLiteral("SHA256:abc"));
        QCOMPARE(options.targets.size(), 2);
        const FtpSettings venue = options.targets.at(0);
        QCOMPARE(venue.name, QStringLiteral("venue-2"));
        QCOMPARE(venue.address, QStringLiteral("10.0.0.5"));
        QCOMPARE(venue.user, QStringLiteral("board"));
        // For a target, too, the environment wins over the password in the file.
        QCOMPARE(venue.password, QStringLiteral("venue secret"));
        QVERIFY(venue.onlyXml);
        QCOMPARE(venue.scanMs, 700);
        const FtpSettings backup = options.targets.at(1);
        QCOMPARE(backup.name, QStringLiteral("backup"));
        QCOMPARE(backup.keyPassphrase, QStringLiteral("backup phrase"));
        QCOMPARE(backup.knownHostsFile, QStringLiteral("/etc/feedsmith/known_hosts"));
        QVERIFY(!backup.onlyXml);

        // A target refuses database options and needs an ftp-address. Target names are compared
        // without regard to case (a and A clash) and may not contain a space. A range error is
        // prefixed with the target's name.
        const QList<std::pair<QByteArray, QString>> wrong{
            {"[target a]\nftp-address=h\ndb-host=x\n", "db-host"},
            {"[target a]\nftp-user=u\n", "ftp-address is required"},
            {"[target a]\nftp-address=h\n[target A]\nftp-address=i\n", "given twice"},
            {"[target a b]\nftp-address=h\n", "target's name"},
            {"[target a]\nftp-address=h\nftp-parallel=99\n", "target a: option --ftp-parallel"},
        };
        for (const auto& [text, message] : wrong) {
            const QString path =
                writeConfig(dir, "competition=1\nout=/tmp\n" + text, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            PublishOptions refused;
            QCOMPARE(refused.parse({"--config", path}, &error, QProcessEnvironment()), Outcome::UsageError);
            QVERIFY2(error.contains(message), qPrintable(error));
        }
    }

    // A switch alone on its line is on; an option with a value needs one.
    void configSwitchAlone_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("runs");
        QTest::newRow("json alone") << QByteArray("json\n") << true;
        // Spaces around a switch alone on its line are ignored.
        QTest::newRow("json and xml alone") << QByteArray("xml\n  json  \n") << true;
        QTest::newRow("value option alone") << QByteArray("json\ndb-host\n") << false;
    }
    void configSwitchAlone()
    {
        QFETCH(QByteArray, lines);
        QFETCH(bool, runs);
        QTemporaryDir dir;
        const QString config =
            writeConfig(dir, "competition=1\nout=/tmp\n" + lines, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        PublishOptions options;
        QString error;
        QCOMPARE(options.parse({"--config", config}, &error, QProcessEnvironment()),
                 runs ? Outcome::Run : Outcome::UsageError);
        if (runs) {
            QVERIFY(options.json);
            // XML is on only where xml is listed, since json alone turns it off.
            QCOMPARE(options.xml, lines.startsWith("xml"));
        } else {
            QVERIFY2(error.contains(QLatin1String("line 4")) && error.contains(QLatin1String("db-host")),
                     qPrintable(error));
        }
    }
};

QTEST_GUILESS_MAIN(TestPublishOptions)
#include "tst_publishoptions.moc"
