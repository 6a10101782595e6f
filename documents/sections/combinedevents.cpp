#include "documents/createxml.h"

#include "session/databasesession.h"

#include <QDebug>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>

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
    QSqlQuery rounds =
        execQuery(m_session, QStringLiteral("SELECT rounds.id, rounds.name, rounds.seqno, rounds.status, "
                                            "rounds.abbreviation FROM rounds WHERE event = %1 ORDER BY "
                                            "rounds.seqno")
                                 .arg(id));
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
    const QString roundFilter = referenceRound != 0 ? QStringLiteral("AND rounds.id = %1").arg(referenceRound)
                                                    : QStringLiteral("AND rounds.seqno = 1");
    QList<Standing> standings;
    QSqlQuery rows =
        execQuery(m_session,
                  QStringLiteral(
                      "SELECT DISTINCT competitors.id, competitors.bib, competitors.displayname, "
                      "participations.currentorder_combined, participations.outofcompetition, participations.id, "
                      "competitors.license FROM competitors, participants, participations, rounds WHERE competitors.id "
                      "= participants.competitor AND participants.participation = participations.id AND "
                      "participations.round = rounds.id AND rounds.event = %1 %2 ORDER BY "
                      "participations.currentorder_combined")
                      .arg(QString::number(id), roundFilter));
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
        const QString clubStatement =
            QStringLiteral(
                "SELECT id, name, abbreviation FROM teams WHERE id = (SELECT team FROM licenses WHERE id = %1)")
                .arg(entry.licenseId);
        QSqlQuery club = execQuery(m_session, clubStatement);
        if (club.next()) {
            entry.teamId = unsignedValue(club.value(0));
            entry.teamName = club.value(1).toString();
            entry.teamAbbreviation = club.value(2).toString();
        } else {
            qDebug().noquote() << clubStatement;
        }
        QSqlQuery team =
            execQuery(m_session, QStringLiteral("SELECT id, name FROM competitionteams WHERE id = (SELECT "
                                                "team FROM competitorsinteams WHERE competitor = %1 LIMIT 1)")
                                     .arg(entry.competitorId));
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
        QSqlQuery rounds = execQuery(
            m_session,
            QStringLiteral("SELECT rounds.id, rounds.seqno FROM rounds WHERE rounds.event = %1 ORDER BY rounds.seqno")
                .arg(id));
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
    QSqlQuery eventType = execQuery(
        m_session, QStringLiteral("SELECT eventtypes.fieldtype, eventtypes.precision FROM eventtypes, rounds WHERE "
                                  "eventtypes.id = rounds.combinedeventtype AND rounds.id = %1")
                       .arg(roundId));
    if (eventType.next()) {
        fieldType = eventType.value(0).toString();
        precision = eventType.value(1).toInt();
    }
    // A vertical jump's best result is its height.
    const QString statement =
        fieldType == QLatin1String("V")
            ? QStringLiteral("SELECT r.name, CASE WHEN p.points_manual = 0 THEN p.points ELSE p.points_manual END, "
                             "re.metavalue, re.type FROM participations p, rounds r, participants pa, results re WHERE "
                             "pa.participation = p.id AND p.round = r.id AND p.bestresult = re.id AND pa.competitor = "
                             "%1 AND r.id = %2")
            : QStringLiteral("SELECT r.name, CASE WHEN p.points_manual = 0 THEN p.points ELSE p.points_manual END, "
                             "re.value, re.type FROM participations p, rounds r, participants pa, results re WHERE "
                             "pa.participation = p.id AND p.round = r.id AND p.bestresult = re.id AND pa.competitor = "
                             "%1 AND r.id = %2");
    QSqlQuery best = execQuery(m_session, statement.arg(competitorId).arg(roundId));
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
