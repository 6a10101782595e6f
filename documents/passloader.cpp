/*
 * Plans and runs the reads of a generation pass as a queue of levels. Each public load method
 * requests the first keys from the snapshot and queues steps with then(). run() then reads
 * everything requested and runs the queued steps, which take the next keys from the rows just read
 * and request them, and it repeats until no step is queued. The private methods follow the
 * document tree (competition, events, rounds, heats, participations, records, team points,
 * images). The Forms carried down that tree let a menu-only or file-only pass skip what it does
 * not write.
 */
#include "documents/passloader.h"

#include "documents/createxml.h"
#include "documents/documentlookups.h"
#include "photofinish/photofinishexporter.h"
#include "photofinish/photofinishlookups.h"
#include "session/passsnapshot.h"

using namespace DocumentLookups;

namespace {

// Ids as the writers read them.
constexpr auto idValue = &CreateXML::unsignedValue;

// The values one column of a lookup holds over all keys given (a NULL as 0,
// which a writer may ask for as well).
template <typename Column>
QSet<uint> valuesOf(PassSnapshot& snapshot, const RowLookup& lookup, const QSet<uint>& keys, Column column)
{
    // The rows of all keys are merged into one set, so a repeated value collapses: images 7 and 8
    // of the same heat give that heat once.
    QSet<uint> values;
    for (const uint key : keys) {
        SnapshotRows rows = snapshot.rows(lookup, key);
        while (rows.next())
            values.insert(idValue(rows.value(column)));
    }
    return values;
}

// Reads the Id column of every key's rows, for lookups that list child ids, such as the rounds of
// an event.
QSet<uint> idsOf(PassSnapshot& snapshot, const RowLookup& lookup, const QSet<uint>& keys)
{
    return valuesOf(snapshot, lookup, keys, IdColumn::Id);
}

// The ids listed for a pair of keys.
QList<uint> idsOf(PassSnapshot& snapshot, const RowLookup& lookup, uint first, uint second)
{
    // A list rather than a set, so the rows' order and any repeated id are kept; the team-point
    // levels below pair each id with its team.
    QList<uint> ids;
    SnapshotRows rows = snapshot.rows(lookup, first, second);
    while (rows.next())
        ids << idValue(rows.value(IdColumn::Id));
    return ids;
}

// The first row's value of a column, as a writer that reads one row sees it.
template <typename Column> uint firstValue(PassSnapshot& snapshot, const RowLookup& lookup, uint key, Column column)
{
    SnapshotRows rows = snapshot.rows(lookup, key);
    // No row gives 0, the same value a NULL reads as, so callers treat 0 as nothing to follow.
    return rows.next() ? idValue(rows.value(column)) : 0;
}

} // namespace

// Keeps a reference to the snapshot, which must outlive the loader, since every request and every
// row read goes through it.
PassLoader::PassLoader(PassSnapshot& snapshot, uint competitionId, const QString& photofinishDirectory)
    : m_snapshot(snapshot), m_competitionId(competitionId), m_photofinishDirectory(photofinishDirectory)
{
}

bool PassLoader::loadCompetition()
{
    // Menu and files together: the event ids of both lookups are merged in one set, so an event
    // listed by both is loaded once.
    competition({true, true});
    return run();
}

bool PassLoader::loadMenu()
{
    // Without files, heats() stops after the day and menu lookups, so no participations, records
    // or images are read; team points still are.
    competition({true, false});
    return run();
}

bool PassLoader::loadEvent(uint eventId)
{
    // competition() requests the time zone itself; this pass skips competition(), so it asks for
    // the time zone here.
    m_snapshot.request(serverTimeZone, 0);
    // Only the files form: no menu rounds or heats and no team points.
    events({eventId}, {false, true});
    return run();
}

