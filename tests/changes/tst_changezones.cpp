#include "changerecorder.h"

#include "app/databasesession.h"
#include "changes/updatedatabasecontentthread.h"
#include "documents/xmlthread.h"
#include "support/testdatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <time.h>

// The machine's zone is MACHINE_ZONE (set before anything reads it); each case
// gives the database server another zone. Changes must be announced exactly
// once and feed times must be the true local times, whatever the pair.
class TestChangeZones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(),
                 QDateTime::currentDateTime().toTimeZone(QTimeZone(MACHINE_ZONE)).offsetFromUtc());
        TestDatabase::connectSession();
    }

    void cleanupTestCase() { TestDatabase::exec(QStringLiteral("ALTER DATABASE velodrix RESET TimeZone")); }

    void changesAndFeedTimes_data()
    {
        QTest::addColumn<QString>("serverZone");
        for (const char* zone : {"UTC", "Europe/Brussels", "America/New_York", "Asia/Kolkata"})
            QTest::newRow(zone) << QString::fromLatin1(zone);
    }

    void changesAndFeedTimes()
    {
        QFETCH(QString, serverZone);
        QCOMPARE(TestDatabase::exec(QStringLiteral("ALTER DATABASE velodrix SET TimeZone TO '%1'").arg(serverZone)),
                 QString());
        QCOMPARE(TestDatabase::reload(QStringLiteral("tests/changes/fixture.sql")), QString());
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        XMLThread dispatcher;
        dispatcher.setOutputFolder(folder.path());
        UpdateDatabaseContentThread monitor;
        monitor.competitionId = 1;
        ChangeRecorder recorder(&monitor);
        QVERIFY(connect(&monitor, SIGNAL(whatishappening_changed(QList<CV_WhatIsHappeningItem>)), &dispatcher,
                        SLOT(onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem>))));

        monitor.onTimer();
        QSqlQuery zone(QSqlDatabase::database(QString::fromLatin1(UpdateDatabaseContentThread::connectionName)));
        QVERIFY(zone.exec(QStringLiteral("SHOW TimeZone")) && zone.next());
        QCOMPARE(zone.value(0).toString(), serverZone);
        QCOMPARE(recorder.take(), QStringList());

        QCOMPARE(appendLog({"results,1,5000"}), QString());
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList({"menu:1", "events:10"}));
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList());

        QDateTime moment = QDateTime::currentDateTimeUtc().addSecs(60);
        moment.setTime(QTime(moment.time().hour(), moment.time().minute(), moment.time().second(), 250));
        QCOMPARE(TestDatabase::exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) "
                                                   "VALUES ('Announcement', 'now', '%1+00')")
                                        .arg(moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")))),
                 QString());
        monitor.onTimer();
        QCOMPARE(recorder.take(), QStringList({"whatishappening:2"}));
        const QDateTime since = recorder.feeds.constLast().constFirst().since;
        QCOMPARE(since.toMSecsSinceEpoch(), moment.toMSecsSinceEpoch() + 1);
        const QString localTime =
            moment.toTimeZone(QTimeZone(MACHINE_ZONE)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QCOMPARE(since.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), localTime);

        QFile list(folder.filePath(QStringLiteral("whatishappening_list.xml")));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(list.readAll());
        QVERIFY2(text.contains(QStringLiteral("<time>%1</time>").arg(localTime)), qPrintable(text));
    }
};

int main(int argc, char** argv)
{
    qputenv("TZ", MACHINE_ZONE);
    tzset();
    QCoreApplication app(argc, argv);
    TestChangeZones test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_changezones.moc"
