/*
 * Drives UpdateDatabaseContentThread against the test PostgreSQL database, calling onTimer() by
 * hand for each tick. init() reloads the fixture, creates a monitor for competition 1 and attaches
 * a ChangeRecorder, so every case starts from the same rows and an empty record. Most cases tick
 * once to set the starting point, write to the log or whatishappening table, tick again to compare
 * what was announced, and tick a third time to show that nothing is announced twice. Later cases
 * wire the monitor to an XMLThread to check which document files get written, and also exercise
 * the competition simulator.
 */
#include "changerecorder.h"

#include "changes/updatedatabasecontentthread.h"
#include "documents/xmlthread.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"
#include "tools/simulator/competitionsimulator.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// A moment a little ahead of the server's clock, with its sub-millisecond digits given.
QString momentAhead(int seconds, const QString& fraction)
{
    // Builds a quoted UTC timestamp literal a few seconds ahead, so the row sorts after anything
    // the server stamps in the meantime. The format stops at seconds so that the caller supplies
    // all six fraction digits; with a clock at 10:00:00, momentAhead(1, "123456") gives a literal
    // ending in 10:00:01.123456+00'.
    const QDateTime moment = QDateTime::currentDateTimeUtc().addSecs(seconds);
    return QStringLiteral("'%1.%2+00'").arg(moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), fraction);
}

// The documents in a folder (a written heat may also export its image into the subfolder).
QStringList filesIn(const QString& folder)
{
    // Lists only plain files directly in the folder, sorted by name, so an image exported into a
    // subfolder does not count.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QStringList documentFiles(const QStringList& names)
{
    // Expands each name into its .xml and .json documents plus their two version files. A trailing
    // _list is dropped for the version files, so "10_list" gives 10_list.xml, 10_list.json,
    // 10_version.xml and 10_version.json.
    QStringList files;
    for (const QString& name : names) {
        const QString base = name.endsWith(QLatin1String("_list")) ? name.chopped(5) : name;
        files << name + QStringLiteral(".xml") << name + QStringLiteral(".json")
              << base + QStringLiteral("_version.xml") << base + QStringLiteral("_version.json");
    }
    // Sorted so the list can be compared directly with what filesIn() returns.
    files.sort();
    return files;
}
} // namespace

class TestChangeMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Stops the whole run early when TestDatabase reports no port for the cluster.
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        TestDatabase::connectSession();
        QVERIFY(DatabaseSession::instance()->isOpen());
    }

    void init()
    {
        // Reloading before each case discards the log rows, feed entries and deletions left by the
        // previous case; an empty string means the reload succeeded.
        QCOMPARE(TestDatabase::reload(QStringLiteral("tests/changes/fixture.sql")), QString());
        m_monitor = std::make_unique<UpdateDatabaseContentThread>();
        m_monitor->setCompetitionId(1);
        // The recorder holds connections to the monitor, so it is created after the monitor and,
        // in cleanup(), destroyed before it.
        m_recorder = std::make_unique<ChangeRecorder>(m_monitor.get());
    }

    void cleanup()
    {
        m_recorder.reset();
        m_monitor.reset();
    }

    // Each row gives the log rows to append and the exact lines expected. The expectations show
    // that events 10 and 11 belong to competition 1. A change inside one of these events announces
    // menu:1 plus that event, while competitor, team and team-membership changes announce all:1.
    // Rows of other competitions, unknown or wrongly cased table names and ids with no matching
    // row announce nothing.
    void classification_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("announced");
        const QStringList nothing;
        const QStringList event10{QStringLiteral("menu:1"), QStringLiteral("events:10")};
        const QStringList event11{QStringLiteral("menu:1"), QStringLiteral("events:11")};
        const QStringList all{QStringLiteral("all:1")};

        QTest::newRow("result") << QStringList{"results,1,5000"} << event10;
        QTest::newRow("result of another competition") << QStringList{"results,2,6000"} << nothing;
        QTest::newRow("participation") << QStringList{"participations,5001,11"} << event11;
        QTest::newRow("participation of another competition") << QStringList{"participations,6000,20"} << nothing;
        QTest::newRow("event") << QStringList{"events,11,1"} << event11;
        QTest::newRow("event of another competition") << QStringList{"events,20,2"} << nothing;
        QTest::newRow("round") << QStringList{"rounds,100,10"} << event10;
        QTest::newRow("heat") << QStringList{"heats,1001,101"} << event11;
        QTest::newRow("heat of another competition") << QStringList{"heats,2000,200"} << nothing;
        // A photo-finish image is announced under its own id, ahead of the menu and event it
        // belongs to.
        QTest::newRow("photo-finish image")
            << QStringList{"photofinishimages,700,1000"} << QStringList{"photofinishimages:700", "menu:1", "events:10"};
        QTest::newRow("photo-finish image of another competition")
            << QStringList{"photofinishimages,701,2000"} << nothing;
        // Event 99 is treated as deleted here; it is still announced under the id from its log
        // row, so the menu can drop it.
        QTest::newRow("deleted event") << QStringList{"events,99,1"} << QStringList{"menu:1", "events:99"};
        QTest::newRow("record of our athlete") << QStringList{"records,1,300"} << event10;
        QTest::newRow("licence of our athlete") << QStringList{"licenses,1,300"} << event10;
        QTest::newRow("licence of their athlete") << QStringList{"licenses,1,301"} << nothing;
        QTest::newRow("penalty") << QStringList{"penalties,1,5000"} << event10;
        QTest::newRow("penalty of another competition") << QStringList{"penalties,2,6000"} << nothing;
        // A competitor change in the same batch outweighs the result: only all:1 is announced, not
        // events:10.
        QTest::newRow("competitor with results") << QStringList{"results,1,5000", "competitors,400,1"} << all;
        QTest::newRow("competition team") << QStringList{"competitionteams,1,1"} << all;
        QTest::newRow("team membership") << QStringList{"competitorsinteams,1,400"} << all;
        // The rows for competitor 401 carry competition 2 or point at that competitor, so they add
        // nothing and only the result announces event 10.
        QTest::newRow("their competitor hides nothing")
            << QStringList{"competitors,401,2", "competitorsinteams,2,401", "results,1,5000"} << event10;
        // Table names are matched case-sensitively, so "Results" announces nothing, just like an
        // unknown table.
        QTest::newRow("unknown table") << QStringList{"weather,1,1", "Results,1,5000"} << nothing;
        QTest::newRow("dangling ids") << QStringList{"results,9,9999",   "participations,9,9999",    "rounds,9,9999",
                                                     "heats,9,9999",     "photofinishimages,9,9999", "records,9,9999",
                                                     "penalties,9,9999", "competitorsinteams,9,9999"}
                                      << nothing;
        // Two events touched in one batch are merged into a single events line with sorted ids.
        QTest::newRow("two events") << QStringList{"results,1,5000", "heats,1001,101"}
                                    << QStringList{"menu:1", "events:10,11"};
    }

    void classification()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, announced);
        // This first tick only sets the starting point. The second tick must announce exactly the
        // appended rows, and the third must announce nothing, which shows that no row is read
        // twice.
        m_monitor->onTimer();
        QCOMPARE(appendLog(rows), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), announced);
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
    }

    // Another product version may keep its log in other column types.
    void logColumnTypes()
    {
        // Changes the three key columns to varchar and numeric, so the monitor must read them
        // whatever their SQL type; %2 appears twice, so both id columns become numeric(10).
        const QString alter = QStringLiteral("ALTER TABLE log ALTER COLUMN \"table\" TYPE %1, "
                                             "ALTER COLUMN table_id TYPE %2, ALTER COLUMN parent_id TYPE %2");
        QCOMPARE(TestDatabase::exec(alter.arg(QStringLiteral("varchar(64)"), QStringLiteral("numeric(10)"))),
                 QString());
        // The guard restores text and integer even when a check below returns early, so later
        // cases see the usual types.
        auto restore =
            qScopeGuard([&] { TestDatabase::exec(alter.arg(QStringLiteral("text"), QStringLiteral("integer"))); });
        // Once the defaults are dropped, appendLog leaves host, type and deleted as NULL, and the
        // monitor has to cope with that.
        QCOMPARE(
            TestDatabase::exec(QStringLiteral("ALTER TABLE log ALTER COLUMN host DROP DEFAULT, "
                                              "ALTER COLUMN type DROP DEFAULT, ALTER COLUMN deleted DROP DEFAULT")),
            QString());
        auto defaults = qScopeGuard([] {
            TestDatabase::exec(
                QStringLiteral("ALTER TABLE log ALTER COLUMN host SET DEFAULT '', "
                               "ALTER COLUMN type SET DEFAULT '', ALTER COLUMN deleted SET DEFAULT false"));
        });
        m_monitor->onTimer();
        QCOMPARE(appendLog({"results,1,5000", "photofinishimages,700,1000"}), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"photofinishimages:700", "menu:1", "events:10"}));
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
    }

    // Rows already in the log at the first tick count as history. Only the later result, which
    // belongs to event 11, is announced.
    void firstTickAnnouncesNothingOld()
    {
        QCOMPARE(appendLog({"results,1,5000", "events,11,1"}), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
        QCOMPARE(appendLog({"results,1,5001"}), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:11"}));
    }

    // takeStartingPoint() fixes the starting point before any tick, so a row written between it
    // and the first tick counts as new, unlike in the case above.
    void changesBetweenStartAndFirstTickAreAnnounced()
    {
        QVERIFY(m_monitor->takeStartingPoint());
        QCOMPARE(appendLog({"results,1,5000"}), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:10"}));
    }

    // now() gives both rows the same transaction timestamp, so a strictly-later-than bound alone
    // would drop one of them; each must still be announced exactly once.
    void rowsWithTheSameTimestampAreEachHandledOnce()
    {
        m_monitor->onTimer();
        QCOMPARE(appendLog({"results,1,5000", "heats,1001,101"}, QStringLiteral("now()")), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:10,11"}));
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
    }

    // Microsecond times against a millisecond bound, and a row committed after
    // a later-stamped one: each is announced once, in whichever tick it shows up.
    void rowsOfOneMomentInDifferentTicks()
    {
        m_monitor->onTimer();
        const QStringList event10{QStringLiteral("menu:1"), QStringLiteral("events:10")};
        const QStringList event11{QStringLiteral("menu:1"), QStringLiteral("events:11")};
        struct Step {
            const char* row;
            QString timestamp;
            QStringList announced;
        };
        // Each step appends one row, ticks and expects exactly its own event. The second row
        // differs from the first only below the millisecond; the third repeats the first row and
        // moment as a new log row; the fourth is stamped earlier than rows already seen; and the
        // last carries the server's current clock, earlier than all of them.
        const QList<Step> steps{
            {"results,1,5000", momentAhead(1, QStringLiteral("123456")), event10},
            {"results,2,5001", momentAhead(1, QStringLiteral("123789")), event11}, // same millisecond
            {"results,1,5000", momentAhead(1, QStringLiteral("123456")), event10}, // same row, same moment
            {"results,3,5001", momentAhead(1, QStringLiteral("123000")), event11}, // committed late
            {"results,3,5001", QStringLiteral("clock_timestamp()"), event11},      // stamped earlier still
        };
        for (const Step& step : steps) {
            QCOMPARE(appendLog({QString::fromLatin1(step.row)}, step.timestamp), QString());
            m_monitor->onTimer();
            QCOMPARE(m_recorder->take(), step.announced);
        }
        // A last tick after all the steps confirms that none of the five rows is announced again.
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
    }

    void rowsWrittenWhileStoppedAreAnnouncedAfterStart()
    {
        m_monitor->onTimer();
        // While paused, a tick announces nothing, yet the row written meanwhile is not lost: the
        // first tick after resuming announces it.
        m_monitor->setPaused(true);
        QCOMPARE(appendLog({"results,1,5000"}), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
        m_monitor->setPaused(false);
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:10"}));
    }

    void feedCarriesEventAndRoundOfPhotoFinishEntries()
    {
        m_monitor->onTimer();
        // The distinct future since values fix the order, newest first. The expectation shows that
        // for matching photo-finish types, compared case-insensitively, a heat id found in the
        // fixture gets its event and round prepended (1000 becomes 10;100, 1001 becomes 11;101).
        // Unknown heats, non-numeric data and other types pass through unchanged, the entry with
        // an empty type is left out, and an Announcement=Welcome entry that is not inserted here
        // comes last.
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES "
                                                   "('LensGate Results', '1000;x', now() + interval '7 s'), "
                                                   "('sightline next event', '1001', now() + interval '6 s'), "
                                                   "('lensgate results', '3000;y', now() + interval '5 s'), "
                                                   "('Lensgate Next Event', 'abc;z', now() + interval '4 s'), "
                                                   "('SIGHTLINE RESULTS', '9999;q', now() + interval '3 s'), "
                                                   "('Announcement', '1000;w', now() + interval '2 s'), "
                                                   "('', 'hidden', now() + interval '1 s')")),
                 QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"whatishappening:7"}));
        QStringList data;
        // feeds.constLast() is the item list of the most recent feed announcement.
        for (const CV_WhatIsHappeningItem& item : m_recorder->feeds.constLast())
            data << item.type + QLatin1Char('=') + item.data;
        QCOMPARE(data, QStringList({"LensGate Results=10;100;1000;x", "sightline next event=11;101;1001",
                                    "lensgate results=3000;y", "Lensgate Next Event=abc;z", "SIGHTLINE RESULTS=9999;q",
                                    "Announcement=1000;w", "Announcement=Welcome"}));
    }

    void feedIsAnnouncedWhenanEntryIsNewer()
    {
        m_monitor->onTimer();
        // A fraction of 500100 microseconds puts the entry 0.1 ms past a millisecond boundary.
        const QString since = momentAhead(2, QStringLiteral("500100"));
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES "
                                                   "('Announcement', 'first', %1)")
                                        .arg(since)),
                 QString());
        m_monitor->onTimer();
        // The count of 2 is this entry plus the Welcome entry.
        QCOMPARE(m_recorder->take(), QStringList({"whatishappening:2"}));
        const CV_WhatIsHappeningItem first = m_recorder->feeds.constLast().constFirst();
        // since is delivered in local time. In UTC it reads .501: 500.1 ms rounds to 500, and one
        // more millisecond is added.
        QCOMPARE(first.since.timeSpec(), Qt::LocalTime);
        // mid(1, 19) skips the opening quote and keeps the date and time up to the seconds.
        QCOMPARE(first.since.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz+00")),
                 since.mid(1, 19) + QStringLiteral(".501+00"));
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());

        // Newer by less than a millisecond.
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES "
                                                   "('Announcement', 'second', %1)")
                                        .arg(momentAhead(2, QStringLiteral("500900")))),
                 QString());
        // 500.9 ms rounds to 501 and plus one gives 502, so the second entry counts as newer even
        // though it differs by less than a millisecond; the count of 3 adds it to the earlier two.
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"whatishappening:3"}));
        const CV_WhatIsHappeningItem second = m_recorder->feeds.constLast().constFirst();
        QCOMPARE(second.data, QStringLiteral("second"));
        QCOMPARE(second.since.time().msec(), 502); // rounded to the millisecond, plus one
    }

    // Undated entries sort first on the server; they neither hide a new entry nor make old ones new.
    void undatedFeedEntries_data()
    {
        QTest::addColumn<QString>("undated");
        QTest::newRow("null") << QStringLiteral("NULL");
        QTest::newRow("infinity") << QStringLiteral("'infinity'");
    }

    void undatedFeedEntries()
    {
        QFETCH(QString, undated);
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES "
                                                   "('Announcement', 'undated', %1)")
                                        .arg(undated)),
                 QString());
        // The first tick sets the starting point and the second must not treat the undated entry
        // as new, so neither announces anything.
        m_monitor->onTimer();
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES "
                                                   "('Announcement', 'new', now() + interval '1 s')")),
                 QString());
        m_monitor->onTimer();
        // The dated entry triggers the announcement, and the list then carries all three entries
        // with the undated one first; 'infinity' also arrives as an invalid since.
        QCOMPARE(m_recorder->take(), QStringList({"whatishappening:3"}));
        QStringList data;
        for (const CV_WhatIsHappeningItem& item : m_recorder->feeds.constLast())
            data << item.data + QLatin1Char(':') + (item.since.isValid() ? QLatin1String("dated") : QLatin1String(""));
        QCOMPARE(data, QStringList({"undated:", "new:dated", "Welcome:dated"}));
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
    }

    void lostLinkLosesNoChange()
    {
        m_monitor->onTimer();
        QCOMPARE(appendLog({"results,1,5000"}), QString());
        QCOMPARE(TestDatabase::exec(QStringLiteral("CHECKPOINT")), QString()); // survives the immediate stop
        // Stopping the server drops the monitor's link. Ticks while it is down must announce
        // nothing and must not move past the unread row.
        QVERIFY(TestDatabase::stopServer());
        auto restart = qScopeGuard([] { TestDatabase::startServer(); }); // even when a check fails
        m_monitor->onTimer();
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList());
        // The guard is dismissed so that the server is started only once, by the check below.
        restart.dismiss();
        QVERIFY(TestDatabase::startServer());
        // After the restart, the first tick still announces the row written before the stop, and
        // the next one announces a fresh row, which shows the link is fully back.
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:10"}));
        QCOMPARE(appendLog({"results,2,5001"}), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:11"}));
    }

    // A wrong account is said once, without the password, and tried again
    // with a growing delay until it works.
    void loginFailureIsReportedAndRetried()
    {
        QSignalSpy failed(m_monitor.get(), &UpdateDatabaseContentThread::login_failed);
        QSignalSpy restored(m_monitor.get(), &UpdateDatabaseContentThread::login_restored);
        // With a 200 ms poll interval, the timings below expect a first retry delay under 250 ms
        // and a doubled one of at least 350 ms.
        m_monitor->setPollInterval(200);
        m_monitor->setMonitorCredentials(QStringLiteral("postgres"), QStringLiteral("Wrong-Secret"));
        // When the login fails, takeStartingPoint() returns false and reports the failure once
        // through login_failed.
        QVERIFY(!m_monitor->takeStartingPoint());
        QCOMPARE(failed.size(), 1);
        const QString text = failed.constFirst().constFirst().toString();
        QVERIFY2(text.startsWith(QStringLiteral("change monitor cannot log in as postgres@")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("authentication failed")), qPrintable(text));
        // The message must never include the password.
        QVERIFY(!text.contains(QStringLiteral("Wrong-Secret")));

        // Within the delay nothing is tried; after it, once more, and the delay doubles.
        for (int i = 0; i < 5; ++i)
            m_monitor->onTimer();
        QCOMPARE(failed.size(), 1);
        QTest::qWait(250);
        QElapsedTimer clock;
        clock.start();
        // This tick falls after the first delay, tries again and fails. loginError() still holds
        // the text, while login_failed stays at one emission.
        m_monitor->onTimer();
        QVERIFY(!m_monitor->loginError().isEmpty());

        m_monitor->setMonitorCredentials(QString::fromLatin1(DatabaseSession::monitorUser),
                                         QString::fromLatin1(DatabaseSession::monitorPassword));
        // The doubled delay is now running, so even valid credentials are not tried on this tick.
        m_monitor->onTimer();
        QVERIFY(restored.isEmpty());
        // The comma operator ticks on every poll until login_restored fires; the elapsed time
        // since the second attempt shows that the doubled delay was waited out.
        QTRY_VERIFY_WITH_TIMEOUT((m_monitor->onTimer(), !restored.isEmpty()), 5000);
        QVERIFY2(clock.elapsed() >= 350, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(failed.size(), 1);
        QVERIFY(restored.constFirst().constFirst().toString().startsWith(
            QStringLiteral("change monitor logged in again as postgres@")));

        // Once logged in again, the monitor announces normally.
        QCOMPARE(appendLog({"results,1,5000"}), QString());
        m_monitor->onTimer();
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:10"}));
    }

    // During the lost-connection countdown the event loop runs inside a tick;
    // a timeout delivered there must not start a second tick inside the first.
    void tickDueDuringATickWaits()
    {
        m_monitor->onTimer();
        bool nestedAnnounced = false;
        bool nestedDone = false;
        // The handler runs inside the outer tick's events_changed emission. It appends another row
        // and calls onTimer() there, as a timeout delivered while a tick runs the event loop
        // would.
        connect(m_monitor.get(), &UpdateDatabaseContentThread::events_changed, this, [&] {
            // Only the first emission triggers the nested call; later emissions, such as the
            // deferred tick's, pass through.
            if (nestedDone)
                return;
            nestedDone = true;
            QCOMPARE(appendLog({"results,2,5001"}), QString());
            const int before = m_recorder->emitted.size();
            m_monitor->onTimer();
            nestedAnnounced = m_recorder->emitted.size() != before;
        });
        QCOMPARE(appendLog({"results,1,5000"}), QString());
        m_monitor->onTimer();
        QVERIFY(nestedDone);
        // The nested call must not announce anything while the outer tick is still running.
        QVERIFY(!nestedAnnounced);
        QCOMPARE(m_recorder->take(), QStringList({"menu:1", "events:10"}));
        // QTRY_COMPARE spins the event loop, during which the deferred tick is expected to
        // announce event 11.
        QTRY_COMPARE(m_recorder->emitted, QStringList({"menu:1", "events:11"}));
    }

    void timerDrivesTicks()
    {
        QVERIFY(m_monitor->takeStartingPoint());
        QSignalSpy spy(m_monitor.get(), SIGNAL(events_changed(QSet<uint>)));
        // A 20 ms interval lets the thread's own timer tick quickly once start() runs it.
        m_monitor->setPollInterval(20);
        QCOMPARE(appendLog({"results,1,5000"}), QString());
        m_monitor->start();
        QVERIFY(spy.wait(10000));
        // The spy stores the set as a QVariant, so it is converted back before being compared with
        // event 10.
        QCOMPARE(spy.constFirst().constFirst().value<QSet<uint>>(), QSet<uint>({10}));
        // The thread is stopped and joined here, before cleanup() destroys the monitor.
        m_monitor->quit();
        QVERIFY(m_monitor->wait(10000));
    }

    void documentsRewritten_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("files");
        // menu and teampointslist are rewritten for any change in competition 1, and each row adds
        // the list of the event it touches.
        const QStringList menu{QStringLiteral("menu"), QStringLiteral("teampointslist")};
        QTest::newRow("result") << QStringList{"results,1,5000"} << documentFiles(menu + QStringList{"10_list"});
        QTest::newRow("record, licence and penalty")
            << QStringList{"records,1,300", "licenses,1,300", "penalties,1,5001"}
            << documentFiles(menu + QStringList{"10_list", "11_list"});
        // A change that only touches competition 2 writes no file at all.
        QTest::newRow("another competition") << QStringList{"results,2,6000", "events,20,2"} << QStringList();
        // A competitor change rewrites the list of every event in the competition, not just the
        // event of the result.
        QTest::newRow("competitor") << QStringList{"competitors,400,1", "results,1,5000"}
                                    << documentFiles(menu + QStringList{"10_list", "11_list"});
    }

    // The monitor wired to the dispatcher as the program wires them: only the
    // documents the change touches appear in an empty output folder.
    void documentsRewritten()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, files);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        XMLThread dispatcher;
        // JSON output is enabled so that each document appears as both .xml and .json, matching
        // documentFiles().
        dispatcher.setJsonEnabled(true);
        dispatcher.setOutputFolder(folder.path());
        dispatcher.setCompetitionId(1);
        wire(&dispatcher);
        QVERIFY(m_monitor->takeStartingPoint());
        QCOMPARE(appendLog(rows), QString());
        m_monitor->onTimer();
        QCOMPARE(filesIn(folder.path()), files);
    }

    // The menu drops a deleted event at the next tick; the event's own files stay.
    void deletedEventLeavesTheMenu()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        XMLThread dispatcher;
        dispatcher.setJsonEnabled(true);
        dispatcher.setOutputFolder(folder.path());
        dispatcher.setCompetitionId(1);
        wire(&dispatcher);
        // Calling onAllChanged directly writes every document first, so before the deletion the
        // menu lists both events.
        dispatcher.onAllChanged({1});
        const QString menu = folder.filePath(QStringLiteral("menu.json"));
        QCOMPARE(menuEventIds(menu), QList<int>({10, 11}));
        QVERIFY(m_monitor->takeStartingPoint());
        // The event row is deleted before its log row is written, so the monitor finds no event 11
        // when it handles the change.
        QCOMPARE(TestDatabase::exec(QStringLiteral("DELETE FROM events WHERE id = 11")), QString());
        QCOMPARE(appendLog({"events,11,1"}), QString());
        m_monitor->onTimer();
        QCOMPARE(menuEventIds(menu), QList<int>({10}));
        QFile xml(folder.filePath(QStringLiteral("menu.xml")));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        // The XML menu must no longer contain the deleted event's name either.
        QVERIFY(!xml.readAll().contains("100m Women"));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("11_list.xml"))));
    }

    void feedDocumentRewritten()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        XMLThread dispatcher;
        // JSON stays off and no competition id is set, so only the feed list and its version file
        // are expected.
        dispatcher.setOutputFolder(folder.path());
        wire(&dispatcher);
        // The first tick sets the starting point and writes nothing into the empty folder.
        m_monitor->onTimer();
        QCOMPARE(filesIn(folder.path()), QStringList());
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES "
                                                   "('lensgate results', '1000;7', now() + interval '1 s')")),
                 QString());
        m_monitor->onTimer();
        QCOMPARE(filesIn(folder.path()), QStringList({"whatishappening_list.xml", "whatishappening_version.xml"}));
        QFile list(folder.filePath(QStringLiteral("whatishappening_list.xml")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(list.readAll());
        // Heat 1000 was expanded to event 10 and round 100 in the written list.
        QVERIFY2(text.contains(QLatin1String("10;100;1000;7")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("Welcome")), qPrintable(text));
    }

    // Every change the simulator plays reaches the documents of its event.
    void simulatedChangesAreAnnounced()
    {
        CompetitionSimulator simulator(TestDatabase::admin(), 1, 4711);
        QString error;
        QVERIFY2(simulator.load(&error), qPrintable(error));
        m_monitor->onTimer();
        for (int i = 0; i < 40; ++i) {
            const CompetitionSimulator::Change change = simulator.step();
            QVERIFY2(change.ok, qPrintable(change.description));
            m_monitor->onTimer();
            const QStringList announced = m_recorder->take();
            // A change with eventId 0 must show up as a whatishappening line. Any other change
            // must appear among the ids of an events line; for example, eventId 11 matches
            // "events:10,11" once the part after the colon is split.
            const QString expected =
                change.eventId == 0 ? QStringLiteral("whatishappening:") : QStringLiteral("events:");
            const auto found = std::find_if(announced.begin(), announced.end(), [&](const QString& line) {
                return line.startsWith(expected) &&
                       (change.eventId == 0 ||
                        line.mid(expected.size()).split(QLatin1Char(',')).contains(QString::number(change.eventId)));
            });
            // On failure, the message shows the change and everything announced for it.
            QVERIFY2(found != announced.end(),
                     qPrintable(change.description + QLatin1String(" -> ") + announced.join(' ')));
        }
    }

    // Combined-event points by the scoring tables, for the marks the simulator enters.
    void simulatorScoresCombinedEvents_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("women");
        QTest::addColumn<double>("mark");
        QTest::addColumn<int>("points");
        // Points come from the scoring tables; the last two rows show that combinedPoints()
        // returns 0 for a mark beyond the table and for an unknown code.
        QTest::newRow("100m hurdles") << "100mH" << true << 14.20 << 950;
        QTest::newRow("800m") << "800m" << true << 140.0 << 824;
        QTest::newRow("long jump") << "LJ" << true << 5.50 << 700;
        QTest::newRow("men's 100m") << "100m" << false << 10.5 << 975;
        QTest::newRow("men's shot put") << "SP" << false << 16.0 << 851;
        QTest::newRow("slower than the table") << "100m" << false << 19.0 << 0;
        QTest::newRow("unknown discipline") << "XY" << true << 10.0 << 0;
    }
    void simulatorScoresCombinedEvents()
    {
        QFETCH(QString, code);
        QFETCH(bool, women);
        QFETCH(double, mark);
        QFETCH(int, points);
        QCOMPARE(CompetitionSimulator::combinedPoints(code, women, mark), points);
    }

    void simulatorPlaysTheDemo()
    {
        // Loads the demo data, replacing the fixture for this case.
        QCOMPARE(TestDatabase::reload(QStringLiteral("db/demo.sql")), QString());
        // value() returns the first column of the first row as text, or an empty string when the
        // query fails or returns no row.
        const auto value = [](const QString& statement) {
            QSqlQuery query(TestDatabase::admin());
            return query.exec(statement) && query.next() ? query.value(0).toString() : QString();
        };
        const QString officialBefore =
            value(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM rounds WHERE status = 5"));
        // Results with ids above this value are the ones the simulator added.
        const QString lastResult = value(QStringLiteral("SELECT max(id) FROM results"));
        QVERIFY(m_monitor->takeStartingPoint());
        QProcess simulator;
        // Runs the separate simulator program against the same cluster using the monitor account;
        // the process must finish, exit with 0 and write nothing to standard error.
        simulator.start(QStringLiteral(SIMULATOR_PATH),
                        {QStringLiteral("--db-host"), QStringLiteral("127.0.0.1"), QStringLiteral("--db-port"),
                         QString::number(TestDatabase::port()), QStringLiteral("--db-user"),
                         QString::fromLatin1(DatabaseSession::monitorUser), QStringLiteral("--db-password"),
                         QString::fromLatin1(DatabaseSession::monitorPassword), QStringLiteral("--competition"),
                         QStringLiteral("1"), QStringLiteral("--rate"), QStringLiteral("100"),
                         QStringLiteral("--duration"), QStringLiteral("0.3"), QStringLiteral("--seed"),
                         QStringLiteral("9")});
        QVERIFY(simulator.waitForFinished(60000));
        QCOMPARE(simulator.exitCode(), 0);
        QVERIFY2(simulator.readAllStandardError().isEmpty(), "a change failed");
        QCOMPARE(simulator.readAllStandardOutput().count('\n'), 31); // the heading and 30 changes
        // A single tick after the simulator has finished covers every change since the starting
        // point.
        m_monitor->onTimer();
        const QStringList announced = m_recorder->take();
        QVERIFY2(announced.contains(QStringLiteral("menu:1")), qPrintable(announced.join(' ')));

        // Official rounds stay official; every new mark fits its discipline and category.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(id::text, ',' ORDER BY id) FROM rounds WHERE status = 5 "
                                      "AND id IN (%1)")
                           .arg(officialBefore)),
                 officialBefore);
        // Produces one entry per new result, made of the event type's standard name, the event
        // name and the mark. The round's combined event type is used when it is above 0.
        const QStringList marks =
            value(QStringLiteral("SELECT string_agg(et.standardname || ' ' || e.name || ' ' || r.value, ';') "
                                 "FROM results r JOIN participations pa ON pa.id = r.participation "
                                 "JOIN rounds ro ON ro.id = pa.round JOIN events e ON e.id = ro.event "
                                 "JOIN eventtypes et ON et.id = CASE WHEN ro.combinedeventtype > 0 "
                                 "THEN ro.combinedeventtype ELSE e.type END WHERE r.id > %1")
                      .arg(lastResult))
                .split(QLatin1Char(';'), Qt::SkipEmptyParts);
        QVERIFY(!marks.isEmpty());
        for (const QString& entry : marks) {
            // The first word is the standard name and the last is the mark. markRange() returns
            // the lower bound and writes the upper bound through the pointer, and "Vrouwen" in the
            // event name selects the women's range.
            const QStringList words = entry.split(QLatin1Char(' '));
            double upper = 0;
            const double lower = CompetitionSimulator::markRange(
                words.first(), entry.contains(QLatin1String("Vrouwen")), QString(), 0, &upper);
            const double value = words.last().toDouble();
            // The 0.001 margin allows for marks stored with rounding.
            QVERIFY2(value >= lower - 0.001 && value <= upper + 0.001, qPrintable(entry));
        }
    }