bool PassLoader::loadPhotofinishImages(const QSet<uint>& imageIds)
{
    // The image rows give each changed image's heat, so they must be read before the heats can be
    // known.
    request(PhotofinishLookups::image, imageIds);
    then([this, imageIds] {
        // A heat's file holds its newest image, whichever of its images changed.
        const QSet<uint> heatIds =
            valuesOf(m_snapshot, PhotofinishLookups::image, imageIds, PhotofinishLookups::ImageColumn::Heat);
        request(PhotofinishLookups::newestImageOfHeat, heatIds);
        then([this, heatIds, imageIds] {
            // The union keeps a changed image that is no longer its heat's newest: changed image 7
            // in a heat whose newest is 9 gives {7, 9}. Data::Always reads the data of all of
            // them, current or not.
            images(idsOf(m_snapshot, PhotofinishLookups::newestImageOfHeat, heatIds) + imageIds, Data::Always);
        });
    });
    return run();
}

void PassLoader::competition(Forms forms)
{
    // A one-key set, so the set-based request() and valuesOf() serve the competition too.
    const QSet<uint> competitionKey{m_competitionId};
    request(DocumentLookups::competition, competitionKey);
    m_snapshot.request(serverTimeZone, 0);
    if (forms.menu) {
        request(sessionsOfCompetition, competitionKey);
        request(eventsOfCompetition, competitionKey);
        request(teamsOfCompetition, competitionKey);
    }
    if (forms.files)
        request(eventsOfCompetitionInFileOrder, competitionKey);
    // Runs after the first read, when the competition row and the lists of sessions, events and
    // teams are in memory.
    then([this, forms, competitionKey] {
        QSet<uint> eventIds;
        if (forms.menu) {
            request(federation,
                    valuesOf(m_snapshot, DocumentLookups::competition, competitionKey, CompetitionColumn::Federation));
            request(session, idsOf(m_snapshot, sessionsOfCompetition, competitionKey));
            eventIds = idsOf(m_snapshot, eventsOfCompetition, competitionKey);
            // Called inside this step because it needs the competition's teams read in the first
            // level; its own levels then run beside those of the events.
            teamPoints();
        }
        if (forms.files)
            eventIds += valuesOf(m_snapshot, eventsOfCompetitionInFileOrder, competitionKey, EventFileColumn::Id);
        events(eventIds, forms);
    });
}

void PassLoader::events(const QSet<uint>& eventIds, Forms forms)
{
    request(event, eventIds);
    request(categoriesOfEvent, eventIds);
    request(roundsOfEvent, eventIds);
    if (forms.files) {
        request(eventName, eventIds);
        request(disciplinesOfEvent, eventIds);
        request(disciplineSeqnosOfEvent, eventIds);
    }
    // The event rows give each event's type, and the rounds read above give the next level.
    then([this, eventIds, forms] {
        eventTypes(valuesOf(m_snapshot, event, eventIds, EventColumn::Type));
        rounds(idsOf(m_snapshot, roundsOfEvent, eventIds), forms);
        // Queued one level later, after eventTypes() and rounds() have requested the event types
        // and each round's discipline type, which combinedEvents() reads; a then() called from
        // inside a step waits for the next read.
        if (forms.files)
            then([this, eventIds] { combinedEvents(eventIds); });
    });
}

void PassLoader::eventTypes(const QSet<uint>& typeIds)
{
    request(eventType, typeIds);
    // Translations are keyed by competition and text id, so they wait for the type rows; nothing
    // follows them, and run() reads them in its next or final load.
    then([this, typeIds] {
        // The type's name and abbreviation, in the language of the competition's federation.
        for (const uint text : valuesOf(m_snapshot, eventType, typeIds, EventTypeColumn::Name) +
                                   valuesOf(m_snapshot, eventType, typeIds, EventTypeColumn::Abbreviation))
            m_snapshot.request(translation, m_competitionId, text);
    });
}

