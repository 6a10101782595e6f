/*
 * Writes the combined-events section of an event: the list of its disciplines with their status,
 * then one participation per competitor of the standings. Each participation carries club,
 * competition team, personal best, standing order, the points of each discipline and their total.
 * All rows come from the snapshot through lookup(), keyed as PassLoader::combinedEvents() requests
 * them, so both pick the reference round and the kind of best result the same way. The standings
 * are first read whole, then completed with club and team rows, and sorted before anything is
 * written. combinedRoundPoints() writes one discipline's best result and adds its points to a
 * running total kept by the caller.
 */
#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

#include <algorithm>

using DocumentLookups::BestInDisciplineColumn;
using DocumentLookups::DisciplineColumn;
using DocumentLookups::DisciplineSeqnoColumn;
using DocumentLookups::DisciplineTypeColumn;
using DocumentLookups::StandingClubColumn;
using DocumentLookups::StandingColumn;
using DocumentLookups::StandingTeamColumn;

Q_LOGGING_CATEGORY(lcCombinedEvents, "feedsmith.documents.combinedevents")

namespace {
// A guest without a club is ordinary data: said once per competitor, not at every pass.
void noteWithoutClub(uint competitorId, uint licenseId)
{
    // The set lives for the whole process and is never cleared, so a competitor is logged at most
    // once however many passes run; the mutex guards it against calls from more than one thread.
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
    // The sort key, also written as the standing order.
    uint combinedOrder = 0;
    uint outOfCompetition = 0;
    uint participationId = 0;
    uint licenseId = 0;
    // The club id from clubOfStanding; 0 means no club row, and no team element is written.
    uint teamId = 0;
    QString teamName;
    QString teamAbbreviation;
    // 0 when the competitor is in no competition team, and the element is then left out.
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
        const QString name = rounds.value(DisciplineColumn::Name).toString().trimmed();
        QString abbreviation = rounds.value(DisciplineColumn::Abbreviation).toString().trimmed();
        // An empty abbreviation falls back to the trimmed name.
        if (abbreviation.isEmpty())
            abbreviation = name;
        const uint status = unsignedValue(rounds.value(DisciplineColumn::Status));
        disciplines.add(FormatException::discipline(unsignedValue(rounds.value(DisciplineColumn::Seqno)), name,
                                                    abbreviation, status));
        // The last finished discipline in row order wins: statuses 5, 0, 5 make the third
        // discipline the reference.
        if (status == 5)
            referenceRound = unsignedValue(rounds.value(DisciplineColumn::Id));
    }
    node.add(std::move(disciplines));

    // The standings follow the latest finished discipline, or the first one before any has finished.
    QList<Standing> standings;
    SnapshotRows rows = referenceRound != 0 ? lookup(DocumentLookups::standingsOfRound, eventId, referenceRound)
                                            : lookup(DocumentLookups::standingsOfFirstRound, eventId);
    while (rows.next()) {
        Standing entry;
        entry.competitorId = unsignedValue(rows.value(StandingColumn::Competitor));
        entry.bib = rows.value(StandingColumn::Bib).toString();
        entry.displayName = rows.value(StandingColumn::DisplayName).toString();
        entry.combinedOrder = unsignedValue(rows.value(StandingColumn::CombinedOrder));
        entry.outOfCompetition = unsignedValue(rows.value(StandingColumn::OutOfCompetition));
        entry.participationId = unsignedValue(rows.value(StandingColumn::Participation));
        entry.licenseId = unsignedValue(rows.value(StandingColumn::License));
        standings << entry;
    }
    // Clubs and teams are filled in after the standings have been read whole; a standing without a
    // club row is logged once and gets no team element.
    for (Standing& entry : standings) {
        SnapshotRows club = lookup(DocumentLookups::clubOfStanding, entry.licenseId);
        if (club.next()) {
            entry.teamId = unsignedValue(club.value(StandingClubColumn::Id));
            entry.teamName = club.value(StandingClubColumn::Name).toString();
            entry.teamAbbreviation = club.value(StandingClubColumn::Abbreviation).toString();
        } else {
            noteWithoutClub(entry.competitorId, entry.licenseId);
        }
        SnapshotRows team = lookup(DocumentLookups::competitionTeamOfStanding, entry.competitorId);
        if (team.next()) {
            entry.competitionTeamId = unsignedValue(team.value(StandingTeamColumn::Id));
            entry.competitionTeamName = team.value(StandingTeamColumn::Name).toString();
        }
    }
    // std::sort keeps no read order, so the order rests wholly on orderedBefore(), which is given
    // each participation id along with the combined order.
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
        // Reset for each participation and raised by every combinedRoundPoints() call through its
        // reference: 800 and 750 points write a total of 1550.
        uint total = 0;
        SnapshotRows disciplineRounds = lookup(DocumentLookups::disciplineSeqnosOfEvent, eventId);
        // Every discipline gets a roundCombined element with its seqno, even one with no best
        // result, whose content is then empty.
        while (disciplineRounds.next()) {
            DocumentNode roundPoints = DocumentNode::object(QStringLiteral("roundCombined"), 24);
            roundPoints
                .attribute(QStringLiteral("seqno"), unsignedValue(disciplineRounds.value(DisciplineSeqnoColumn::Seqno)))
                .add(combinedRoundPoints(entry.competitorId,
                                         unsignedValue(disciplineRounds.value(DisciplineSeqnoColumn::Id)), total));
            roundsCombined.add(std::move(roundPoints));
        }
        // The total is written as one more roundCombined element, told apart by its
        // combinedeventstotal attribute.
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
    // With no discipline type row, the field type stays a space and the precision 0, so the best
    // result is looked up as a non-height and formatted as a time.
    QString fieldType = QStringLiteral(" ");
    int precision = 0;
    SnapshotRows eventType = lookup(DocumentLookups::disciplineType, roundId);
    if (eventType.next()) {
        fieldType = eventType.value(DisciplineTypeColumn::FieldType).toString();
        precision = eventType.value(DisciplineTypeColumn::Precision).toInt();
    }
    // A vertical jump's best result is its height.
    SnapshotRows best = lookup(fieldType == QLatin1String("V") ? DocumentLookups::bestHeightInDiscipline
                                                               : DocumentLookups::bestInDiscipline,
                               competitorId, roundId);
    // No best result gives an empty group and leaves the total as it was.
    if (!best.next())
        return node;
    // Points are truncated towards zero through qint64: 812.7 becomes 812 before it is added to
    // the total.
    const uint points = static_cast<uint>(static_cast<qint64>(best.value(BestInDisciplineColumn::Points).toDouble()));
    total += points;
    const double value = best.value(BestInDisciplineColumn::Value).toDouble();
    const int factor = measurementFactor(best.value(BestInDisciplineColumn::Type).toString(), precision);
    QString resultText;
    // A space means a timed discipline; any other field type, vertical jumps included, is
    // formatted as a measurement.
    if (fieldType == QLatin1String(" "))
        formatTime(value, factor, 1, resultText, true);
    else
        formatMeasurement(value, factor, 1, resultText, false, true);

    node.add(QStringLiteral("name"), 28, best.value(BestInDisciplineColumn::RoundName).toString())
        .add(QStringLiteral("points"), 28, points)
        .add(FormatException::disciplineResult(resultText));
    return node;
}
