/*
 * Writes the team points list of a competition, one team at a time, to XML and JSON. Each entry
 * holds the team's standing and the events it scored in, with their rounds and participations.
 * teamPointsEvent also repeats the first round's points as a single deprecated round for older
 * readers. competitionTeam builds a small group with a team's id, name and group.
 */
#include "documents/createxml.h"

#include "documents/documentfiles.h"
#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QTextStream>

using DocumentLookups::CompetitionTeamColumn;
using DocumentLookups::TeamPointsEventColumn;
using DocumentLookups::TeamPointsOfParticipationColumn;
using DocumentLookups::TeamPointsRoundColumn;
using DocumentLookups::TeamPointsTeamColumn;

void CreateXML::createTeamPointsList(uint competitionId, const QString& folder)
{
    const QString target = targetFolder(folder);
    if (target.isEmpty())
        return;
    DocumentFiles files(target + QLatin1String("/teampointslist.xml"), target + QLatin1String("/teampointslist.json"),
                        m_xml, m_json, m_written);
    // The stream is only meaningful when the XML file opened, which is why each write to it is
    // guarded.
    QTextStream& out = files.stream();
    const bool writeXml = files.writeXml();
    if (writeXml)
        writeStartTag(out, 0, QStringLiteral("teampointslist"));
    // Called unconditionally because it also resets the item count that appendJsonListItem and
    // endJsonList depend on.
    files.beginJsonList(QStringLiteral("teampointslist"));
    // Team by team, so that the whole list is never held.
    for (const uint teamId : lookupIds(DocumentLookups::teamsOfCompetition, competitionId)) {
        // An unknown team gives an empty group, which is still passed to both outputs.
        const DocumentNode team = teamPointsPerTeam(teamId, competitionId);
        if (writeXml)
            team.writeXml(out);
        if (files.writeJson())
            files.appendJsonListItem(team.jsonObject());
    }
    if (writeXml) {
        writeEndTag(out, 0, QStringLiteral("teampointslist"));
        writeMakerNotice(out);
    }
    files.endJsonList();
    if (files.closeXml())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("teampoints xml"));
    if (files.closeJson())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("teampoints json"));
    // After the document, so that a reader never sees a version before its document; still
    // whether or not the document's files opened.
    writeVersionFiles(target, QStringLiteral("teampointslist"), m_xml, m_json);
}

// Builds one team's entry: a competitionteam object with its standing, followed by the events
// looked up for this team within the competition.
DocumentNode CreateXML::teamPointsPerTeam(uint teamId, uint competitionId)
{
    SnapshotRows query = lookup(DocumentLookups::teamPointsTeam, teamId);
    if (!query.next())
        return DocumentNode::group();
    DocumentNode team = DocumentNode::object(QStringLiteral("competitionteam"), 8);
    team.add(QStringLiteral("id"), 12, teamId)
        .add(QStringLiteral("name"), 12, query.value(TeamPointsTeamColumn::Name).toString())
        .add(QStringLiteral("group"), 12, query.value(TeamPointsTeamColumn::Group).toString())
        .add(QStringLiteral("groupid"), 12, unsignedValue(query.value(TeamPointsTeamColumn::GroupId)))
        .add(QStringLiteral("info"), 12, query.value(TeamPointsTeamColumn::Info).toString())
        .add(QStringLiteral("code"), 12, query.value(TeamPointsTeamColumn::Code).toString())
        .add(QStringLiteral("rank"), 12, unsignedValue(query.value(TeamPointsTeamColumn::Rank)))
        .add(QStringLiteral("points_total"), 12, columnText(query.value(TeamPointsTeamColumn::PointsTotal)))
        .add(QStringLiteral("medals_total"), 12, query.value(TeamPointsTeamColumn::MedalsTotal).toString());

    DocumentNode events = DocumentNode::list(QStringLiteral("events"), 8);
    SnapshotRows eventQuery = lookup(DocumentLookups::teamPointsEvents, teamId, competitionId);
    while (eventQuery.next())
        events.add(teamPointsEvent(unsignedValue(eventQuery.value(IdColumn::Id)), teamId));

    DocumentNode node = DocumentNode::object(QStringLiteral("teampointsperteam"), 4);
    node.add(std::move(team)).add(std::move(events));
    return node;
}

