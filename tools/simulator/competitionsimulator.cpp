/*
 * Plays a running track-and-field competition against its database, making one random change per
 * call. load reads the competition's heats and their participations into m_heats. After that, each
 * step picks a change by weighted chance and writes it in one transaction together with its log
 * rows. Every change method opens a transaction, runs statements through exec and appendLog, and
 * ends in commit or in fail, which rolls back and returns m_error. A change that finds nothing to
 * do hands over to another one. Heat, round and event statuses are only raised, never lowered, and
 * standings and combined-event points are recomputed after each result.
 */
#include "tools/simulator/competitionsimulator.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
// A 16x8 grey gradient: enough for an image file that opens.
const char* const finishImage =
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAICAAAAADVHSBLAAAAQklEQVR42mNgEFAwcAhIKGiYsGDDgQsPPjBwSGhYeERkVHTMWLHjxI0XPzAUMKA"
    "p4GBAUyDAgKZAggFNgQIDmgINABB4PgEZFibbAAAAAElFTkSuQmCC";

// Turns text into an SQL string literal by doubling each single quote, so O'Neil becomes
// 'O''Neil'; the text values spliced into the statements below go through here.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// Fixed-point text with the given number of places, so marks reach SQL as plain decimals:
// decimal(10.5, 2) gives 10.50.
QString decimal(double value, int places)
{
    return QString::number(value, 'f', places);
}

// Marks of a club meeting, men and women: seconds for races, metres for jumps and throws.
struct MarkRange {
    const char* code;
    double menLow, menHigh, womenLow, womenHigh;
};
// Each row gives the men's lower and upper mark, then the women's; for races the lower figure is
// the faster time. Looked up by code, ignoring case, in markRange.
const MarkRange markRanges[] = {
    {"60m", 6.9, 7.6, 7.6, 8.5},
    {"100m", 10.5, 11.9, 11.7, 13.4},
    {"200m", 21.4, 24.2, 23.9, 27.5},
    {"400m", 48.0, 54.0, 54.5, 61.0},
    {"800m", 112, 128, 128, 150},
    {"1500m", 230, 262, 262, 300},
    {"3000m", 500, 580, 580, 680},
    {"5000m", 860, 1000, 980, 1150},
    {"10000m", 1800, 2100, 2050, 2400},
    {"100mH", 14.0, 16.5, 13.4, 15.8},
    {"110mH", 14.0, 16.5, 13.4, 15.8},
    {"400mH", 52, 60, 58, 67},
    {"4x100m", 40.5, 44.5, 45.5, 50.5},
    {"4x400m", 195, 215, 220, 245},
    {"HJ", 1.80, 2.12, 1.55, 1.84},
    {"PV", 4.40, 5.40, 3.40, 4.30},
    {"LJ", 6.40, 7.70, 5.30, 6.40},
    {"TJ", 13.40, 15.80, 11.40, 13.40},
    {"SP", 13.0, 18.5, 11.5, 15.8},
    {"DT", 40, 58, 38, 54},
    {"HT", 45, 68, 45, 64},
    {"JT", 55, 75, 40, 55},
};

// The scoring tables' formula: a * (b - time)^c for races (seconds), a * (cm - b)^c for
// jumps, a * (m - b)^c for throws; the heptathlon's for women, the decathlon's for men.
struct Scoring {
    const char* code;
    bool women;
    double a, b, c;
    char kind; // t race, j jump, w throw
};
// Searched by sex and by code, ignoring case, in combinedPoints; the first matching row is used,
// and a code with no row for that sex scores 0.
const Scoring scorings[] = {
    {"100mH", true, 9.23076, 26.7, 1.835, 't'}, {"HJ", true, 1.84523, 75, 1.348, 'j'},
    {"SP", true, 56.0211, 1.5, 1.05, 'w'},      {"200m", true, 4.99087, 42.5, 1.81, 't'},
    {"LJ", true, 0.188807, 210, 1.41, 'j'},     {"JT", true, 15.9803, 3.8, 1.04, 'w'},
    {"800m", true, 0.11193, 254, 1.88, 't'},    {"100m", false, 25.4347, 18, 1.81, 't'},
    {"LJ", false, 0.14354, 220, 1.4, 'j'},      {"SP", false, 51.39, 1.5, 1.05, 'w'},
    {"HJ", false, 0.8465, 75, 1.42, 'j'},       {"400m", false, 1.53775, 82, 1.81, 't'},
    {"110mH", false, 5.74352, 28.5, 1.92, 't'}, {"DT", false, 12.91, 4, 1.1, 'w'},
    {"PV", false, 0.2797, 100, 1.35, 'j'},      {"JT", false, 10.14, 7, 1.08, 'w'},
    {"1500m", false, 0.03768, 480, 1.85, 't'},
};

