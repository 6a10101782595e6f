/*
 * Tests that the snapshot a pass uses, which reads rows for whole sets of keys, gives for each key
 * exactly the rows that the lookup's own statement gives when run for that key alone. Keys for
 * each lookup come from a listing statement run on the admin connection, always including two keys
 * without rows. The first test queues every key, loads once or once per lookup, finishes the
 * snapshot and compares row texts. The second test does the same for statements that fill several
 * lookups at once, and checks each filled lookup for its own keys. Both tests require the
 * snapshot's late-read count to stay at zero.
 */
#include "documents/documentlookups.h"
#include "photofinish/photofinishlookups.h"
#include "session/databasesession.h"
#include "session/passsnapshot.h"
#include "support/testdatabase.h"

#include <QtTest>

#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>

// A pass reads its rows by sets of ids. For every id of a data set, the set-based
// read must give exactly what the writers' own statement gives for that id: the
// same rows in the same order, the same columns, NULLs and value types.
class TestSnapshotReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void setReadsMatchStatementsPerId_data();
    void setReadsMatchStatementsPerId();
    void setReadsFillTheirLookupsAsStatementsPerId_data();
    void setReadsFillTheirLookupsAsStatementsPerId();

private:
    // Holds generated.sql for as long as the test object lives, so the data rows of both tests can
    // reload it.
    QTemporaryDir m_dir;
};

