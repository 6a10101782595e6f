/*
 * Builds the result, penalty and personal-best nodes written inside a participation. A result's
 * value is read by the event's field type: a blank type is a time, "H" a measured distance, and
 * any other type a vertical jump where the value is the attempt's outcome and the height is the
 * metavalue. record finds the athlete and the event type of a participation, choosing a
 * discipline's own event type inside a combined event, and formats the stored record in the same
 * units, except for combined totals, which keep the raw text. Wind readings of -9 or NULL are
 * written as empty text.
 */
#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QTextStream>

using DocumentLookups::PenaltyColumn;
using DocumentLookups::RecordColumn;
using DocumentLookups::ResultColumn;

namespace {
// -9 is the database's "no reading", and so is NULL.
QString windText(const QVariant& column)
{
    // The isNull check is needed because a NULL column converts to 0, which would otherwise be
    // written as a real wind of 0.
    const double wind = column.toDouble();
    return column.isNull() || qFuzzyCompare(wind, -9.0) ? QString() : CreateXML::realText(wind);
}
} // namespace

DocumentNode CreateXML::result(const EventTypeContext& context, uint id, uint jumpOffIndex)
{
    SnapshotRows row = lookup(DocumentLookups::result, id);
    if (!row.next())
        return DocumentNode::group();
    const double value = row.value(ResultColumn::Value).toDouble();
    const double metavalue = row.value(ResultColumn::Height).toDouble();
    const QString type = row.value(ResultColumn::Type).toString();

    // Results of type MNL or PHM are always shown with factor 10, whatever the event's precision.
    const int factor = measurementFactor(type, context.precision);
    QString valueText;
    double resultValue = value;
    if (context.fieldType.trimmed().isEmpty()) {
        // Reaction times use factor 1000 and rounding mode 1 rounds up: 10.0012 with factor 100
        // gives 1000.12 units, rounded up to 1001, written as "10.01".
        formatTime(value, type == QLatin1String("RCT") ? 1000 : factor, 1, valueText, true);
    } else if (context.fieldType == QLatin1String("H")) {
        // DNF is not allowed here, so -2 is written as "-".
        formatMeasurement(value, factor, 1, valueText, false, true);
    } else {
        // A vertical jump shows the outcome of the attempt; its height is the metavalue.
        if (value > 0)
            valueText = QStringLiteral("0");
        else if (value == -1)
            valueText = QStringLiteral("X");
        else if (value == -2)
            valueText = QStringLiteral("-");
        // result_value carries the height rather than the outcome code, and any other negative
        // value leaves valueText empty.
        resultValue = metavalue;
    }
    QString metavalueText;
    // The metavalue also rounds up; a zero height gives empty text because formatMeasurement
    // writes nothing for 0.
    formatMeasurement(metavalue, factor, 1, metavalueText, false, true);

    const uint participationId = uint(row.value(ResultColumn::Participation).toInt());
    SnapshotRows best = lookup(DocumentLookups::bestResult, participationId);
    // Only the first row of the bestResult lookup counts; with no row the flag is false.
    const bool isBest = best.next() && unsignedValue(best.value(IdColumn::Id)) == id;

    DocumentNode node = DocumentNode::object(QStringLiteral("result"), 32);
    node.add(FormatException::digitFlag(QStringLiteral("bestresult"), isBest))
        .add(QStringLiteral("id"), 36, id)
        .add(QStringLiteral("value"), 36, valueText)
        .add(QStringLiteral("wind"), 36, windText(row.value(ResultColumn::Wind)))
        .add(QStringLiteral("info"), 36, row.value(ResultColumn::Info).toString())
        .add(QStringLiteral("type"), 36, type)
        .add(QStringLiteral("seqno"), 36, unsignedValue(row.value(ResultColumn::Seqno)))
        .add(QStringLiteral("metavalue"), 36, metavalueText)
        .add(QStringLiteral("result_value"), 36, resultValue)
        .add(QStringLiteral("timeperformed"), 36,
             timeText(TimeField::TimeOfDay, row.value(ResultColumn::TimePerformed),
                      competitionDay(DocumentLookups::competitionDayOfParticipation, participationId)));
    // Regular attempts carry no jumpoff element.
    if (jumpOffIndex != 0)
        node.add(QStringLiteral("jumpoff"), 36, jumpOffIndex);
    return node;
}