// Looks for any listed word as a substring of the lower-cased text, so an event text like "800m
// Dames U18" counts as women's; text with none of the words counts as men's.
bool womenIn(const QString& text)
{
    static const char* const words[] = {"vrouw", "women", "dames", "femmes", "ladies", "meisjes", "girls", "filles"};
    const QString lower = text.toLower();
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char* word) { return lower.contains(QLatin1String(word)); });
}
} // namespace

// Returns the lower mark and writes the upper one through upper, which must not be null. A code in
// markRanges wins. Otherwise field type V borrows the high jump range and H the shot put range;
// the recursion passes a listed code, so it ends at once. Anything else is treated as a race of
// the given distance.
double CompetitionSimulator::markRange(const QString& code, bool women, const QString& fieldType, int distance,
                                       double* upper)
{
    for (const MarkRange& range : markRanges) {
        if (code.compare(QLatin1String(range.code), Qt::CaseInsensitive) == 0) {
            *upper = women ? range.womenHigh : range.menHigh;
            return women ? range.womenLow : range.menLow;
        }
    }
    const QString field = fieldType.trimmed();
    if (field == QLatin1String("V"))
        return markRange(QStringLiteral("HJ"), women, fieldType, distance, upper);
    if (field == QLatin1String("H"))
        return markRange(QStringLiteral("SP"), women, fieldType, distance, upper);
    // A race of another length: the speed of the nearest usual one.
    const double speed = (distance <= 200    ? 8.6
                          : distance <= 400  ? 7.8
                          : distance <= 1500 ? 6.6
                                             : 5.6) *
                         (women ? 0.89 : 1.0);
    const double length = distance > 0 ? distance : 100;
    *upper = length / (speed * 0.88);
    return length / speed;
}

// Scores one mark with the formula of the matching scorings row. A mark at or past b (x of 0 or
// less) scores 0, as does an unknown code. Example: a women's high jump of 1.80 gives x = 180 - 75
// = 105 and floor(1.84523 * 105^1.348) = 978.
int CompetitionSimulator::combinedPoints(const QString& code, bool women, double mark)
{
    for (const Scoring& scoring : scorings) {
        if (scoring.women != women || code.compare(QLatin1String(scoring.code), Qt::CaseInsensitive) != 0)
            continue;
        const double x = scoring.kind == 't'   ? scoring.b - mark
                         : scoring.kind == 'j' ? mark * 100 - scoring.b
                                               : mark - scoring.b;
        return x > 0 ? int(std::floor(scoring.a * std::pow(x, scoring.c))) : 0;
    }
    return 0;
}

// The machine's host name is kept for the host column of every log row; the seeded generator makes
// the same seed replay the same choices against the same data.
CompetitionSimulator::CompetitionSimulator(const QSqlDatabase& db, uint competitionId, quint32 seed)
    : m_db(db), m_competitionId(competitionId), m_random(seed), m_host(QSysInfo::machineHostName())
{
}

