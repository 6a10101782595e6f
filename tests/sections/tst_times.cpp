/*
 * Checks the times of day and penalty moments written into the generated XML against fixed
 * expected wall-clock values. Each data row sets the process zone through TZ, the server's zone
 * (both database default and current session), and the type of penalties.since. It then stores one
 * time of day and one moment for a round and runs the generation dispatcher into a temporary
 * folder. Finally it cuts that round's block out of 1_list.xml and menu.xml and reads the tagged
 * values at fixed indentations. cleanupTestCase puts the database default zone, the column type
 * and the session zone back afterwards.
 */
#include "documents/generationdispatcher.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {
// Gives an empty string when the file cannot be opened, so the later non-empty check on the
// cut-out block fails instead of the comparisons running on nothing.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines from the one starting with first up to the next line equal to last.
QString linesBetween(const QString& text, const QString& first, const QString& last)
{
    // Searching for a newline before first means first must begin a line. The returned slice keeps
    // that leading newline and stops before the newline that precedes last, so last itself is
    // excluded. Example: in "a\n  <round id=\"2\" x>\n  v\n  </round>\n" the slice is "\n  <round
    // id=\"2\" x>\n  v". If last never follows, the slice runs to the end of the text.
    const qsizetype start = text.indexOf(QLatin1Char('\n') + first);
    if (start < 0)
        return QString();
    const qsizetype end = text.indexOf(QLatin1Char('\n') + last + QLatin1Char('\n'), start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

// The values of the lines "<tag>value</tag>" that stand exactly at the column.
QStringList valuesAt(const QString& xml, int column, const QString& tag)
{
    // The pattern needs exactly column spaces followed by the opening tag. A same-named element
    // indented deeper or shallower therefore does not match, which keeps nested elements apart.
    const QRegularExpression line(QStringLiteral("^ {%1}<%2>(.*)</%2>$").arg(column).arg(tag),
                                  QRegularExpression::MultilineOption);
    QStringList values;
    for (auto it = line.globalMatch(xml); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

QString sqlLiteral(const QString& text)
{
    // A null QString becomes the SQL keyword NULL; any other text, even an empty one, is put
    // between single quotes unchanged.
    return text.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + text + QLatin1Char('\'');
}
} // namespace

// Times of day and moments as readers see them, whatever zone the machine and the
// server are in and on whichever day the competition runs: the machine's zone
// changes from case to case (TZ), the server's too.
class TestTimes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        TestDatabase::connectSession();
        const QString error = TestDatabase::reload(QStringLiteral("tests/sections/times.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Undoes what the data rows change: the database's default zone, the type of penalties.since
    // (rows may switch it to a type without zone) and the zone of the open session.
    void cleanupTestCase()
    {
        TestDatabase::exec(QStringLiteral(
            "ALTER DATABASE velodrix RESET TimeZone; ALTER TABLE penalties ALTER COLUMN since TYPE timestamp "
            "with time zone"));
        execQuery(TestDatabase::session(), QStringLiteral("RESET TimeZone"));
    }

    void timesOnTheCompetitionDay_data()
    {
        QTest::addColumn<QByteArray>("machineZone");
        QTest::addColumn<QString>("serverZone");
        QTest::addColumn<QString>("sinceType");
        QTest::addColumn<int>("round");
        QTest::addColumn<QString>("timeOfDay");
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("expectedTime");
        QTest::addColumn<QString>("expectedSince");

        const QByteArray utc("UTC");
        const QByteArray amsterdam("Europe/Amsterdam");
        const QByteArray newYork("America/New_York");
        const QString zoned = QStringLiteral("timestamp with time zone");
        const QString wallClock = QStringLiteral("timestamp without time zone");
        // A nullptr time or moment becomes a null QString, which sqlLiteral turns into NULL; the
        // "nothing stored" row uses this and expects empty values.
        auto row = [&](const char* name, const QByteArray& machine, const char* server, const QString& type, int round,
                       const char* time, const char* since, const char* expectedTime, const char* expectedSince) {
            QTest::newRow(name) << machine << QString::fromLatin1(server) << type << round
                                << (time ? QString::fromLatin1(time) : QString())
                                << (since ? QString::fromLatin1(since) : QString()) << QString::fromLatin1(expectedTime)
                                << QString::fromLatin1(expectedSince);
        };
        // Rounds (times.sql): 1 on 2026-03-28 (winter in Europe), 2 on 2026-03-29 (summer from 01:00 UTC),
        // 3 on 2026-07-01, 4 on 2026-01-15.
        row("machine at UTC", utc, "UTC", zoned, 1, "12:00:00+00", "2026-05-16 12:08:04+00", "12:00:00", "12:08:04");
        row("machine at UTC, fractions cut off", utc, "America/New_York", zoned, 3, "12:00:00.5+00",
            "2026-05-16 12:08:04.5+00", "12:00:00", "12:08:04");
        // Round 1 falls in European winter, so 12:00:00+00 shows as 13:00:00 in Amsterdam. The
        // moment is converted at its own date, 2026-01-15, also winter, giving 13:08:04.
        row("session the day before the change", amsterdam, "UTC", zoned, 1, "12:00:00+00", "2026-01-15 12:08:04+00",
            "13:00:00", "13:08:04");
        row("session on the day of the change, after it", amsterdam, "UTC", zoned, 2, "12:00:00+00",
            "2026-05-16 12:08:04+00", "14:00:00", "14:08:04");
        row("session on the day of the change, before it", amsterdam, "UTC", zoned, 2, "00:30:00+00",
            "2026-03-29 00:30:00+00", "01:30:00", "01:30:00");
        row("scheduled date in summer, stored offset not read", amsterdam, "UTC", zoned, 3, "12:00:00.5+02",
            "2026-07-01 12:00:00.999+00", "14:00:00", "14:00:00");
        row("competition start in winter", amsterdam, "UTC", zoned, 4, "23:59:59.999+00", "2026-01-15 23:59:59+00",
            "00:59:59", "00:59:59");
        row("server in New York", amsterdam, "America/New_York", zoned, 2, "12:00:00+00", "2026-05-16 12:08:04+00",
            "14:00:00", "14:08:04");
        row("server half an hour off the hour", amsterdam, "Asia/Kolkata", zoned, 1, "12:00:00-05",
            "2026-05-16 12:08:04.999+00", "13:00:00", "14:08:04");
        // The zoneless moment is expected to be read as server wall-clock time: 08:08:04 in New
        // York in May is 12:08:04 UTC, shown as 14:08:04 in Amsterdam. The fraction is cut off.
        row("moment without zone, server in New York", amsterdam, "America/New_York", wallClock, 1, "12:00:00+00",
            "2026-05-16 08:08:04.5", "13:00:00", "14:08:04");
        row("machine in New York, summer", newYork, "UTC", zoned, 2, "12:00:00+00", "2026-01-15 12:08:04+00",
            "08:00:00", "07:08:04");
        row("machine in New York, winter", newYork, "Europe/Brussels", zoned, 4, "12:00:00+00",
            "2026-05-16 12:08:04+00", "07:00:00", "08:08:04");
        row("nothing stored", amsterdam, "UTC", zoned, 3, nullptr, nullptr, "", "");
    }

    void timesOnTheCompetitionDay()
    {
        QFETCH(QByteArray, machineZone);
        QFETCH(QString, serverZone);
        QFETCH(QString, sinceType);
        QFETCH(int, round);
        QFETCH(QString, timeOfDay);
        QFETCH(QString, since);
        QFETCH(QString, expectedTime);
        QFETCH(QString, expectedSince);

        // tzset makes the C library pick up the new TZ in this running process before anything
        // converts times.
        qputenv("TZ", machineZone);
        tzset();
        QCOMPARE(TestDatabase::exec(QStringLiteral("ALTER DATABASE velodrix SET TimeZone TO '%1'; ALTER TABLE "
                                                   "penalties ALTER COLUMN since TYPE %2")
                                        .arg(serverZone, sinceType)),
                 QString());
        // The ALTER DATABASE setting reaches only sessions opened later, so the session already in
        // use is switched too.
        QVERIFY(execQuery(TestDatabase::session(), QStringLiteral("SET TimeZone TO '%1'").arg(serverZone)).isActive());
        // The first arg call fills %1 and %2 with the two literals, and arg(round) then fills %3.
        // For round 3 this touches round 3, its heats, participation 300 and penalty 3.
        QCOMPARE(TestDatabase::exec(QStringLiteral("UPDATE rounds SET timescheduled = %1 WHERE id = %3; "
                                                   "UPDATE heats SET timeofficial = %1 WHERE round = %3; "
                                                   "UPDATE results SET timeperformed = %1 WHERE participation = %3 "
                                                   "* 100; UPDATE penalties SET since = %2 WHERE id = %3")
                                        .arg(sqlLiteral(timeOfDay), sqlLiteral(since))
                                        .arg(round)),
                 QString());

        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        GenerationDispatcher dispatcher(TestDatabase::session());
        dispatcher.setOutputFolder(folder.path());
        dispatcher.onAllChanged({1});

        const QString event =
            linesBetween(readText(folder.filePath(QStringLiteral("1_list.xml"))),
                         QStringLiteral("        <round id=\"%1\" ").arg(round), QStringLiteral("        </round>"));
        QVERIFY(!event.isEmpty());
        // Each tag is checked at one indentation and must occur exactly once with the expected
        // text, which guards against a second or missing element.
        QCOMPARE(valuesAt(event, 12, QStringLiteral("scheduled")), QStringList{expectedTime});
        QCOMPARE(valuesAt(event, 20, QStringLiteral("official")), QStringList{expectedTime});
        QCOMPARE(valuesAt(event, 36, QStringLiteral("timeperformed")), QStringList{expectedTime});
        QCOMPARE(valuesAt(event, 36, QStringLiteral("since")), QStringList{expectedSince});

        // The menu lists only the rounds with a session, with the same times.
        const QString menu = linesBetween(readText(folder.filePath(QStringLiteral("menu.xml"))),
                                          QStringLiteral("                    <round seqno=\"%1\">").arg(round),
                                          QStringLiteral("                    </round>"));
        // Only rounds 1 and 2 have an entry in the menu, so for rounds 3 and 4 the cut-out menu
        // text is not checked.
        if (round <= 2) {
            QCOMPARE(valuesAt(menu, 24, QStringLiteral("scheduled")), QStringList{expectedTime});
            QCOMPARE(valuesAt(menu, 32, QStringLiteral("official")), QStringList{expectedTime});
        }
    }
};

QTEST_GUILESS_MAIN(TestTimes)

#include "tst_times.moc"