void PassLoader::rounds(const QSet<uint>& roundIds, Forms forms)
{
    request(competitionDayOfRound, roundIds);
    request(heatsOfRound, roundIds);
    if (forms.menu)
        request(menuRound, roundIds);
    if (forms.files) {
        request(DocumentLookups::round, roundIds);
        request(participationsWithoutHeat, roundIds);
        // Each round of a combined event is a discipline with a type of its own.
        request(disciplineType, roundIds);
    }
    // Both forms can name a round's combined-event type, and the set merges a type found in both.
    then([this, roundIds, forms] {
        QSet<uint> disciplineTypes;
        if (forms.menu)
            disciplineTypes += valuesOf(m_snapshot, menuRound, roundIds, MenuRoundColumn::CombinedEventType);
        QSet<uint> withoutHeat;
        if (forms.files) {
            disciplineTypes += valuesOf(m_snapshot, DocumentLookups::round, roundIds, RoundColumn::CombinedEventType);
            withoutHeat = idsOf(m_snapshot, participationsWithoutHeat, roundIds);
        }
        // Only a round's discipline names a type of its own.
        disciplineTypes.remove(0);
        // An empty set requests nothing, and the step it queues then loops over nothing.
        eventTypes(disciplineTypes);
        // withoutHeat stays empty unless files are written, which matches heats(), where
        // participations are read only then.
        heats(idsOf(m_snapshot, heatsOfRound, roundIds), forms, withoutHeat);
    });
}

void PassLoader::heats(const QSet<uint>& heatIds, Forms forms, const QSet<uint>& withoutHeat)
{
    request(competitionDayOfHeat, heatIds);
    if (forms.menu)
        request(menuHeat, heatIds);
    // A menu-only pass stops here with no step queued for the heats, so participations and images
    // are never reached.
    if (!forms.files)
        return;
    request(heat, heatIds);
    request(heightsOfHeat, heatIds);
    request(participationsOfHeat, heatIds);
    // Without a photo-finish folder no image is looked at, neither here nor in the step below.
    if (!m_photofinishDirectory.isEmpty())
        request(PhotofinishLookups::newestImageOfHeat, heatIds);
    // The participations without a heat are read with those of the heats.
    then([this, heatIds, withoutHeat] {
        // The set union reads each participation once, whether it came through a heat or without
        // one.
        participations(valuesOf(m_snapshot, participationsOfHeat, heatIds, HeatParticipationColumn::Id) + withoutHeat);
        if (!m_photofinishDirectory.isEmpty())
            images(idsOf(m_snapshot, PhotofinishLookups::newestImageOfHeat, heatIds), Data::WhereStale);
    });
}

void PassLoader::participations(const QSet<uint>& participationIds)
{
    // Results, penalties and the records' rows are requested in the same level. records() queues
    // its step before the one below, so both run after one read.
    request(resultRows, participationIds);
    request(penaltyRows, participationIds);
    records(participationIds);
    then([this, participationIds] {
        // Category ids come from the Category column of the participation rows read in this level.
        request(category, valuesOf(m_snapshot, participation, participationIds, ParticipationColumn::Category));
        // Participants are gathered from both lookups, and a participant listed by both is kept
        // once.
        const QSet<uint> participantIds = idsOf(m_snapshot, participants, participationIds) +
                                          idsOf(m_snapshot, participantsInOrder, participationIds);
        // Their competitors, licences, clubs and athletes came with them; their teams come now.
        request(competitionTeamRows, valuesOf(m_snapshot, participant, participantIds, ParticipantColumn::Competitor));
    });
}

void PassLoader::records(const QSet<uint>& participationIds)
{
    request(participationRows, participationIds);
    request(participantRows, participationIds);
    then([this, participationIds] {
        // The athlete of a participation with more than one participant, or none, is read on its own.
        request(athleteOfParticipation, participationIds);
        // Called in the same step that requests the athletes, so recordsOf() defers any
        // participation whose athlete lookup is not held yet to the next level.
        recordsOf(participationIds);
    });
}