// Must succeed before step is called, because the change methods pick from m_heats at random and
// assume it is non-empty. It fills m_heats by appending, so a reload needs the list cleared first,
// as seedNextRound does. On failure, error gets the database message or a description of what is
// missing.
bool CompetitionSimulator::load(QString* error)
{
    QSqlQuery competition(m_db);
    if (!competition.exec(QStringLiteral("SELECT id FROM competitions WHERE id = %1").arg(m_competitionId)) ||
        !competition.next()) {
        *error = competition.lastError().isValid() ? competition.lastError().text()
                                                   : QStringLiteral("there is no competition %1").arg(m_competitionId);
        return false;
    }
    // A combined event's round plays the discipline's type. The event's name and
    // categories tell the women's marks from the men's.
    QSqlQuery heats(m_db);
    // One row per heat of the competition, in heat id order. A combined-event round takes its
    // event type from the round instead of the event. A missing event type reads as field type '
    // ', which marks the heat as a race. Column 9 joins the event name with its category names for
    // womenIn.
    heats.exec(
        QStringLiteral("SELECT h.id, r.id, e.id, e.name, COALESCE(et.fieldtype, ' '), COALESCE(et.windmode, 0), "
                       "COALESCE(et.distance, 0), COALESCE(et.standardname, ''), COALESCE(r.combinedeventtype, 0), "
                       "e.name || ' ' || COALESCE((SELECT string_agg(c.name, ' ') FROM eventcategories ec "
                       "JOIN categories c ON c.id = ec.category WHERE ec.event = e.id), '') "
                       "FROM heats h JOIN rounds r ON h.round = r.id "
                       "JOIN events e ON r.event = e.id LEFT JOIN eventtypes et ON et.id = "
                       "CASE WHEN r.combinedeventtype > 0 THEN r.combinedeventtype ELSE e.type END "
                       "WHERE e.competition = %1 ORDER BY h.id")
            .arg(m_competitionId));
    // Maps a heat id to its position in m_heats, so participations can be attached in one pass.
    QHash<uint, int> heatIndex;
    while (heats.next()) {
        heatIndex.insert(heats.value(0).toUInt(), m_heats.size());
        const QString fieldType = heats.value(4).toString();
        m_heats.append(Heat{heats.value(0).toUInt(),
                            heats.value(1).toUInt(),
                            heats.value(2).toUInt(),
                            heats.value(3).toString(),
                            heats.value(7).toString(),
                            fieldType,
                            womenIn(heats.value(9).toString()),
                            heats.value(8).toInt() > 0,
                            fieldType.trimmed().isEmpty(),
                            fieldType == QLatin1String("V"),
                            heats.value(5).toInt() > 0,
                            heats.value(6).toInt(),
                            {}});
    }
    // A competition without heats is refused, which keeps randomHeat from indexing an empty list.
    if (m_heats.isEmpty()) {
        *error = QStringLiteral("competition %1 has no heats to play").arg(m_competitionId);
        return false;
    }
    QSqlQuery participations(m_db);
    participations.exec(QStringLiteral("SELECT pa.id, pa.heat FROM participations pa JOIN rounds r ON pa.round = r.id "
                                       "JOIN events e ON r.event = e.id WHERE e.competition = %1 ORDER BY pa.id")
                            .arg(m_competitionId));
    // Participations whose heat isn't among the loaded ones, such as those with no heat yet, are
    // skipped.
    while (participations.next()) {
        const auto index = heatIndex.constFind(participations.value(1).toUInt());
        if (index != heatIndex.constEnd())
            m_heats[*index].participations.append(participations.value(0).toUInt());
    }
    return true;
}

// Weighted choice out of 100: 0-49 enter a result (50%), 50-57 swap lanes (8%), 58-72 change a
// status (15%), 73-84 add a finish picture (12%) and 85-99 add a what-is-happening entry (15%).
CompetitionSimulator::Change CompetitionSimulator::step()
{
    const int pick = m_random.bounded(100);
    if (pick < 50)
        return enterResult();
    if (pick < 58)
        return swapLanes();
    if (pick < 73)
        return changeStatus();
    if (pick < 85)
        return addPhotofinishImage();
    return addWhatIsHappening();
}

double CompetitionSimulator::mark(const Heat& heat)
{
    double upper = 0;
    const double lower = markRange(heat.code, heat.women, heat.fieldType, heat.distance, &upper);
    // Most marks near the middle of the range, a few at its ends.
    const double share = (m_random.generateDouble() + m_random.generateDouble()) / 2;
    const double value = lower + (upper - lower) * share;
    // Example: lower 1.80 and value 1.9123 give 0.1123 / 0.03 ≈ 3.74, rounded to 4 steps, so 1.92;
    // all other marks are rounded to hundredths.
    if (heat.vertical)
        return lower + 0.03 * std::round((value - lower) / 0.03); // the bar goes up in steps of 3 cm
    return std::round(value * 100) / 100;
}

