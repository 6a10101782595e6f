/*
 * Holds the SQL text of every row lookup and set read, with %1 (and for a pair %2) where the ids
 * go, and after each RowLookup an enum whose enumerators follow its SELECT's column order. Shared
 * SQL fragments are macros pasted into the statements by string-literal concatenation and
 * undefined at the end of the header, so their names are free again after it. Some lookups carry a
 * second statement that takes arrays of keys through ANY(%1) or unnest(%1, %2) and returns the key
 * (or k.a, k.b) first, ordered by it. Each SetRead reads many keys in one query and names, for
 * each per-key lookup it fills, the key column and the columns standing for that lookup's result
 * columns; an optional extra column is null where the per-key statement would give no row, and a
 * row_number column gives the position the per-key ORDER BY would.
 */
#pragma once

#include "session/passsnapshot.h"

// Every statement the document writers read rows with, each for one id (or
// one pair of ids), and beside it the names of its columns in the order the
// statement returns them; writers read columns by these names only. A
// statement that lists ids returns the id alone (IdColumn). A generation pass
// loads the rows by sets (PassSnapshot).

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

// Pastes the result column to read (value or metavalue) into one statement for competitor %1 in
// round %2. The points are the manual ones unless those are 0: points_manual 0 with points 812
// gives 812, points_manual 790 gives 790. The row is reached through the participation's
// bestresult, so a participation whose bestresult matches no result gives no row.
#define BEST_IN_DISCIPLINE(column)                                                                                     \
    "SELECT r.name, CASE WHEN p.points_manual = 0 THEN p.points ELSE p.points_manual END, re." column ", re.type "     \
    "FROM participations p, rounds r, participants pa, results re WHERE pa.participation = p.id AND p.round = r.id "   \
    "AND p.bestresult = re.id AND pa.competitor = %1 AND r.id = %2"

// Competitors of event %1 with their participation, licence and combined order. roundFilter is
// pasted between the last WHERE condition and the ORDER BY, so it has to begin with AND; DISTINCT
// drops identical rows, and the rows follow currentorder_combined.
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

