/*
 * Runs the built headless publishing program as a child process against the test database cluster
 * and, in some cases, an FTP test server. Each case checks the program only from outside: its exit
 * code, its standard output and error, the files in its output folder and the files on the FTP
 * server. The run helper covers short runs. Cases that keep the program running hold their own
 * QProcess and end it with SIGTERM or kill. Exit code 0 means success, 2 a usage error and 1 a
 * failure at run time. A test that revokes a grant or locks a table undoes it before it asserts
 * anything.
 */
#include "ftptestserver.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

// The headless publisher as the real built program.
class TestPublisher : public QObject
{
    Q_OBJECT

private:
    // Login options for the test cluster, added to every run that has to reach the database.
    QStringList databaseOptions() const
    {
        return {"--db-host", "127.0.0.1", "--db-port",     QString::number(TestDatabase::port()),
                "--db-user", "velodrix",  "--db-password", "velodrix"};
    }

    // Starts the program with the given arguments and environment and waits up to 60 s. Standard
    // output and error go only to the pointers that are not null.
    static int run(const QStringList& arguments, QByteArray* out = nullptr, QByteArray* err = nullptr,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(FEEDSMITH_PUBLISH), arguments);
        // A run that hangs gives -1 instead of failing inside the helper, and the caller's
        // comparison then shows the mismatch.
        if (!process.waitForFinished(60000))
            return -1;
        if (out)
            *out = process.readAllStandardOutput();
        if (err)
            *err = process.readAllStandardError();
        // A crash also gives -1, which matches no expected code.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // A missing file gives an empty array, so the QTRY polls below simply keep waiting for it.
    static QByteArray fileContents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        // Reloads the demo data used by every case below, including competition 1 and its results
        // table.
        const QString error = TestDatabase::reload(QStringLiteral("db/demo.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Help and version print to standard output and exit with 0. Every other row is an error named
    // on standard error.
    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("help") << QStringList{"--help"} << 0 << "Usage: feedsmith-publish";
        // The literal and the version macro join into a single string at compile time.
        QTest::newRow("version") << QStringList{"--version"} << 0 << "feedsmith-publish " FEEDSMITH_VERSION_TEXT;
        QTest::newRow("port out of range")
            << QStringList{"--competition=1", "--out=/tmp", "--db-port=99999"} << 2 << "--db-port";
        QTest::newRow("no competition") << QStringList{"--out", "/tmp"} << 2 << "--competition";
        QTest::newRow("bad poll") << QStringList{"--competition", "1", "--out", "/tmp", "--poll-ms", "x"} << 2
                                  << "--poll-ms";
        QTest::newRow("web page without JSON")
            << QStringList{"--competition", "1", "--out", "/tmp", "--web"} << 2 << "--web needs --json";
        // The test expects nothing to listen on port 1 of the local host, so the connection fails
        // and the program exits with 1.
        QTest::newRow("no database") << QStringList{"--competition", "1",         "--out",     "/tmp",
                                                    "--db-host",     "127.0.0.1", "--db-port", "1"}
                                     << 1 << "cannot connect to database";
        // The test relies on a folder under /proc being impossible to create.
        QTest::newRow("unusable folder") << QStringList{"--competition", "1", "--out", "/proc/feedsmith"} << 1
                                         << "output folder";
    }
    void exitCodes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        QByteArray out;
        QByteArray err;
        QCOMPARE(run(arguments, &out, &err), code);
        if (code == 0)
            QVERIFY2(out.startsWith(message.toUtf8()), out.constData());
        else
            QVERIFY2(err.contains(message.toUtf8()), err.constData());
        // A failure at run time is reported in exactly one line of standard error.
        if (code == 1)
            QCOMPARE(err.count('\n'), 1);
    }