// Adds one mark for a random athlete of a random open heat that has athletes, all in one
// transaction. It then re-ranks the round, refreshes combined-event points and starts the heat if
// this is its first result. With no such heat left it seeds the next round instead.
CompetitionSimulator::Change CompetitionSimulator::enterResult()
{
    const QList<const Heat*> open = openHeats(true);
    if (open.isEmpty())
        return seedNextRound();
    const Heat& heat = *open.at(m_random.bounded(int(open.size())));
    // openHeats(true) returns only heats with participations, so the bound here is at least 1.
    const uint participation = heat.participations.at(m_random.bounded(int(heat.participations.size())));
    const double value = mark(heat);
    // For vertical jumps the mark is also stored as the bar height in metavalue; otherwise
    // metavalue is 0.
    const double bar = heat.vertical ? value : 0;
    // Wind is drawn in tenths from -20 to +25, so -2.0 to +2.5; -9.0 is written when the event has
    // no wind measurement.
    const double wind = heat.windMeasured ? std::round(-20 + 45 * m_random.generateDouble()) / 10 : -9.0;

    m_db.transaction();
    uint resultId = 0;
    // seqno is one more than the athlete's highest so far, starting at 1. reorderRound must run
    // before updatePoints, because updatePoints reads the best result that reorderRound sets.
    if (!exec(QStringLiteral("INSERT INTO results (participation, seqno, value, metavalue, wind, type, info, "
                             "timeperformed) VALUES (%1, (SELECT COALESCE(MAX(seqno), 0) + 1 FROM results "
                             "WHERE participation = %1), %2, %3, %4, '', '', CURRENT_TIME) RETURNING id")
                  .arg(participation)
                  .arg(decimal(value, 2), decimal(bar, 2), decimal(wind, 1)),
              &resultId) ||
        !appendLog(QStringLiteral("results"), resultId, participation, QStringLiteral("I")) || !reorderRound(heat) ||
        (heat.combined && !updatePoints(heat, participation)))
        return fail();
    // The first result starts the heat.
    if (statusOf(QStringLiteral("heats"), heat.id) == scheduled &&
        (!setStatus(QStringLiteral("heats"), heat.id, heat.round, inProgress) || !followHeats(heat)))
        return fail();
    return commit(QStringLiteral("result %1 for participation %2 in %3: %4")
                      .arg(resultId)
                      .arg(participation)
                      .arg(heat.eventName, decimal(value, 2)),
                  heat.event);
}

// Swaps the lane order of two different athletes in a race heat that is still scheduled; with no
// such heat it enters a result instead.
CompetitionSimulator::Change CompetitionSimulator::swapLanes()
{
    // Lanes change before the start only.
    QList<const Heat*> candidates;
    for (const Heat* heat : openHeats(true)) {
        if (heat->running && heat->participations.size() >= 2 &&
            statusOf(QStringLiteral("heats"), heat->id) == scheduled)
            candidates.append(heat);
    }
    if (candidates.isEmpty())
        return enterResult();
    const Heat& heat = *candidates.at(m_random.bounded(int(candidates.size())));
    const int first = m_random.bounded(int(heat.participations.size()));
    // Picks a second index that never equals first: with 3 athletes and first = 2, bounded(2)
    // gives 0 or 1, so (3 or 4) % 3 is 0 or 1. Needs at least 2 athletes, which the filter above
    // ensures.
    const int second = (first + 1 + m_random.bounded(int(heat.participations.size()) - 1)) % heat.participations.size();
    const uint a = heat.participations.at(first);
    const uint b = heat.participations.at(second);

    m_db.transaction();
    // A single statement swaps both: each of the two rows takes the other row's laneorder.
    if (!exec(QStringLiteral("UPDATE participations SET laneorder = CASE id WHEN %1 THEN "
                             "(SELECT laneorder FROM participations WHERE id = %2) ELSE "
                             "(SELECT laneorder FROM participations WHERE id = %1) END WHERE id IN (%1, %2)")
                  .arg(a)
                  .arg(b)) ||
        !appendLog(QStringLiteral("participations"), a, heat.event, QStringLiteral("U")) ||
        !appendLog(QStringLiteral("participations"), b, heat.event, QStringLiteral("U")))
        return fail();
    return commit(QStringLiteral("lanes of participations %1 and %2 swapped in %3").arg(a).arg(b).arg(heat.eventName),
                  heat.event);
}

