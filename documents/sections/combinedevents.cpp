#include "documents/createxml.h"

#include "documents/documentlookups.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QTextStream>

#include <algorithm>

Q_LOGGING_CATEGORY(lcCombinedEvents, "feedsmith.documents.combinedevents")

namespace {
// A guest without a club is ordinary data: said once per competitor, not at every pass.
void noteWithoutClub(uint competitorId, uint licenseId)
{
    static QMutex mutex;
    static QSet<uint> noted;
    const QMutexLocker locker(&mutex);
    if (!noted.contains(competitorId)) {
        noted.insert(competitorId);
        qCDebug(lcCombinedEvents).noquote()
            << QStringLiteral("competitor %1 has no club (licence %2)").arg(competitorId).arg(licenseId);
    }
}
} // namespace

namespace {
// One competitor of the standings, as read with the reference round's participation.
struct Standing {
    uint competitorId = 0;
    QString bib;
    QString displayName;
    uint combinedOrder = 0;
    uint outOfCompetition = 0;
    uint participationId = 0;
    uint licenseId = 0;
    uint teamId = 0;
    QString teamName;
    QString teamAbbreviation;
    uint competitionTeamId = 0;
    QString competitionTeamName;
};

QString inlineElement(int column, const QString& tag, const QString& value)
{
    return QString(column, QLatin1Char(' ')) + QLatin1Char('<') + tag + QLatin1Char('>') + CreateXML::escapeXml(value) +
           QLatin1String("</") + tag + QLatin1Char('>');
}
} // namespace

void CreateXML::writeCombinedEvents(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    if (writeXml)
        writeLine(out, 12, QStringLiteral("<combinedevents>"));
    QVariantList disciplines;
    uint referenceRound = 0;
    SnapshotRows rounds = lookup(DocumentLookups::disciplinesOfEvent, id);
    while (rounds.next()) {
        const QString name = rounds.value(1).toString().trimmed();
        QString abbreviation = rounds.value(4).toString().trimmed();
        if (abbreviation.isEmpty())
            abbreviation = name;
        const uint seqno = unsignedValue(rounds.value(2));
        const uint status = unsignedValue(rounds.value(3));
        const XmlAttributes seqnoAttribute{{QStringLiteral("seqno"), QString::number(seqno)}};
        if (writeXml) {
            writeElement(out, 16, QStringLiteral("roundname"), seqnoAttribute, name);
            writeElement(out, 16, QStringLiteral("roundabbreviation"), seqnoAttribute, abbreviation);
        }
        disciplines << QVariantMap{{QStringLiteral("seqno"), seqno},
                                   {QStringLiteral("roundname"), name},
                                   {QStringLiteral("status"), status},
                                   {QStringLiteral("abbreviation"), abbreviation}};
        if (status == 5)
            referenceRound = unsignedValue(rounds.value(0));
    }
    if (writeXml) {
        writeLine(out, 12, QStringLiteral("</combinedevents>"));
        writeLine(out, 12, QStringLiteral("<participations>"));
    }
    if (writeJson)
        json.insert(QStringLiteral("combinedevents"), disciplines);

    // The standings follow the latest finished discipline, or the first one before any has finished.
    QList<Standing> standings;
    SnapshotRows rows = referenceRound != 0 ? lookup(DocumentLookups::standingsOfRound, id, referenceRound)
                                            : lookup(DocumentLookups::standingsOfFirstRound, id);
    while (rows.next()) {
        Standing entry;
        entry.competitorId = unsignedValue(rows.value(0));
        entry.bib = rows.value(1).toString();
        entry.displayName = rows.value(2).toString();
        entry.combinedOrder = unsignedValue(rows.value(3));
        entry.outOfCompetition = unsignedValue(rows.value(4));
        entry.participationId = unsignedValue(rows.value(5));
        entry.licenseId = unsignedValue(rows.value(6));
        standings << entry;
    }
    for (Standing& entry : standings) {
        SnapshotRows club = lookup(DocumentLookups::clubOfStanding, entry.licenseId);
        if (club.next()) {
            entry.teamId = unsignedValue(club.value(0));
            entry.teamName = club.value(1).toString();
            entry.teamAbbreviation = club.value(2).toString();
        } else if (!club.isPending()) {
            noteWithoutClub(entry.competitorId, entry.licenseId);
        }
        SnapshotRows team = lookup(DocumentLookups::competitionTeamOfStanding, entry.competitorId);
        if (team.next()) {
            entry.competitionTeamId = unsignedValue(team.value(0));
            entry.competitionTeamName = team.value(1).toString();
        }
    }
    std::sort(standings.begin(), standings.end(), [](const Standing& a, const Standing& b) {
        return orderedBefore(a.combinedOrder, a.participationId, b.combinedOrder, b.participationId);
    });

    QVariantList participations;
    for (const Standing& entry : standings) {
        QVariantMap participation;
        if (writeXml) {
            writeStartTag(out, 16, QStringLiteral("participation"),
                          {{QStringLiteral("outofcompetition"), QString::number(entry.outOfCompetition)}});
            writeElement(out, 20, QStringLiteral("id"), entry.participationId);
            writeElement(out, 20, QStringLiteral("displayname"), entry.displayName);
            writeElement(out, 20, QStringLiteral("bib"), entry.bib);
            // Readers of this block expect club, competition team and "<personalbest>" on one line.
            QString line;
            if (entry.teamId != 0)
                line += QString(20, QLatin1Char(' ')) + QStringLiteral("<team>") +
                        inlineElement(24, QStringLiteral("id"), QString::number(entry.teamId)) +
                        inlineElement(24, QStringLiteral("name"), entry.teamName) +
                        inlineElement(24, QStringLiteral("abbreviation"), entry.teamAbbreviation) +
                        QString(20, QLatin1Char(' ')) + QStringLiteral("</team>");
            if (entry.competitionTeamId != 0)
                line += QString(20, QLatin1Char(' ')) + QStringLiteral("<competitionteam>") +
                        inlineElement(24, QStringLiteral("id"), QString::number(entry.competitionTeamId)) +
                        inlineElement(24, QStringLiteral("name"), entry.competitionTeamName) +
                        QString(20, QLatin1Char(' ')) + QStringLiteral("</competitionteam>");
            out << line;
            writeLine(out, 20, QStringLiteral("<personalbest>"));
        }
        QVariantMap personalBest;
        writeCombinedPersonalBest(out, personalBest, entry.participationId, writeXml, writeJson);
        if (writeXml) {
            writeLine(out, 20, QStringLiteral("</personalbest>"));
            writeElement(out, 20, QStringLiteral("currentorder_combined"), entry.combinedOrder);
            writeLine(out, 20, QStringLiteral("<roundsCombined>"));
        }

        QVariantList roundsCombined;
        SnapshotRows rounds = lookup(DocumentLookups::disciplineSeqnosOfEvent, id);
        while (rounds.next()) {
            const uint seqno = unsignedValue(rounds.value(1));
            if (writeXml)
                writeStartTag(out, 24, QStringLiteral("roundCombined"),
                              {{QStringLiteral("seqno"), QString::number(seqno)}});
            QVariantMap roundPoints;
            writeCombinedRoundPoints(out, roundPoints, entry.competitorId, unsignedValue(rounds.value(0)), writeXml,
                                     writeJson);
            if (writeXml)
                writeLine(out, 24, QStringLiteral("</roundCombined>"));
            roundPoints.insert(QStringLiteral("seqno"), seqno);
            roundsCombined << roundPoints;
        }
        roundsCombined << QVariantMap{{QStringLiteral("combinedeventstotal"), true},
                                      {QStringLiteral("totalpoints"), m_totalPoints}};
        if (writeXml) {
            writeLine(out, 24, QStringLiteral("<roundCombined combinedeventstotal=\"true\">"));
            writeElement(out, 28, QStringLiteral("totalpoints"), m_totalPoints);
            writeLine(out, 24, QStringLiteral("</roundCombined>"));
            writeLine(out, 20, QStringLiteral("</roundsCombined>"));
            writeLine(out, 16, QStringLiteral("</participation>"));
        }

        participation.insert(QStringLiteral("id"), entry.participationId);
        participation.insert(QStringLiteral("outofcompetition"), entry.outOfCompetition);
        participation.insert(QStringLiteral("displayname"), entry.displayName);
        participation.insert(QStringLiteral("bib"), entry.bib);
        if (entry.teamId != 0)
            participation.insert(QStringLiteral("team"),
                                 QVariantMap{{QStringLiteral("id"), entry.teamId},
                                             {QStringLiteral("name"), entry.teamName},
                                             {QStringLiteral("abbreviation"), entry.teamAbbreviation}});
        if (entry.competitionTeamId != 0)
            participation.insert(QStringLiteral("competitionteam"),
                                 QVariantMap{{QStringLiteral("id"), entry.competitionTeamId},
                                             {QStringLiteral("name"), entry.competitionTeamName}});
        participation.insert(QStringLiteral("personalbest"), personalBest);
        participation.insert(QStringLiteral("roundsCombined"), roundsCombined);
        participations << participation;
        m_totalPoints = 0;
    }
    if (writeXml)
        writeLine(out, 12, QStringLiteral("</participations>"));
    if (writeJson)
        json.insert(QStringLiteral("participations"), participations);
}

