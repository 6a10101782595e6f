#include "documents/documentlookups.h"

namespace {
// Participations of a team (%1) that count: team points (manual, else computed) or medals.
#define COUNTING_PARTICIPATIONS                                                                                        \
    "participations.id IN (SELECT participation FROM participants WHERE competitor IN (SELECT competitor FROM "        \
    "competitorsinteams WHERE team = %1)) AND ((teampoints_manual > 0. OR (teampoints_manual = 0. AND teampoints > "   \
    "0.)) OR (teampoints_medals <> '' AND teampoints_medals IS NOT NULL))"

// The same for many teams at once: the key pair (k.a = team, ...) and the participation.
#define COUNTING_PARTICIPATIONS_OF_KEYS                                                                                \
    "(k.a, participations.id) IN (SELECT cit.team, pt.participation FROM competitorsinteams cit, participants pt "     \
    "WHERE pt.competitor = cit.competitor AND cit.team = ANY(%1)) AND ((teampoints_manual > 0. OR (teampoints_manual " \
    "= 0. AND teampoints > 0.)) OR (teampoints_medals <> '' AND teampoints_medals IS NOT NULL))"

#define BEST_IN_DISCIPLINE(column)                                                                                     \
    "SELECT r.name, CASE WHEN p.points_manual = 0 THEN p.points ELSE p.points_manual END, re." column ", re.type "     \
    "FROM participations p, rounds r, participants pa, results re WHERE pa.participation = p.id AND p.round = r.id "   \
    "AND p.bestresult = re.id AND pa.competitor = %1 AND r.id = %2"

#define STANDINGS(roundFilter)                                                                                         \
    "SELECT DISTINCT competitors.id, competitors.bib, competitors.displayname, participations.currentorder_combined, " \
    "participations.outofcompetition, participations.id, competitors.license FROM competitors, participants, "         \
    "participations, rounds WHERE competitors.id = participants.competitor AND participants.participation = "          \
    "participations.id AND participations.round = rounds.id AND rounds.event = %1 " roundFilter                        \
    " ORDER BY participations.currentorder_combined"
// The day a round is run (its session's date, else its scheduled date, else the
// competition's start), of the round r that the rows before "rounds r" lead to.
#define COMPETITION_DAY(rows, where)                                                                                   \
    "SELECT COALESCE(s.date::date, r.datescheduled, c.startdate) FROM " rows " rounds r LEFT JOIN sessions s ON "      \
    "s.id = r.session LEFT JOIN events e ON e.id = r.event LEFT JOIN competitions c ON c.id = e.competition "          \
    "WHERE " where
} // namespace

