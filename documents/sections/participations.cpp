#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QMap>
#include <QTextStream>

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
    return manual != 0 ? manual : calculated;
}

double overridden(double manual, double calculated)
{
    return manual > 0 ? manual : calculated;
}
} // namespace

DocumentNode CreateXML::participation(const EventTypeContext& context, uint id)
{
    SnapshotRows row = lookup(DocumentLookups::participation, id);
    if (!row.next())
        return DocumentNode::group();
    const int qualifiedCode = row.value(7).toInt();
    const uint categoryId = unsignedValue(row.value(15));

    DocumentNode node = DocumentNode::object(QStringLiteral("participation"), 24);
    node.attribute(QStringLiteral("relay"), context.relay);
    DocumentNode category = DocumentNode::object(QStringLiteral("category"), 28);
    if (categoryId != 0) {
        QString categoryName;
        QString categoryAbbreviation;
        SnapshotRows categoryRow = lookup(DocumentLookups::category, categoryId);
        if (categoryRow.next()) {
            categoryName = categoryRow.value(0).toString();
            categoryAbbreviation = categoryRow.value(1).toString();
        }
        category.add(QStringLiteral("id"), 32, categoryId)
            .add(QStringLiteral("name"), 32, categoryName)
            .add(QStringLiteral("abbreviation"), 32, categoryAbbreviation);
    }

    if (context.relay) {
        node.add(FormatException::withEntityInJson(QStringLiteral("teamname"), 28, row.value(0).toString()));
        if (categoryId != 0)
            node.add(std::move(category));
        DocumentNode participants = DocumentNode::list(QStringLiteral("participants"), 28);
        for (uint member : lookupIds(DocumentLookups::participantsInOrder, id))
            participants.add(DocumentNode::object(QStringLiteral("participant"), 32).add(participant(member)));
        node.add(std::move(participants));
    } else {
        DocumentNode participants =
            FormatException::withoutXmlWrapper(DocumentNode::list(QStringLiteral("participants"), 28));
        SnapshotRows first = lookup(DocumentLookups::participants, id);
        if (first.next()) {
            if (categoryId != 0)
                node.add(std::move(category));
            participants.add(DocumentNode::object(QStringLiteral("participant"), 28)
                                 .add(participant(unsignedValue(first.value(0)))));
        } else if (categoryId != 0) {
            node.add(FormatException::categoryWithoutParticipant(std::move(category)));
        }
        node.add(std::move(participants));
    }

    node.add(QStringLiteral("info"), 28, row.value(1).toString())
        .add(DocumentNode::object(QStringLiteral("personalbest"), 28).add(personalBest(context, id)))
        .add(QStringLiteral("id"), 28, id)
        .add(QStringLiteral("initialorder"), 28, overridden(unsignedValue(row.value(2)), unsignedValue(row.value(12))))
        .add(QStringLiteral("currentorder"), 28, overridden(unsignedValue(row.value(10)), unsignedValue(row.value(3))))
        .add(QStringLiteral("currentorder_round"), 28,
             overridden(unsignedValue(row.value(11)), unsignedValue(row.value(4))))
        .add(QStringLiteral("currentorder_combinedevent"), 28, unsignedValue(row.value(5)))
        .add(QStringLiteral("outofcompetition_combinedevent"), 28, unsignedValue(row.value(6)))
        .add(QStringLiteral("qualified"), 28,
             qualifiedCode > 0 && qualifiedCode <= 8 ? tr(qualifiedMarks[qualifiedCode]) : QString())
        .add(QStringLiteral("points"), 28, overridden(row.value(13).toString().toDouble(), row.value(8).toDouble()))
        .add(QStringLiteral("teampoints"), 28,
             overridden(row.value(14).toString().toDouble(), row.value(9).toDouble()));

    // Jump-off attempts of a vertical jump follow the regular ones, by index.
    const bool vertical = context.fieldType == QLatin1String("V");
    QList<uint> regular;
    QMap<uint, uint> jumpOffs;
    SnapshotRows results = lookup(vertical ? DocumentLookups::resultsByHeight : DocumentLookups::resultsInOrder, id);
    while (results.next()) {
        const uint resultId = unsignedValue(results.value(0));
        const uint index = vertical ? jumpOffIndex(results.value(1).toString()) : 0;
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
    for (uint penaltyId : lookupIds(DocumentLookups::penaltiesOfParticipation, id))
        penalties.add(penalty(penaltyId));
    node.add(std::move(penalties));
    return node;
}
