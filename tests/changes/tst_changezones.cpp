/*
 * Runs a ChangeMonitor against a live database whose zone and timestamp column type change with
 * each data row, and checks which changes it announces and what times it reports. Each row sets
 * the database and session zone, switches both timestamp columns to the row's type, reloads the
 * fixture and optionally empties the log. It then polls onTimer step by step, reading each batch
 * of announcements from ChangeRecorder. A GenerationDispatcher is wired to the monitor's
 * whatIsHappeningChanged signal, so the XML list it writes can be checked against the same local
 * time as the feed.
 */
#include "changerecorder.h"

#include "changes/changemonitor.h"
#include "documents/generationdispatcher.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <time.h>

namespace {
// The %1 gets a column type name, and both the log timestamp and whatishappening.since are
// switched together, so both tables always store times in the same way.
const QString alterTimestamps = QStringLiteral(
    "ALTER TABLE log ALTER COLUMN \"timestamp\" TYPE %1; ALTER TABLE whatishappening ALTER COLUMN since TYPE %1");
} // namespace

// The machine's zone is MACHINE_ZONE (set before anything reads it); each case
// gives the database server another zone. Changes must be announced exactly
// once and feed times must be the true local times, whatever the pair and
// whether the server stores its times with their zone or as its wall clock.
class TestChangeZones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        // This holds only if main set TZ to MACHINE_ZONE before Qt first read the zone; otherwise
        // the local offset could differ from MACHINE_ZONE's.
        QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(),
                 QDateTime::currentDateTime().toTimeZone(QTimeZone(MACHINE_ZONE)).offsetFromUtc());
        TestDatabase::connectSession();
    }

    void cleanupTestCase()
    {
        // Puts back with-zone columns and the default database and session zone, so the shared
        // test cluster is left as it was found.
        TestDatabase::exec(alterTimestamps.arg(QStringLiteral("timestamp with time zone")));
        TestDatabase::exec(QStringLiteral("ALTER DATABASE velodrix RESET TimeZone; RESET TimeZone"));
    }

    void changesAndFeedTimes_data()
    {
        QTest::addColumn<QString>("serverZone");
        QTest::addColumn<QString>("timestampType");
        QTest::addColumn<bool>("emptyLog");
        // Two types by four zones by two log states gives 16 rows.
        for (const char* type : {"timestamp with time zone", "timestamp without time zone"}) {
            for (const char* zone : {"UTC", "Europe/Brussels", "America/New_York", "Asia/Kolkata"}) {
                for (bool emptyLog : {false, true}) {
                    QTest::addRow("%s, %s%s", type, zone, emptyLog ? ", empty log" : "")
                        << QString::fromLatin1(zone) << QString::fromLatin1(type) << emptyLog;
                }
            }
        }
    }

    void changesAndFeedTimes()
    {
        QFETCH(QString, serverZone);
        QFETCH(QString, timestampType);
        QFETCH(bool, emptyLog);
        // The product's own sessions write in the server's zone too: times without zone hold its wall clock.
        QCOMPARE(
            TestDatabase::exec(
                QStringLiteral("ALTER DATABASE velodrix SET TimeZone TO '%1'; SET TimeZone TO '%1'").arg(serverZone)),
            QString());
        // Throughout, an empty string from exec or reload is the success value these checks
        // expect.
        QCOMPARE(TestDatabase::exec(alterTimestamps.arg(timestampType)), QString());
        // The fixture is reloaded after the type and zone change, so its rows are written under
        // the new column type and the server's zone.
        QCOMPARE(TestDatabase::reload(QStringLiteral("tests/changes/fixture.sql")), QString());
        if (emptyLog)
            QCOMPARE(TestDatabase::exec(QStringLiteral("DELETE FROM log")), QString());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        GenerationDispatcher dispatcher(TestDatabase::session());
        dispatcher.setOutputFolder(folder.path());
        ChangeMonitor monitor(TestDatabase::session());
        monitor.setCompetitionId(1);
        ChangeRecorder recorder(&monitor);
        QVERIFY(connect(&monitor, SIGNAL(whatIsHappeningChanged(QList<CV_WhatIsHappeningItem>)), &dispatcher,
                        SLOT(onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem>))));

        // The first poll only sets the baseline and must announce nothing; it also opens the
        // monitor's own named connection, which is queried next.
        monitor.onTimer();
        // The monitor's connection must have picked up the zone set with ALTER DATABASE, not the
        // process default.
        QSqlQuery zone(QSqlDatabase::database(QString::fromLatin1(ChangeMonitor::connectionName)));
        QVERIFY(zone.exec(QStringLiteral("SHOW TimeZone")) && zone.next());
        QCOMPARE(zone.value(0).toString(), serverZone);
        QCOMPARE(recorder.take(), QStringList());
        // Stamped before Start, committed after it: old, with or without rows in the log.
        QCOMPARE(appendLog({"results,1,5000"}, QStringLiteral("clock_timestamp() - interval '6 minutes'")), QString());
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList());

        QCOMPARE(appendLog({"results,1,5000"}), QString());
        monitor.onTimer();
        // A fresh log row is announced once, and the next poll with no new rows yields nothing,
        // which is the exactly-once rule.
        QCOMPARE(recorder.take(), QStringList({"menu:1", "events:10"}));
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList());
        QCOMPARE(appendLog({"results,2,5001"}), QString());
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList({"menu:1", "events:11"}));
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList());

        // The moment is one minute ahead of now in UTC, with its milliseconds fixed at 250 so the
        // comparison at the end is exact.
        QDateTime moment = QDateTime::currentDateTimeUtc().addSecs(60);
        moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second(), 250));
        // The explicit +00 fixes the instant regardless of the session zone; a without-zone column
        // then keeps it as the server's wall clock.
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) "
                                                   "VALUES ('Announcement', 'now', '%1+00'::timestamptz)")
                                        .arg(moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))),
                 QString());
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList({"whatishappening:2"}));
        const QDateTime since = recorder.feeds.constLast().constFirst().since;
        // The reported since is expected one millisecond after the stored moment, for example
        // 12:00:00.250 stored and 12:00:00.251 reported.
        QCOMPARE(since.toMSecsSinceEpoch(), moment.toMSecsSinceEpoch() + 1);
        const QString localTime =
            moment.toTimeZone(QTimeZone(MACHINE_ZONE)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // The same instant, printed as a wall clock, must read as MACHINE_ZONE local time, not UTC
        // or the server's zone.
        QCOMPARE(since.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), localTime);

        QFile list(folder.filePath(QStringLiteral("whatishappening_list.xml")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(list.readAll());
        // The dispatcher wrote this file through the connection made above; its time element must
        // carry the same local time.
        QVERIFY2(text.contains(QStringLiteral("<time>%1</time>").arg(localTime)), qPrintable(text));
    }
};

int main(int argc, char** argv)
{
    // TZ and tzset must run before QCoreApplication and any QDateTime use, so both the C library
    // and Qt take MACHINE_ZONE as the local zone.
    qputenv("TZ", MACHINE_ZONE);
    tzset();
    QCoreApplication app(argc, argv);
    TestChangeZones test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_changezones.moc"
