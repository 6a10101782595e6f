/*
 * Drives a GenerationDispatcher against a test database that is reloaded before each test, and
 * checks what its passes write to a temporary output folder when a table read is refused, the
 * server stops mid-pass, an edit commits during a pass or the competition is deleted. init builds
 * the dispatcher, runs one full createAll so the folder holds baseline documents, and then
 * collects each committed text line in m_lines. Most failure tests snapshot the folder with
 * contents, provoke the failure through admin SQL or a second connection, compare the folder and
 * the reported lines, and then wait for pending retries to drain.
 */
#include "documents/generationdispatcher.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QtTest>

#include <QDirIterator>
#include <QSqlError>
#include <QSqlQuery>

#include <thread>

namespace {
// Every file below the folder with its content.
QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Keys are relative to folder and a QMap compares by key and value, so two snapshots are
        // equal only when the same files hold the same bytes.
        files.insert(QDir(folder).relativeFilePath(path), file.readAll());
    }
    return files;
}

QByteArray eventFile(const QString& folder)
{
    // An absent file reads as an empty array, so a contains check on it fails rather than passing
    // by accident.
    QFile file(folder + QStringLiteral("/1_list.xml"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

bool admin(const QString& sql)
{
    // True when TestDatabase::exec returns an empty string, which these tests treat as success.
    return TestDatabase::exec(sql).isEmpty();
}

QSet<uint> ids(const QString& sql)
{
    QSet<uint> found;
    // Runs on the admin connection and keeps the first column of each row; a failed query leaves
    // the set empty.
    QSqlQuery query(TestDatabase::admin());
    query.exec(sql);
    while (query.next())
        found.insert(query.value(0).toUInt());
    return found;
}

// Event 1 is renamed from "100m Mannen" to "Sprint Mannen" and result 1 set to 9.87, which the
// event file shows as ">9.87<", so a test can tell old documents from new.
const char newName[] = "UPDATE events SET name = 'Sprint Mannen' WHERE id = 1";
const char newResult[] = "UPDATE results SET value = 9.87 WHERE id = 1";
} // namespace

// A pass reads all its rows first: a failed read writes nothing and is tried
// again, a concurrent edit is seen whole or not at all.
class TestPasses : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    GenerationDispatcher* m_dispatcher = nullptr;
    // Lines from textCommitted since init cleared it, so each test counts only the lines its own
    // steps caused.
    QStringList m_lines;

    QString folder() const { return m_dir.path(); }

private slots:
    void initTestCase()
    {
        // These tests need a running database cluster; without one every test would fail on its
        // first query.
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        QVERIFY(m_dir.isValid());
        TestDatabase::connectSession();
        TestDatabase::session()->setCountdownStepMs(1);
    }

    void init()
    {
        // Every test starts from the demo rows, whatever the previous test changed or deleted.
        const QString error = TestDatabase::reload(QStringLiteral("db/demo.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        m_dispatcher = new GenerationDispatcher(TestDatabase::session());
        m_dispatcher->setOutputFolder(folder());
        m_dispatcher->setJsonEnabled(true);
        m_dispatcher->setXmlEnabled(true);
        m_dispatcher->setCompetitionId(1);
        // A 50 ms retry lets QTRY_VERIFY, which polls for five seconds by default, see pending
        // passes drain.
        m_dispatcher->setRetryInterval(50);
        connect(m_dispatcher, &GenerationDispatcher::textCommitted, this,
                [this](const QString& line) { m_lines << line; });
        // The baseline documents must exist with the original event name before any test changes a
        // row.
        m_dispatcher->createAll();
        QVERIFY(!m_dispatcher->hasPendingPasses());
        QVERIFY(eventFile(folder()).contains("100m Mannen"));
        m_lines.clear();
    }

    void cleanup()
    {
        // Restores the grant that revokedTableWritesNothingUntilGranted takes away, even when that
        // test fails before granting it back.
        admin(QStringLiteral("GRANT SELECT ON events TO velodrix"));
        delete m_dispatcher;
    }

    // Each kind of pass reads what its documents show level by level before
    // writing; a row that a loader missed would be read on its own, late.
    void loadersReadWhatTheDocumentsShow_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::newRow("demo") << QStringLiteral("db/demo.sql");
        QTest::newRow("documents fixture") << QStringLiteral("tests/documents/fixture.sql");
        QTest::newRow("sections fixture") << QStringLiteral("tests/sections/fixture.sql");
        QTest::newRow("photo-finish fixture") << QStringLiteral("tests/photofinish/fixture.sql");
    }

    void loadersReadWhatTheDocumentsShow()
    {
        QFETCH(QString, dataSet);
        const QString error = TestDatabase::reload(dataSet);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QSet<uint> competitions = ids(QStringLiteral("SELECT id FROM competitions"));
        const QSet<uint> events = ids(QStringLiteral("SELECT id FROM events"));
        const QSet<uint> images = ids(QStringLiteral("SELECT id FROM photofinishimages"));
        // A data set without competitions still runs once, against competition 1, so every fixture
        // is exercised.
        for (const uint competitionId : competitions.isEmpty() ? QSet<uint>{1} : competitions) {
            // Each competition writes into its own fresh folder, so the first createAll always
            // starts empty.
            QTemporaryDir output;
            m_dispatcher->setOutputFolder(output.path());
            m_dispatcher->setCompetitionId(competitionId);
            // Into an empty folder, then again with every image file current.
            m_dispatcher->createAll();
            m_dispatcher->createAll();
            m_dispatcher->onMenuChanged({competitionId});
            m_dispatcher->onEventsChanged(events);
            m_dispatcher->onPhotofinishImagesChanged(images);
            QVERIFY(!m_dispatcher->hasPendingPasses());
        }
        // Both counters accumulate over every competition of the data set, so one late read
        // anywhere fails the row.
        QCOMPARE(m_dispatcher->lateReads(), 0);
        QCOMPARE(m_dispatcher->failedWrites(), 0);
    }

    void revokedTableWritesNothingUntilGranted()
    {
        const QMap<QString, QByteArray> before = contents(folder());
        // The rename comes before the revoke, so any document written later would carry "Sprint
        // Mannen".
        QVERIFY(admin(QString::fromLatin1(newName)));
        QVERIFY(admin(QStringLiteral("REVOKE SELECT ON events FROM velodrix")));

        // The menu pass must read events, fails, and reports exactly one line that names the
        // table.
        m_dispatcher->onMenuChanged({1});
        QCOMPARE(contents(folder()), before);
        QCOMPARE(m_lines.size(), 1);
        QVERIFY2(m_lines.first().contains(QLatin1String("nothing written")) &&
                     m_lines.first().contains(QLatin1String("events")),
                 qPrintable(m_lines.first()));
        QVERIFY(m_dispatcher->hasPendingPasses());

        // A later change of an event is merged into the retries.
        m_dispatcher->onEventsChanged({1});
        // Still unchanged: the merged retry fails for the same revoked read.
        QCOMPARE(contents(folder()), before);

        QVERIFY(admin(QStringLiteral("GRANT SELECT ON events TO velodrix")));
        // With the grant back, the 50 ms retries succeed; the menu and the event file both show
        // the new name, so the merged event change was written too.
        QTRY_VERIFY(!m_dispatcher->hasPendingPasses());
        QFile menu(folder() + QStringLiteral("/menu.xml"));
        QVERIFY(menu.open(QIODevice::ReadOnly));
        QVERIFY(menu.readAll().contains("Sprint Mannen"));
        QVERIFY(eventFile(folder()).contains("Sprint Mannen"));
    }

    void serverStoppedMidPassWritesNothingUntilRestarted()
    {
        const QMap<QString, QByteArray> before = contents(folder());
        // The new result is committed before the lock, so the retried pass must show 9.87.
        QVERIFY(admin(QString::fromLatin1(newResult)));
        // Results are locked, so the pass waits in the middle of its reads until the server goes.
        QSqlQuery lock(TestDatabase::admin());
        QVERIFY(lock.exec(QStringLiteral("BEGIN")));
        QVERIFY(lock.exec(QStringLiteral("LOCK TABLE results IN ACCESS EXCLUSIVE MODE")));
        // Stops the server after 800 ms while the main thread is still blocked inside
        // onEventsChanged, which returns only once the connection is lost.
        std::thread stopper([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            TestDatabase::stopServer();
        });
        m_dispatcher->onEventsChanged({1});
        stopper.join();

        QCOMPARE(contents(folder()), before);
        QCOMPARE(m_lines.size(), 1);
        QVERIFY2(m_lines.first().contains(QLatin1String("nothing written")), qPrintable(m_lines.first()));
        QVERIFY(m_dispatcher->hasPendingPasses());

        QVERIFY(TestDatabase::startServer());
        // Twenty seconds, because restarting the server and reconnecting take longer than the
        // default five.
        QTRY_VERIFY_WITH_TIMEOUT(!m_dispatcher->hasPendingPasses(), 20000);
        QVERIFY(eventFile(folder()).contains(">9.87<"));
    }

    void editCommittedDuringPassIsSeenWholeInTheNext()
    {
        // The editor holds the results until it has changed an event and a result
        // and committed, while the pass has already read the event.
        std::atomic<bool> locked{false};
        std::thread editor([&locked] {
            {
                // A connection of its own, named so it does not replace the default one, under the
                // monitor credentials.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("editor"));
                db.setHostName(QStringLiteral("127.0.0.1"));
                db.setPort(TestDatabase::port());
                db.setDatabaseName(QStringLiteral("velodrix"));
                db.setUserName(QString::fromLatin1(DatabaseSession::monitorUser));
                db.setPassword(QString::fromLatin1(DatabaseSession::monitorPassword));
                db.open();
                QSqlQuery query(db);
                query.exec(QStringLiteral("BEGIN"));
                query.exec(QStringLiteral("LOCK TABLE results IN ACCESS EXCLUSIVE MODE"));
                // Set only once the lock is held, so the pass started below is sure to block on
                // results.
                locked = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(800));
                query.exec(QString::fromLatin1(newName));
                query.exec(QString::fromLatin1(newResult));
                query.exec(QStringLiteral("COMMIT"));
            }
            // Called after the scope closes, so no QSqlDatabase or QSqlQuery still refers to the
            // connection when Qt removes it.
            QSqlDatabase::removeDatabase(QStringLiteral("editor"));
        });
        while (!locked)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_dispatcher->onEventsChanged({1});
        editor.join();

        // The first pass shows the old name and not the new result: it kept the state from before
        // the commit rather than mixing in half the edit.
        QByteArray xml = eventFile(folder());
        QVERIFY(xml.contains("100m Mannen"));
        QVERIFY(!xml.contains(">9.87<"));

        // A second pass reads after the commit and shows both changes.
        m_dispatcher->onEventsChanged({1});
        xml = eventFile(folder());
        QVERIFY(xml.contains("Sprint Mannen"));
        QVERIFY(xml.contains(">9.87<"));
    }

    void vanishedCompetitionSaysSoAndWritesNothing()
    {
        const QMap<QString, QByteArray> before = contents(folder());
        QVERIFY(admin(QStringLiteral("DELETE FROM competitions WHERE id = 1")));
        m_dispatcher->onMenuChanged({1});
        m_dispatcher->onAllChanged({1});
        QCOMPARE(contents(folder()), before);
        // One line each from the menu pass and the all pass; nothing stays pending, because a
        // deleted competition is reported rather than retried.
        QCOMPARE(m_lines.size(), 2);
        QVERIFY2(m_lines.first().contains(QLatin1String("competition 1 no longer exists")),
                 qPrintable(m_lines.first()));
        QVERIFY(!m_dispatcher->hasPendingPasses());
    }
};

QTEST_GUILESS_MAIN(TestPasses)
#include "tst_passes.moc"
