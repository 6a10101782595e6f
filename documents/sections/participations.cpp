/*
 * Builds the document node for one participation from snapshot rows: its category, its
 * participants, order and point values, personal best, results and penalties. Relay participations
 * list their members in order under a team name, while other participations use only the first
 * participant row found. Orders and points take a manual value over the calculated one when the
 * manual value is set. For a vertical jump, results whose info names a jump-off index are moved
 * after the regular results and emitted in ascending index order. The nested nodes come from
 * participant, personalBest, result and penalty.
 */
#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QMap>
#include <QTextStream>

using DocumentLookups::CategoryColumn;
using DocumentLookups::ParticipationColumn;
using DocumentLookups::ResultByHeightColumn;

namespace {
// Marks by the code in participations.qualified; 0 and everything above 8 have none.
const char* const qualifiedMarks[] = {
    "",
    QT_TRANSLATE_NOOP("CreateXML", "Q"),
    QT_TRANSLATE_NOOP("CreateXML", "q"),
    QT_TRANSLATE_NOOP("CreateXML", "Q"),
    QT_TRANSLATE_NOOP("CreateXML", "q"),
    QT_TRANSLATE_NOOP("CreateXML", "?"),
    QT_TRANSLATE_NOOP("CreateXML", "qR"),
    QT_TRANSLATE_NOOP("CreateXML", "qJ"),
    QT_TRANSLATE_NOOP("CreateXML", "qD"),
};

// Manual values win when they are set.
uint overridden(uint manual, uint calculated)
{
    // For orders, zero means unset, so a manual order can never force 0: manual 0 with calculated
    // 5 gives 5, and manual 3 gives 3.
    return manual != 0 ? manual : calculated;
}

double overridden(double manual, double calculated)
{
    return manual > 0 ? manual : calculated;
}
} // namespace

