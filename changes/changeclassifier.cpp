/*
 * Sorts the rows of a change log into sets of ids to rebuild for one published competition.
 * classify() is called once per logged row with its table, row id and parent id. It files the
 * parent under the right kind and checks the competition at once only where the table gives a
 * direct link; for photo-finish images it first looks up the heat's round. resolve() runs after
 * the batch and turns participations, rounds, athletes, competitors and events into event and
 * competition ids, keeping only those of the published competition. Every query goes through
 * monitorQuery, which is given the link-lost flag pointer.
 */
#include "changes/changeclassifier.h"

#include "changes/monitorquery.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace {
const QString eventCompetition = QStringLiteral("SELECT events.competition FROM events WHERE events.id = %1");
const QString heatRound = QStringLiteral("SELECT round FROM heats WHERE id = %1");
const QString participationEvents = QStringLiteral(
    "SELECT rounds.event, events.competition FROM rounds, participations, events WHERE participations.id IN (%1) "
    "AND participations.round = rounds.id AND events.id = rounds.event");
const QString roundEvents = QStringLiteral(
    "SELECT rounds.event, events.competition FROM rounds, events WHERE rounds.event = events.id AND rounds.id IN (%1)");
const QString athleteCompetitions =
    QStringLiteral("SELECT competitors.competition FROM competitors WHERE competitors.athlete IN (%1)");
const QString athleteEvents = QStringLiteral(
    "SELECT DISTINCT rounds.event, events.competition FROM competitors, participants, participations, rounds, events "
    "WHERE competitors.athlete IN (%1) AND participants.competitor = competitors.id AND participations.id = "
    "participants.participation AND rounds.id = participations.round AND events.id = rounds.event");
const QString competitorCompetitions =
    QStringLiteral("SELECT competitors.competition FROM competitors WHERE competitors.id IN (%1)");
const QString eventCompetitions = QStringLiteral("SELECT events.competition FROM events WHERE events.id IN (%1)");

uint idValue(const QSqlQuery& query, int column)
{
    return static_cast<uint>(query.value(column).toInt());
}

// Builds the list for the IN (%1) placeholders in set order; for example, {3, 17} may become
// "3,17". published() never passes an empty set.
QString joinedIds(const QSet<uint>& ids)
{
    QStringList texts;
    texts.reserve(ids.size());
    for (uint id : ids)
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}
} // namespace

ChangeClassifier::ChangeClassifier(const QSqlDatabase& db, int competitionId, bool* linkLost)
    : m_db(db), m_competitionId(competitionId), m_linkLost(linkLost)
{
}

void ChangeClassifier::classify(const QString& table, uint tableId, uint parentId)
{
    // Parent ids are compared against this unsigned copy, while query results are compared against
    // the int.
    const uint published = static_cast<uint>(m_competitionId);
    if (table == QLatin1String("results") || table == QLatin1String("penalties")) {
        // The participation is checked against the competition only in resolve(), with one query
        // for the whole batch.
        m_participationIDs.insert(parentId);
    } else if (table == QLatin1String("participations")) {
        // A participation's parent is an event, checked at once with one query per row.
        if (eventIsPublished(parentId))
            m_eventIDs.insert(parentId);
    } else if (table == QLatin1String("competitors") || table == QLatin1String("competitionteams")) {
        // Another competition's people or teams must not trigger a rebuild here:
        // it would hide this batch's own changes behind a rebuild of nothing.
        if (parentId == published) {
            m_competitionIDs.insert(parentId);
            m_fullRefresh = true;
        }
    } else if (table == QLatin1String("records") || table == QLatin1String("licenses")) {
        // An athlete may compete anywhere; resolve() keeps only athletes with a competitor in this
        // competition.
        m_athleteIDs.insert(parentId);
    } else if (table == QLatin1String("competitorsinteams")) {
        m_competitorIDs.insert(parentId); // rebuilds only when the competitor is ours, see resolve()
    } else if (table == QLatin1String("events")) {
        // The competition directly: a deleted event is no longer found through
        // its id, and the menu must drop it.
        if (parentId == published) {
            m_eventIDs.insert(tableId);
            m_competitionIDs.insert(parentId);
        }
    } else if (table == QLatin1String("rounds")) {
        if (eventIsPublished(parentId))
            m_eventIDs.insert(parentId);
    } else if (table == QLatin1String("heats")) {
        // The round is mapped to its event, and checked, in resolve().
        m_roundIDs.insert(parentId);
    } else if (table == QLatin1String("photofinishimages")) {
        // A heat with no row, for example one already deleted, drops the whole change.
        QSqlQuery heat = monitorQuery(m_db, heatRound.arg(parentId), m_linkLost);
        if (!heat.next())
            return;
        const uint round = idValue(heat, 0);
        // The round is filed even when it belongs to another competition, because resolve()
        // filters it again.
        m_roundIDs.insert(round);
        // Only our own images: the export writes whatever id it is given into our folder.
        if (roundIsPublished(round))
            m_photofinishImageIDs.insert(tableId);
    }
}

void ChangeClassifier::resolve()
{
    // In these queries column 1 holds the competition and column 0 the event, so only events of
    // the published competition are added.
    m_eventIDs.unite(published(participationEvents, m_participationIDs, 1));
    m_eventIDs.unite(published(roundEvents, m_roundIDs, 1));
    // Any of these athletes with a competitor here also changes the competition-wide documents.
    if (!published(athleteCompetitions, m_athleteIDs, 0).isEmpty())
        m_competitionIDs.insert(static_cast<uint>(m_competitionId));
    // An athlete's records and licence show in every event they take part in.
    m_eventIDs.unite(published(athleteEvents, m_athleteIDs, 1));
    if (!published(competitorCompetitions, m_competitorIDs, 0).isEmpty()) {
        m_competitionIDs.insert(static_cast<uint>(m_competitionId));
        m_fullRefresh = true;
    }
    // Runs last, so the events added above also mark the competition itself.
    if (!published(eventCompetitions, m_eventIDs, 0).isEmpty())
        m_competitionIDs.insert(static_cast<uint>(m_competitionId));
}

bool ChangeClassifier::eventIsPublished(uint eventId)
{
    QSqlQuery query = monitorQuery(m_db, eventCompetition.arg(eventId), m_linkLost);
    // No row, as for a deleted event, counts as not published.
    return query.next() && query.value(0).toInt() == m_competitionId;
}

bool ChangeClassifier::roundIsPublished(uint roundId)
{
    // Reuses the batch query with a one-element set.
    return !published(roundEvents, {roundId}, 1).isEmpty();
}

// Returns the column-0 ids of the rows whose competitionColumn matches. An empty input returns an
// empty set without a query. With column 0, the result can only hold the competition id itself, so
// callers test it just for emptiness.
QSet<uint> ChangeClassifier::published(const QString& statement, const QSet<uint>& ids, int competitionColumn)
{
    QSet<uint> found;
    if (ids.isEmpty())
        return found;
    QSqlQuery query = monitorQuery(m_db, statement.arg(joinedIds(ids)), m_linkLost);
    while (query.next()) {
        if (query.value(competitionColumn).toInt() == m_competitionId)
            found.insert(idValue(query, 0));
    }
    return found;
}