// Makes official the first in-progress open heat whose athletes all have enough marks, and stamps
// its official time; when no heat qualifies it enters a result instead.
CompetitionSimulator::Change CompetitionSimulator::changeStatus()
{
    // A heat in progress is official once every athlete has a mark (three in the field).
    for (const Heat* heat : openHeats(true)) {
        if (statusOf(QStringLiteral("heats"), heat->id) != inProgress)
            continue;
        QSqlQuery waiting(m_db);
        // Counts athletes with fewer marks than needed, leaving out results of type RCT: 1 for
        // races, 3 for field events. Zero waiting means the heat is complete.
        waiting.exec(QStringLiteral("SELECT count(*) FROM participations pa WHERE pa.heat = %1 AND (SELECT count(*) "
                                    "FROM results r WHERE r.participation = pa.id AND COALESCE(r.type, '') <> 'RCT') "
                                    "< %2")
                         .arg(heat->id)
                         .arg(heat->running ? 1 : 3));
        // A failed count query is treated like a heat that is still waiting.
        if (!waiting.next() || waiting.value(0).toInt() > 0)
            continue;
        m_db.transaction();
        if (!exec(QStringLiteral("UPDATE heats SET timeofficial = CURRENT_TIME(0) WHERE id = %1").arg(heat->id)) ||
            !setStatus(QStringLiteral("heats"), heat->id, heat->round, official) || !followHeats(*heat))
            return fail();
        return commit(QStringLiteral("heat %1 of %2: official").arg(heat->id).arg(heat->eventName), heat->event);
    }
    return enterResult();
}

CompetitionSimulator::Change CompetitionSimulator::seedNextRound()
{
    // The next scheduled round without heats: its athletes are the ones entered
    // without a heat, or else those of the event's round before.
    QSqlQuery next(m_db);
    // The third column is the round itself when it already has participations. Otherwise it is the
    // latest earlier round of the same event that has some, or else NULL, which toUInt reads as 0.
    // Rounds are tried in schedule order.
    next.exec(QStringLiteral("SELECT r.id, r.event, CASE WHEN EXISTS (SELECT 1 FROM participations x WHERE x.round = "
                             "r.id) THEN r.id ELSE (SELECT p.id FROM rounds p WHERE p.event = r.event AND p.seqno < "
                             "r.seqno AND EXISTS (SELECT 1 FROM participations x WHERE x.round = p.id) ORDER BY "
                             "p.seqno DESC LIMIT 1) END FROM rounds r JOIN events e ON e.id = r.event WHERE "
                             "e.competition = %1 AND COALESCE(r.status, 0) = %2 AND NOT EXISTS (SELECT 1 FROM heats h "
                             "WHERE h.round = r.id) ORDER BY r.datescheduled, r.timescheduled, r.id")
                  .arg(m_competitionId)
                  .arg(scheduled));
    uint round = 0;
    uint event = 0;
    uint previous = 0;
    // Takes the first round that has somewhere to draw athletes from; round and event only count
    // once previous is non-zero.
    while (previous == 0 && next.next()) {
        round = next.value(0).toUInt();
        event = next.value(1).toUInt();
        previous = next.value(2).toUInt();
    }
    // With no round to seed, a what-is-happening entry is added instead.
    if (previous == 0)
        return addWhatIsHappening();
    // entered means the athletes already belong to this round and only need a heat and lanes;
    // otherwise they are copied from the earlier round.
    const bool entered = previous == round;

    m_db.transaction();
    uint heatId = 0;
    // One heat, numbered 1, scheduled at the round's own time.
    if (!exec(QStringLiteral("INSERT INTO heats (round, seqno, info, timescheduled, status) SELECT id, 1, '', "
                             "timescheduled, %2 FROM rounds WHERE id = %1 RETURNING id")
                  .arg(round)
                  .arg(scheduled),
              &heatId) ||
        !appendLog(QStringLiteral("heats"), heatId, round, QStringLiteral("I")))
        return fail();
    QSqlQuery athletes(m_db);
    // Every athlete of the source round is taken, in participation id order, getting lanes 1, 2, 3
    // and so on as both initial and lane order.
    athletes.exec(QStringLiteral("SELECT id, category FROM participations WHERE round = %1 ORDER BY id").arg(previous));
    QList<QPair<uint, uint>> earlier;
    while (athletes.next())
        earlier.append({athletes.value(0).toUInt(), athletes.value(1).toUInt()});
    QList<uint> seeded;
    for (int lane = 0; lane < earlier.size(); ++lane) {
        uint participation = earlier.at(lane).first;
        if (entered) {
            if (!exec(QStringLiteral(
                          "UPDATE participations SET heat = %1, initialorder = %2, laneorder = %2 WHERE id = %3")
                          .arg(heatId)
                          .arg(lane + 1)
                          .arg(participation)) ||
                !appendLog(QStringLiteral("participations"), participation, event, QStringLiteral("U")))
                return fail();
            seeded.append(participation);
            continue;
        }
        // Copies the participation into the new round with its category, then copies its
        // participants (competitor and seqno) from the earlier participation.
        if (!exec(QStringLiteral("INSERT INTO participations (round, heat, category, initialorder, laneorder) VALUES "
                                 "(%1, %2, %3, %4, %4) RETURNING id")
                      .arg(round)
                      .arg(heatId)
                      .arg(earlier.at(lane).second)
                      .arg(lane + 1),
                  &participation) ||
            !exec(QStringLiteral("INSERT INTO participants (participation, competitor, seqno) SELECT %1, competitor, "
                                 "seqno FROM participants WHERE participation = %2")
                      .arg(participation)
                      .arg(earlier.at(lane).first)) ||
            !appendLog(QStringLiteral("participations"), participation, event, QStringLiteral("I")))
            return fail();
        seeded.append(participation);
    }
    const Change change = commit(
        QStringLiteral("round %1 seeded: heat %2 with %3 athletes").arg(round).arg(heatId).arg(seeded.size()), event);
    if (change.ok) {
        // Played from now on like the heats that were there at the start.
        const QList<Heat> before = m_heats;
        m_heats.clear();
        QString error;
        if (!load(&error))
            m_heats = before;
    }
    return change;
}