void CreateXML::writeCombinedRoundPoints(QTextStream& out, QVariantMap& json, uint competitorId, uint roundId,
                                         bool writeXml, bool writeJson)
{
    QString fieldType = QStringLiteral(" ");
    int precision = 0;
    SnapshotRows eventType = lookup(DocumentLookups::disciplineType, roundId);
    if (eventType.next()) {
        fieldType = eventType.value(0).toString();
        precision = eventType.value(1).toInt();
    }
    // A vertical jump's best result is its height.
    SnapshotRows best = lookup(fieldType == QLatin1String("V") ? DocumentLookups::bestHeightInDiscipline
                                                               : DocumentLookups::bestInDiscipline,
                               competitorId, roundId);
    if (!best.next())
        return;
    const QString name = best.value(0).toString();
    const uint points = static_cast<uint>(static_cast<qint64>(best.value(1).toDouble()));
    m_totalPoints += points;
    const double value = best.value(2).toDouble();
    const int factor = measurementFactor(best.value(3).toString(), precision);
    QString resultText;
    if (fieldType == QLatin1String(" "))
        formatTime(value, factor, 1, resultText, true);
    else
        formatMeasurement(value, factor, 1, resultText, false, true);

    if (writeXml) {
        writeElement(out, 28, QStringLiteral("name"), name);
        writeElement(out, 28, QStringLiteral("points"), points);
        writeElement(out, 28, QStringLiteral("result_value"), resultText);
    }
    if (writeJson) {
        json.insert(QStringLiteral("name"), name);
        json.insert(QStringLiteral("points"), points);
        // The readers of these files know the key by this spelling.
        json.insert(QStringLiteral("resuls_value"), resultText);
    }
}