DocumentNode CreateXML::participation(const EventTypeContext& context, uint id)
{
    // An unknown id yields an empty group node instead of a participation object.
    SnapshotRows row = lookup(DocumentLookups::participation, id);
    if (!row.next())
        return DocumentNode::group();
    // Used only to index qualifiedMarks, and only when it lies between 1 and 8.
    const int qualifiedCode = row.value(ParticipationColumn::Qualified).toInt();
    // A category id of 0 means none; the category node below is then built but never added.
    const uint categoryId = unsignedValue(row.value(ParticipationColumn::Category));

    DocumentNode node = DocumentNode::object(QStringLiteral("participation"), 24);
    node.attribute(QStringLiteral("relay"), context.relay);
    // The second argument of each node is its column; children sit four columns deeper than their
    // parent.
    DocumentNode category = DocumentNode::object(QStringLiteral("category"), 28);
    if (categoryId != 0) {
        QString categoryName;
        QString categoryAbbreviation;
        // When the category row is missing, the id is still written, with an empty name and
        // abbreviation.
        SnapshotRows categoryRow = lookup(DocumentLookups::category, categoryId);
        if (categoryRow.next()) {
            categoryName = categoryRow.value(CategoryColumn::Name).toString();
            categoryAbbreviation = categoryRow.value(CategoryColumn::Abbreviation).toString();
        }
        category.add(QStringLiteral("id"), 32, categoryId)
            .add(QStringLiteral("name"), 32, categoryName)
            .add(QStringLiteral("abbreviation"), 32, categoryAbbreviation);
    }

    // Relays list every member; the category comes before the participants only when it exists.
    if (context.relay) {
        node.add(FormatException::withEntityInJson(QStringLiteral("teamname"), 28,
                                                   row.value(ParticipationColumn::TeamName).toString()));
        if (categoryId != 0)
            node.add(std::move(category));
        DocumentNode participants = DocumentNode::list(QStringLiteral("participants"), 28);
        // Each member is wrapped in its own participant object, one column deeper than in the
        // individual case.
        for (uint member : lookupIds(DocumentLookups::participantsInOrder, id))
            participants.add(DocumentNode::object(QStringLiteral("participant"), 32).add(participant(member)));
        node.add(std::move(participants));
    } else {
        DocumentNode participants =
            FormatException::withoutXmlWrapper(DocumentNode::list(QStringLiteral("participants"), 28));
        // Only the first participant row is used, so an individual participation never shows more
        // than one participant.
        SnapshotRows first = lookup(DocumentLookups::participants, id);
        if (first.next()) {
            if (categoryId != 0)
                node.add(std::move(category));
            participants.add(DocumentNode::object(QStringLiteral("participant"), 28)
                                 .add(participant(unsignedValue(first.value(IdColumn::Id)))));
        } else if (categoryId != 0) {
            // A category with no participant row is handed to categoryWithoutParticipant instead
            // of being added as it stands.
            node.add(FormatException::categoryWithoutParticipant(std::move(category)));
        }
        node.add(std::move(participants));
    }

    // initialorder falls back to the lane order when no manual initial order is set, and qualified
    // is empty for codes outside 1 to 8.
    node.add(QStringLiteral("info"), 28, row.value(ParticipationColumn::Info).toString())
        .add(DocumentNode::object(QStringLiteral("personalbest"), 28).add(personalBest(context, id)))
        .add(QStringLiteral("id"), 28, id)
        .add(QStringLiteral("initialorder"), 28,
             overridden(unsignedValue(row.value(ParticipationColumn::InitialOrder)),
                        unsignedValue(row.value(ParticipationColumn::LaneOrder))))
        .add(QStringLiteral("currentorder"), 28,
             overridden(unsignedValue(row.value(ParticipationColumn::CurrentOrderManual)),
                        unsignedValue(row.value(ParticipationColumn::CurrentOrder))))
        .add(QStringLiteral("currentorder_round"), 28,
             overridden(unsignedValue(row.value(ParticipationColumn::CurrentOrderRoundManual)),
                        unsignedValue(row.value(ParticipationColumn::CurrentOrderRound))))
        .add(QStringLiteral("currentorder_combinedevent"), 28,
             unsignedValue(row.value(ParticipationColumn::CurrentOrderCombined)))
        .add(QStringLiteral("outofcompetition_combinedevent"), 28,
             unsignedValue(row.value(ParticipationColumn::OutOfCompetition)))
        .add(QStringLiteral("qualified"), 28,
             qualifiedCode > 0 && qualifiedCode <= 8 ? tr(qualifiedMarks[qualifiedCode]) : QString())
        .add(QStringLiteral("points"), 28,
             overridden(row.value(ParticipationColumn::PointsManual).toString().toDouble(),
                        row.value(ParticipationColumn::Points).toDouble()))
        .add(QStringLiteral("teampoints"), 28,
             overridden(row.value(ParticipationColumn::TeamPointsManual).toString().toDouble(),
                        row.value(ParticipationColumn::TeamPoints).toDouble()));

    // Jump-off attempts of a vertical jump follow the regular ones, by index.
    const bool vertical = context.fieldType == QLatin1String("V");
    // Regular results keep the lookup order; jump-offs are keyed by index, so a second result with
    // the same index replaces the first.
    QList<uint> regular;
    QMap<uint, uint> jumpOffs;
    SnapshotRows results = lookup(vertical ? DocumentLookups::resultsByHeight : DocumentLookups::resultsInOrder, id);
    while (results.next()) {
        const uint resultId = unsignedValue(results.value(IdColumn::Id));
        // Outside vertical jumps the index is always 0, so every result is regular.
        const uint index = vertical ? jumpOffIndex(results.value(ResultByHeightColumn::Info).toString()) : 0;
        if (index != 0)
            jumpOffs.insert(index, resultId);
        else
            regular << resultId;
    }
    DocumentNode resultList = DocumentNode::list(QStringLiteral("results"), 28);
    for (uint resultId : std::as_const(regular))
        resultList.add(result(context, resultId, 0));
    for (auto it = jumpOffs.cbegin(); it != jumpOffs.cend(); ++it)
        resultList.add(result(context, it.value(), it.key()));
    node.add(std::move(resultList));

    DocumentNode penalties = DocumentNode::list(QStringLiteral("penalties"), 28);
    // Each penalty of the participation becomes its own node; missing penalty rows give empty
    // groups.
    for (uint penaltyId : lookupIds(DocumentLookups::penaltiesOfParticipation, id))
        penalties.add(penalty(penaltyId));
    node.add(std::move(penalties));
    return node;
}