namespace {

// A lookup and the statement that lists the keys to try (one or two columns).
struct Case {
    // The lookup's member name, used in failure messages.
    const char* name;
    const RowLookup* lookup;
    // Statement listing the keys to try; its second column is read only when the lookup takes two
    // keys.
    const char* keys;
};

// Stringizes the member name for the message and takes the address of the DocumentLookups member
// of that name. The photo-finish entries below are spelled out because they come from
// PhotofinishLookups.
#define CASE(lookup, keys)                                                                                             \
    Case                                                                                                               \
    {                                                                                                                  \
#lookup, &DocumentLookups::lookup, keys                                                                        \
    }
const char competitions[] = "SELECT id FROM competitions";
const char events[] = "SELECT id FROM events";
const char rounds[] = "SELECT id FROM rounds";
const char heats[] = "SELECT id FROM heats";
const char participations[] = "SELECT id FROM participations";
const char competitors[] = "SELECT id FROM competitors";
const char licenses[] = "SELECT id FROM licenses";
const char athletes[] = "SELECT id FROM athletes";
const char teams[] = "SELECT id FROM competitionteams";
const char images[] = "SELECT id FROM photofinishimages";

// Every lookup is tried for every key its statement lists. Lookups that take a single parent id
// are tried with the parent table's ids, and two-key lookups with cross products of both tables.
const Case cases[] = {
    CASE(competition, competitions),
    CASE(federation, "SELECT id FROM federations"),
    CASE(sessionsOfCompetition, competitions),
    CASE(session, "SELECT id FROM sessions"),
    CASE(eventsOfCompetition, competitions),
    CASE(eventsOfCompetitionInFileOrder, competitions),
    CASE(serverTimeZone, "SELECT 0"),
    CASE(eventName, events),
    CASE(event, events),
    CASE(categoriesOfEvent, events),
    CASE(roundsOfEvent, events),
    CASE(eventType, "SELECT id FROM eventtypes"),
    CASE(translation, "SELECT c.id, t.tid FROM competitions c, (SELECT DISTINCT tid FROM translations) t"),
    CASE(round, rounds),
    CASE(menuRound, rounds),
    CASE(competitionDayOfRound, rounds),
    CASE(competitionDayOfHeat, heats),
    CASE(competitionDayOfParticipation, participations),
    CASE(heatsOfRound, rounds),
    CASE(heat, heats),
    CASE(menuHeat, heats),
    CASE(heightsOfHeat, heats),
    CASE(participationsOfHeat, heats),
    CASE(participationsWithoutHeat, rounds),
    CASE(participation, participations),
    CASE(category, "SELECT id FROM categories"),
    CASE(participantsInOrder, participations),
    CASE(participants, participations),
    CASE(participant, "SELECT id FROM participants"),
    CASE(competitor, competitors),
    CASE(licenseOfCompetitor, competitors),
    CASE(clubOfLicense, licenses),
    CASE(competitionTeamOfCompetitor, competitors),
    CASE(athlete, athletes),
    CASE(nationality, athletes),
    CASE(resultsInOrder, participations),
    CASE(resultsByHeight, participations),
    CASE(result, "SELECT id FROM results"),
    CASE(bestResult, participations),
    CASE(penaltiesOfParticipation, participations),
    CASE(penalty, "SELECT id FROM penalties"),
    CASE(athleteOfParticipation, participations),
    CASE(disciplineOfParticipation, participations),
    CASE(disciplineTypeOfParticipation, participations),
    CASE(eventTypeOfParticipation, participations),
    CASE(record, "SELECT a.id, e.id FROM athletes a, eventtypes e"),
    CASE(disciplinesOfEvent, events),
    CASE(disciplineSeqnosOfEvent, events),
    CASE(standingsOfRound, "SELECT event, id FROM rounds"),
    CASE(standingsOfFirstRound, events),
    CASE(clubOfStanding, licenses),
    CASE(competitionTeamOfStanding, competitors),
    CASE(disciplineType, rounds),
    CASE(bestInDiscipline, "SELECT DISTINCT pa.competitor, p.round FROM participants pa, participations p WHERE "
                           "pa.participation = p.id"),
    CASE(bestHeightInDiscipline, "SELECT DISTINCT pa.competitor, p.round FROM participants pa, participations p "
                                 "WHERE pa.participation = p.id"),
    CASE(teamsOfCompetition, competitions),
    CASE(teamPointsTeam, teams),
    CASE(teamPointsEvents, "SELECT t.id, c.id FROM competitionteams t, competitions c"),
    CASE(teamPointsEvent, events),
    CASE(teamPointsRounds, "SELECT t.id, e.id FROM competitionteams t, events e"),
    CASE(teamPointsRound, rounds),
    CASE(teamPointsParticipations, "SELECT t.id, r.id FROM competitionteams t, rounds r"),
    CASE(teamPointsOfParticipation, participations),
    CASE(competitionTeam, teams),
    Case{"image", &PhotofinishLookups::image, images},
    Case{"fileNameParts", &PhotofinishLookups::fileNameParts, images},
    Case{"newestImageOfHeat", &PhotofinishLookups::newestImageOfHeat, heats},
    Case{"checksum", &PhotofinishLookups::checksum, images},
    Case{"data", &PhotofinishLookups::data, images},
};
#undef CASE

using Key = QPair<uint, uint>;

// A statement that reads several lookups at once, the keys to read it for, and
// for each lookup it fills by another column than the key read, the keys it must hold.
struct SetCase {
    const char* name;
    // The combined statement that is requested once for each of readKeys.
    const SetRead* read;
    const char* readKeys;
    // Pairs a filled lookup with the statement listing its own keys. Fills missing here are
    // checked with readKeys themselves.
    QList<QPair<const RowLookup*, const char*>> otherKeys;
};

// Also covers participation ids that appear only in participants, results or penalties, so rows
// pointing at such participations are requested too.
const char participationsOfAll[] = "SELECT id FROM participations UNION SELECT participation FROM participants "
                                   "UNION SELECT participation FROM results UNION SELECT participation FROM penalties";
const char competitorsOfParticipants[] = "SELECT DISTINCT competitor FROM participants";

const SetCase setCases[] = {
    {"participationRows", &DocumentLookups::participationRows, participationsOfAll, {}},
    {"participantRows",
     &DocumentLookups::participantRows,
     participationsOfAll,
     {{&DocumentLookups::participant, "SELECT id FROM participants"},
      {&DocumentLookups::athleteOfParticipation,
       "SELECT participation FROM participants GROUP BY participation HAVING count(*) = 1"},
      {&DocumentLookups::competitor, competitorsOfParticipants},
      {&DocumentLookups::licenseOfCompetitor, competitorsOfParticipants},
      {&DocumentLookups::clubOfLicense, "SELECT DISTINCT l.id FROM participants p JOIN competitors c ON c.id = "
                                        "p.competitor JOIN licenses l ON l.id = c.license"},
      {&DocumentLookups::athlete, "SELECT DISTINCT COALESCE(c.athlete, 0) FROM participants p JOIN competitors c "
                                  "ON c.id = p.competitor"},
      {&DocumentLookups::nationality, "SELECT DISTINCT COALESCE(c.athlete, 0) FROM participants p JOIN "
                                      "competitors c ON c.id = p.competitor"}}},
    {"resultRows", &DocumentLookups::resultRows, participationsOfAll,
     {{&DocumentLookups::result, "SELECT id FROM results WHERE participation IS NOT NULL"}}},
    {"penaltyRows", &DocumentLookups::penaltyRows, participationsOfAll,
     {{&DocumentLookups::penalty, "SELECT id FROM penalties WHERE participation IS NOT NULL"}}},
    {"competitionTeamRows", &DocumentLookups::competitionTeamRows,
     "SELECT id FROM competitors UNION SELECT competitor FROM competitorsinteams",
     {{&DocumentLookups::competitionTeam, "SELECT DISTINCT team FROM competitorsinteams"}}},
};

QList<uint> idsOf(const char* statement)
{
    // Starts with the two keys expected to have no row and appends the listed non-NULL ids;
    // callers that want only the listed ids drop the first two with mid(2).
    QList<uint> ids{0, 999999};
    QSqlQuery query(TestDatabase::admin());
    query.exec(QString::fromUtf8(statement));
    while (query.next())
        if (!query.isNull(0))
            ids << query.value(0).toUInt();
    return ids;
}

QList<Key> keysOf(const Case& c)
{
    // Ids without a row belong to every lookup's domain too.
    QList<Key> keys{{0, 0}, {999999, 999999}};
    QSqlQuery query(TestDatabase::admin());
    query.exec(QString::fromUtf8(c.keys));
    while (query.next())
        keys << Key{query.value(0).toUInt(), c.lookup->keys == 2 ? query.value(1).toUInt() : 0};
    return keys;
}

QString cellText(const QVariant& value)
{
    // The type name is prefixed, so "int:5" and "QString:5" differ, as do NULLs of different
    // types. Byte arrays are compared as hex.
    const QString text = value.isNull() ? QStringLiteral("NULL")
                         : value.metaType().id() == QMetaType::QByteArray
                             ? QString::fromLatin1(value.toByteArray().toHex())
                             : value.toString();
    return QString::fromLatin1(value.metaType().name()) + QLatin1Char(':') + text;
}

QString rowText(const QVariantList& row)
{
    QStringList cells;
    for (const QVariant& value : row)
        cells << cellText(value);
    return cells.join(QLatin1Char('|'));
}

// The writers' statement, filled in and run for one key, as the program ran it before.
QStringList statementRows(const RowLookup& lookup, const Key& key)
{
    // The lookup's statement has %1 and, for two-key lookups, %2 placeholders; arg replaces the
    // lowest one each time, so the first key always goes into %1.
    QString statement = QString::fromUtf8(lookup.statement).arg(key.first);
    if (lookup.keys == 2)
        statement = statement.arg(key.second);
    // Runs on the session connection, the one the snapshot uses, so the server settings such as
    // the time zone are the same on both sides.
    QSqlQuery query(TestDatabase::session()->database());
    // High precision makes the driver return numbers as text, matching what the snapshot is
    // expected to give for such lookups.
    if (lookup.numbersAsText)
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.exec(statement))
        return {QStringLiteral("failed: ") + statement};
    QStringList rows;
    while (query.next()) {
        QVariantList row;
        for (int column = 0; column < query.record().count(); ++column)
            row << query.value(column);
        rows << rowText(row);
    }
    return rows;
}

