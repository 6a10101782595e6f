/*
 * Builds round and heat nodes for full event documents and the lighter menu versions, along with
 * helpers shared with the participation and result code: jump-off index parsing, the measurement
 * factor and the participation order. round nests its heats, each heat nests its participations
 * sorted by current order, and participations without a heat are listed apart. For vertical jumps
 * heat collects the distinct heights and keeps jump-off heights separate by index. menuRound and
 * menuHeat write counts instead of participations. round resets the context's field type after
 * each round of a combined event, so the next discipline's round must set it again.
 */
#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

using DocumentLookups::HeatColumn;
using DocumentLookups::HeatParticipationColumn;
using DocumentLookups::HeightColumn;
using DocumentLookups::MenuHeatColumn;
using DocumentLookups::MenuRoundColumn;
using DocumentLookups::RoundColumn;

namespace {
// An invalid or NULL date yields an empty string.
QString dateText(const QVariant& value)
{
    return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

// Each line that starts with "JO" in any case and continues with a positive number sets the index,
// and the last such line wins: "note\njo2" gives 2, while "JO0" or "JOX" are skipped and 0 means
// no jump-off.
uint CreateXML::jumpOffIndex(const QString& info)
{
    uint index = 0;
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        const QString upper = line.toUpper();
        if (!upper.startsWith(QLatin1String("JO")))
            continue;
        bool ok = false;
        const uint number = upper.mid(2).toUInt(&ok);
        if (ok && number > 0)
            index = number;
    }
    return index;
}

// MNL and PHM results are shown with one decimal; every other type uses the event's precision.
int CreateXML::measurementFactor(const QString& resultType, int precision)
{
    return resultType == QLatin1String("MNL") || resultType == QLatin1String("PHM") ? 10 : precision;
}

// Nonzero orders come before zero orders, then ascending order, then ascending id: (order 3, id 9)
// comes before (order 0, id 5), and (2, 4) before (2, 7). This gives a strict ordering usable by
// std::sort.
bool CreateXML::orderedBefore(uint order, uint id, uint otherOrder, uint otherId)
{
    if ((order == 0) != (otherOrder == 0))
        return otherOrder == 0;
    if (order != otherOrder)
        return order < otherOrder;
    return id < otherId;
}

DocumentNode CreateXML::round(EventTypeContext& context, uint id)
{
    // The node stays an empty group when the round row is missing, but the field type reset below
    // still runs.
    DocumentNode node = DocumentNode::group();
    SnapshotRows row = lookup(DocumentLookups::round, id);
    if (row.next()) {
        // A nonzero combined event type nests that event type's node inside the round.
        const uint combinedEventType = unsignedValue(row.value(RoundColumn::CombinedEventType));
        node = DocumentNode::object(QStringLiteral("round"), 8);
        node.attribute(QStringLiteral("id"), id)
            .attribute(QStringLiteral("combinedTotal"), false)
            .attribute(QStringLiteral("seqno"), unsignedValue(row.value(RoundColumn::Seqno)))
            .add(QStringLiteral("name"), 12, row.value(RoundColumn::Name).toString())
            .add(QStringLiteral("abbreviation"), 12, row.value(RoundColumn::Abbreviation).toString())
            .add(QStringLiteral("info"), 12, row.value(RoundColumn::Info).toString());
        if (combinedEventType != 0)
            node.add(DocumentNode::object(QStringLiteral("eventtype"), 12).add(eventType(context, combinedEventType)));
        // The competition day is passed so scheduled and official times are written for that day.
        const QDate day = competitionDay(DocumentLookups::competitionDayOfRound, id);
        node.add(QStringLiteral("scheduled"), 12,
                 timeText(TimeField::TimeOfDay, row.value(RoundColumn::TimeScheduled), day))
            .add(QStringLiteral("datescheduled"), 12, dateText(row.value(RoundColumn::DateScheduled)))
            .add(QStringLiteral("official"), 12,
                 timeText(TimeField::TimeOfDay, row.value(RoundColumn::TimeOfficial), day))
            .add(QStringLiteral("status"), 12, unsignedValue(row.value(RoundColumn::Status)));

        DocumentNode heats = DocumentNode::list(QStringLiteral("heats"), 12);
        // Each heat is built with the same context, so it sees the field type the round was called
        // with.
        for (uint heatId : lookupIds(DocumentLookups::heatsOfRound, id))
            heats.add(heat(context, heatId));
        node.add(std::move(heats));

        // Participations that belong to no heat of the round are listed here, unsorted, in lookup
        // order.
        DocumentNode withoutHeat = DocumentNode::list(QStringLiteral("participants_noheats"), 12);
        for (uint participationId : lookupIds(DocumentLookups::participationsWithoutHeat, id))
            withoutHeat.add(participation(context, participationId));
        node.add(std::move(withoutHeat));
    }
    // The next discipline's round sets its own field type again.
    if (context.combinedEventsQuantity != 0)
        context.fieldType = QString();
    return node;
}

DocumentNode CreateXML::heat(const EventTypeContext& context, uint id)
{
    // An unknown heat id yields an empty group node.
    SnapshotRows row = lookup(DocumentLookups::heat, id);
    if (!row.next())
        return DocumentNode::group();

    const bool vertical = context.fieldType == QLatin1String("V");
    QStringList heights;
    QMap<uint, QString> jumpOffHeights;
    // Only vertical jumps collect heights; non-positive heights are skipped, duplicates by text
    // are written once, and a jump-off height with an index seen before replaces the earlier one.
    if (vertical) {
        SnapshotRows rows = lookup(DocumentLookups::heightsOfHeat, id);
        while (rows.next()) {
            const double metavalue = rows.value(HeightColumn::Height).toDouble();
            if (metavalue <= 0)
                continue;
            QString text;
            formatMeasurement(metavalue,
                              measurementFactor(rows.value(HeightColumn::Type).toString(), context.precision), 1, text,
                              false, true);
            // A height whose info names a jump-off index goes to the jump-off list and never to
            // the regular heights.
            if (const uint index = jumpOffIndex(rows.value(HeightColumn::Info).toString()))
                jumpOffHeights.insert(index, text);
            else if (!heights.contains(text))
                heights << text;
        }
    }
    // Exporting the image file is part of writing the heat, whatever the formats.
    const QString image =
        vertical || context.fieldType == QLatin1String("H") ? QString() : photofinishImageReference(id);

    // Horizontal and vertical events get no photofinish image reference.
    const QDate day = competitionDay(DocumentLookups::competitionDayOfHeat, id);
    DocumentNode node = DocumentNode::object(QStringLiteral("heat"), 16);
    // The heights count covers only the regular heights, not jump-off heights.
    node.attribute(QStringLiteral("id"), id)
        .attribute(QStringLiteral("seqno"), unsignedValue(row.value(HeatColumn::Seqno)))
        .attribute(QStringLiteral("attempts"), unsignedValue(row.value(HeatColumn::Attempts)))
        .add(FormatException::heightsCount(uint(heights.size())))
        .add(QStringLiteral("info"), 20, row.value(HeatColumn::Info).toString())
        .add(QStringLiteral("scheduled"), 20, timeText(TimeField::TimeOfDay, row.value(HeatColumn::TimeScheduled), day))
        .add(QStringLiteral("official"), 20, timeText(TimeField::TimeOfDay, row.value(HeatColumn::TimeOfficial), day))
        .add(QStringLiteral("status"), 20, unsignedValue(row.value(HeatColumn::Status)));
    if (!image.isEmpty())
        node.add(QStringLiteral("photofinishimage"), 20, image);
    if (vertical) {
        DocumentNode heightList = DocumentNode::list(QStringLiteral("heights"), 20);
        for (const QString& height : std::as_const(heights))
            heightList.add(FormatException::height(height));
        node.add(std::move(heightList));
        // The jump-off list is left out entirely when empty, while a vertical heat always gets a
        // heights list, even an empty one.
        if (!jumpOffHeights.isEmpty()) {
            DocumentNode jumpOffList = DocumentNode::list(QStringLiteral("jumpoffheights"), 20);
            for (auto it = jumpOffHeights.cbegin(); it != jumpOffHeights.cend(); ++it)
                jumpOffList.add(FormatException::jumpOffHeight(it.key(), it.value()));
            node.add(std::move(jumpOffList));
        }
    }

    // Pairs each participation with the order it is sorted by.
    struct Entry {
        uint id;
        uint order;
    };
    QList<Entry> entries;
    SnapshotRows rows = lookup(DocumentLookups::participationsOfHeat, id);
    while (rows.next()) {
        // A positive manual current order wins over the calculated one, as in the participation
        // node.
        const int manual = rows.value(HeatParticipationColumn::CurrentOrderManual).toInt();
        entries << Entry{unsignedValue(rows.value(HeatParticipationColumn::Id)),
                         manual > 0 ? uint(manual) : unsignedValue(rows.value(HeatParticipationColumn::CurrentOrder))};
    }
    // Participations without an order end up last, ordered by id.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return orderedBefore(a.order, a.id, b.order, b.id); });
    DocumentNode participations = DocumentNode::list(QStringLiteral("participations"), 20);
    for (const Entry& entry : std::as_const(entries))
        participations.add(participation(context, entry.id));
    node.add(std::move(participations));
    return node;
}

// The menu version has no participations; it lists heats with their counts and the round's
// participation count.
DocumentNode CreateXML::menuRound(EventTypeContext& context, uint id)
{
    SnapshotRows row = lookup(DocumentLookups::menuRound, id);
    if (!row.next())
        return DocumentNode::group();
    const uint combinedEventType = unsignedValue(row.value(MenuRoundColumn::CombinedEventType));
    // The round's competition day is used for the times of the menu entry.
    const QDate day = competitionDay(DocumentLookups::competitionDayOfRound, id);
    DocumentNode node = DocumentNode::object(QStringLiteral("round"), 20);
    node.attribute(QStringLiteral("seqno"), unsignedValue(row.value(MenuRoundColumn::Seqno)))
        .add(QStringLiteral("id"), 24, id)
        .add(QStringLiteral("name"), 24, row.value(MenuRoundColumn::Name).toString())
        .add(QStringLiteral("session"), 24, row.value(MenuRoundColumn::SessionName).toString())
        .add(QStringLiteral("abbreviation"), 24, row.value(MenuRoundColumn::Abbreviation).toString())
        .add(QStringLiteral("info"), 24, row.value(MenuRoundColumn::Info).toString());
    if (combinedEventType != 0)
        node.add(DocumentNode::object(QStringLiteral("eventtype"), 24).add(eventType(context, combinedEventType)));
    node.add(QStringLiteral("scheduled"), 24,
             timeText(TimeField::TimeOfDay, row.value(MenuRoundColumn::TimeScheduled), day))
        .add(QStringLiteral("official"), 24,
             timeText(TimeField::TimeOfDay, row.value(MenuRoundColumn::TimeOfficial), day))
        .add(QStringLiteral("datescheduled"), 24, dateText(row.value(MenuRoundColumn::DateScheduled)))
        .add(QStringLiteral("status"), 24, unsignedValue(row.value(MenuRoundColumn::Status)));
    DocumentNode heats = DocumentNode::list(QStringLiteral("heats"), 24);
    // Menu heats take no context, so field type and precision do not affect them.
    for (uint heatId : lookupIds(DocumentLookups::heatsOfRound, id))
        heats.add(menuHeat(heatId));
    node.add(std::move(heats))
        .add(QStringLiteral("numberofparticipationsround"), 24,
             unsignedValue(row.value(MenuRoundColumn::Participations)));
    return node;
}

// The heat entry for menus, with an unknown id yielding an empty group node.
DocumentNode CreateXML::menuHeat(uint id)
{
    SnapshotRows row = lookup(DocumentLookups::menuHeat, id);
    if (!row.next())
        return DocumentNode::group();
    const QDate day = competitionDay(DocumentLookups::competitionDayOfHeat, id);
    DocumentNode node = DocumentNode::object(QStringLiteral("heat"), 28);
    // summaryHeights stands in for the heights count of a full heat.
    node.attribute(QStringLiteral("id"), id)
        .attribute(QStringLiteral("seqno"), unsignedValue(row.value(MenuHeatColumn::Seqno)))
        .attribute(QStringLiteral("attempts"), unsignedValue(row.value(MenuHeatColumn::Attempts)))
        .add(FormatException::summaryHeights())
        .add(QStringLiteral("info"), 32, row.value(MenuHeatColumn::Info).toString())
        .add(QStringLiteral("scheduled"), 32,
             timeText(TimeField::TimeOfDay, row.value(MenuHeatColumn::TimeScheduled), day))
        .add(QStringLiteral("official"), 32,
             timeText(TimeField::TimeOfDay, row.value(MenuHeatColumn::TimeOfficial), day))
        .add(QStringLiteral("status"), 32, unsignedValue(row.value(MenuHeatColumn::Status)))
        .add(QStringLiteral("numberofparticipations"), 32, unsignedValue(row.value(MenuHeatColumn::Participations)));
    return node;
}