    void unknownCompetitionWritesNothing()
    {
        QTemporaryDir out;
        QByteArray err;
        QCOMPARE(
            run(QStringList{"--competition", "999", "--out", out.path(), "--once"} + databaseOptions(), nullptr, &err),
            1);
        QVERIFY2(err.contains("competition 999 does not exist"), err.constData());
        // Competition 999 is not in the demo data. The folder stays completely empty, hidden
        // entries included, so nothing at all is left behind.
        QVERIFY(QDir(out.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    void unreadableTableWritesNothingAndFails()
    {
        QTemporaryDir out;
        QByteArray console;
        // Without read rights on results, reading fails partway through the run. The grant is
        // restored before any check, so a failing check cannot leave later tests without it.
        QVERIFY(TestDatabase::exec(QStringLiteral("REVOKE SELECT ON results FROM velodrix")).isEmpty());
        const int code = run(QStringList{"--competition", "1", "--out", out.path(), "--once"} + databaseOptions(),
                             &console, nullptr);
        QVERIFY(TestDatabase::exec(QStringLiteral("GRANT SELECT ON results TO velodrix")).isEmpty());
        QCOMPARE(code, 1);
        QVERIFY2(console.contains("nothing written: reading the database failed") && console.contains("results"),
                 console.constData());
        // Neither document exists, so the program writes nothing at all when a read fails.
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("menu.xml"))));
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("1_list.xml"))));
    }

    // A live run whose change monitor cannot log in would never follow a change.
    void monitorLoginFailureEndsTheRun()
    {
        QTemporaryDir out;
        QByteArray console;
        QByteArray err;
        QCOMPARE(run(QStringList{"--competition", "1", "--out", out.path(), "--monitor-password", "Wrong-Secret"} +
                         databaseOptions(),
                     &console, &err),
                 1);
        QVERIFY2(err.contains("feedsmith-publish: change monitor cannot log in as postgres"), err.constData());
        // The wrong password must appear on neither stream.
        QVERIFY(!(console + err).contains("Wrong-Secret"));
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("menu.xml"))));
    }

    // The database password reaches the program without being an argument;
    // --log keeps the console lines with their time.
    void onceWritesEveryDocument_data()
    {
        QTest::addColumn<bool>("fromConfig");
        QTest::newRow("password in config file") << true;
        QTest::newRow("password in environment") << false;
    }
    void onceWritesEveryDocument()
    {
        QFETCH(bool, fromConfig);
        QTemporaryDir out;
        QTemporaryDir etc;
        const QString log = etc.filePath(QStringLiteral("publish.log"));
        QStringList arguments{"--competition=1",
                              "--out",
                              out.path(),
                              "--json",
                              "--once",
                              "--log",
                              log,
                              "--db-host",
                              "127.0.0.1",
                              "--db-port=" + QString::number(TestDatabase::port()),
                              "--db-user",
                              "velodrix"};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The config file is readable by its owner only; configChecks in the option tests shows
        // that wider rights cause a warning.
        if (fromConfig) {
            QFile config(etc.filePath(QStringLiteral("publish.conf")));
            QVERIFY(config.open(QIODevice::WriteOnly));
            config.write("db-password = velodrix\n");
            config.close();
            QVERIFY(config.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            arguments << "--config" << config.fileName();
        } else {
            // The password is set only in the child's environment, never on its command line.
            environment.insert(QStringLiteral("FEEDSMITH_DB_PASSWORD"), QStringLiteral("velodrix"));
        }
        QByteArray console;
        QByteArray errors;
        QCOMPARE(run(arguments, &console, &errors, environment), 0);
        QVERIFY2(errors.isEmpty(), errors.constData());
        // --json alone gives version files only in JSON, with no XML version file.
        for (const char* name : {"menu", "teampointslist", "whatishappening"}) {
            QVERIFY2(!QFile::exists(out.filePath(QLatin1String(name) + QStringLiteral("_version.xml"))), name);
            QVERIFY2(QFile::exists(out.filePath(QLatin1String(name) + QStringLiteral("_version.json"))), name);
        }
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("1_list.json"))));
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("photofinishimages"))));
        QVERIFY(console.contains("created menu json"));
        QVERIFY(console.contains("created json 1_list.json"));
        const QByteArray logged = fileContents(log);
        // The log file holds exactly the console text, byte for byte.
        QCOMPARE(logged, console);
        // The log starts with a date and a time before "created", so the console lines carry that
        // timestamp as well.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d created"))
                    .match(QString::fromUtf8(logged))
                    .hasMatch());
    }

    // Every file that cannot be written is named on the console and fails --once.
    void writeFailures_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        // %1 becomes the output folder. The leading space is part of the expected text.
        QTest::newRow("document is a folder") << "menu.xml" << "folder" << " cannot write %1/menu.xml: Is a directory";
        QTest::newRow("image folder is a file")
            << "photofinishimages" << "file" << " %1/photofinishimages is not a folder";
        QTest::newRow("FIFO document") << "menu.xml" << "fifo" << " cannot write %1/menu.xml: Is not a regular file";
        QTest::newRow("linked image folder")
            << "photofinishimages" << "link" << " %1/photofinishimages is a symbolic link";
    }
    // What is in the way is said in one line and left as it is (nothing is
    // written through a link, a FIFO never holds the program); the rest is written.
    void writeFailures()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, kind);
        QFETCH(QString, line);
        QTemporaryDir out;
        QTemporaryDir elsewhere;
        const QString path = out.filePath(blocker);
        // folder puts a directory where menu.xml belongs, and fifo puts a named pipe there;
        // opening a pipe for writing blocks until a reader appears. link points the image folder
        // at a second temporary folder, and otherwise an empty file stands where the image folder
        // belongs.
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(out.path()).mkdir(blocker));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere.path(), path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QByteArray console;
        QCOMPARE(run(QStringList{"--competition", "1", "--out", out.path(), "--once"} + databaseOptions(), &console),
                 1);
        // The expected line is filled in with this run's own output folder.
        const QByteArray said = line.arg(out.path()).toUtf8();
        QVERIFY2(console.contains(said), console.constData());
        // The image folder is refused once, not at every image.
        if (blocker == QLatin1String("photofinishimages"))
            QCOMPARE(console.count(said), 1);
        // The other files are written all the same.
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("teampointslist.xml"))));
        // In the link row, this shows that no image went through the link.
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }

    // A second publisher on the same folder is refused while the first runs;
    // the lock of a killed publisher is taken over.
    void oneFolderOnePublisher()
    {
        QTemporaryDir out;
        QProcess first;
        first.start(QStringLiteral(FEEDSMITH_PUBLISH),
                    QStringList{"--competition", "1", "--out", out.path(), "--poll-ms", "300"} + databaseOptions());
        QVERIFY(first.waitForStarted());
        // Once menu.xml exists, the first publisher is running on the folder. Removing the file
        // shows whether the refused run writes anything.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out.filePath(QStringLiteral("menu.xml"))), 20000);
        QFile::remove(out.filePath(QStringLiteral("menu.xml")));

        const QStringList once = QStringList{"--competition", "1", "--out", out.path(), "--once"} + databaseOptions();
        QByteArray err;
        QCOMPARE(run(once, nullptr, &err), 1);
        // The refusal names the process id of the publisher that holds the folder.
        QVERIFY2(err.contains("is already being published by feedsmith-publish (process " +
                              QByteArray::number(first.processId())),
                 err.constData());
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("menu.xml"))));

        // kill sends SIGKILL, so the first publisher cannot remove its own lock, and the next
        // --once run must take it over.
        first.kill();
        QVERIFY(first.waitForFinished(15000));
        QCOMPARE(run(once), 0);
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("menu.xml"))));
    }

    // SIGTERM ends a --once run even while it waits for the database; the
    // lock it leaves names a process that no longer runs and is taken over.
    void sigtermEndsAStalledOnceRun()
    {
        QTemporaryDir out;
        // An admin session locks results exclusively in an open transaction, so the publisher's
        // read of that table has to wait.
        QSqlQuery locker(TestDatabase::admin());
        QVERIFY(locker.exec(QStringLiteral("BEGIN")));
        QVERIFY(locker.exec(QStringLiteral("LOCK TABLE results IN ACCESS EXCLUSIVE MODE")));
        const QStringList once = QStringList{"--competition", "1", "--out", out.path(), "--once"} + databaseOptions();
        QProcess publisher;
        publisher.start(QStringLiteral(FEEDSMITH_PUBLISH), once);
        QVERIFY(publisher.waitForStarted());
        // Any lock that has not been granted is taken as the sign that the publisher is now
        // waiting on the table.
        const auto waiting = [&locker] {
            return locker.exec(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")) && locker.next() &&
                   locker.value(0).toInt() > 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(waiting(), 20000);
        ::kill(pid_t(publisher.processId()), SIGTERM);
        // ended is checked only after the rollback, so the table lock is released even if the
        // publisher never stopped.
        const bool ended = publisher.waitForFinished(5000);
        QVERIFY(locker.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(ended);
        QVERIFY(QFile::exists(out.filePath(QStringLiteral(".feedsmith.lock"))));

        QByteArray console;
        // The second run finds the lock of the killed process and succeeds with exit code 0.
        QCOMPARE(run(once, &console), 0);
        QVERIFY2(console.contains("which no longer runs, taken over"), console.constData());
    }

    // A result entered while publishing reaches the FTP server; SIGTERM ends the run cleanly.
    void liveResultIsRewrittenAndUploaded()
    {
        FtpTestServer ftp;
        QVERIFY(ftp.start());
        QTemporaryDir out;
        QProcess publisher;
        publisher.start(QStringLiteral(FEEDSMITH_PUBLISH),
                        QStringList{"--competition", "1", "--out", out.path(), "--poll-ms", "300", "--scan-ms", "500",
                                    "--ftp-address", ftp.address(), "--ftp-user", FtpTestServer::user, "--ftp-password",
                                    FtpTestServer::password, "--ftp-remote-dir", "live"} +
                            databaseOptions());
        QVERIFY(publisher.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ftp.hasFile(QStringLiteral("live/1_list.xml")), 20000);
        // The first upload does not contain 9.87, so a later 9.87 can only come from the change
        // made below.
        QVERIFY(!ftp.file(QStringLiteral("live/1_list.xml")).contains("<value>9.87</value>"));

        // Changes the result and adds a log row that names the table, the row and its
        // participation in one call. An empty string means no error.
        QCOMPARE(TestDatabase::exec(QStringLiteral("UPDATE results SET value = 9.87 WHERE id = 1;"
                                                   "INSERT INTO log (\"table\", table_id, parent_id) "
                                                   "SELECT 'results', id, participation FROM results WHERE id = 1;")),
                 QString());
        const QString local = out.filePath(QStringLiteral("1_list.xml"));
        QTRY_VERIFY_WITH_TIMEOUT(fileContents(local).contains("<value>9.87</value>"), 10000);
        // The file is rewritten locally first, and then the uploaded copy must match it byte for
        // byte.
        QTRY_COMPARE_WITH_TIMEOUT(ftp.file(QStringLiteral("live/1_list.xml")), fileContents(local), 15000);

        ::kill(pid_t(publisher.processId()), SIGTERM);
        QVERIFY(publisher.waitForFinished(15000));
        QCOMPARE(publisher.exitStatus(), QProcess::NormalExit);
        QCOMPARE(publisher.exitCode(), 0);
        QVERIFY(publisher.readAllStandardOutput().contains("Uploaded OK: 1_list.xml"));
    }

    // --verbose prints what the FTP client does, but never a password, not
    // even one typed into the address.
    void verboseKeepsPasswordsOut()
    {
        FtpTestServer ftp;
        QVERIFY(ftp.start());
        QTemporaryDir out;
        QProcess publisher;
        // The address carries its own user and password, besides the separate --ftp-password
        // option.
        publisher.start(QStringLiteral(FEEDSMITH_PUBLISH),
                        QStringList{"--verbose", "--competition", "1", "--out", out.path(), "--ftp-address",
                                    "ftp://uploader:Url-Secret7@" + ftp.address(), "--ftp-user", FtpTestServer::user,
                                    "--ftp-password", FtpTestServer::password} +
                            databaseOptions());
        QVERIFY(publisher.waitForStarted());
        QByteArray err;
        // The program keeps running, so standard error is read in pieces and added to err until
        // the FTP client reports its connection.
        QTRY_VERIFY_WITH_TIMEOUT((err += publisher.readAllStandardError()).contains("Connecting to host"), 20000);
        ::kill(pid_t(publisher.processId()), SIGTERM);
        QVERIFY(publisher.waitForFinished(15000));
        const QByteArray all = err + publisher.readAllStandardError() + publisher.readAllStandardOutput();
        // The password in the address is shown as *** after the user name.
        QVERIFY2(all.contains("uploader:***@"), all.constData());
        QVERIFY(!all.contains("Url-Secret7"));
        QVERIFY(!all.contains(QByteArray(FtpTestServer::password)));
    }

    // SIGTERM while uploads crawl: a prompt clean exit, nothing partial at a
    // final name, and what was missing arrives after the next start.
    void sigtermDuringSlowUploadsThenRestart()
    {
        // This server is built with a throttle, which is lifted later with setThrottle(0); the
        // test relies on its uploads being slow.
        FtpTestServer ftp(4000);
        QVERIFY(ftp.start());
        QTemporaryDir out;
        const QStringList arguments =
            QStringList{"--competition", "1", "--out", out.path(), "--json", "--ftp-address", ftp.address(),
                        "--ftp-user", FtpTestServer::user, "--ftp-password", FtpTestServer::password,
                        "--ftp-remote-dir", "live"} +
            databaseOptions();
        QProcess publisher;
        publisher.start(QStringLiteral(FEEDSMITH_PUBLISH), arguments);
        QVERIFY(publisher.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(ftp.uploadEvents().filter("start ").size() >= 3, 30000);

        QElapsedTimer stopping;
        stopping.start();
        ::kill(pid_t(publisher.processId()), SIGTERM);
        QVERIFY(publisher.waitForFinished(10000));
        // The program must exit within 2 s even though uploads are still running.
        QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
        QCOMPARE(publisher.exitStatus(), QProcess::NormalExit);
        QCOMPARE(publisher.exitCode(), 0);

        QStringList local;
        for (QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            local << QDir(out.path()).relativeFilePath(it.next());
        QVERIFY(local.size() > 3);
        int complete = 0;
        // A file on the server must equal the local one, so nothing partial sits under a final
        // name.
        for (const QString& file : std::as_const(local)) {
            if (!ftp.hasFile("live/" + file))
                continue;
            QCOMPARE(ftp.file("live/" + file), fileContents(out.filePath(file)));
            ++complete;
        }
        // At least one file is still missing, so the stop really cut the uploads short.
        QVERIFY(complete < local.size());

        ftp.stop();
        ftp.setThrottle(0);
        QVERIFY(ftp.start());
        // The same arguments against an unthrottled server: every file missing before must now
        // arrive intact.
        publisher.start(QStringLiteral(FEEDSMITH_PUBLISH), arguments);
        QVERIFY(publisher.waitForStarted());
        for (const QString& file : std::as_const(local))
            QTRY_COMPARE_WITH_TIMEOUT(ftp.file("live/" + file), fileContents(out.filePath(file)), 30000);
        ::kill(pid_t(publisher.processId()), SIGTERM);
        QVERIFY(publisher.waitForFinished(10000));
        QCOMPARE(publisher.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPublisher)
#include "tst_publisher.moc"
