#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QTextStream>

namespace {
// -9 is the database's "no reading", and so is NULL.
QString windText(const QVariant& column)
{
    const double wind = column.toDouble();
    return column.isNull() || qFuzzyCompare(wind, -9.0) ? QString() : CreateXML::realText(wind);
}
} // namespace

DocumentNode CreateXML::result(const EventTypeContext& context, uint id, uint jumpOffIndex)
{
    SnapshotRows row = lookup(DocumentLookups::result, id);
    if (!row.next())
        return DocumentNode::group();
    const double value = row.value(0).toDouble();
    const double metavalue = row.value(4).toDouble();
    const QString type = row.value(5).toString();

    const int factor = measurementFactor(type, context.precision);
    QString valueText;
    double resultValue = value;
    if (context.fieldType.trimmed().isEmpty()) {
        formatTime(value, type == QLatin1String("RCT") ? 1000 : factor, 1, valueText, true);
    } else if (context.fieldType == QLatin1String("H")) {
        formatMeasurement(value, factor, 1, valueText, false, true);
    } else {
        // A vertical jump shows the outcome of the attempt; its height is the metavalue.
        if (value > 0)
            valueText = QStringLiteral("0");
        else if (value == -1)
            valueText = QStringLiteral("X");
        else if (value == -2)
            valueText = QStringLiteral("-");
        resultValue = metavalue;
    }
    QString metavalueText;
    formatMeasurement(metavalue, factor, 1, metavalueText, false, true);

    SnapshotRows best = lookup(DocumentLookups::bestResult, uint(row.value(6).toInt()));
    const bool isBest = best.next() && unsignedValue(best.value(0)) == id;

    DocumentNode node = DocumentNode::object(QStringLiteral("result"), 32);
    node.add(FormatException::digitFlag(QStringLiteral("bestresult"), isBest))
        .add(QStringLiteral("id"), 36, id)
        .add(QStringLiteral("value"), 36, valueText)
        .add(QStringLiteral("wind"), 36, windText(row.value(1)))
        .add(QStringLiteral("info"), 36, row.value(2).toString())
        .add(QStringLiteral("type"), 36, type)
        .add(QStringLiteral("seqno"), 36, unsignedValue(row.value(3)))
        .add(QStringLiteral("metavalue"), 36, metavalueText)
        .add(QStringLiteral("result_value"), 36, resultValue)
        .add(QStringLiteral("timeperformed"), 36, timeText(TimeField::TimeOfDay, row.value(7)));
    if (jumpOffIndex != 0)
        node.add(QStringLiteral("jumpoff"), 36, jumpOffIndex);
    return node;
}

DocumentNode CreateXML::penalty(uint id)
{
    SnapshotRows row = lookup(DocumentLookups::penalty, id);
    if (!row.next())
        return DocumentNode::group();
    DocumentNode node = DocumentNode::object(QStringLiteral("penalty"), 32);
    node.add(QStringLiteral("seqno"), 36, unsignedValue(row.value(0)))
        .add(QStringLiteral("code"), 36, row.value(1).toString())
        .add(QStringLiteral("info"), 36, row.value(2).toString())
        .add(QStringLiteral("roundname"), 36, row.value(3).toString())
        .add(QStringLiteral("since"), 36, timeText(TimeField::Moment, row.value(5)));
    return node;
}

DocumentNode CreateXML::personalBest(const EventTypeContext& context, uint participationId)
{
    return record(context, participationId, false);
}

DocumentNode CreateXML::combinedPersonalBest(uint participationId)
{
    return record(EventTypeContext(), participationId, true);
}

DocumentNode CreateXML::record(const EventTypeContext& context, uint participationId, bool combinedTotal)
{
    DocumentNode node = DocumentNode::group();
    SnapshotRows athlete = lookup(DocumentLookups::athleteOfParticipation, participationId);
    uint athleteId = 0;
    if (athlete.next())
        athleteId = unsignedValue(athlete.value(0));
    else if (!athlete.isPending())
        qDebug().noquote() << QStringLiteral("Couldn't find athlete from participation: %1").arg(participationId);

    // A discipline of a combined event has its own records; the round says which type it is.
    bool discipline = false;
    if (!combinedTotal) {
        SnapshotRows round = lookup(DocumentLookups::disciplineOfParticipation, participationId);
        discipline = round.next() && round.value(0).toInt() > 0;
    }
    SnapshotRows eventType =
        lookup(discipline ? DocumentLookups::disciplineTypeOfParticipation : DocumentLookups::eventTypeOfParticipation,
               participationId);
    uint eventTypeId = 0;
    if (eventType.next())
        eventTypeId = unsignedValue(eventType.value(0));
    else if (!eventType.isPending())
        qDebug().noquote() << QStringLiteral("Couldn't find eventtype from participation: %1").arg(participationId);
    if (athleteId == 0 || eventTypeId == 0)
        return node;

    SnapshotRows record = lookup(DocumentLookups::record, athleteId, eventTypeId);
    if (!record.next())
        return node;
    const double value = record.value(1).toDouble();
    QString valueText;
    if (combinedTotal)
        valueText = record.value(1).toString();
    else if (context.fieldType == QLatin1String("H") || context.fieldType == QLatin1String("V"))
        formatMeasurement(value, context.precision, 1, valueText, false, true);
    else
        formatTime(value, context.precision, 1, valueText, true);

    const int column = combinedTotal ? 24 : 32;
    node.add(QStringLiteral("value"), column, valueText)
        .add(QStringLiteral("id"), column, unsignedValue(record.value(5)))
        .add(QStringLiteral("wind"), column, windText(record.value(2)))
        .add(QStringLiteral("date"), column, record.value(0).toDate().toString(QStringLiteral("yyyy-MM-dd")))
        .add(QStringLiteral("alltimeflag"), column, record.value(4).toInt())
        .add(QStringLiteral("seasonflag"), column, record.value(3).toInt())
        .add(QStringLiteral("result_value"), column, value);
    return node;
}
