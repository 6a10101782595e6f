#include "documents/createxml.h"

#include "documents/documentfiles.h"
#include "documents/documentlookups.h"

#include <QTextStream>

void CreateXML::createTeamPointsList(uint competitionId, const QString& folder)
{
    const QString target = targetFolder(folder);
    if (target.isEmpty())
        return;
    // Written before the document and whether or not its files open.
    writeVersionFiles(target, QStringLiteral("teampointslist"), m_xml, m_json);

    DocumentFiles files(target + QLatin1String("/teampointslist.xml"), target + QLatin1String("/teampointslist.json"),
                        m_xml, m_json, m_written);
    QTextStream& out = files.stream();
    const bool writeXml = files.writeXml();
    const bool writeJson = files.writeJson();
    if (writeXml)
        writeStartTag(out, 0, QStringLiteral("teampointslist"));
    files.beginJsonList(QStringLiteral("teampointslist"));
    for (const uint teamId : lookupIds(DocumentLookups::teamsOfCompetition, competitionId)) {
        QVariantMap team;
        writeTeamPointsPerTeam(out, team, teamId, competitionId, writeXml, writeJson);
        files.appendJsonListItem(team);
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
}

void CreateXML::writeTeamPointsPerTeam(QTextStream& out, QVariantMap& json, uint teamId, uint competitionId,
                                       bool writeXml, bool writeJson)
{
    SnapshotRows query = lookup(DocumentLookups::teamPointsTeam, teamId);
    if (!query.next())
        return;
    const QString name = query.value(0).toString();
    const QString group = query.value(1).toString();
    const uint rank = unsignedValue(query.value(2));
    const uint groupId = unsignedValue(query.value(3));
    const QString pointsTotal = query.value(4).toString();
    const QString medalsTotal = query.value(5).toString();
    const QString info = query.value(6).toString();
    const QString code = query.value(7).toString();

    if (writeXml) {
        writeStartTag(out, 4, QStringLiteral("teampointsperteam"));
        writeStartTag(out, 8, QStringLiteral("competitionteam"));
        writeElement(out, 12, QStringLiteral("id"), teamId);
        writeElement(out, 12, QStringLiteral("name"), name);
        writeElement(out, 12, QStringLiteral("group"), group);
        writeElement(out, 12, QStringLiteral("groupid"), groupId);
        writeElement(out, 12, QStringLiteral("info"), info);
        writeElement(out, 12, QStringLiteral("code"), code);
        writeElement(out, 12, QStringLiteral("rank"), rank);
        writeElement(out, 12, QStringLiteral("points_total"), pointsTotal);
        writeElement(out, 12, QStringLiteral("medals_total"), medalsTotal);
        writeEndTag(out, 8, QStringLiteral("competitionteam"));
        writeStartTag(out, 8, QStringLiteral("events"));
    }

    QVariantList events;
    SnapshotRows eventQuery = lookup(DocumentLookups::teamPointsEvents, teamId, competitionId);
    while (eventQuery.next()) {
        QVariantMap event;
        writeTeamPointsEvent(out, event, unsignedValue(eventQuery.value(0)), teamId, writeXml, writeJson);
        events.append(event);
    }
    if (writeXml) {
        writeEndTag(out, 8, QStringLiteral("events"));
        writeEndTag(out, 4, QStringLiteral("teampointsperteam"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("competitionteam"), QVariantMap{{QStringLiteral("id"), teamId},
                                                                   {QStringLiteral("groupid"), groupId},
                                                                   {QStringLiteral("rank"), rank},
                                                                   {QStringLiteral("name"), name},
                                                                   {QStringLiteral("group"), group},
                                                                   {QStringLiteral("info"), info},
                                                                   {QStringLiteral("code"), code},
                                                                   {QStringLiteral("points_total"), pointsTotal},
                                                                   {QStringLiteral("medals_total"), medalsTotal}});
        json.insert(QStringLiteral("events"), events);
    }
}

void CreateXML::writeTeamPointsEvent(QTextStream& out, QVariantMap& json, uint eventId, uint teamId, bool writeXml,
                                     bool writeJson)
{
    SnapshotRows query = lookup(DocumentLookups::teamPointsEvent, eventId);
    if (!query.next())
        return;
    if (writeXml) {
        writeStartTag(out, 12, QStringLiteral("event"));
        writeElement(out, 16, QStringLiteral("id"), eventId);
        writeElement(out, 16, QStringLiteral("name"), query.value(0).toString());
        writeElement(out, 16, QStringLiteral("abbreviation"), query.value(1).toString());
        writeElement(out, 16, QStringLiteral("info"), query.value(2).toString());
        writeElement(out, 16, QStringLiteral("seqno"), unsignedValue(query.value(3)));
        writeElement(out, 16, QStringLiteral("status"), unsignedValue(query.value(4)));
        writeStartTag(out, 16, QStringLiteral("rounds"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), eventId);
        json.insert(QStringLiteral("seqno"), unsignedValue(query.value(3)));
        json.insert(QStringLiteral("status"), unsignedValue(query.value(4)));
        json.insert(QStringLiteral("name"), query.value(0).toString());
        json.insert(QStringLiteral("abbreviation"), query.value(1).toString());
        json.insert(QStringLiteral("info"), query.value(2).toString());
    }

    // The older readers' form: the first written round again, with the team's summed points.
    QString deprecated;
    QTextStream deprecatedOut(&deprecated);
    double deprecatedSum = 0;
    bool firstRound = true;

    QVariantList rounds;
    SnapshotRows roundQuery = lookup(DocumentLookups::teamPointsRounds, teamId, eventId);
    while (roundQuery.next()) {
        const uint roundId = unsignedValue(roundQuery.value(0));
        SnapshotRows round = lookup(DocumentLookups::teamPointsRound, roundId);
        if (!round.next())
            continue;
        const QString name = round.value(0).toString();
        if (writeXml) {
            writeStartTag(out, 20, QStringLiteral("round"));
            writeElement(out, 24, QStringLiteral("id"), roundId);
            writeElement(out, 24, QStringLiteral("name"), name);
            writeElement(out, 24, QStringLiteral("abbreviation"), round.value(1).toString());
            writeElement(out, 24, QStringLiteral("seqno"), unsignedValue(round.value(2)));
            writeElement(out, 24, QStringLiteral("info"), round.value(3).toString());
            writeElement(out, 24, QStringLiteral("status"), unsignedValue(round.value(5)));
            if (firstRound) {
                writeLine(deprecatedOut, 20, QStringLiteral("<round> <!-- deprecated -->"));
                writeElement(deprecatedOut, 24, QStringLiteral("name"), name);
            }
            writeStartTag(out, 24, QStringLiteral("participations"));
        }

        QVariantList participations;
        SnapshotRows participationQuery = lookup(DocumentLookups::teamPointsParticipations, teamId, roundId);
        while (participationQuery.next()) {
            const uint participationId = unsignedValue(participationQuery.value(0));
            SnapshotRows points = lookup(DocumentLookups::teamPointsOfParticipation, participationId);
            if (!points.next())
                continue;
            const QString teamPoints = points.value(0).toString();
            const QString medals = points.value(1).toString();
            if (firstRound)
                deprecatedSum += teamPoints.toDouble();
            if (writeXml) {
                writeStartTag(out, 28, QStringLiteral("participation"));
                writeElement(out, 32, QStringLiteral("id"), participationId);
                writeElement(out, 32, QStringLiteral("teampoints"), teamPoints);
                writeElement(out, 32, QStringLiteral("medals"), medals);
                writeEndTag(out, 28, QStringLiteral("participation"));
            }
            participations.append(QVariantMap{{QStringLiteral("id"), participationId},
                                              {QStringLiteral("teampoints"), teamPoints},
                                              {QStringLiteral("medals"), medals}});
        }
        if (writeXml) {
            writeEndTag(out, 24, QStringLiteral("participations"));
            writeEndTag(out, 20, QStringLiteral("round"));
            if (firstRound) {
                firstRound = false;
                writeStartTag(deprecatedOut, 24, QStringLiteral("participation"));
                writeElement(deprecatedOut, 28, QStringLiteral("teampoints"), deprecatedSum);
                writeEndTag(deprecatedOut, 24, QStringLiteral("participation"));
                writeLine(deprecatedOut, 20, QStringLiteral("</round> <!-- end deprecated -->"));
            }
        }
        rounds.append(QVariantMap{{QStringLiteral("id"), roundId},
                                  {QStringLiteral("seqno"), unsignedValue(round.value(2))},
                                  {QStringLiteral("session_id"), unsignedValue(round.value(4))},
                                  {QStringLiteral("status"), unsignedValue(round.value(5))},
                                  {QStringLiteral("name"), name},
                                  {QStringLiteral("abbreviation"), round.value(1).toString()},
                                  {QStringLiteral("info"), round.value(3).toString()},
                                  {QStringLiteral("participations"), participations}});
    }
    if (writeXml) {
        writeEndTag(out, 16, QStringLiteral("rounds"));
        deprecatedOut.flush();
        out << deprecated;
        writeEndTag(out, 12, QStringLiteral("event"));
    }
    if (writeJson)
        json.insert(QStringLiteral("rounds"), rounds);
}

void CreateXML::writeCompetitionTeam(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows query = lookup(DocumentLookups::competitionTeam, id);
    if (!query.next())
        return;
    // The XML escapes "&" once; the JSON keeps the entity its readers expect.
    const QString name = query.value(0).toString();
    const QString group = query.value(1).toString();
    if (writeXml) {
        writeElement(out, 44, QStringLiteral("id"), id);
        writeElement(out, 44, QStringLiteral("name"), name);
        writeElement(out, 44, QStringLiteral("group"), group);
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("name"), withAmpersandEntity(name));
        json.insert(QStringLiteral("group"), withAmpersandEntity(group));
    }
}