// Reads the current status, with NULL read as 0; a missing row also counts as scheduled.
int CompetitionSimulator::statusOf(const QString& table, uint id)
{
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("SELECT COALESCE(status, 0) FROM %1 WHERE id = %2").arg(table).arg(id));
    return query.next() ? query.value(0).toInt() : scheduled;
}

// Writes the status and logs the update under the given parent id; false if either statement
// fails.
bool CompetitionSimulator::setStatus(const QString& table, uint id, uint parent, int status)
{
    return exec(QStringLiteral("UPDATE %1 SET status = %2 WHERE id = %3").arg(table).arg(status).arg(id)) &&
           appendLog(table, id, parent, QStringLiteral("U"));
}

// Runs inside the caller's transaction after a heat's status has changed. The round is updated
// before the event, so the event's count already sees the new round status.
bool CompetitionSimulator::followHeats(const Heat& heat)
{
    // A round is official when all its heats are, in progress as soon as one has started;
    // the event follows its rounds the same way. Nothing goes back.
    const auto follow = [this](const QString& table, uint id, uint parent, const QString& children) {
        QSqlQuery counts(m_db);
        if (!counts.exec(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE status = %1), "
                                        "count(*) FILTER (WHERE COALESCE(status, 0) <> %2) FROM %3")
                             .arg(official)
                             .arg(scheduled)
                             .arg(children)) ||
            !counts.next()) {
            m_error = counts.lastError().text();
            return false;
        }
        const int all = counts.value(0).toInt();
        // Example: three heats that are official, in progress and scheduled give counts 3, 1 and
        // 2, so the round wants in progress; only when all three are official does it want
        // official. A NULL status is read as 0 in the third count and never counts as official.
        const int wanted = all > 0 && counts.value(1).toInt() == all ? official
                           : counts.value(2).toInt() > 0             ? inProgress
                                                                     : scheduled;
        const int now = statusOf(table, id);
        // A status is only raised: when the wanted status does not compare above the current one,
        // nothing is written.
        if (wanted <= now)
            return true;
        if (wanted == official && table == QLatin1String("rounds") &&
            !exec(QStringLiteral("UPDATE rounds SET timeofficial = CURRENT_TIME(0) WHERE id = %1").arg(id)))
            return false;
        return setStatus(table, id, parent, wanted);
    };
    // The children argument is spliced in after FROM, so it carries its own WHERE clause.
    return follow(QStringLiteral("rounds"), heat.round, heat.event,
                  QStringLiteral("heats WHERE round = %1").arg(heat.round)) &&
           follow(QStringLiteral("events"), heat.event, m_competitionId,
                  QStringLiteral("rounds WHERE event = %1").arg(heat.event));
}

