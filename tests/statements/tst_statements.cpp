/*
 * Checks, against freshly loaded demo data, that each SQL statement the program issues runs and
 * returns at least one row, and that sample column values come out as the program converts them.
 * initTestCase reloads the demo data and connects the session once, before any data row runs. Each
 * _data function fills a table whose rows carry an account and a statement, plus a reading mode
 * and expected text for conversions. The matching test function fetches those columns, sends the
 * statement through run() on the admin connection or the session's database, and checks the
 * outcome. The column order in addRow and addReading must match the addColumn calls.
 */
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QtTest>

#include <QSqlError>
#include <QSqlQuery>

// Every statement the program sends, filled with ids of the demo competition as the
// program fills them, must run on the schema and find the demo's row.
class TestStatements : public QObject
{
    Q_OBJECT

private slots:
    // Stops at the first failing check, so no data row runs without a cluster, the demo rows or an
    // open session.
    void initTestCase()
    {
        // port() yields 0 when the cluster's port file cannot be read, and that is taken as no
        // running cluster.
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        // reload empties every public table before loading the demo file, so each run starts from
        // the same rows; it returns error text, or an empty string on success.
        const QString error = TestDatabase::reload(QStringLiteral("db/demo.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Applies host, port and the session user's credentials to the shared test session.
        TestDatabase::connectSession();
        QVERIFY(DatabaseSession::instance()->isOpen());
    }

    // Each row added here runs statementRuns once, under its row name.
    void statementRuns_data();
    void statementRuns();

    // Rows here pair a one-column query with the conversion the program applies to it and the
    // exact text that conversion must give.
    void valuesConvertAsTheProgramReadsThem_data();
    void valuesConvertAsTheProgramReadsThem();
};

namespace {
// The change monitor runs its statements on its own connection as "postgres"; everything
// else goes through the session, as the session user.
enum class Account { Monitor, Session };

// Returns the query whether or not exec succeeded; callers use isActive, next and lastError to
// tell a failing statement from one that finds no row.
QSqlQuery run(Account account, const QString& statement)
{
    // The query is bound to the chosen connection before exec, so the statement runs as that
    // connection's user.
    QSqlQuery query(account == Account::Monitor ? TestDatabase::admin() : DatabaseSession::instance()->database());
    query.exec(statement);
    return query;
}

void addRow(const char* name, Account account, const QString& statement)
{
    // Values go in the order of the addColumn calls, account then statement; the enum is stored as
    // an int and cast back in the test function.
    QTest::newRow(name) << int(account) << statement;
}

// Fills %1 with an id: "... WHERE id = %1" with 3 gives "... WHERE id = 3".
QString filled(const char* statement, uint a)
{
    return QString::fromUtf8(statement).arg(a);
}

// QString::arg fills the lowest-numbered placeholder first, so a goes into %1 and b into %2
// wherever they sit in the text.
QString filled(const char* statement, uint a, uint b)
{
    return QString::fromUtf8(statement).arg(a).arg(b);
}

// Inserts the text verbatim; rows use it for comma-separated id lists such as "9,15,46" inside IN
// (...).
QString filled(const char* statement, const QString& a)
{
    return QString::fromUtf8(statement).arg(a);
}
} // namespace

// Every row fails unless the demo data holds a matching row, so changing the demo file can fail a
// valid statement through "no row".
void TestStatements::statementRuns_data()
{
    // statementRuns reads these columns by name with QFETCH, so the names and types must match
    // there.
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("statement");

    const Account monitor = Account::Monitor;
    const Account session = Account::Session;

    // Demo ids: competition 1; event 1 (100m: round 1 series with heats 1, 2; round 2 final, heat 3),
    // event 3 high jump (heat 5), event 6 pentathlon (rounds 7-11); participation 9 (100m final),
    // 15 (relay), 18 (high jump), 29 (pentathlon 100mH), 41 (800m, no heat); competition team 1;
    // photo-finish image 3 (heat 3).

    addRow("session link test", session, QStringLiteral("SELECT now();"));

    addRow("monitor server time", monitor, QStringLiteral("SELECT CURRENT_TIMESTAMP"));
    // The cut-off is the Unix epoch, formatted with milliseconds, so any log row written since
    // then matches.
    addRow("monitor log", monitor,
           filled("SELECT \"table\", table_id, host, userprofile_id, timestamp, type, parent_id, deleted FROM log "
                  "WHERE timestamp > '%1' ORDER BY timestamp ASC",
                  QDateTime::fromSecsSinceEpoch(0, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))));
    addRow("classify event competition", monitor,
           filled("SELECT events.competition FROM events WHERE events.id = %1", 1));
    // Heat 3 is the 100m final heat, which has photo-finish image 3.
    addRow("classify photo-finish image round", monitor, filled("SELECT round FROM heats WHERE id = %1", 3));
    // The tables are joined in the WHERE clause; the row passes when any listed participation
    // resolves to its round's event and competition.
    addRow("resolve participations", monitor,
           filled("SELECT rounds.event, events.competition FROM rounds, participations, events WHERE participations.id "
                  "IN (%1) AND participations.round = rounds.id AND events.id = rounds.event",
                  QStringLiteral("9,15,46")));
    addRow("resolve rounds", monitor,
           filled("SELECT rounds.event, events.competition FROM rounds, events WHERE rounds.event = events.id AND "
                  "rounds.id IN (%1)",
                  QStringLiteral("2,12")));
    addRow("resolve athletes", monitor,
           filled("SELECT competitors.competition FROM competitors WHERE competitors.athlete IN (%1)",
                  QStringLiteral("1,13")));
    // DISTINCT folds an athlete's several participations in one event into a single event row.
    addRow("resolve athletes' events", monitor,
           filled("SELECT DISTINCT rounds.event, events.competition FROM competitors, participants, participations, "
                  "rounds, events WHERE competitors.athlete IN (%1) AND participants.competitor = competitors.id AND "
                  "participations.id = participants.participation AND rounds.id = participations.round AND events.id "
                  "= rounds.event",
                  QStringLiteral("1,13")));
    addRow("resolve competitors", monitor,
           filled("SELECT competitors.competition FROM competitors WHERE competitors.id IN (%1)",
                  QStringLiteral("13,31")));
    addRow("resolve events", monitor,
           filled("SELECT events.competition FROM events WHERE events.id IN (%1)", QStringLiteral("1,7")));
    // since is cast to text, so the driver returns the server's own string rather than a converted
    // time value.
    addRow("feed newest", monitor,
           QStringLiteral("SELECT since::text FROM whatishappening ORDER BY since DESC LIMIT 1"));
    addRow("feed entries", monitor,
           QStringLiteral("SELECT type, data, since::text FROM whatishappening ORDER BY since DESC"));
    addRow("feed heat of a lensgate entry", monitor,
           filled("SELECT heats.round, rounds.event FROM heats, rounds WHERE heats.round = rounds.id AND heats.id = %1",
                  3));

    // NULLS LAST keeps images without a since value behind dated ones, and id DESC breaks ties, so
    // LIMIT 1 picks the newest dated image, taking the highest id among equals.
    addRow(
        "newest photo-finish image of heat", session,
        filled("SELECT id FROM photofinishimages WHERE heat = %1 ORDER BY since DESC NULLS LAST, id DESC LIMIT 1", 3));

    addRow(
        "menu competition", session,
        filled(
            "SELECT name, nationalcode, federation, startdate, enddate, outdoor, indoor, nonstadium, location, info, "
            "contact_name, contact_info, referee_name, referee_info FROM competitions WHERE id = %1",
            1));
    addRow("menu sessions", session, filled("SELECT id FROM sessions WHERE competition = %1 ORDER BY date DESC", 1));
    addRow("menu events", session, filled("SELECT id FROM events WHERE competition = %1 ORDER BY seqno", 1));
    // The three tables are joined by the federation's country and language, so federation 1 needs
    // both for a row to come back.
    addRow("menu federation", session,
           filled("SELECT f.name, f.code, c.name, l.language FROM federations f, countries c, languages l WHERE "
                  "f.country = c.id AND f.language = l.code AND f.id = %1",
                  1));
    addRow("menu session", session, filled("SELECT s.name, s.date, s.seqno FROM sessions s WHERE s.id = %1", 1));

    addRow("event file name", session, filled("SELECT name FROM events WHERE id = %1", 1));
    addRow("competition event files", session, filled("SELECT id, name FROM events WHERE competition = %1", 1));

    addRow("event header", session,
           filled("SELECT name, abbreviation, info, status, type, seqno FROM events WHERE id = %1", 1));
    // The subquery lists the event's category ids; an event without categories returns no row and
    // fails here.
    addRow("event categories", session,
           filled("SELECT id, name, abbreviation FROM categories WHERE id IN ( SELECT category FROM eventcategories "
                  "WHERE event = %1 )",
                  1));
    addRow("event rounds", session, filled("SELECT id FROM rounds WHERE event = %1 ORDER BY seqno", 1));
    addRow("event type", session,
           filled("SELECT e.name, e.abbreviation, e.standardname, e.standardabbreviation, e.windmode, e.windtime, "
                  "e.fieldtype, e.implement, e.athletesquantity, e.precision, e.combinedeventsquantity, e.distance "
                  "FROM eventtypes e WHERE e.id = %1",
                  1));
    // Competition 1 fills %1 and translation id 101 fills %2, giving "c.id = 1 AND t.tid = 101";
    // the text comes in the language of the competition's federation.
    addRow("event type translation", session,
           filled("SELECT t.value, l.code FROM translations t, languages l, federations f, competitions c WHERE "
                  "t.language = l.code AND l.code = f.language AND f.id = c.federation AND c.id = %1 AND t.tid = %2",
                  1, 101));

    addRow("team points teams", session, filled("SELECT id FROM competitionteams WHERE competition = %1 ORDER BY id", 1));
    // The manual order is returned when it is above 0, otherwise the computed current order; the
    // sort always uses the computed order.
    addRow("team points per team", session,
           filled("SELECT ct.name, ctg.name, CASE WHEN ct.currentorder_manual > 0 THEN ct.currentorder_manual ELSE "
                  "ct.currentorder END, ctg.id, ct.teampoints_total, ct.teampoints_medals_total, ct.info, ct.code FROM "
                  "competitionteams ct, competitionteamgroups ctg WHERE ct.teamgroup = ctg.id AND ct.id = %1 ORDER BY "
                  "ct.currentorder ASC",
                  1));
    // Team 1 fills %1 and competition 1 fills %2, even though %2 comes first in the text. A
    // participation counts when it has positive manual team points, zero manual and positive
    // computed points, or a non-empty medals value.
    addRow(
        "team points events", session,
        filled("SELECT DISTINCT events.id, events.seqno FROM participations, rounds, events WHERE events.competition = "
               "%2 AND rounds.event = events.id AND participations.round = rounds.id AND participations.id IN (SELECT "
               "participation FROM participants WHERE competitor IN (SELECT competitor FROM competitorsinteams WHERE "
               "team = %1)) AND ((teampoints_manual > 0. OR (teampoints_manual = 0. AND teampoints > 0.)) OR "
               "(teampoints_medals <> '' AND teampoints_medals IS NOT NULL)) ORDER BY events.seqno ASC, events.id ASC",
               1, 1));
    addRow("team points event", session,
           filled("SELECT name, abbreviation, info, seqno, status FROM events WHERE id = %1", 1));
    // Same filter as the events row, narrowed to one event: team 1 fills %1 and event 1 fills %2.
    addRow(
        "team points rounds", session,
        filled("SELECT rounds.id FROM participations, rounds WHERE rounds.event = %2 AND participations.round = "
               "rounds.id AND participations.id IN (SELECT participation FROM participants WHERE competitor IN (SELECT "
               "competitor FROM competitorsinteams WHERE team = %1)) AND ((teampoints_manual > 0. OR "
               "(teampoints_manual = 0. AND teampoints > 0.)) OR (teampoints_medals <> '' AND teampoints_medals IS NOT "
               "NULL)) ORDER BY rounds.seqno ASC, rounds.id ASC",
               1, 1));
    addRow("team points round", session,
           filled("SELECT name, abbreviation, seqno, info, session, status FROM rounds WHERE id = %1", 2));
    // Team 1 fills %1 and round 2, the 100m final, fills %2.
    addRow(
        "team points participations", session,
        filled("SELECT id FROM participations WHERE participations.round = %2 AND participations.id IN (SELECT "
               "participation FROM participants WHERE competitor IN (SELECT competitor FROM competitorsinteams WHERE "
               "team = %1)) AND ((teampoints_manual > 0. OR (teampoints_manual = 0. AND teampoints > 0.)) OR "
               "(teampoints_medals <> '' AND teampoints_medals IS NOT NULL)) ORDER BY participations.currentorder ASC, "
               "participations.id ASC",
               1, 2));
    // Manual team points replace the computed ones only when they are above 0.
    addRow(
        "team points participation", session,
        filled("SELECT CASE WHEN teampoints_manual > 0. THEN teampoints_manual ELSE teampoints END, teampoints_medals "
               "FROM participations WHERE id = %1",
               9));
    addRow("competition team", session,
           filled("SELECT ct.name, ctg.name FROM competitionteams ct, competitionteamgroups ctg WHERE ct.teamgroup = "
                  "ctg.id AND ct.id = %1",
                  1));

    // The times are cast to text, so the program receives the server's text form of them.
    addRow("round", session,
           filled("SELECT r.seqno, r.name, r.abbreviation, r.info, r.combinedeventtype, r.timescheduled::text, "
                  "r.timeofficial::text, r.status, r.datescheduled FROM rounds r WHERE r.id = %1",
                  1));
    addRow("round heats", session, filled("SELECT id FROM heats WHERE round = %1 ORDER BY seqno", 1));
    // A heat of 0 marks a participation that is placed in no heat.
    addRow("round participations without heat", session,
           filled("SELECT id FROM participations WHERE heat = 0 AND round = %1", 11));
    addRow(
        "heat", session,
        filled("SELECT h.seqno, r.attempts, h.info, h.timescheduled::text, h.timeofficial::text, h.status FROM heats "
               "h, rounds r WHERE h.round = r.id AND h.id = %1",
               1));
    // Grouping by all three columns yields one row per distinct height entry in the heat, and
    // ORDER BY 1 sorts by the first selected column, metavalue; heat 5 is the high jump heat.
    addRow("heat heights", session,
           filled("SELECT results.metavalue, results.type, results.info FROM results, participations WHERE "
                  "participations.id = results.participation AND participations.heat = %1 GROUP BY results.metavalue, "
                  "results.type, results.info  ORDER BY 1 ASC",
                  5));
    addRow(
        "heat participations", session,
        filled("SELECT id, currentorder, currentorder_manual FROM participations WHERE heat = %1 ORDER BY currentorder",
               3));
    // The grouped count subquery returns no row for a round without participations, so that column
    // is NULL there rather than 0.
    addRow("menu round", session,
           filled("SELECT r.seqno, r.name, s.name, r.abbreviation, r.info, r.combinedeventtype, r.timescheduled::text, "
                  "r.timeofficial::text, r.status, (SELECT COUNT(*) FROM participations WHERE round = r.id GROUP BY "
                  "round), r.datescheduled FROM rounds r, sessions s WHERE r.session = s.id AND r.id = %1",
                  1));
    // Without GROUP BY, this count gives 0 for an empty heat.
    addRow(
        "menu heat", session,
        filled("SELECT h.seqno, r.attempts, h.info, h.timescheduled::text, h.timeofficial::text, h.status,  (SELECT "
               "COUNT(*) FROM participations WHERE heat = h.id) FROM heats h, rounds r WHERE h.round = r.id AND h.id = "
               "%1",
               1));

    addRow("participation", session,
           filled("SELECT teamname, info, initialorder, currentorder, currentorder_round, currentorder_combined, "
                  "outofcompetition, qualified, points, teampoints, currentorder_manual, currentorder_round_manual, "
                  "laneorder, points_manual, teampoints_manual, category  FROM participations WHERE id = %1",
                  9));
    addRow("participation category", session, filled("SELECT name, abbreviation FROM categories WHERE id = %1", 1));
    // Participation 15 is the relay; its participants come back in seqno order.
    addRow("relay participants", session,
           filled("SELECT id FROM participants WHERE participation = %1 ORDER BY seqno ASC", 15));
    addRow("individual participant", session, filled("SELECT id FROM participants WHERE participation = %1", 9));
    addRow("participation penalties", session,
           filled("SELECT id FROM penalties WHERE participation = %1 ORDER BY penalties.seqno ASC", 8));
    // Results are ordered by metavalue first and then by seqno; participation 18 is the high jump
    // entry.
    addRow("vertical jump results", session,
           filled("SELECT id, info FROM results WHERE participation = %1 ORDER BY metavalue, seqno", 18));
    addRow("results", session, filled("SELECT id FROM results WHERE participation = %1 ORDER BY seqno", 9));

    addRow("participant", session, filled("SELECT seqno, competitor FROM participants WHERE id = %1", 1));
    addRow("competitor", session, filled("SELECT athlete, bib, displayname FROM competitors WHERE id = %1", 1));
    addRow(
        "competitor licence", session,
        filled("SELECT l.id, l.licensenumber FROM licenses l, competitors c WHERE c.license = l.id AND c.id = %1", 1));
    addRow(
        "licence club", session,
        filled("SELECT t.name, t.abbreviation, t.federationnumber, t.id FROM teams t, licenses l WHERE l.team = t.id "
               "AND l.id = %1",
               1));
    addRow("competitor competition team", session,
           filled("SELECT team FROM competitorsinteams WHERE competitor = %1", 1));
    addRow("athlete", session,
           filled("SELECT lastname, middlename, firstname, gender, birthdate FROM athletes a WHERE a.id = %1", 1));
    addRow("athlete nationality", session,
           filled("SELECT c.name FROM countries c, athletes a WHERE c.id = a.nationality AND a.id = %1", 1));

    addRow("result", session,
           filled("SELECT value, wind, info, seqno, metavalue, type, participation, timeperformed::text FROM results "
                  "WHERE id = %1",
                  1));
    addRow("best result", session, filled("SELECT bestresult FROM participations WHERE id = %1", 1));
    addRow("penalty", session,
           filled("SELECT seqno, code, info, round_name, participation, since::text FROM penalties WHERE id = %1", 1));
    // Walks from participation through participant and competitor to the athlete whose personal
    // best applies.
    addRow("personal best athlete", session,
           filled("SELECT a.id FROM athletes a, competitors c, participants p, participations pa WHERE pa.id = "
                  "p.participation AND p.competitor = c.id AND c.athlete = a.id AND pa.id = %1",
                  9));
    // Takes the type from the event; the next row takes a combined discipline's type from its
    // round instead.
    addRow("personal best event type", session,
           filled("SELECT et.id FROM eventtypes et, events e, rounds r, participations pa WHERE pa.round = r.id AND "
                  "r.event = e.id AND e.type = et.id AND pa.id = %1",
                  9));
    // Joins on the round's combinedeventtype, so only rounds inside a combined event match;
    // participation 29 is the pentathlon 100mH.
    addRow("personal best discipline type", session,
           filled("SELECT et.id FROM eventtypes et, rounds r, participations pa WHERE pa.round = r.id AND "
                  "r.combinedeventtype = et.id AND pa.id = %1",
                  29));
    // Athlete 1 fills %1 and event type 1 fills %2.
    addRow(
        "personal best record", session,
        filled(
            "SELECT date, value, wind, seasonflag, alltimeflag, id FROM records WHERE athlete = %1 AND eventtype = %2",
            1, 1));

    addRow("combined disciplines", session,
           filled("SELECT rounds.id, rounds.name, rounds.seqno, rounds.status, rounds.abbreviation FROM rounds WHERE "
                  "event = %1 ORDER BY rounds.seqno",
                  6));
    // %1 takes the event, and %2 takes an extra WHERE fragment that chooses which rounds'
    // participations form the standings; DISTINCT removes repeats that the joins produce.
    const char* standings =
        "SELECT DISTINCT competitors.id, competitors.bib, competitors.displayname, "
        "participations.currentorder_combined, "
        "participations.outofcompetition, participations.id, competitors.license FROM competitors, participants, "
        "participations, rounds WHERE competitors.id = participants.competitor AND participants.participation = "
        "participations.id AND participations.round = rounds.id AND rounds.event = %1 %2 ORDER BY "
        "participations.currentorder_combined";
    // The inner arg runs first, so %2 receives "AND rounds.id = 9" with no placeholder left in it,
    // and the outer calls put 6 into %1.
    addRow("combined standings after a finished discipline", session,
           QString::fromUtf8(standings).arg(6).arg(QStringLiteral("AND rounds.id = %1").arg(9)));
    // Before any discipline is finished, the standings come from the round with seqno 1.
    addRow("combined standings before any finished discipline", session,
           QString::fromUtf8(standings).arg(6).arg(QStringLiteral("AND rounds.seqno = 1")));
    // The scalar subquery maps licence 28 to its club; in SQL a scalar subquery that matches more
    // than one row makes the statement fail.
    addRow("combined club", session,
           filled("SELECT id, name, abbreviation FROM teams WHERE id = (SELECT team FROM licenses WHERE id = %1)", 28));
    // LIMIT 1 keeps the scalar subquery to one team even when competitor 28 belongs to several.
    addRow(
        "combined competition team", session,
        filled("SELECT id, name FROM competitionteams WHERE id = (SELECT team FROM competitorsinteams WHERE competitor "
               "= %1 LIMIT 1)",
               28));
    addRow("combined discipline list", session,
           filled("SELECT rounds.id, rounds.seqno FROM rounds WHERE rounds.event = %1 ORDER BY rounds.seqno", 6));
    addRow("combined discipline type", session,
           filled("SELECT eventtypes.fieldtype, eventtypes.precision FROM eventtypes, rounds WHERE eventtypes.id = "
                  "rounds.combinedeventtype AND rounds.id = %1",
                  7));
    // A points_manual of 0 means no manual value, so computed points are returned; this form reads
    // re.metavalue for round 8, and the next reads re.value for round 7.
    addRow(
        "combined round points vertical jump", session,
        filled("SELECT r.name, CASE WHEN p.points_manual = 0 THEN p.points ELSE p.points_manual END, re.metavalue, "
               "re.type FROM participations p, rounds r, participants pa, results re WHERE pa.participation = p.id AND "
               "p.round = r.id AND p.bestresult = re.id AND pa.competitor = %1 AND r.id = %2",
               28, 8));
    addRow(
        "combined round points", session,
        filled("SELECT r.name, CASE WHEN p.points_manual = 0 THEN p.points ELSE p.points_manual END, re.value, re.type "
               "FROM participations p, rounds r, participants pa, results re WHERE pa.participation = p.id AND "
               "p.round = r.id AND p.bestresult = re.id AND pa.competitor = %1 AND r.id = %2",
               28, 7));

    addRow("photo-finish image", session,
           filled("SELECT heat, info, camera, type, since::text FROM photofinishimages WHERE id = %1", 3));
    // The subquery finds the image's heat, and the joins go out from it to its round and event for
    // the name parts.
    addRow(
        "photo-finish image name", session,
        filled("SELECT e.name, r.name, h.seqno, h.id FROM events e, rounds r, heats h WHERE e.id = r.event AND r.id = "
               "h.round AND h.id = (SELECT heat FROM photofinishimages WHERE id = %1)",
               3));
    addRow("photo-finish image data", session, filled("SELECT imagedata FROM photofinishimages WHERE id = %1", 3));

    // Has no filter, so any competition in the demo data satisfies it.
    addRow("competition list", session, QStringLiteral("SELECT name, id FROM competitions ORDER BY id"));
}

// Fails first when the statement did not run, showing the driver's error and the statement, and
// then when it ran but returned no row.
void TestStatements::statementRuns()
{
    QFETCH(int, account);
    QFETCH(QString, statement);

    QSqlQuery query = run(Account(account), statement);
    // isActive is true only after a successful exec, which separates SQL errors from empty
    // results.
    QVERIFY2(query.isActive(), qPrintable(query.lastError().text() + QStringLiteral("\n") + statement));
    QVERIFY2(query.next(), qPrintable(QStringLiteral("no row for: ") + statement));
}

namespace {
// How the program turns a column into a value.
enum class Reading { Text, Integer, Real, DateTime, IsoInUtc, TextAsUtc, Bytes };

// Renders the value as text through the conversion the program uses, so expected values compare as
// plain strings.
QString read(Reading reading, const QVariant& value)
{
    switch (reading) {
    case Reading::Text:
        return value.toString();
    case Reading::Integer:
        return QString::number(value.toInt());
    case Reading::Real:
        // Six significant digits: 10.763 and 7.26 print as written, while longer values would be
        // rounded.
        return QString::number(value.toDouble(), 'g', 6);
    case Reading::DateTime:
        // Precision stops at seconds, so milliseconds are dropped.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case Reading::IsoInUtc:
        // The value is turned into text, parsed as ISO 8601 with milliseconds and converted to
        // UTC, so the expected text is the UTC moment whatever the local zone.
        return QDateTime::fromString(value.toString(), Qt::ISODateWithMs)
            .toUTC()
            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case Reading::TextAsUtc: {
        // setTimeSpec relabels the parsed clock reading as UTC without shifting it, unlike the
        // toUTC above.
        QDateTime time = value.toDateTime();
        time.setTimeSpec(Qt::UTC);
        return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    }
    case Reading::Bytes:
        // Takes only the first 8 bytes, as 16 hex digits, so large data is compared by its leading
        // bytes.
        return QString::fromLatin1(value.toByteArray().left(8).toHex());
    }
    // Reached only for a value outside the enum.
    return QString();
}

void addReading(const char* name, Account account, const QString& statement, Reading reading, const QString& expected)
{
    // The order matches the four addColumn calls in the _data function.
    QTest::newRow(name) << int(account) << statement << int(reading) << expected;
}
} // namespace

// Each row's query returns one column, and the expected text is what read() makes of it.
void TestStatements::valuesConvertAsTheProgramReadsThem_data()
{
    QTest::addColumn<int>("account");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("reading");
    QTest::addColumn<QString>("expected");

    const Account monitor = Account::Monitor;
    const Account session = Account::Session;

    // The change monitor's time stamps keep their milliseconds and their moment.
    addReading("log time stamp", monitor, QStringLiteral("SELECT timestamp FROM log WHERE id = 1"), Reading::IsoInUtc,
               QStringLiteral("2026-05-17 09:31:02.514"));
    addReading("feed entry time", monitor, QStringLiteral("SELECT since::text FROM whatishappening WHERE id = 1"),
               Reading::TextAsUtc, QStringLiteral("2026-05-17 09:32:02.118"));
    // Read as plain text, so the server's own text form, offset suffix included, must match
    // exactly.
    addReading("photo-finish capture time", session,
               QStringLiteral("SELECT since::text FROM photofinishimages WHERE id = 3"), Reading::Text,
               QStringLiteral("09:31:15.0721+00"));
    addReading("scheduled time of day", session, QStringLiteral("SELECT timescheduled::text FROM rounds WHERE id = 2"),
               Reading::Text, QStringLiteral("09:30:00+00"));
    // A round without an official time; read as text, the expected value is empty.
    addReading("official time not yet known", session,
               QStringLiteral("SELECT timeofficial::text FROM rounds WHERE id = 11"), Reading::Text, QString());
    addReading("penalty time", session, QStringLiteral("SELECT since::text FROM penalties WHERE id = 1"),
               Reading::TextAsUtc, QStringLiteral("2026-05-16 12:08:04.310"));
    addReading("session start", session, QStringLiteral("SELECT date FROM sessions WHERE id = 1"), Reading::DateTime,
               QStringLiteral("2026-05-16 13:30:00"));
    addReading("competition start date", session, QStringLiteral("SELECT startdate FROM competitions WHERE id = 1"),
               Reading::DateTime, QStringLiteral("2026-05-16 00:00:00"));
    addReading("outdoor flag", session, QStringLiteral("SELECT outdoor FROM competitions WHERE id = 1"),
               Reading::Integer, QStringLiteral("1"));
    addReading("event type name is a translation id", session,
               QStringLiteral("SELECT name FROM eventtypes WHERE id = 3"), Reading::Integer, QStringLiteral("105"));
    addReading("vertical jump field type", session, QStringLiteral("SELECT fieldtype FROM eventtypes WHERE id = 3"),
               Reading::Text, QStringLiteral("V"));
    // A running type stores a single space, and the Text reading keeps it.
    addReading("running field type is one blank", session,
               QStringLiteral("SELECT fieldtype FROM eventtypes WHERE id = 1"), Reading::Text, QStringLiteral(" "));
    addReading("implement", session, QStringLiteral("SELECT implement FROM eventtypes WHERE id = 5"), Reading::Real,
               QStringLiteral("7.26"));
    // Read as text, so the server's own decimal formatting is compared rather than a converted
    // number.
    addReading("team points total as text", session,
               QStringLiteral("SELECT teampoints_total FROM competitionteams WHERE id = 1"), Reading::Text,
               QStringLiteral("41.5"));
    addReading("manual team points as text", session,
               QStringLiteral("SELECT teampoints_manual FROM participations WHERE id = 13"), Reading::Text,
               QStringLiteral("4.5"));
    addReading("performance", session, QStringLiteral("SELECT value FROM results WHERE id = 15"), Reading::Real,
               QStringLiteral("10.763"));
    // Reads the manual-or-computed points CASE used by the combined rows as an integer.
    addReading(
        "combined points", session,
        QStringLiteral("SELECT CASE WHEN points_manual = 0 THEN points ELSE points_manual END FROM participations "
                       "WHERE id = 36"),
        Reading::Integer, QStringLiteral("812"));
    // The Bytes reading compares only the leading bytes of the stored image.
    addReading("image data", session, QStringLiteral("SELECT imagedata FROM photofinishimages WHERE id = 3"),
               Reading::Bytes, QStringLiteral("89504e470d0a1a0a"));
}

// Unlike statementRuns, this checks only next(): a failed exec also leaves no row, and lastError
// then shows the cause.
void TestStatements::valuesConvertAsTheProgramReadsThem()
{
    QFETCH(int, account);
    QFETCH(QString, statement);
    QFETCH(int, reading);
    QFETCH(QString, expected);

    QSqlQuery query = run(Account(account), statement);
    QVERIFY2(query.next(), qPrintable(query.lastError().text() + QStringLiteral("\n") + statement));
    // value(0) reads only the first column.
    QCOMPARE(read(Reading(reading), query.value(0)), expected);
}

// Runs without a GUI application object, which database work does not need.
QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