// Reads the answer from the snapshot for the same key and renders its rows through rowText, so
// both sides are compared as the same text.
QStringList snapshotRows(PassSnapshot& snapshot, const RowLookup& lookup, const Key& key)
{
    SnapshotRows rows =
        lookup.keys == 2 ? snapshot.rows(lookup, key.first, key.second) : snapshot.rows(lookup, key.first);
    QStringList texts;
    while (rows.next()) {
        QVariantList row;
        for (int column = 0; column < rows.columnCount(); ++column)
            row << rows.value(column);
        texts << rowText(row);
    }
    return texts;
}
} // namespace

void TestSnapshotReads::initTestCase()
{
    QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
    QVERIFY(m_dir.isValid());
    // Runs the data generator with fixed counts and stores its standard output as generated.sql in
    // m_dir; the run must end within 60 seconds with exit code 0.
    QProcess generator;
    generator.setStandardOutputFile(m_dir.filePath(QStringLiteral("generated.sql")));
    generator.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(FEEDSMITH_SOURCE_DIR "/bench/generate.py"), QStringLiteral("--events"),
                     QStringLiteral("8"), QStringLiteral("--rounds"), QStringLiteral("24"), QStringLiteral("--heats"),
                     QStringLiteral("60"), QStringLiteral("--athletes"), QStringLiteral("60"),
                     QStringLiteral("--images"), QStringLiteral("10")});
    QVERIFY(generator.waitForFinished(60000));
    QCOMPARE(generator.exitCode(), 0);
    // Connects the session only once the generator has succeeded; each data row loads its own data
    // set.
    TestDatabase::connectSession();
}