DocumentNode CreateXML::penalty(uint id)
{
    // An unknown penalty id yields an empty group node.
    SnapshotRows row = lookup(DocumentLookups::penalty, id);
    if (!row.next())
        return DocumentNode::group();
    DocumentNode node = DocumentNode::object(QStringLiteral("penalty"), 32);
    node.add(QStringLiteral("seqno"), 36, unsignedValue(row.value(PenaltyColumn::Seqno)))
        .add(QStringLiteral("code"), 36, row.value(PenaltyColumn::Code).toString())
        .add(QStringLiteral("info"), 36, row.value(PenaltyColumn::Info).toString())
        .add(QStringLiteral("roundname"), 36, row.value(PenaltyColumn::RoundName).toString())
        .add(QStringLiteral("since"), 36, timeText(TimeField::Moment, row.value(PenaltyColumn::Since)));
    return node;
}

DocumentNode CreateXML::personalBest(const EventTypeContext& context, uint participationId)
{
    // The context's field type and precision decide how the record is formatted.
    return record(context, participationId, false);
}

DocumentNode CreateXML::combinedPersonalBest(uint participationId)
{
    // A default context is enough because combined totals are written as raw text.
    return record(EventTypeContext(), participationId, true);
}

DocumentNode CreateXML::record(const EventTypeContext& context, uint participationId, bool combinedTotal)
{
    DocumentNode node = DocumentNode::group();
    // A missing athlete is logged and leaves the id at 0, which makes record return the empty
    // group below.
    SnapshotRows athlete = lookup(DocumentLookups::athleteOfParticipation, participationId);
    uint athleteId = 0;
    if (athlete.next())
        athleteId = unsignedValue(athlete.value(IdColumn::Id));
    else
        qDebug().noquote() << QStringLiteral("Couldn't find athlete from participation: %1").arg(participationId);

    // A discipline of a combined event has its own records; the round says which type it is.
    bool discipline = false;
    // A combined total is looked up under the participation's own event type; a discipline is
    // recognised by a positive id from disciplineOfParticipation.
    if (!combinedTotal) {
        SnapshotRows round = lookup(DocumentLookups::disciplineOfParticipation, participationId);
        discipline = round.next() && round.value(IdColumn::Id).toInt() > 0;
    }
    SnapshotRows eventType =
        lookup(discipline ? DocumentLookups::disciplineTypeOfParticipation : DocumentLookups::eventTypeOfParticipation,
               participationId);
    uint eventTypeId = 0;
    if (eventType.next())
        eventTypeId = unsignedValue(eventType.value(IdColumn::Id));
    else
        qDebug().noquote() << QStringLiteral("Couldn't find eventtype from participation: %1").arg(participationId);
    // Both ids are needed to find a record, so either one missing gives an empty group.
    if (athleteId == 0 || eventTypeId == 0)
        return node;

    SnapshotRows record = lookup(DocumentLookups::record, athleteId, eventTypeId);
    if (!record.next())
        return node;
    const double value = record.value(RecordColumn::Value).toDouble();
    QString valueText;
    // The precision is used directly as the factor here; measurementFactor's MNL and PHM rule is
    // not applied to records.
    if (combinedTotal)
        valueText = record.value(RecordColumn::Value).toString();
    else if (context.fieldType == QLatin1String("H") || context.fieldType == QLatin1String("V"))
        formatMeasurement(value, context.precision, 1, valueText, false, true);
    else
        formatTime(value, context.precision, 1, valueText, true);

    // Combined totals sit four columns shallower than a record nested in a participation's
    // personalbest.
    const int column = combinedTotal ? 24 : 32;
    node.add(QStringLiteral("value"), column, valueText)
        .add(QStringLiteral("id"), column, unsignedValue(record.value(RecordColumn::Id)))
        .add(QStringLiteral("wind"), column, windText(record.value(RecordColumn::Wind)))
        .add(QStringLiteral("date"), column,
             record.value(RecordColumn::Date).toDate().toString(QStringLiteral("yyyy-MM-dd")))
        .add(QStringLiteral("alltimeflag"), column, record.value(RecordColumn::AllTimeFlag).toInt())
        .add(QStringLiteral("seasonflag"), column, record.value(RecordColumn::SeasonFlag).toInt())
        .add(QStringLiteral("result_value"), column, value);
    return node;
}