// Sets the athlete's combined-event points from the mark of their current best result; with no
// best result the points are 0.
bool CompetitionSimulator::updatePoints(const Heat& heat, uint participation)
{
    QSqlQuery best(m_db);
    if (!best.exec(QStringLiteral("SELECT r.value FROM participations pa JOIN results r ON r.id = pa.bestresult "
                                  "WHERE pa.id = %1")
                       .arg(participation))) {
        m_error = best.lastError().text();
        return false;
    }
    const int points = best.next() ? combinedPoints(heat.code, heat.women, best.value(0).toDouble()) : 0;
    return exec(QStringLiteral("UPDATE participations SET points = %1 WHERE id = %2").arg(points).arg(participation)) &&
           appendLog(QStringLiteral("participations"), participation, heat.event, QStringLiteral("U"));
}

CompetitionSimulator::Change CompetitionSimulator::addPhotofinishImage()
{
    // A finish picture belongs to a race that has been run.
    QList<const Heat*> run;
    for (const Heat& heat : std::as_const(m_heats)) {
        // Only race heats that have left scheduled qualify, whether they are in progress or
        // official.
        if (heat.running && statusOf(QStringLiteral("heats"), heat.id) != scheduled)
            run.append(&heat);
    }
    if (run.isEmpty())
        return addWhatIsHappening();
    const Heat& heat = *run.at(m_random.bounded(int(run.size())));

    m_db.transaction();
    uint imageId = 0;
    // The database decodes the embedded base64 picture into the image column.
    if (!exec(QStringLiteral("INSERT INTO photofinishimages (heat, info, camera, type, since, imagedata) VALUES "
                             "(%1, 'Finish', 'Finishcamera 1', 'PNG', now(), decode('%2', 'base64')) RETURNING id")
                  .arg(heat.id)
                  .arg(QLatin1String(finishImage)),
              &imageId) ||
        !appendLog(QStringLiteral("photofinishimages"), imageId, heat.id, QStringLiteral("I")))
        return fail();
    return commit(
        QStringLiteral("photo-finish image %1 of heat %2 in %3").arg(imageId).arg(heat.id).arg(heat.eventName),
        heat.event);
}

// Adds a what-is-happening entry about a random heat, with or without athletes, picking one of the
// three entry types with equal chance. Its log row has parent 0, and the change carries no event.
CompetitionSimulator::Change CompetitionSimulator::addWhatIsHappening()
{
    const Heat& heat = randomHeat(false);
    QString type;
    QString data;
    switch (m_random.bounded(3)) {
    case 0:
        type = QStringLiteral("Lensgate Results");
        data = QStringLiteral("%1;%2").arg(heat.id).arg(heat.eventName);
        break;
    case 1:
        type = QStringLiteral("sightline next event");
        data = QStringLiteral("%1;%2").arg(heat.id).arg(heat.eventName);
        break;
    default:
        type = QStringLiteral("announcement");
        data = QStringLiteral("%1: call room open").arg(heat.eventName);
        break;
    }

    m_db.transaction();
    uint entryId = 0;
    if (!exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES (%1, %2, now()) RETURNING id")
                  .arg(quoted(type), quoted(data)),
              &entryId) ||
        !appendLog(QStringLiteral("whatishappening"), entryId, 0, QStringLiteral("I")))
        return fail();
    return commit(QStringLiteral("what is happening %1: %2 %3").arg(entryId).arg(type, data), 0);
}

// With withParticipations it prefers heats that have athletes and falls back to any heat; it needs
// a non-empty m_heats, which a successful load ensures.
const CompetitionSimulator::Heat& CompetitionSimulator::randomHeat(bool withParticipations)
{
    if (withParticipations) {
        QList<const Heat*> filled;
        for (const Heat& heat : std::as_const(m_heats)) {
            if (!heat.participations.isEmpty())
                filled.append(&heat);
        }
        if (!filled.isEmpty())
            return *filled.at(m_random.bounded(int(filled.size())));
    }
    return m_heats.at(m_random.bounded(int(m_heats.size())));
}

// Heats still being played: neither the heat nor its round is official. Statuses are read from the
// database on each call, so the list follows the current data rather than the loaded copy.
QList<const CompetitionSimulator::Heat*> CompetitionSimulator::openHeats(bool withParticipations)
{
    QList<const Heat*> open;
    for (const Heat& heat : std::as_const(m_heats)) {
        if ((!withParticipations || !heat.participations.isEmpty()) &&
            statusOf(QStringLiteral("heats"), heat.id) != official &&
            statusOf(QStringLiteral("rounds"), heat.round) != official)
            open.append(&heat);
    }
    return open;
}