namespace DocumentLookups {

// Menu
inline const RowLookup competition{
    "SELECT name, nationalcode, federation, startdate, enddate, outdoor, indoor, nonstadium, location, info, "
    "contact_name, contact_info, referee_name, referee_info FROM competitions WHERE id = %1"};
// Each enum below lists its lookup's columns in the order its SELECT returns them, and writers
// read a column by its enumerator, so adding or moving a column in a statement needs the same
// change in its enum.
enum class CompetitionColumn {
    Name,
    NationalCode,
    Federation,
    StartDate,
    EndDate,
    Outdoor,
    Indoor,
    NonStadium,
    Location,
    Info,
    ContactName,
    ContactInfo,
    RefereeName,
    RefereeInfo
};
// Inner joins with countries and languages: a federation whose country or language has no row
// gives no row at all.
inline const RowLookup federation{
    "SELECT f.name, f.code, c.name, l.language FROM federations f, countries c, languages l "
    "WHERE f.country = c.id AND f.language = l.code AND f.id = %1"};
enum class FederationColumn { Name, Code, Country, Language };
// Newest session first; sessions of one date come in id order.
inline const RowLookup sessionsOfCompetition{"SELECT id FROM sessions WHERE competition = %1 ORDER BY date DESC, id"};
inline const RowLookup session{"SELECT s.name, s.date, s.seqno FROM sessions s WHERE s.id = %1"};
enum class SessionColumn { Name, Date, Seqno };
// Seqno order with the id deciding ties, the tie rule most ordered lists below share.
inline const RowLookup eventsOfCompetition{"SELECT id FROM events WHERE competition = %1 ORDER BY seqno, id"};
// Without ORDER BY the events come in whatever order the server returns; each row brings the name
// beside the id.
inline const RowLookup eventsOfCompetitionInFileOrder{"SELECT id, name FROM events WHERE competition = %1"};
enum class EventFileColumn { Id, Name };
// The zone in which the server writes a time stamp without zone (key 0).
inline const RowLookup serverTimeZone{"SELECT current_setting('TimeZone') WHERE %1 = 0"};

// Events
inline const RowLookup eventName{"SELECT name FROM events WHERE id = %1"};
enum class EventNameColumn { Name };
inline const RowLookup event{"SELECT name, abbreviation, info, status, type, seqno FROM events WHERE id = %1"};
enum class EventColumn { Name, Abbreviation, Info, Status, Type, Seqno };
// Categories linked to event %1 through eventcategories, in no set order; a category linked twice
// still appears once, since IN only tests membership.
inline const RowLookup categoriesOfEvent{
    "SELECT id, name, abbreviation FROM categories WHERE id IN ( SELECT category FROM "
    "eventcategories WHERE event = %1 )"};
enum class EventCategoryColumn { Id, Name, Abbreviation };
inline const RowLookup roundsOfEvent{"SELECT id FROM rounds WHERE event = %1 ORDER BY seqno, id"};
inline const RowLookup eventType{"SELECT e.name, e.abbreviation, e.standardname, e.standardabbreviation, e.windmode, "
                                 "e.windtime, e.fieldtype, e.implement, e.athletesquantity, e.precision, "
                                 "e.combinedeventsquantity, e.distance FROM eventtypes e WHERE e.id = %1",
                                 1, true};
enum class EventTypeColumn {
    Name,
    Abbreviation,
    StandardName,
    StandardAbbreviation,
    WindMode,
    WindTime,
    FieldType,
    Implement,
    AthletesQuantity,
    Precision,
    CombinedEventsQuantity,
    Distance
};
// Takes the pair (competition %1, text id %2) and gives the text in the language of the
// competition's federation, with that language's code; a text without a translation in that
// language gives no row.
inline const RowLookup translation{
    "SELECT t.value, l.code FROM translations t, languages l, federations f, competitions c "
    "WHERE t.language = l.code AND l.code = f.language AND f.id = c.federation AND c.id = %1 "
    "AND t.tid = %2",
    2};
enum class TranslationColumn { Value, Language };

// Rounds and heats
inline const RowLookup round{
    "SELECT r.seqno, r.name, r.abbreviation, r.info, r.combinedeventtype, r.timescheduled::text, "
    "r.timeofficial::text, r.status, r.datescheduled FROM rounds r WHERE r.id = %1"};
// The two times come as text through ::text, while the scheduled date keeps its date type.
enum class RoundColumn {
    Seqno,
    Name,
    Abbreviation,
    Info,
    CombinedEventType,
    TimeScheduled,
    TimeOfficial,
    Status,
    DateScheduled
};
// Unlike round, this inner-joins the round's session, so a round without a session gives no row.
// The count subquery groups by round, so a round without participations gets null here, not 0.
inline const RowLookup menuRound{
    "SELECT r.seqno, r.name, s.name, r.abbreviation, r.info, r.combinedeventtype, r.timescheduled::text, "
    "r.timeofficial::text, r.status, (SELECT COUNT(*) FROM participations WHERE round = r.id GROUP BY round), "
    "r.datescheduled FROM rounds r, sessions s WHERE r.session = s.id AND r.id = %1"};
enum class MenuRoundColumn {
    Seqno,
    Name,
    SessionName,
    Abbreviation,
    Info,
    CombinedEventType,
    TimeScheduled,
    TimeOfficial,
    Status,
    Participations,
    DateScheduled
};
// The day whose offset converts a time of day (of a round, of a heat's round, of a participation's round).
inline const RowLookup competitionDayOfRound{COMPETITION_DAY("", "r.id = %1")};
// COMPETITION_DAY pastes "heats h," before rounds r, so the FROM reads heats h, rounds r LEFT JOIN
// sessions ..., and the day is taken for the heat's round.
inline const RowLookup competitionDayOfHeat{COMPETITION_DAY("heats h,", "h.round = r.id AND h.id = %1")};
// Here the participation's round is the r whose day is taken; a participation whose round has no
// row gives no row.
inline const RowLookup competitionDayOfParticipation{
    COMPETITION_DAY("participations pa,", "pa.round = r.id AND pa.id = %1")};
inline const RowLookup heatsOfRound{"SELECT id FROM heats WHERE round = %1 ORDER BY seqno, id"};
// The attempts come from the heat's round, not from the heat.
inline const RowLookup heat{
    "SELECT h.seqno, r.attempts, h.info, h.timescheduled::text, h.timeofficial::text, h.status FROM "
    "heats h, rounds r WHERE h.round = r.id AND h.id = %1"};
enum class HeatColumn { Seqno, Attempts, Info, TimeScheduled, TimeOfficial, Status };
// As heat plus a count; without GROUP BY the count is 0 for a heat without participations, where
// menuRound gets null.
inline const RowLookup menuHeat{
    "SELECT h.seqno, r.attempts, h.info, h.timescheduled::text, h.timeofficial::text, h.status,  "
    "(SELECT COUNT(*) FROM participations WHERE heat = h.id) FROM heats h, rounds r WHERE h.round "
    "= r.id AND h.id = %1"};
enum class MenuHeatColumn { Seqno, Attempts, Info, TimeScheduled, TimeOfficial, Status, Participations };
// GROUP BY over all three columns makes each distinct (height, type, info) one row, in ascending
// height; two results at one height with different info give two rows. The second statement does
// the same for an array of heats, returning the heat first and ordering by heat, then height.
inline const RowLookup heightsOfHeat{
    "SELECT results.metavalue, results.type, results.info FROM results, participations WHERE participations.id = "
    "results.participation AND participations.heat = %1 GROUP BY results.metavalue, results.type, results.info  ORDER "
    "BY 1 ASC",
    1, false,
    "SELECT participations.heat, results.metavalue, results.type, results.info FROM results, participations WHERE "
    "participations.id = results.participation AND participations.heat = ANY(%1) GROUP BY participations.heat, "
    "results.metavalue, results.type, results.info ORDER BY 1, 2 ASC"};
enum class HeightColumn { Height, Type, Info };
// Ordered by currentorder only, so participations with equal currentorder come in the server's
// order.
inline const RowLookup participationsOfHeat{
    "SELECT id, currentorder, currentorder_manual FROM participations WHERE heat = %1 ORDER BY currentorder"};
enum class HeatParticipationColumn { Id, CurrentOrder, CurrentOrderManual };
// Participations of round %1 whose heat column is 0.
inline const RowLookup participationsWithoutHeat{"SELECT id FROM participations WHERE heat = 0 AND round = %1"};

// Participations, competitors, results
inline const RowLookup participation{
    "SELECT teamname, info, initialorder, currentorder, currentorder_round, currentorder_combined, outofcompetition, "
    "qualified, points, teampoints, currentorder_manual, currentorder_round_manual, laneorder, points_manual, "
    "teampoints_manual, category  FROM participations WHERE id = %1"};
// The sixteen column names participationRows gives for this lookup follow the same order.
enum class ParticipationColumn {
    TeamName,
    Info,
    InitialOrder,
    CurrentOrder,
    CurrentOrderRound,
    CurrentOrderCombined,
    OutOfCompetition,
    Qualified,
    Points,
    TeamPoints,
    CurrentOrderManual,
    CurrentOrderRoundManual,
    LaneOrder,
    PointsManual,
    TeamPointsManual,
    Category
};
inline const RowLookup category{"SELECT name, abbreviation FROM categories WHERE id = %1"};
enum class CategoryColumn { Name, Abbreviation };
// Participants in seqno order, id deciding ties; participants below is the same set without any
// order.
inline const RowLookup participantsInOrder{
    "SELECT id FROM participants WHERE participation = %1 ORDER BY seqno ASC, id ASC"};
inline const RowLookup participants{"SELECT id FROM participants WHERE participation = %1"};
inline const RowLookup participant{"SELECT seqno, competitor FROM participants WHERE id = %1"};
enum class ParticipantColumn { Seqno, Competitor };
inline const RowLookup competitor{"SELECT athlete, bib, displayname FROM competitors WHERE id = %1"};
enum class CompetitorColumn { Athlete, Bib, DisplayName };
// Inner join: a competitor without a licence row gives no row.
inline const RowLookup licenseOfCompetitor{
    "SELECT l.id, l.licensenumber FROM licenses l, competitors c WHERE c.license = l.id AND c.id = %1"};
enum class LicenseColumn { Id, Number };
inline const RowLookup clubOfLicense{
    "SELECT t.name, t.abbreviation, t.federationnumber, t.id FROM teams t, licenses l WHERE "
    "l.team = t.id AND l.id = %1"};
enum class ClubColumn { Name, Abbreviation, FederationNumber, Id };
// A competitor in several competition teams gives one row per team.
inline const RowLookup competitionTeamOfCompetitor{"SELECT team FROM competitorsinteams WHERE competitor = %1"};
inline const RowLookup athlete{
    "SELECT lastname, middlename, firstname, gender, birthdate FROM athletes a WHERE a.id = %1"};
enum class AthleteColumn { LastName, MiddleName, FirstName, Gender, BirthDate };
inline const RowLookup nationality{
    "SELECT c.name FROM countries c, athletes a WHERE c.id = a.nationality AND a.id = %1"};
enum class NationalityColumn { Country };
inline const RowLookup resultsInOrder{"SELECT id FROM results WHERE participation = %1 ORDER BY seqno, id"};
// Ordered by height (metavalue) first, then by seqno and id; the info of each result comes along.
inline const RowLookup resultsByHeight{
    "SELECT id, info FROM results WHERE participation = %1 ORDER BY metavalue, seqno, id"};
enum class ResultByHeightColumn { Id, Info };
inline const RowLookup result{
    "SELECT value, wind, info, seqno, metavalue, type, participation, timeperformed::text FROM "
    "results WHERE id = %1"};
// Height is the metavalue column.
enum class ResultColumn { Value, Wind, Info, Seqno, Height, Type, Participation, TimePerformed };
// The id of the participation's best result, a key for result.
inline const RowLookup bestResult{"SELECT bestresult FROM participations WHERE id = %1"};
inline const RowLookup penaltiesOfParticipation{
    "SELECT id FROM penalties WHERE participation = %1 ORDER BY penalties.seqno ASC, penalties.id ASC"};
inline const RowLookup penalty{
    "SELECT seqno, code, info, round_name, participation, since::text FROM penalties WHERE id = %1"};
enum class PenaltyColumn { Seqno, Code, Info, RoundName, Participation, Since };
// One row per participant whose competitor and athlete exist, so a relay gives several, in the
// order the server chooses.
inline const RowLookup athleteOfParticipation{
    "SELECT a.id FROM athletes a, competitors c, participants p, participations pa WHERE pa.id = p.participation AND "
    "p.competitor = c.id AND c.athlete = a.id AND pa.id = %1"};
// Gives the round's combinedeventtype even when it names no event type;
// disciplineTypeOfParticipation then gives no row.
inline const RowLookup disciplineOfParticipation{
    "SELECT r.combinedeventtype FROM rounds r, participations pa WHERE pa.round = r.id AND pa.id = %1"};
inline const RowLookup disciplineTypeOfParticipation{
    "SELECT et.id FROM eventtypes et, rounds r, participations pa WHERE "
    "pa.round = r.id AND r.combinedeventtype = et.id AND pa.id = %1"};
// From the participation through its round and event to the event's type; any missing link gives
// no row.
inline const RowLookup eventTypeOfParticipation{
    "SELECT et.id FROM eventtypes et, events e, rounds r, participations pa "
    "WHERE pa.round = r.id AND r.event = e.id AND e.type = et.id AND pa.id = %1"};
// Takes the pair (athlete %1, event type %2).
inline const RowLookup record{
    "SELECT date, value, wind, seasonflag, alltimeflag, id FROM records WHERE athlete = %1 AND eventtype = %2", 2};
enum class RecordColumn { Date, Value, Wind, SeasonFlag, AllTimeFlag, Id };

// Combined events
inline const RowLookup disciplinesOfEvent{
    "SELECT rounds.id, rounds.name, rounds.seqno, rounds.status, rounds.abbreviation FROM rounds WHERE event = %1 "
    "ORDER BY rounds.seqno, rounds.id"};
enum class DisciplineColumn { Id, Name, Seqno, Status, Abbreviation };
inline const RowLookup disciplineSeqnosOfEvent{
    "SELECT rounds.id, rounds.seqno FROM rounds WHERE rounds.event = %1 ORDER BY rounds.seqno, rounds.id"};
enum class DisciplineSeqnoColumn { Id, Seqno };
// Takes the pair (event %1, round %2).
inline const RowLookup standingsOfRound{STANDINGS("AND rounds.id = %2"), 2};
enum class StandingColumn { Competitor, Bib, DisplayName, CombinedOrder, OutOfCompetition, Participation, License };
// Columns as standingsOfRound (StandingColumn).
inline const RowLookup standingsOfFirstRound{STANDINGS("AND rounds.seqno = 1")};
// Keyed by a licence id, such as the License column of a standing.
inline const RowLookup clubOfStanding{
    "SELECT id, name, abbreviation FROM teams WHERE id = (SELECT team FROM licenses WHERE id = %1)"};
enum class StandingClubColumn { Id, Name, Abbreviation };
// LIMIT 1 keeps one team of a competitor that is in several; which one is left to the server.
inline const RowLookup competitionTeamOfStanding{"SELECT id, name FROM competitionteams WHERE id = (SELECT team FROM "
                                                 "competitorsinteams WHERE competitor = %1 LIMIT 1)"};
enum class StandingTeamColumn { Id, Name };
// Keyed by round id: the field type and precision of the round's combined event type.
inline const RowLookup disciplineType{"SELECT eventtypes.fieldtype, eventtypes.precision FROM eventtypes, rounds WHERE "
                                      "eventtypes.id = rounds.combinedeventtype AND rounds.id = %1"};
enum class DisciplineTypeColumn { FieldType, Precision };
// Takes the pair (competitor %1, round %2).
inline const RowLookup bestInDiscipline{BEST_IN_DISCIPLINE("value"), 2};
enum class BestInDisciplineColumn { RoundName, Points, Value, Type };
// Columns as bestInDiscipline (BestInDisciplineColumn).
inline const RowLookup bestHeightInDiscipline{BEST_IN_DISCIPLINE("metavalue"), 2};

// Team points
inline const RowLookup teamsOfCompetition{"SELECT id FROM competitionteams WHERE competition = %1 ORDER BY id"};
// The rank is the manual one when above 0, else the computed one: currentorder_manual 0 with
// currentorder 4 gives 4, currentorder_manual 2 gives 2. A team whose group has no row gives no
// row.
inline const RowLookup teamPointsTeam{
    "SELECT ct.name, ctg.name, CASE WHEN ct.currentorder_manual > 0 THEN ct.currentorder_manual ELSE ct.currentorder "
    "END, ctg.id, ct.teampoints_total, ct.teampoints_medals_total, ct.info, ct.code FROM competitionteams ct, "
    "competitionteamgroups ctg WHERE ct.teamgroup = ctg.id AND ct.id = %1 ORDER BY ct.currentorder ASC",
    1, true};
enum class TeamPointsTeamColumn { Name, Group, Rank, GroupId, PointsTotal, MedalsTotal, Info, Code };
// Takes (team %1, competition %2). A participation counts when its manual team points are above 0,
// or are 0 and the computed ones are above 0, or it has medals: manual 0 with computed 3 counts,
// while manual -1 with computed 5 counts only with medals. The set statement pairs the two arrays
// element by element through unnest, with k.a the team and k.b the competition.
inline const RowLookup teamPointsEvents{
    "SELECT DISTINCT events.id, events.seqno FROM participations, rounds, events WHERE events.competition = %2 AND "
    "rounds.event = events.id AND participations.round = rounds.id AND " COUNTING_PARTICIPATIONS
    " ORDER BY events.seqno ASC, events.id ASC",
    2, false,
    // From the teams' members to their events by joins: a filter per key over all participations costs far more.
    "SELECT DISTINCT k.a, k.b, events.id, events.seqno FROM unnest(%1, %2) AS k(a, b) JOIN competitorsinteams cit ON "
    "cit.team = k.a JOIN participants pt ON pt.competitor = cit.competitor JOIN participations ON participations.id = "
    "pt.participation JOIN rounds ON rounds.id = participations.round JOIN events ON events.id = rounds.event AND "
    "events.competition = k.b WHERE ((participations.teampoints_manual > 0. OR (participations.teampoints_manual = 0. "
    "AND participations.teampoints > 0.)) OR (participations.teampoints_medals <> '' AND "
    "participations.teampoints_medals IS NOT NULL)) ORDER BY k.a, k.b, events.seqno ASC, events.id ASC"};
inline const RowLookup teamPointsEvent{"SELECT name, abbreviation, info, seqno, status FROM events WHERE id = %1"};
enum class TeamPointsEventColumn { Name, Abbreviation, Info, Seqno, Status };
// Takes (team %1, event %2); in the set statement k.a is the team and k.b the event.
inline const RowLookup teamPointsRounds{
    "SELECT rounds.id FROM participations, rounds WHERE rounds.event = %2 AND participations.round = rounds.id "
    "AND " COUNTING_PARTICIPATIONS " ORDER BY rounds.seqno ASC, rounds.id ASC",
    2, false,
    "SELECT k.a, k.b, rounds.id FROM unnest(%1, %2) AS k(a, b), participations, rounds WHERE rounds.event = k.b AND "
    "participations.round = rounds.id AND " COUNTING_PARTICIPATIONS_OF_KEYS
    " ORDER BY k.a, k.b, rounds.seqno ASC, rounds.id ASC"};
inline const RowLookup teamPointsRound{
    "SELECT name, abbreviation, seqno, info, session, status FROM rounds WHERE id = %1"};
enum class TeamPointsRoundColumn { Name, Abbreviation, Seqno, Info, Session, Status };
// Takes (team %1, round %2) and lists the counting participations in their current order, id
// deciding ties.
inline const RowLookup teamPointsParticipations{
    "SELECT id FROM participations WHERE participations.round = %2 AND " COUNTING_PARTICIPATIONS
    " ORDER BY participations.currentorder ASC, participations.id ASC",
    2, false,
    "SELECT k.a, k.b, participations.id FROM unnest(%1, %2) AS k(a, b), participations WHERE participations.round = "
    "k.b AND " COUNTING_PARTICIPATIONS_OF_KEYS " ORDER BY k.a, k.b, participations.currentorder ASC, participations.id "
    "ASC"};
// Manual team points above 0 win, else the computed ones: manual 0 or below falls back, so manual
// -1 with computed 5 gives 5.
inline const RowLookup teamPointsOfParticipation{"SELECT CASE WHEN teampoints_manual > 0. THEN teampoints_manual ELSE "
                                                 "teampoints END, teampoints_medals FROM participations WHERE id = %1",
                                                 1, true};
enum class TeamPointsOfParticipationColumn { Points, Medals };
// Inner join with the group: a team whose group has no row gives no row.
inline const RowLookup competitionTeam{
    "SELECT ct.name, ctg.name FROM competitionteams ct, competitionteamgroups ctg WHERE "
    "ct.teamgroup = ctg.id AND ct.id = %1"};
enum class CompetitionTeamColumn { Name, Group };

} // namespace DocumentLookups