void PassLoader::recordsOf(const QSet<uint>& participationIds)
{
    // An athlete's record of the event's type, or of the discipline's in a combined event.
    QSet<uint> waiting;
    for (const uint participationId : participationIds) {
        // A participation whose athlete lookup is not in the snapshot yet is retried as a step
        // after the next read. One whose lookup is held but gives 0 has no athlete and asks for no
        // record.
        if (!m_snapshot.holds(athleteOfParticipation, participationId)) {
            waiting.insert(participationId);
            continue;
        }
        const uint athleteId = firstValue(m_snapshot, athleteOfParticipation, participationId, IdColumn::Id);
        if (athleteId == 0)
            continue;
        // Each type that reads as non-zero asks for its own record, so a participation may request
        // two records, one or none.
        for (const RowLookup* type : {&disciplineTypeOfParticipation, &eventTypeOfParticipation})
            if (const uint typeId = firstValue(m_snapshot, *type, participationId, IdColumn::Id))
                m_snapshot.request(record, athleteId, typeId);
    }
    if (!waiting.isEmpty())
        then([this, waiting] { recordsOf(waiting); });
}

void PassLoader::combinedEvents(const QSet<uint>& eventIds)
{
    // Only events of a combined type show standings.
    for (const uint eventId : eventIds) {
        // A missing event or type row also reads as 0, so such an event is skipped like one that
        // is not combined.
        const uint typeId = firstValue(m_snapshot, event, eventId, EventColumn::Type);
        if (firstValue(m_snapshot, eventType, typeId, EventTypeColumn::CombinedEventsQuantity) == 0)
            continue;
        // The standings follow the latest finished discipline, or the first one before any has finished.
        uint referenceRound = 0;
        SnapshotRows disciplines = m_snapshot.rows(disciplinesOfEvent, eventId);
        // This is the same loop as in CreateXML::combinedEvents(), so both pick the same reference
        // round. Statuses 5, 5, 0 in row order make the second discipline the reference. With no
        // 5, the value stays 0 and the first round's standings are read.
        while (disciplines.next())
            if (idValue(disciplines.value(DisciplineColumn::Status)) == 5)
                referenceRound = idValue(disciplines.value(DisciplineColumn::Id));
        if (referenceRound != 0)
            m_snapshot.request(standingsOfRound, eventId, referenceRound);
        else
            m_snapshot.request(standingsOfFirstRound, eventId);
        // Runs after the standings are read; each standing's licence and competitor give the club,
        // the competition team and the best results that the writer looks up for that row.
        then([this, eventId, referenceRound] {
            SnapshotRows standings = referenceRound != 0 ? m_snapshot.rows(standingsOfRound, eventId, referenceRound)
                                                         : m_snapshot.rows(standingsOfFirstRound, eventId);
            QSet<uint> participationIds;
            while (standings.next()) {
                const uint competitorId = idValue(standings.value(StandingColumn::Competitor));
                m_snapshot.request(clubOfStanding, idValue(standings.value(StandingColumn::License)));
                m_snapshot.request(competitionTeamOfStanding, competitorId);
                participationIds.insert(idValue(standings.value(StandingColumn::Participation)));
                // For every discipline round the best result is requested the way
                // combinedRoundPoints() chooses it, using the disciplineType rows requested in
                // rounds(). Field type "V" asks for the best height; any other type, or a missing
                // type row, asks for the best result.
                SnapshotRows disciplineRounds = m_snapshot.rows(disciplineSeqnosOfEvent, eventId);
                while (disciplineRounds.next()) {
                    const uint roundId = idValue(disciplineRounds.value(DisciplineSeqnoColumn::Id));
                    SnapshotRows type = m_snapshot.rows(disciplineType, roundId);
                    const bool vertical =
                        type.next() && type.value(DisciplineTypeColumn::FieldType).toString() == QLatin1String("V");
                    m_snapshot.request(vertical ? bestHeightInDiscipline : bestInDiscipline, competitorId, roundId);
                }
            }
            // A NULL participation reads as 0 and is dropped; the rest get their records read
            // through the same levels as a heat's participations.
            participationIds.remove(0);
            records(participationIds);
        });
    }
}