void TestSnapshotReads::setReadsMatchStatementsPerId_data()
{
    QTest::addColumn<QString>("dataSet");
    // A pass reads the lookups of a round together in one statement; one at a
    // time, each lookup's rows must come out the same.
    QTest::addColumn<bool>("together");
    const QList<QPair<const char*, QString>> dataSets{
        {"demo", QStringLiteral("db/demo.sql")},
        {"sections fixture", QStringLiteral("tests/sections/fixture.sql")},
        {"documents fixture", QStringLiteral("tests/documents/fixture.sql")},
        {"photo-finish fixture", QStringLiteral("tests/photofinish/fixture.sql")},
        {"generated", m_dir.filePath(QStringLiteral("generated.sql"))}};
    // Each data set is run twice, once with one load for all lookups and once with a load after
    // each lookup's requests.
    for (const auto& [name, file] : dataSets) {
        QTest::addRow("%s, together", name) << file << true;
        QTest::addRow("%s, one lookup at a time", name) << file << false;
    }
}

void TestSnapshotReads::setReadsMatchStatementsPerId()
{
    QFETCH(QString, dataSet);
    QFETCH(bool, together);
    const QString error = TestDatabase::reload(dataSet);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The keys are kept per case so that the comparison below asks for exactly the keys that were
    // requested.
    QHash<const Case*, QList<Key>> keys;
    PassSnapshot snapshot(TestDatabase::session());
    // Every request has to be loaded before finish; comparisons read the snapshot afterwards,
    // while statementRows runs live against the same, unchanged data.
    QVERIFY(snapshot.begin());
    for (const Case& c : cases) {
        keys[&c] = keysOf(c);
        for (const Key& key : std::as_const(keys[&c])) {
            if (c.lookup->keys == 2)
                snapshot.request(*c.lookup, key.first, key.second);
            else
                snapshot.request(*c.lookup, key.first);
        }
        if (!together)
            QVERIFY2(snapshot.loadRequested(), qPrintable(snapshot.error()));
    }
    if (together)
        QVERIFY2(snapshot.loadRequested(), qPrintable(snapshot.error()));
    QVERIFY2(snapshot.finish(), qPrintable(snapshot.error()));

    QStringList mismatches;
    int compared = 0;
    for (const Case& c : cases) {
        for (const Key& key : std::as_const(keys[&c])) {
            const QStringList expected = statementRows(*c.lookup, key);
            const QStringList actual = snapshotRows(snapshot, *c.lookup, key);
            ++compared;
            // Each mismatch records the lookup, both key halves and both row lists. The message
            // shows the number of mismatches out of all keys compared, with the first 20 listed.
            if (actual != expected)
                mismatches << QStringLiteral("%1(%2, %3): expected [%4], got [%5]")
                                  .arg(QString::fromLatin1(c.name))
                                  .arg(key.first)
                                  .arg(key.second)
                                  .arg(expected.join(QStringLiteral("; ")), actual.join(QStringLiteral("; ")));
        }
    }
    QVERIFY2(mismatches.isEmpty(),
             qPrintable(QString::number(mismatches.size()) + QStringLiteral(" of ") + QString::number(compared) +
                        QStringLiteral(" differ:\n") + mismatches.mid(0, 20).join(QLatin1Char('\n'))));
    // Guards against passing when the key statements return almost nothing and only the two
    // rowless keys per lookup are compared.
    QVERIFY(compared > 100);
    // A nonzero count means some compared key was not served from the set-based loads.
    QCOMPARE(snapshot.lateReads(), 0);
}