namespace DocumentLookups {

// The lookups of many participations (%1), where running them per key would
// cost the server too much: each fill gives per key exactly its lookup's rows.
// A lookup whose statement leaves the order of its rows to the server's plan
// (the athletes of a relay) stays a statement per key where the order matters.
inline const SetRead participationRows{
    "SELECT pa.id AS key, pa.teamname, pa.info, pa.initialorder, pa.currentorder, pa.currentorder_round, "
    "pa.currentorder_combined, pa.outofcompetition, pa.qualified, pa.points, pa.teampoints, pa.currentorder_manual, "
    "pa.currentorder_round_manual, pa.laneorder, pa.points_manual, pa.teampoints_manual, pa.category, pa.bestresult, "
    "r.id AS round, COALESCE(s.date::date, r.datescheduled, c.startdate) AS day, r.combinedeventtype, "
    "dt.id AS disciplinetype, et.id AS eventtype FROM participations pa LEFT JOIN rounds r ON r.id = pa.round "
    "LEFT JOIN sessions s ON s.id = r.session LEFT JOIN events e ON e.id = r.event LEFT JOIN competitions c ON "
    "c.id = e.competition LEFT JOIN eventtypes dt ON dt.id = r.combinedeventtype LEFT JOIN eventtypes et ON "
    "et.id = e.type WHERE pa.id = ANY(%1)",
    "key",
    {{&participation, "key",
      {"teamname", "info", "initialorder", "currentorder", "currentorder_round", "currentorder_combined",
       "outofcompetition", "qualified", "points", "teampoints", "currentorder_manual", "currentorder_round_manual",
       "laneorder", "points_manual", "teampoints_manual", "category"}},
     {&bestResult, "key", {"bestresult"}},
     {&competitionDayOfParticipation, "key", {"day"}, "round"},
     {&disciplineOfParticipation, "key", {"combinedeventtype"}, "round"},
     {&disciplineTypeOfParticipation, "key", {"disciplinetype"}, "disciplinetype"},
     {&eventTypeOfParticipation, "key", {"eventtype"}, "eventtype"}}};

// The participants of participations with their competitors, licences, clubs and athletes.
inline const SetRead participantRows{
    "SELECT p.participation AS key, p.id, p.seqno, p.competitor, row_number() OVER (PARTITION BY p.participation "
    "ORDER BY p.seqno ASC, p.id ASC) AS inorder, CASE WHEN count(*) OVER (PARTITION BY p.participation) = 1 THEN "
    "p.participation END AS soleparticipation, CASE WHEN pa.id IS NOT NULL THEN a.id END AS soleathlete, "
    "c.id AS competitorid, CASE WHEN c.id IS NOT NULL THEN COALESCE(c.athlete, 0) END AS athletekey, c.athlete, c.bib, c.displayname, l.id AS license, l.licensenumber, t.name AS clubname, "
    "t.abbreviation AS clubabbreviation, t.federationnumber, t.id AS club, a.id AS athleteid, a.lastname, "
    "a.middlename, a.firstname, a.gender, a.birthdate, n.name AS country FROM participants p LEFT JOIN "
    "participations pa ON pa.id = p.participation LEFT JOIN competitors c ON c.id = p.competitor LEFT JOIN "
    "licenses l ON l.id = c.license LEFT JOIN teams t ON t.id = l.team LEFT JOIN athletes a ON a.id = c.athlete "
    "LEFT JOIN countries n ON n.id = a.nationality WHERE p.participation = ANY(%1) ORDER BY p.participation, p.ctid",
    "key",
    {{&participants, "key", {"id"}},
     {&participantsInOrder, "key", {"id"}, nullptr, "inorder"},
     {&participant, "id", {"seqno", "competitor"}},
     // Of a participation with one participant only: the order of a relay's athletes is the server's.
     {&athleteOfParticipation, "soleparticipation", {"soleathlete"}, "soleathlete"},
     {&competitor, "competitor", {"athlete", "bib", "displayname"}, "competitorid"},
     {&licenseOfCompetitor, "competitor", {"license", "licensenumber"}, "license"},
     {&clubOfLicense, "license", {"clubname", "clubabbreviation", "federationnumber", "club"}, "club"},
     {&athlete, "athletekey", {"lastname", "middlename", "firstname", "gender", "birthdate"}, "athleteid"},
     {&nationality, "athletekey", {"country"}, "country"}}};

// The results of participations, in both orders a document lists them.
inline const SetRead resultRows{
    "SELECT participation AS key, id, value, wind, info, seqno, metavalue, type, participation, "
    "timeperformed::text AS timeperformed, row_number() OVER (PARTITION BY participation ORDER BY seqno, id) AS "
    "inorder, row_number() OVER (PARTITION BY participation ORDER BY metavalue, seqno, id) AS byheight FROM results "
    "WHERE participation = ANY(%1)",
    "key",
    {{&resultsInOrder, "key", {"id"}, nullptr, "inorder"},
     {&resultsByHeight, "key", {"id", "info"}, nullptr, "byheight"},
     {&result, "id", {"value", "wind", "info", "seqno", "metavalue", "type", "participation", "timeperformed"}}}};

// Per participation in seqno order, id deciding ties, as penaltiesOfParticipation lists them; the
// rows of one participation come together because the key is sorted first.
inline const SetRead penaltyRows{
    "SELECT participation AS key, id, seqno, code, info, round_name, participation, since::text AS since FROM "
    "penalties WHERE participation = ANY(%1) ORDER BY participation, seqno ASC, id ASC",
    "key",
    {{&penaltiesOfParticipation, "key", {"id"}},
     {&penalty, "id", {"seqno", "code", "info", "round_name", "participation", "since"}}}};

// The competition teams of competitors.
inline const SetRead competitionTeamRows{
    "SELECT cit.competitor AS key, cit.team AS id, ct.name AS teamname, ctg.name AS groupname, ctg.id AS teamgroup "
    "FROM competitorsinteams cit LEFT JOIN competitionteams ct ON ct.id = cit.team LEFT JOIN "
    "competitionteamgroups ctg ON ctg.id = ct.teamgroup WHERE cit.competitor = ANY(%1) ORDER BY cit.competitor, "
    "cit.ctid",
    "key",
    {{&competitionTeamOfCompetitor, "key", {"id"}},
     {&competitionTeam, "id", {"teamname", "groupname"}, "teamgroup"}}};

} // namespace DocumentLookups

#undef COUNTING_PARTICIPATIONS
#undef COUNTING_PARTICIPATIONS_OF_KEYS
#undef BEST_IN_DISCIPLINE
#undef STANDINGS
#undef COMPETITION_DAY
