#include "publishing/publisher.h"
#include "support/testdatabase.h"

#include <QDirIterator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {
// Every file of the folder by its path in it; a version file by its name
// only, since it holds the time it was written.
QMap<QString, QByteArray> documents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (name == QLatin1String(".feedsmith.lock"))
            continue;
        QFile file(path);
        const bool version = name.contains(QLatin1String("_version."));
        files.insert(name, version || !file.open(QIODevice::ReadOnly) ? QByteArray() : file.readAll());
    }
    return files;
}

int eventFiles(const QMap<QString, QByteArray>& files)
{
    int count = 0;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        count += it.key().endsWith(QLatin1String("_list.xml")) && !it.key().startsWith(QLatin1String("whatis"));
    return count;
}

// The test cluster's server processes: the postmaster and its children.
QList<pid_t> serverProcesses()
{
    QFile cluster(qEnvironmentVariable("FEEDSMITH_TEST_DB") + QStringLiteral("/cluster"));
    if (!cluster.open(QIODevice::ReadOnly))
        return {};
    QFile pidFile(QString::fromUtf8(cluster.readAll().trimmed()) + QStringLiteral("/data/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return {};
    const QByteArray postmaster = pidFile.readLine().trimmed();
    QProcess children;
    children.start(QStringLiteral("pgrep"), {QStringLiteral("-P"), QString::fromLatin1(postmaster)});
    children.waitForFinished();
    QList<pid_t> pids{pid_t(postmaster.toInt())};
    for (const QByteArray& line : children.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            pids << pid_t(line.trimmed().toInt());
    return pids;
}

void signalAll(const QList<pid_t>& pids, int signal)
{
    for (const pid_t pid : pids)
        ::kill(pid, signal);
}

// Files the pass had begun and not put in place.
QStringList temporaryFiles(const QMap<QString, QByteArray>& files)
{
    QStringList names;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (it.key().contains(QLatin1String(".tmp-")))
            names << it.key();
    return names;
}
} // namespace

// Stop, close and SIGTERM in the middle of the full pass of a large
// competition: the pass ends at its next step, nothing is left half written,
// and the next Start writes every document again.
class TestPublisherStop : public QObject
{
    Q_OBJECT

private:
    PublishSettings settingsFor(const QString& folder) const
    {
        PublishSettings settings = TestDatabase::publishSettings(folder);
        settings.xml = true;
        settings.json = true;
        return settings;
    }

    // A file written by a pass cut short is whole: the one of a full run.
    void verifyWholeFiles(const QMap<QString, QByteArray>& files)
    {
        QVERIFY2(temporaryFiles(files).isEmpty(), qPrintable(temporaryFiles(files).join(QLatin1Char(' '))));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QVERIFY2(m_clean.contains(it.key()), qPrintable(it.key()));
            QVERIFY2(m_clean.value(it.key()) == it.value(), qPrintable(it.key()));
        }
    }

    void verifyStartWritesEverything(const QString& folder)
    {
        Publisher publisher;
        QSignalSpy finished(&publisher, &Publisher::startFinished);
        publisher.start(settingsFor(folder));
        QVERIFY(finished.wait(120000));
        QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(1).toString()));
        publisher.shutdown();
        const QMap<QString, QByteArray> files = documents(folder);
        QCOMPARE(files.keys(), m_clean.keys());
        QVERIFY(files == m_clean);
    }

    QTemporaryDir m_dir;
    QMap<QString, QByteArray> m_clean;

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        QProcess generator;
        generator.setStandardOutputFile(m_dir.filePath(QStringLiteral("championship.sql")));
        generator.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(FEEDSMITH_SOURCE_DIR "/bench/generate.py")});
        QVERIFY(generator.waitForFinished(60000));
        QCOMPARE(generator.exitCode(), 0);
        const QString error = TestDatabase::reload(m_dir.filePath(QStringLiteral("championship.sql")));
        QVERIFY2(error.isEmpty(), qPrintable(error));

        const QString clean = m_dir.filePath(QStringLiteral("clean"));
        QVERIFY(QDir().mkpath(clean));
        Publisher publisher;
        QSignalSpy finished(&publisher, &Publisher::startFinished);
        publisher.start(settingsFor(clean));
        QVERIFY(finished.wait(120000));
        QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(1).toString()));
        publisher.shutdown();
        m_clean = documents(clean);
        QVERIFY(eventFiles(m_clean) > 10);
    }

    void cleanupTestCase() { TestDatabase::reload(QStringLiteral("db/demo.sql")); }

    // Stopped while the pass reads the database or writes the event files;
    // closed at once (stop, then shutdown) or after the Stop has taken effect.
    void stopDuringFullPass_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::addColumn<bool>("closeAtOnce");
        QTest::newRow("reading, stop") << false << false;
        QTest::newRow("reading, close") << false << true;
        QTest::newRow("writing, stop") << true << false;
        QTest::newRow("writing, close") << true << true;
    }

    void stopDuringFullPass()
    {
        QFETCH(bool, writing);
        QFETCH(bool, closeAtOnce);
        QTemporaryDir out;
        {
            Publisher publisher;
            QSignalSpy finished(&publisher, &Publisher::startFinished);
            int written = 0;
            connect(&publisher, &Publisher::progress, this, [&written](int done) { written = done; });
            publisher.start(settingsFor(out.path()));
            if (writing)
                QTRY_VERIFY_WITH_TIMEOUT(written >= 2, 60000);
            else
                QTest::qWait(200);
            publisher.stop();
            QVERIFY(!publisher.isRunning());
            if (!closeAtOnce)
                QTest::qWait(1000);
            QElapsedTimer closing;
            closing.start();
            publisher.shutdown();
            // Waiting for the rest of the pass would take seconds even on an idle machine.
            QVERIFY2(closing.elapsed() < 5000, qPrintable(QString::number(closing.elapsed())));
            // A run cut short never says that it started.
            QCOMPARE(finished.size(), 0);
        }
        const QMap<QString, QByteArray> files = documents(out.path());
        verifyWholeFiles(files);
        if (writing)
            QVERIFY2(eventFiles(files) < eventFiles(m_clean) - 2, qPrintable(QString::number(eventFiles(files))));
        verifyStartWritesEverything(out.path());
    }

    // A statement that waits in the server (here for a lock) is cancelled there by Stop.
    void stopCancelsAWaitingStatement()
    {
        QTemporaryDir out;
        QSqlQuery locker(TestDatabase::admin());
        QVERIFY(locker.exec(QStringLiteral("BEGIN")));
        QVERIFY(locker.exec(QStringLiteral("LOCK TABLE results IN ACCESS EXCLUSIVE MODE")));
        auto release = qScopeGuard([&locker] { locker.exec(QStringLiteral("ROLLBACK")); });
        const auto waiting = [&locker] {
            return locker.exec(QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")) && locker.next() &&
                   locker.value(0).toInt() > 0;
        };
        Publisher publisher;
        QSignalSpy finished(&publisher, &Publisher::startFinished);
        QStringList console;
        connect(&publisher, &Publisher::consoleLine, this, [&console](const QString& line) { console << line; });
        publisher.start(settingsFor(out.path()));
        QTRY_VERIFY_WITH_TIMEOUT(waiting(), 30000);
        publisher.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!waiting(), 5000);
        release.dismiss();
        QVERIFY(locker.exec(QStringLiteral("ROLLBACK")));
        QTest::qWait(500);
        publisher.shutdown();
        QCOMPARE(finished.size(), 0);
        // Neither a failed read nor a lost link: the run was stopped.
        QVERIFY2(console.filter(QStringLiteral("nothing written")).isEmpty(), qPrintable(console.join('\n')));
        QVERIFY2(console.filter(QStringLiteral("connection lost")).isEmpty(), qPrintable(console.join('\n')));
        QCOMPARE(eventFiles(documents(out.path())), 0);
    }

    // A server that stops answering in the middle of the pass ignores the
    // cancel request: close cuts the connection instead of waiting for it.
    void closeWhileTheServerStalls()
    {
        QTemporaryDir out;
        QSqlQuery activity(TestDatabase::admin());
        const auto reading = [&activity] {
            return activity.exec(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = 'velodrix' "
                                                "AND xact_start IS NOT NULL")) &&
                   activity.next() && activity.value(0).toInt() > 0;
        };
        Publisher publisher;
        publisher.start(settingsFor(out.path()));
        QTRY_VERIFY_WITH_TIMEOUT(reading(), 30000);
        const QList<pid_t> server = serverProcesses();
        QVERIFY(server.size() > 1);
        signalAll(server, SIGSTOP);
        // The server goes on in any case, also when close hangs.
        std::atomic<bool> resumed{false};
        std::thread watchdog([server, &resumed] {
            for (int tenths = 0; tenths < 150 && !resumed; ++tenths)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            signalAll(server, SIGCONT);
        });
        auto resume = qScopeGuard([&] {
            resumed = true;
            watchdog.join();
        });
        QElapsedTimer closing;
        closing.start();
        publisher.stop();
        publisher.shutdown();
        QVERIFY2(closing.elapsed() < 5000, qPrintable(QString::number(closing.elapsed())));
        QVERIFY(temporaryFiles(documents(out.path())).isEmpty());
    }

    // SIGTERM ends the headless publisher's first pass promptly and cleanly.
    void sigtermDuringFullPass()
    {
        QTemporaryDir out;
        QProcess publisher;
        publisher.start(QStringLiteral(FEEDSMITH_PUBLISH),
                        {"--competition", "1", "--out", out.path(), "--xml", "--json", "--db-host", "127.0.0.1",
                         "--db-port", QString::number(TestDatabase::port()), "--db-user", "velodrix", "--db-password",
                         "velodrix"});
        QVERIFY(publisher.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(eventFiles(documents(out.path())) >= 2, 60000);
        QElapsedTimer stopping;
        stopping.start();
        ::kill(pid_t(publisher.processId()), SIGTERM);
        QVERIFY(publisher.waitForFinished(15000));
        QVERIFY2(stopping.elapsed() < 5000, qPrintable(QString::number(stopping.elapsed())));
        QCOMPARE(publisher.exitStatus(), QProcess::NormalExit);
        QCOMPARE(publisher.exitCode(), 0);
        const QMap<QString, QByteArray> files = documents(out.path());
        verifyWholeFiles(files);
        QVERIFY(eventFiles(files) < eventFiles(m_clean) - 2);
        verifyStartWritesEverything(out.path());
    }
};

QTEST_GUILESS_MAIN(TestPublisherStop)
#include "tst_publisherstop.moc"
