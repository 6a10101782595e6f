#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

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

} // namespace

DocumentNode CreateXML::combinedEvents(uint eventId)
{
    DocumentNode node = DocumentNode::group();
    DocumentNode disciplines = DocumentNode::list(QStringLiteral("combinedevents"), 12);
    uint referenceRound = 0;
    SnapshotRows rounds = lookup(DocumentLookups::disciplinesOfEvent, eventId);
    while (rounds.next()) {
        const QString name = rounds.value(1).toString().trimmed();
        QString abbreviation = rounds.value(4).toString().trimmed();
        if (abbreviation.isEmpty())
            abbreviation = name;
        const uint status = unsignedValue(rounds.value(3));
        disciplines.add(FormatException::discipline(unsignedValue(rounds.value(2)), name, abbreviation, status));
        if (status == 5)
            referenceRound = unsignedValue(rounds.value(0));
    }
    node.add(std::move(disciplines));

    // The standings follow the latest finished discipline, or the first one before any has finished.
    QList<Standing> standings;
    SnapshotRows rows = referenceRound != 0 ? lookup(DocumentLookups::standingsOfRound, eventId, referenceRound)
                                            : lookup(DocumentLookups::standingsOfFirstRound, eventId);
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

    DocumentNode participations = DocumentNode::list(QStringLiteral("participations"), 12);
    for (const Standing& entry : std::as_const(standings)) {
        DocumentNode participation = DocumentNode::object(QStringLiteral("participation"), 16);
        participation.attribute(QStringLiteral("outofcompetition"), entry.outOfCompetition)
            .add(QStringLiteral("id"), 20, entry.participationId)
            .add(QStringLiteral("displayname"), 20, entry.displayName)
            .add(QStringLiteral("bib"), 20, entry.bib);
        if (entry.teamId != 0) {
            DocumentNode team = DocumentNode::object(QStringLiteral("team"), 20);
            team.add(QStringLiteral("id"), 24, entry.teamId)
                .add(QStringLiteral("name"), 24, entry.teamName)
                .add(QStringLiteral("abbreviation"), 24, entry.teamAbbreviation);
            FormatException::onOneLine(team);
            participation.add(std::move(team));
        }
        if (entry.competitionTeamId != 0) {
            DocumentNode team = DocumentNode::object(QStringLiteral("competitionteam"), 20);
            team.add(QStringLiteral("id"), 24, entry.competitionTeamId)
                .add(QStringLiteral("name"), 24, entry.competitionTeamName);
            FormatException::onOneLine(team);
            participation.add(std::move(team));
        }
        participation
            .add(DocumentNode::object(QStringLiteral("personalbest"), 20)
                     .add(combinedPersonalBest(entry.participationId)))
            .add(FormatException::standingOrder(entry.combinedOrder));

        DocumentNode roundsCombined = DocumentNode::list(QStringLiteral("roundsCombined"), 20);
        uint total = 0;
        SnapshotRows disciplineRounds = lookup(DocumentLookups::disciplineSeqnosOfEvent, eventId);
        while (disciplineRounds.next()) {
            DocumentNode roundPoints = DocumentNode::object(QStringLiteral("roundCombined"), 24);
            roundPoints.attribute(QStringLiteral("seqno"), unsignedValue(disciplineRounds.value(1)))
                .add(combinedRoundPoints(entry.competitorId, unsignedValue(disciplineRounds.value(0)), total));
            roundsCombined.add(std::move(roundPoints));
        }
        DocumentNode totalPoints = DocumentNode::object(QStringLiteral("roundCombined"), 24);
        totalPoints.attribute(QStringLiteral("combinedeventstotal"), true)
            .add(QStringLiteral("totalpoints"), 28, total);
        roundsCombined.add(std::move(totalPoints));
        participation.add(std::move(roundsCombined));
        participations.add(std::move(participation));
    }
    node.add(std::move(participations));
    return node;
}

DocumentNode CreateXML::combinedRoundPoints(uint competitorId, uint roundId, uint& total)
{
    DocumentNode node = DocumentNode::group();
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
        return node;
    const uint points = static_cast<uint>(static_cast<qint64>(best.value(1).toDouble()));
    total += points;
    const double value = best.value(2).toDouble();
    const int factor = measurementFactor(best.value(3).toString(), precision);
    QString resultText;
    if (fieldType == QLatin1String(" "))
        formatTime(value, factor, 1, resultText, true);
    else
        formatMeasurement(value, factor, 1, resultText, false, true);

    node.add(QStringLiteral("name"), 28, best.value(0).toString())
        .add(QStringLiteral("points"), 28, points)
        .add(FormatException::disciplineResult(resultText));
    return node;
}