void TestSnapshotReads::setReadsFillTheirLookupsAsStatementsPerId_data()
{
    QTest::addColumn<QString>("dataSet");
    QTest::newRow("demo") << QStringLiteral("db/demo.sql");
    QTest::newRow("sections fixture") << QStringLiteral("tests/sections/fixture.sql");
    QTest::newRow("documents fixture") << QStringLiteral("tests/documents/fixture.sql");
    QTest::newRow("generated") << m_dir.filePath(QStringLiteral("generated.sql"));
}

void TestSnapshotReads::setReadsFillTheirLookupsAsStatementsPerId()
{
    QFETCH(QString, dataSet);
    const QString error = TestDatabase::reload(dataSet);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList mismatches;
    int compared = 0;
    for (const SetCase& c : setCases) {
        // A fresh snapshot per combined read means each read's late-read count is checked on its
        // own.
        PassSnapshot snapshot(TestDatabase::session());
        QVERIFY(snapshot.begin());
        const QList<uint> readKeys = idsOf(c.readKeys);
        for (const uint key : readKeys)
            snapshot.request(*c.read, key);
        QVERIFY2(snapshot.loadRequested(), qPrintable(snapshot.error()));
        for (const SetRead::Fill& fill : c.read->fills) {
            // Defaults to the keys the read was requested for, including the two rowless ones. If
            // otherKeys names this lookup, its listed ids replace them without the two rowless
            // ones, since such a lookup is keyed by another column than the read.
            QList<uint> keys = readKeys;
            for (const auto& [lookup, statement] : c.otherKeys)
                if (lookup == fill.lookup)
                    keys = idsOf(statement).mid(2);
            for (const uint key : std::as_const(keys)) {
                // Fills are single-key lookups, so the second half of the key is 0.
                const QStringList expected = statementRows(*fill.lookup, {key, 0});
                const QStringList actual = snapshotRows(snapshot, *fill.lookup, {key, 0});
                ++compared;
                if (actual != expected)
                    mismatches << QStringLiteral("%1 (%2, %3): expected [%4], got [%5]")
                                      .arg(QString::fromLatin1(c.name), QString::fromLatin1(fill.lookup->statement),
                                           QString::number(key), expected.join(QStringLiteral("; ")),
                                           actual.join(QStringLiteral("; ")));
            }
        }
        // Every key compared came from the set read, none was read on its own.
        QCOMPARE(snapshot.lateReads(), 0);
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(QString::number(mismatches.size()) + QStringLiteral(" of ") +
                                              QString::number(compared) + QStringLiteral(" differ:\n") +
                                              mismatches.mid(0, 20).join(QLatin1Char('\n'))));
    // Fails if no combined read filled any lookup with any key.
    QVERIFY(compared > 0);
}

QTEST_GUILESS_MAIN(TestSnapshotReads)
#include "tst_snapshotreads.moc"
