#include "documents/createxml.h"

#include "documents/documentlookups.h"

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

void CreateXML::writeParticipation(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows row = lookup(DocumentLookups::participation, id);
    if (!row.next())
        return;
    const QString teamName = row.value(0).toString();
    const QString info = row.value(1).toString();
    const uint initialOrder = overridden(unsignedValue(row.value(2)), unsignedValue(row.value(12)));
    const uint currentOrder = overridden(unsignedValue(row.value(10)), unsignedValue(row.value(3)));
    const uint roundOrder = overridden(unsignedValue(row.value(11)), unsignedValue(row.value(4)));
    const uint combinedOrder = unsignedValue(row.value(5));
    const uint outOfCompetition = unsignedValue(row.value(6));
    const int qualifiedCode = row.value(7).toInt();
    const QString qualified = qualifiedCode > 0 && qualifiedCode <= 8 ? tr(qualifiedMarks[qualifiedCode]) : QString();
    const double points = overridden(row.value(13).toString().toDouble(), row.value(8).toDouble());
    const double teamPoints = overridden(row.value(14).toString().toDouble(), row.value(9).toDouble());
    const uint categoryId = unsignedValue(row.value(15));

    QString categoryName;
    QString categoryAbbreviation;
    if (categoryId != 0) {
        SnapshotRows category = lookup(DocumentLookups::category, categoryId);
        if (category.next()) {
            categoryName = category.value(0).toString();
            categoryAbbreviation = category.value(1).toString();
        }
    }
    const auto writeCategory = [&] {
        if (!writeXml || categoryId == 0)
            return;
        writeLine(out, 28, QStringLiteral("<category>"));
        writeElement(out, 32, QStringLiteral("id"), categoryId);
        writeElement(out, 32, QStringLiteral("name"), categoryName);
        writeElement(out, 32, QStringLiteral("abbreviation"), categoryAbbreviation);
        writeLine(out, 28, QStringLiteral("</category>"));
    };

    if (writeXml)
        writeStartTag(out, 24, QStringLiteral("participation"),
                      {{QStringLiteral("relay"), m_relay ? QStringLiteral("true") : QStringLiteral("false")}});
    if (writeJson)
        json.insert(QStringLiteral("relay"), m_relay);

    QVariantList participants;
    if (m_relay) {
        if (writeXml) {
            writeElement(out, 28, QStringLiteral("teamname"), teamName);
            writeCategory();
            writeLine(out, 28, QStringLiteral("<participants>"));
        }
        if (writeJson)
            json.insert(QStringLiteral("teamname"), withAmpersandEntity(teamName));
        const QList<uint> members = lookupIds(DocumentLookups::participantsInOrder, id);
        for (uint member : members) {
            if (writeXml)
                writeLine(out, 32, QStringLiteral("<participant>"));
            QVariantMap participant;
            writeParticipant(out, participant, member, writeXml, writeJson);
            if (writeXml)
                writeLine(out, 32, QStringLiteral("</participant>"));
            participants << participant;
        }
        if (writeXml)
            writeLine(out, 28, QStringLiteral("</participants>"));
    } else {
        SnapshotRows first = lookup(DocumentLookups::participants, id);
        if (first.next()) {
            const uint member = unsignedValue(first.value(0));
            writeCategory();
            if (writeXml)
                writeLine(out, 28, QStringLiteral("<participant>"));
            QVariantMap participant;
            writeParticipant(out, participant, member, writeXml, writeJson);
            if (writeXml)
                writeLine(out, 28, QStringLiteral("</participant>"));
            participants << participant;
        }
    }
    if (writeJson) {
        if (categoryId != 0)
            json.insert(QStringLiteral("category"),
                        QVariantMap{{QStringLiteral("id"), categoryId},
                                    {QStringLiteral("name"), categoryName},
                                    {QStringLiteral("abbreviation"), categoryAbbreviation}});
        json.insert(QStringLiteral("participants"), participants);
    }

    if (writeXml) {
        writeElement(out, 28, QStringLiteral("info"), info);
        writeLine(out, 28, QStringLiteral("<personalbest>"));
    }
    QVariantMap personalBest;
    writePersonalBest(out, personalBest, id, writeXml, writeJson);
    if (writeXml) {
        writeLine(out, 28, QStringLiteral("</personalbest>"));
        writeElement(out, 28, QStringLiteral("id"), id);
        writeElement(out, 28, QStringLiteral("initialorder"), initialOrder);
        writeElement(out, 28, QStringLiteral("currentorder"), currentOrder);
        writeElement(out, 28, QStringLiteral("currentorder_round"), roundOrder);
        writeElement(out, 28, QStringLiteral("currentorder_combinedevent"), combinedOrder);
        writeElement(out, 28, QStringLiteral("outofcompetition_combinedevent"), outOfCompetition);
        writeElement(out, 28, QStringLiteral("qualified"), qualified);
        writeElement(out, 28, QStringLiteral("points"), points);
        writeElement(out, 28, QStringLiteral("teampoints"), teamPoints);
        writeLine(out, 28, QStringLiteral("<results>"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("personalbest"), personalBest);
        json.insert(QStringLiteral("info"), info);
        json.insert(QStringLiteral("initialorder"), initialOrder);
        json.insert(QStringLiteral("currentorder"), currentOrder);
        json.insert(QStringLiteral("currentorder_round"), roundOrder);
        json.insert(QStringLiteral("currentorder_combinedevent"), combinedOrder);
        json.insert(QStringLiteral("outofcompetition_combinedevent"), outOfCompetition);
        json.insert(QStringLiteral("qualified"), qualified);
        json.insert(QStringLiteral("points"), points);
        json.insert(QStringLiteral("teampoints"), teamPoints);
    }

    // Jump-off attempts of a vertical jump follow the regular ones, by index.
    const bool vertical = m_fieldType == QLatin1String("V");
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
    QVariantList resultList;
    for (uint resultId : regular) {
        QVariantMap result;
        writeResult(out, result, resultId, writeXml, writeJson, 0);
        resultList << result;
    }
    for (auto it = jumpOffs.cbegin(); it != jumpOffs.cend(); ++it) {
        QVariantMap result;
        writeResult(out, result, it.value(), writeXml, writeJson, it.key());
        resultList << result;
    }
    if (writeXml) {
        writeLine(out, 28, QStringLiteral("</results>"));
        writeLine(out, 28, QStringLiteral("<penalties>"));
    }
    if (writeJson)
        json.insert(QStringLiteral("results"), resultList);

    QVariantList penaltyList;
    for (uint penaltyId : lookupIds(DocumentLookups::penaltiesOfParticipation, id)) {
        QVariantMap penalty;
        writePenalty(out, penalty, penaltyId, writeXml, writeJson);
        penaltyList << penalty;
    }
    if (writeXml) {
        writeLine(out, 28, QStringLiteral("</penalties>"));
        writeLine(out, 24, QStringLiteral("</participation>"));
    }
    if (writeJson)
        json.insert(QStringLiteral("penalties"), penaltyList);
}