// Recomputes each athlete's best result and place in the heat's round from all their valid marks:
// positive values not of type RCT, with the lowest as best for races and the highest otherwise.
bool CompetitionSimulator::reorderRound(const Heat& heat)
{
    QSqlQuery rows(m_db);
    if (!rows.exec(QStringLiteral("SELECT pa.id, pa.currentorder, pa.bestresult, r.id, r.value FROM participations pa "
                                  "LEFT JOIN results r ON r.participation = pa.id AND r.value > 0 "
                                  "AND COALESCE(r.type, '') <> 'RCT' WHERE pa.round = %1")
                       .arg(heat.round))) {
        m_error = rows.lastError().text();
        return false;
    }
    struct Standing {
        uint participation;
        int order;
        uint bestResult;
        uint newBest = 0;
        double best = 0;
    };
    QList<Standing> standings;
    QHash<uint, int> index;
    // The left join gives one row per valid result, or one row with NULL result columns for an
    // athlete with none; that athlete gets a standing but no best.
    while (rows.next()) {
        const uint participation = rows.value(0).toUInt();
        if (!index.contains(participation)) {
            index.insert(participation, standings.size());
            standings.append(Standing{participation, rows.value(1).toInt(), rows.value(2).toUInt()});
        }
        Standing& standing = standings[index.value(participation)];
        const double value = rows.value(4).toDouble();
        if (rows.value(3).isNull())
            continue;
        // A tie keeps the earlier result as best, because the comparison is strict.
        if (standing.newBest == 0 || (heat.running ? value < standing.best : value > standing.best)) {
            standing.best = value;
            standing.newBest = rows.value(3).toUInt();
        }
    }
    // Athletes with a mark come first, ordered by best; the stable sort keeps query order among
    // equal marks and among those without one.
    std::stable_sort(standings.begin(), standings.end(), [&heat](const Standing& a, const Standing& b) {
        if ((a.newBest == 0) != (b.newBest == 0))
            return a.newBest != 0;
        return heat.running ? a.best < b.best : a.best > b.best;
    });
    for (int i = 0; i < standings.size(); ++i) {
        const Standing& standing = standings.at(i);
        // Example: in a race with bests of 11.2 and 10.9 and one athlete without a mark, the
        // places are 2, 1 and 0. Rows whose place and best result are unchanged are neither
        // written nor logged.
        const int order = standing.newBest == 0 ? 0 : i + 1;
        if (order == standing.order && standing.newBest == standing.bestResult)
            continue;
        if (!exec(QStringLiteral("UPDATE participations SET currentorder = %1, bestresult = %2 WHERE id = %3")
                      .arg(order)
                      .arg(standing.newBest)
                      .arg(standing.participation)) ||
            !appendLog(QStringLiteral("participations"), standing.participation, heat.event, QStringLiteral("U")))
            return false;
    }
    return true;
}

bool CompetitionSimulator::appendLog(const QString& table, uint tableId, uint parentId, const QString& type)
{
    return exec(QStringLiteral("INSERT INTO log (\"table\", table_id, host, userprofile_id, \"timestamp\", type, "
                               "parent_id, deleted) VALUES (%1, %2, %3, 0, clock_timestamp(), %4, %5, false)")
                    .arg(quoted(table))
                    .arg(tableId)
                    .arg(quoted(m_host), quoted(type))
                    .arg(parentId));
}

// Runs one statement on m_db. With returnedId it reads the first column of the first row, as the
// RETURNING id statements need. Any failure leaves its text in m_error for fail to report.
bool CompetitionSimulator::exec(const QString& statement, uint* returnedId)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement)) {
        m_error = query.lastError().text();
        return false;
    }
    if (returnedId) {
        if (!query.next()) {
            m_error = QStringLiteral("no row came back from: %1").arg(statement);
            return false;
        }
        *returnedId = query.value(0).toUInt();
    }
    return true;
}

// Ends the open transaction; a failed commit is rolled back and reported like any other failure.
CompetitionSimulator::Change CompetitionSimulator::commit(const QString& description, uint eventId)
{
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        return fail();
    }
    return Change{true, description, eventId};
}

// Rolls back the open transaction and returns m_error as the change's text, with event 0.
CompetitionSimulator::Change CompetitionSimulator::fail()
{
    m_db.rollback();
    return Change{false, m_error, 0};
}