private:
    // Follows menu.json through its first element and first competition to the ids of that
    // competition's events. A missing file gives an empty list, and a missing level yields empty
    // JSON values, which also give an empty list.
    static QList<int> menuEventIds(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<int> ids;
        const QJsonArray events = QJsonDocument::fromJson(file.readAll())
                                      .array()
                                      .at(0)
                                      .toObject()
                                      .value(QLatin1String("competitions"))
                                      .toArray()
                                      .at(0)
                                      .toObject()
                                      .value(QLatin1String("events"))
                                      .toArray();
        for (const QJsonValue& event : events)
            ids << event.toObject().value(QLatin1String("id")).toInt();
        return ids;
    }

    void wire(XMLThread* dispatcher)
    {
        UpdateDatabaseContentThread* monitor = m_monitor.get();
        // String-based connect returns false when a signal or slot name does not match, so QVERIFY
        // catches any mismatch in the wiring.
        QVERIFY(connect(monitor, SIGNAL(photofinishimages_changed(QSet<uint>)), dispatcher,
                        SLOT(onPhotofinishImagesChanged(QSet<uint>))));
        QVERIFY(connect(monitor, SIGNAL(events_changed(QSet<uint>)), dispatcher, SLOT(onEventsChanged(QSet<uint>))));
        QVERIFY(connect(monitor, SIGNAL(menu_changed(QSet<uint>)), dispatcher, SLOT(onMenuChanged(QSet<uint>))));
        QVERIFY(connect(monitor, SIGNAL(all_changed(QSet<uint>)), dispatcher, SLOT(onAllChanged(QSet<uint>))));
        QVERIFY(connect(monitor, SIGNAL(whatishappening_changed(QList<CV_WhatIsHappeningItem>)), dispatcher,
                        SLOT(onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem>))));
    }

    // Created again by init() and released by cleanup() for each case.
    std::unique_ptr<UpdateDatabaseContentThread> m_monitor;
    std::unique_ptr<ChangeRecorder> m_recorder;
};

QTEST_GUILESS_MAIN(TestChangeMonitor)
#include "tst_changemonitor.moc"