void PassLoader::teamPoints()
{
    // The teams were listed in the competition level, and this runs inside that level's step.
    const QSet<uint> teamIds = idsOf(m_snapshot, teamsOfCompetition, {m_competitionId});
    request(teamPointsTeam, teamIds);
    for (const uint teamId : teamIds)
        m_snapshot.request(teamPointsEvents, teamId, m_competitionId);
    then([this, teamIds] {
        // Each team's events, then each team's rounds of them, then its participations in those.
        QList<QPair<uint, uint>> teamEvents;
        // The pairs keep each team with its event, because rounds and participations are keyed by
        // both: team 3 with events 10 and 11 requests rounds for (3,10) and (3,11).
        for (const uint teamId : teamIds)
            for (const uint eventId : idsOf(m_snapshot, teamPointsEvents, teamId, m_competitionId))
                teamEvents.append({teamId, eventId});
        QSet<uint> eventIds;
        for (const auto& [teamId, eventId] : std::as_const(teamEvents)) {
            eventIds.insert(eventId);
            m_snapshot.request(teamPointsRounds, teamId, eventId);
        }
        // Each event's own row is requested once, even when several teams score in it.
        request(teamPointsEvent, eventIds);
        then([this, teamEvents] {
            QList<QPair<uint, uint>> teamRounds;
            for (const auto& [teamId, eventId] : teamEvents)
                for (const uint roundId : idsOf(m_snapshot, teamPointsRounds, teamId, eventId))
                    teamRounds.append({teamId, roundId});
            QSet<uint> roundIds;
            for (const auto& [teamId, roundId] : std::as_const(teamRounds)) {
                roundIds.insert(roundId);
                m_snapshot.request(teamPointsParticipations, teamId, roundId);
            }
            request(teamPointsRound, roundIds);
            then([this, teamRounds] {
                QSet<uint> participationIds;
                for (const auto& [teamId, roundId] : teamRounds)
                    for (const uint participationId : idsOf(m_snapshot, teamPointsParticipations, teamId, roundId))
                        participationIds.insert(participationId);
                // The last level: nothing is queued after it, so its rows are read by run()'s next
                // or final load.
                request(teamPointsOfParticipation, participationIds);
            });
        });
    });
}

void PassLoader::images(const QSet<uint>& imageIds, Data data)
{
    // The image, file-name and checksum rows are read in one level before the step below decides
    // which images need their data.
    request(PhotofinishLookups::image, imageIds);
    request(PhotofinishLookups::fileNameParts, imageIds);
    request(PhotofinishLookups::checksum, imageIds);
    then([this, imageIds, data] {
        for (const uint imageId : imageIds) {
            PhotofinishExporter image(imageId);
            image.setSnapshot(&m_snapshot);
            // With Always the data is requested without checking the folder.
            if (data == Data::Always || !image.isCurrentIn(m_photofinishDirectory))
                m_snapshot.request(PhotofinishLookups::data, imageId);
        }
    });
}

void PassLoader::request(const RowLookup& lookup, const QSet<uint>& keys)
{
    // One request per key; an empty set requests nothing.
    for (const uint key : keys)
        m_snapshot.request(lookup, key);
}

void PassLoader::request(const SetRead& read, const QSet<uint>& keys)
{
    for (const uint key : keys)
        m_snapshot.request(read, key);
}

void PassLoader::then(std::function<void()> step)
{
    // A step queued while run() is running steps waits for the next read, because run() takes the
    // list before running it.
    m_steps.append(std::move(step));
}

bool PassLoader::run()
{
    // Each pass of the loop is one level: one load of everything requested so far, then every step
    // queued before that load.
    while (!m_steps.isEmpty()) {
        // A failed read returns false at once, and the steps not yet run stay in m_steps.
        if (!m_snapshot.loadRequested())
            return false;
        // Swapping the list out lets steps queue new steps while the taken list is being iterated.
        const QList<std::function<void()>> steps = std::exchange(m_steps, {});
        for (const std::function<void()>& step : steps)
            step();
    }
    // Reads what the last steps requested without queuing another step, such as translations, team
    // points of participations or image data, and reports whether that read succeeded.
    return m_snapshot.loadRequested();
}