// Builds one event for a team, with its rounds and participations and the deprecated first-round
// summary.
DocumentNode CreateXML::teamPointsEvent(uint eventId, uint teamId)
{
    SnapshotRows query = lookup(DocumentLookups::teamPointsEvent, eventId);
    if (!query.next())
        return DocumentNode::group();
    DocumentNode node = DocumentNode::object(QStringLiteral("event"), 12);
    node.add(QStringLiteral("id"), 16, eventId)
        .add(QStringLiteral("name"), 16, query.value(TeamPointsEventColumn::Name).toString())
        .add(QStringLiteral("abbreviation"), 16, query.value(TeamPointsEventColumn::Abbreviation).toString())
        .add(QStringLiteral("info"), 16, query.value(TeamPointsEventColumn::Info).toString())
        .add(QStringLiteral("seqno"), 16, unsignedValue(query.value(TeamPointsEventColumn::Seqno)))
        .add(QStringLiteral("status"), 16, unsignedValue(query.value(TeamPointsEventColumn::Status)));

    // The older readers' form: the first written round again, with the team's summed points.
    QString firstRoundName;
    // Sums the first round's participation points as numbers. For example, "5" and "3.5" give 8.5,
    // and text that is not a number adds 0.
    double firstRoundSum = 0;
    bool firstRound = true;

    DocumentNode rounds = DocumentNode::list(QStringLiteral("rounds"), 16);
    SnapshotRows roundQuery = lookup(DocumentLookups::teamPointsRounds, teamId, eventId);
    while (roundQuery.next()) {
        const uint roundId = unsignedValue(roundQuery.value(IdColumn::Id));
        SnapshotRows row = lookup(DocumentLookups::teamPointsRound, roundId);
        // A round with no row is skipped and does not count as first, so the next round that is
        // found becomes the first.
        if (!row.next())
            continue;
        DocumentNode round = DocumentNode::object(QStringLiteral("round"), 20);
        round.add(QStringLiteral("id"), 24, roundId)
            .add(QStringLiteral("name"), 24, row.value(TeamPointsRoundColumn::Name).toString())
            .add(QStringLiteral("abbreviation"), 24, row.value(TeamPointsRoundColumn::Abbreviation).toString())
            .add(QStringLiteral("seqno"), 24, unsignedValue(row.value(TeamPointsRoundColumn::Seqno)))
            .add(QStringLiteral("info"), 24, row.value(TeamPointsRoundColumn::Info).toString())
            .add(QStringLiteral("status"), 24, unsignedValue(row.value(TeamPointsRoundColumn::Status)))
            .add(FormatException::roundSession(unsignedValue(row.value(TeamPointsRoundColumn::Session))));

        DocumentNode participations = DocumentNode::list(QStringLiteral("participations"), 24);
        SnapshotRows participationQuery = lookup(DocumentLookups::teamPointsParticipations, teamId, roundId);
        while (participationQuery.next()) {
            const uint participationId = unsignedValue(participationQuery.value(IdColumn::Id));
            SnapshotRows points = lookup(DocumentLookups::teamPointsOfParticipation, participationId);
            // A participation without a points row is left out and adds nothing to the sum.
            if (!points.next())
                continue;
            const QString teamPoints = columnText(points.value(TeamPointsOfParticipationColumn::Points));
            if (firstRound)
                firstRoundSum += teamPoints.toDouble();
            DocumentNode participation = DocumentNode::object(QStringLiteral("participation"), 28);
            participation.add(QStringLiteral("id"), 32, participationId)
                .add(QStringLiteral("teampoints"), 32, teamPoints)
                .add(QStringLiteral("medals"), 32, points.value(TeamPointsOfParticipationColumn::Medals).toString());
            participations.add(std::move(participation));
        }
        round.add(std::move(participations));
        if (firstRound) {
            firstRound = false;
            firstRoundName = row.value(TeamPointsRoundColumn::Name).toString();
        }
        rounds.add(std::move(round));
    }
    node.add(std::move(rounds));
    // Added only when at least one round was written. A first round with no participations gives a
    // sum of 0.
    if (!firstRound)
        node.add(FormatException::deprecatedRound(firstRoundName, firstRoundSum));
    return node;
}

// Team reference fields at column 44. The name and group go through withEntityInJson. An unknown
// id gives an empty group.
DocumentNode CreateXML::competitionTeam(uint id)
{
    DocumentNode node = DocumentNode::group();
    SnapshotRows query = lookup(DocumentLookups::competitionTeam, id);
    if (!query.next())
        return node;
    node.add(QStringLiteral("id"), 44, id)
        .add(FormatException::withEntityInJson(QStringLiteral("name"), 44,
                                               query.value(CompetitionTeamColumn::Name).toString()))
        .add(FormatException::withEntityInJson(QStringLiteral("group"), 44,
                                               query.value(CompetitionTeamColumn::Group).toString()));
    return node;
}