namespace DocumentLookups {

const RowLookup competition{
    "SELECT name, nationalcode, federation, startdate, enddate, outdoor, indoor, nonstadium, location, info, "
    "contact_name, contact_info, referee_name, referee_info FROM competitions WHERE id = %1"};
const RowLookup federation{"SELECT f.name, f.code, c.name, l.language FROM federations f, countries c, languages l "
                           "WHERE f.country = c.id AND f.language = l.code AND f.id = %1"};
const RowLookup sessionsOfCompetition{"SELECT id FROM sessions WHERE competition = %1 ORDER BY date DESC, id"};
const RowLookup session{"SELECT s.name, s.date, s.seqno FROM sessions s WHERE s.id = %1"};
const RowLookup eventsOfCompetition{"SELECT id FROM events WHERE competition = %1 ORDER BY seqno, id"};
const RowLookup eventsOfCompetitionInFileOrder{"SELECT id, name FROM events WHERE competition = %1"};

const RowLookup serverTimeZone{"SELECT current_setting('TimeZone') WHERE %1 = 0"};

const RowLookup eventName{"SELECT name FROM events WHERE id = %1"};
const RowLookup event{"SELECT name, abbreviation, info, status, type, seqno FROM events WHERE id = %1"};
const RowLookup categoriesOfEvent{"SELECT id, name, abbreviation FROM categories WHERE id IN ( SELECT category FROM "
                                  "eventcategories WHERE event = %1 )"};
const RowLookup roundsOfEvent{"SELECT id FROM rounds WHERE event = %1 ORDER BY seqno, id"};
const RowLookup eventType{"SELECT e.name, e.abbreviation, e.standardname, e.standardabbreviation, e.windmode, "
                          "e.windtime, e.fieldtype, e.implement, e.athletesquantity, e.precision, "
                          "e.combinedeventsquantity, e.distance FROM eventtypes e WHERE e.id = %1",
                          1, true};
const RowLookup translation{"SELECT t.value, l.code FROM translations t, languages l, federations f, competitions c "
                            "WHERE t.language = l.code AND l.code = f.language AND f.id = c.federation AND c.id = %1 "
                            "AND t.tid = %2",
                            2};

const RowLookup round{"SELECT r.seqno, r.name, r.abbreviation, r.info, r.combinedeventtype, r.timescheduled::text, "
                      "r.timeofficial::text, r.status, r.datescheduled FROM rounds r WHERE r.id = %1"};
const RowLookup menuRound{
    "SELECT r.seqno, r.name, s.name, r.abbreviation, r.info, r.combinedeventtype, r.timescheduled::text, "
    "r.timeofficial::text, r.status, (SELECT COUNT(*) FROM participations WHERE round = r.id GROUP BY round), "
    "r.datescheduled FROM rounds r, sessions s WHERE r.session = s.id AND r.id = %1"};
const RowLookup competitionDayOfRound{COMPETITION_DAY("", "r.id = %1")};
const RowLookup competitionDayOfHeat{COMPETITION_DAY("heats h,", "h.round = r.id AND h.id = %1")};
const RowLookup heatsOfRound{"SELECT id FROM heats WHERE round = %1 ORDER BY seqno, id"};
const RowLookup heat{"SELECT h.seqno, r.attempts, h.info, h.timescheduled::text, h.timeofficial::text, h.status FROM "
                     "heats h, rounds r WHERE h.round = r.id AND h.id = %1"};
const RowLookup menuHeat{"SELECT h.seqno, r.attempts, h.info, h.timescheduled::text, h.timeofficial::text, h.status,  "
                         "(SELECT COUNT(*) FROM participations WHERE heat = h.id) FROM heats h, rounds r WHERE h.round "
                         "= r.id AND h.id = %1"};
const RowLookup heightsOfHeat{
    "SELECT results.metavalue, results.type, results.info FROM results, participations WHERE participations.id = "
    "results.participation AND participations.heat = %1 GROUP BY results.metavalue, results.type, results.info  ORDER "
    "BY 1 ASC",
    1, false,
    "SELECT participations.heat, results.metavalue, results.type, results.info FROM results, participations WHERE "
    "participations.id = results.participation AND participations.heat = ANY(%1) GROUP BY participations.heat, "
    "results.metavalue, results.type, results.info ORDER BY 1, 2 ASC"};
const RowLookup participationsOfHeat{
    "SELECT id, currentorder, currentorder_manual FROM participations WHERE heat = %1 ORDER BY currentorder"};
const RowLookup participationsWithoutHeat{"SELECT id FROM participations WHERE heat = 0 AND round = %1"};

const RowLookup participation{
    "SELECT teamname, info, initialorder, currentorder, currentorder_round, currentorder_combined, outofcompetition, "
    "qualified, points, teampoints, currentorder_manual, currentorder_round_manual, laneorder, points_manual, "
    "teampoints_manual, category  FROM participations WHERE id = %1"};
const RowLookup category{"SELECT name, abbreviation FROM categories WHERE id = %1"};
const RowLookup participantsInOrder{"SELECT id FROM participants WHERE participation = %1 ORDER BY seqno ASC, id ASC"};
const RowLookup participants{"SELECT id FROM participants WHERE participation = %1"};
const RowLookup participant{"SELECT seqno, competitor FROM participants WHERE id = %1"};
const RowLookup competitor{"SELECT athlete, bib, displayname FROM competitors WHERE id = %1"};
const RowLookup licenseOfCompetitor{
    "SELECT l.id, l.licensenumber FROM licenses l, competitors c WHERE c.license = l.id AND c.id = %1"};
const RowLookup clubOfLicense{"SELECT t.name, t.abbreviation, t.federationnumber, t.id FROM teams t, licenses l WHERE "
                              "l.team = t.id AND l.id = %1"};
const RowLookup competitionTeamOfCompetitor{"SELECT team FROM competitorsinteams WHERE competitor = %1"};
const RowLookup athlete{"SELECT lastname, middlename, firstname, gender, birthdate FROM athletes a WHERE a.id = %1"};
const RowLookup nationality{"SELECT c.name FROM countries c, athletes a WHERE c.id = a.nationality AND a.id = %1"};
const RowLookup competitionDayOfParticipation{COMPETITION_DAY("participations pa,", "pa.round = r.id AND pa.id = %1")};
const RowLookup resultsInOrder{"SELECT id FROM results WHERE participation = %1 ORDER BY seqno, id"};
const RowLookup resultsByHeight{"SELECT id, info FROM results WHERE participation = %1 ORDER BY metavalue, seqno, id"};
const RowLookup result{"SELECT value, wind, info, seqno, metavalue, type, participation, timeperformed::text FROM "
                       "results WHERE id = %1"};
const RowLookup bestResult{"SELECT bestresult FROM participations WHERE id = %1"};
const RowLookup penaltiesOfParticipation{
    "SELECT id FROM penalties WHERE participation = %1 ORDER BY penalties.seqno ASC, penalties.id ASC"};
const RowLookup penalty{
    "SELECT seqno, code, info, round_name, participation, since::text FROM penalties WHERE id = %1"};
const RowLookup athleteOfParticipation{
    "SELECT a.id FROM athletes a, competitors c, participants p, participations pa WHERE pa.id = p.participation AND "
    "p.competitor = c.id AND c.athlete = a.id AND pa.id = %1"};
const RowLookup disciplineOfParticipation{
    "SELECT r.combinedeventtype FROM rounds r, participations pa WHERE pa.round = r.id AND pa.id = %1"};
const RowLookup disciplineTypeOfParticipation{"SELECT et.id FROM eventtypes et, rounds r, participations pa WHERE "
                                              "pa.round = r.id AND r.combinedeventtype = et.id AND pa.id = %1"};
const RowLookup eventTypeOfParticipation{"SELECT et.id FROM eventtypes et, events e, rounds r, participations pa "
                                         "WHERE pa.round = r.id AND r.event = e.id AND e.type = et.id AND pa.id = %1"};
const RowLookup record{
    "SELECT date, value, wind, seasonflag, alltimeflag, id FROM records WHERE athlete = %1 AND eventtype = %2", 2};

const RowLookup disciplinesOfEvent{
    "SELECT rounds.id, rounds.name, rounds.seqno, rounds.status, rounds.abbreviation FROM rounds WHERE event = %1 "
    "ORDER BY rounds.seqno, rounds.id"};
const RowLookup disciplineSeqnosOfEvent{
    "SELECT rounds.id, rounds.seqno FROM rounds WHERE rounds.event = %1 ORDER BY rounds.seqno, rounds.id"};
const RowLookup standingsOfRound{STANDINGS("AND rounds.id = %2"), 2};
const RowLookup standingsOfFirstRound{STANDINGS("AND rounds.seqno = 1")};
const RowLookup clubOfStanding{
    "SELECT id, name, abbreviation FROM teams WHERE id = (SELECT team FROM licenses WHERE id = %1)"};
const RowLookup competitionTeamOfStanding{"SELECT id, name FROM competitionteams WHERE id = (SELECT team FROM "
                                          "competitorsinteams WHERE competitor = %1 LIMIT 1)"};
const RowLookup disciplineType{"SELECT eventtypes.fieldtype, eventtypes.precision FROM eventtypes, rounds WHERE "
                               "eventtypes.id = rounds.combinedeventtype AND rounds.id = %1"};
const RowLookup bestInDiscipline{BEST_IN_DISCIPLINE("value"), 2};
const RowLookup bestHeightInDiscipline{BEST_IN_DISCIPLINE("metavalue"), 2};

const RowLookup teamsOfCompetition{"SELECT id FROM competitionteams WHERE competition = %1 ORDER BY id"};
const RowLookup teamPointsTeam{
    "SELECT ct.name, ctg.name, CASE WHEN ct.currentorder_manual > 0 THEN ct.currentorder_manual ELSE ct.currentorder "
    "END, ctg.id, ct.teampoints_total, ct.teampoints_medals_total, ct.info, ct.code FROM competitionteams ct, "
    "competitionteamgroups ctg WHERE ct.teamgroup = ctg.id AND ct.id = %1 ORDER BY ct.currentorder ASC",
    1, true};
const RowLookup teamPointsEvents{
    "SELECT DISTINCT events.id, events.seqno FROM participations, rounds, events WHERE events.competition = %2 AND "
    "rounds.event = events.id AND participations.round = rounds.id AND " COUNTING_PARTICIPATIONS
    " ORDER BY events.seqno ASC, events.id ASC",
    2, false,
    "SELECT DISTINCT k.a, k.b, events.id, events.seqno FROM unnest(%1, %2) AS k(a, b), participations, rounds, events "
    "WHERE events.competition = k.b AND rounds.event = events.id AND participations.round = rounds.id "
    "AND " COUNTING_PARTICIPATIONS_OF_KEYS " ORDER BY k.a, k.b, events.seqno ASC, events.id ASC"};
const RowLookup teamPointsEvent{"SELECT name, abbreviation, info, seqno, status FROM events WHERE id = %1"};
const RowLookup teamPointsRounds{
    "SELECT rounds.id FROM participations, rounds WHERE rounds.event = %2 AND participations.round = rounds.id "
    "AND " COUNTING_PARTICIPATIONS " ORDER BY rounds.seqno ASC, rounds.id ASC",
    2, false,
    "SELECT k.a, k.b, rounds.id FROM unnest(%1, %2) AS k(a, b), participations, rounds WHERE rounds.event = k.b AND "
    "participations.round = rounds.id AND " COUNTING_PARTICIPATIONS_OF_KEYS
    " ORDER BY k.a, k.b, rounds.seqno ASC, rounds.id ASC"};
const RowLookup teamPointsRound{"SELECT name, abbreviation, seqno, info, session, status FROM rounds WHERE id = %1"};
const RowLookup teamPointsParticipations{
    "SELECT id FROM participations WHERE participations.round = %2 AND " COUNTING_PARTICIPATIONS
    " ORDER BY participations.currentorder ASC, participations.id ASC",
    2, false,
    "SELECT k.a, k.b, participations.id FROM unnest(%1, %2) AS k(a, b), participations WHERE participations.round = "
    "k.b AND " COUNTING_PARTICIPATIONS_OF_KEYS " ORDER BY k.a, k.b, participations.currentorder ASC, participations.id "
    "ASC"};
const RowLookup teamPointsOfParticipation{"SELECT CASE WHEN teampoints_manual > 0. THEN teampoints_manual ELSE "
                                          "teampoints END, teampoints_medals FROM participations WHERE id = %1",
                                          1, true};
const RowLookup competitionTeam{"SELECT ct.name, ctg.name FROM competitionteams ct, competitionteamgroups ctg WHERE "
                                "ct.teamgroup = ctg.id AND ct.id = %1"};

QList<LookupFamily> families()
{
    // Only lookups that a document needs for (nearly) every key of its kind:
    // the others would be read, and held, for nothing.
    return {
        {&eventName, &event, &categoriesOfEvent, &roundsOfEvent, &disciplinesOfEvent, &disciplineSeqnosOfEvent},
        {&round, &competitionDayOfRound, &heatsOfRound, &participationsWithoutHeat, &disciplineType},
        {&heat, &competitionDayOfHeat, &participationsOfHeat},
        {&participation, &competitionDayOfParticipation, &participants, &resultsInOrder, &penaltiesOfParticipation,
         &bestResult, &athleteOfParticipation, &disciplineOfParticipation, &disciplineTypeOfParticipation,
         &eventTypeOfParticipation},
        {&competitor, &licenseOfCompetitor, &competitionTeamOfCompetitor},
        {&athlete, &nationality},
    };
}

} // namespace DocumentLookups
