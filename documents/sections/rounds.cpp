#include "documents/createxml.h"

#include "documents/documentlookups.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace {
QString dateText(const QVariant& value)
{
    return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// The event type of a combined-event discipline, nested in its round at the given column.
void writeDisciplineEventType(CreateXML& generator, QTextStream& out, QVariantMap& json, uint eventTypeId, int column,
                              bool writeXml, bool writeJson)
{
    if (writeXml)
        CreateXML::writeLine(out, column, QStringLiteral("<eventtype>"));
    QVariantMap eventType;
    generator.writeEventType(out, eventType, eventTypeId, writeXml, writeJson);
    if (writeXml)
        CreateXML::writeLine(out, column, QStringLiteral("</eventtype>"));
    if (writeJson)
        json.insert(QStringLiteral("eventtype"), eventType);
}
} // namespace

QString CreateXML::localTimeOfDay(const QString& stored)
{
    const QString text = stored.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('-'), 0, 0);
    const QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        return QString();
    return QDateTime(QDate::currentDate(), time, Qt::UTC).toLocalTime().toString(QStringLiteral("hh:mm:ss"));
}

QString CreateXML::rememberedLocalTimeOfDay(const QString& stored)
{
    auto found = m_localTimesOfDay.constFind(stored);
    if (found == m_localTimesOfDay.cend())
        found = m_localTimesOfDay.insert(stored, localTimeOfDay(stored));
    return found.value();
}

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

int CreateXML::measurementFactor(const QString& resultType, int precision)
{
    return resultType == QLatin1String("MNL") || resultType == QLatin1String("PHM") ? 10 : precision;
}

bool CreateXML::orderedBefore(uint order, uint id, uint otherOrder, uint otherId)
{
    if ((order == 0) != (otherOrder == 0))
        return otherOrder == 0;
    if (order != otherOrder)
        return order < otherOrder;
    return id < otherId;
}

void CreateXML::writeRound(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows round = lookup(DocumentLookups::round, id);
    if (round.next()) {
        const uint seqno = unsignedValue(round.value(0));
        const QString name = round.value(1).toString();
        const QString abbreviation = round.value(2).toString();
        const QString info = round.value(3).toString();
        const uint combinedEventType = unsignedValue(round.value(4));
        const QString scheduled = rememberedLocalTimeOfDay(round.value(5).toString());
        const QString official = rememberedLocalTimeOfDay(round.value(6).toString());
        const uint status = unsignedValue(round.value(7));
        const QString date = dateText(round.value(8));

        if (writeXml) {
            writeStartTag(out, 8, QStringLiteral("round"),
                          {{QStringLiteral("id"), QString::number(id)},
                           {QStringLiteral("combinedTotal"), QStringLiteral("false")},
                           {QStringLiteral("seqno"), QString::number(seqno)}});
            writeElement(out, 12, QStringLiteral("name"), name);
            writeElement(out, 12, QStringLiteral("abbreviation"), abbreviation);
            writeElement(out, 12, QStringLiteral("info"), info);
        }
        if (writeJson) {
            json.insert(QStringLiteral("id"), id);
            json.insert(QStringLiteral("combinedTotal"), false);
            json.insert(QStringLiteral("seqno"), seqno);
            json.insert(QStringLiteral("name"), name);
            json.insert(QStringLiteral("abbreviation"), abbreviation);
            json.insert(QStringLiteral("info"), info);
            json.insert(QStringLiteral("scheduled"), scheduled);
            json.insert(QStringLiteral("datescheduled"), date);
            json.insert(QStringLiteral("official"), official);
            json.insert(QStringLiteral("status"), status);
        }
        if (combinedEventType != 0)
            writeDisciplineEventType(*this, out, json, combinedEventType, 12, writeXml, writeJson);
        if (writeXml) {
            writeElement(out, 12, QStringLiteral("scheduled"), scheduled);
            writeElement(out, 12, QStringLiteral("datescheduled"), date);
            writeElement(out, 12, QStringLiteral("official"), official);
            writeElement(out, 12, QStringLiteral("status"), status);
            writeLine(out, 12, QStringLiteral("<heats>"));
        }

        QVariantList heats;
        for (uint heatId : lookupIds(DocumentLookups::heatsOfRound, id)) {
            QVariantMap heat;
            writeHeat(out, heat, heatId, writeXml, writeJson);
            heats << heat;
        }
        if (writeJson)
            json.insert(QStringLiteral("heats"), heats);
        if (writeXml) {
            writeLine(out, 12, QStringLiteral("</heats>"));
            writeLine(out, 12, QStringLiteral("<participants_noheats>"));
        }

        QVariantList withoutHeat;
        for (uint participationId : lookupIds(DocumentLookups::participationsWithoutHeat, id)) {
            QVariantMap participation;
            writeParticipation(out, participation, participationId, writeXml, writeJson);
            withoutHeat << participation;
        }
        if (writeJson)
            json.insert(QStringLiteral("participants_noheats"), withoutHeat);
        if (writeXml) {
            writeLine(out, 12, QStringLiteral("</participants_noheats>"));
            writeLine(out, 8, QStringLiteral("</round>"));
        }
    }
    // The next discipline's round sets its own field type again.
    if (m_combinedEventsQuantity != 0)
        m_fieldType = QString();
}

void CreateXML::writeHeat(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows heat = lookup(DocumentLookups::heat, id);
    if (!heat.next())
        return;

    const bool vertical = m_fieldType == QLatin1String("V");
    QStringList heights;
    QMap<uint, QString> jumpOffHeights;
    if (vertical) {
        SnapshotRows rows = lookup(DocumentLookups::heightsOfHeat, id);
        while (rows.next()) {
            const double metavalue = rows.value(0).toDouble();
            if (metavalue <= 0)
                continue;
            QString text;
            formatMeasurement(metavalue, measurementFactor(rows.value(1).toString(), m_precision), 1, text, false,
                              true);
            if (const uint index = jumpOffIndex(rows.value(2).toString()))
                jumpOffHeights.insert(index, text);
            else if (!heights.contains(text))
                heights << text;
        }
    }

    const uint seqno = unsignedValue(heat.value(0));
    const uint attempts = unsignedValue(heat.value(1));
    const QString info = heat.value(2).toString();
    const QString scheduled = rememberedLocalTimeOfDay(heat.value(3).toString());
    const QString official = rememberedLocalTimeOfDay(heat.value(4).toString());
    const uint status = unsignedValue(heat.value(5));
    // Exporting the image file is part of writing the heat, whatever the formats.
    const QString image = vertical || m_fieldType == QLatin1String("H") ? QString() : photofinishImageReference(id);

    if (writeXml) {
        writeStartTag(out, 16, QStringLiteral("heat"),
                      {{QStringLiteral("id"), QString::number(id)},
                       {QStringLiteral("seqno"), QString::number(seqno)},
                       {QStringLiteral("attempts"), QString::number(attempts)},
                       {QStringLiteral("heights"), QString::number(heights.size())}});
        writeElement(out, 20, QStringLiteral("info"), info);
        writeElement(out, 20, QStringLiteral("scheduled"), scheduled);
        writeElement(out, 20, QStringLiteral("official"), official);
        writeElement(out, 20, QStringLiteral("status"), status);
        if (!image.isEmpty())
            writeElement(out, 20, QStringLiteral("photofinishimage"), image);
        if (vertical) {
            writeLine(out, 20, QStringLiteral("<heights>"));
            for (const QString& height : heights)
                writeElement(out, 24, QStringLiteral("height_value"), height);
            writeLine(out, 20, QStringLiteral("</heights>"));
            if (!jumpOffHeights.isEmpty()) {
                writeLine(out, 20, QStringLiteral("<jumpoffheights>"));
                for (auto it = jumpOffHeights.cbegin(); it != jumpOffHeights.cend(); ++it)
                    writeElement(out, 24, QStringLiteral("height_value"),
                                 {{QStringLiteral("index"), QString::number(it.key())}}, it.value());
                writeLine(out, 20, QStringLiteral("</jumpoffheights>"));
            }
        }
        writeLine(out, 20, QStringLiteral("<participations>"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("seqno"), seqno);
        json.insert(QStringLiteral("attempts"), attempts);
        json.insert(QStringLiteral("numberofheights"), uint(heights.size()));
        json.insert(QStringLiteral("info"), info);
        json.insert(QStringLiteral("scheduled"), scheduled);
        json.insert(QStringLiteral("official"), official);
        json.insert(QStringLiteral("status"), status);
        if (!image.isEmpty())
            json.insert(QStringLiteral("photofinishimage"), image);
        if (vertical) {
            QVariantList heightList;
            for (const QString& height : heights)
                heightList << QVariantMap{{QStringLiteral("height_value"), height}};
            json.insert(QStringLiteral("heights"), heightList);
            if (!jumpOffHeights.isEmpty()) {
                QVariantList jumpOffList;
                for (auto it = jumpOffHeights.cbegin(); it != jumpOffHeights.cend(); ++it)
                    jumpOffList << QVariantMap{{QStringLiteral("index"), it.key()},
                                               {QStringLiteral("value"), it.value()}};
                json.insert(QStringLiteral("jumpoffheights"), jumpOffList);
            }
        }
    }

    struct Entry {
        uint id;
        uint order;
    };
    QList<Entry> entries;
    SnapshotRows rows = lookup(DocumentLookups::participationsOfHeat, id);
    while (rows.next()) {
        const int manual = rows.value(2).toInt();
        entries << Entry{unsignedValue(rows.value(0)), manual > 0 ? uint(manual) : unsignedValue(rows.value(1))};
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return orderedBefore(a.order, a.id, b.order, b.id); });
    QVariantList participations;
    for (const Entry& entry : entries) {
        QVariantMap participation;
        writeParticipation(out, participation, entry.id, writeXml, writeJson);
        participations << participation;
    }
    if (writeJson)
        json.insert(QStringLiteral("participations"), participations);
    if (writeXml) {
        writeLine(out, 20, QStringLiteral("</participations>"));
        writeLine(out, 16, QStringLiteral("</heat>"));
    }
}

void CreateXML::writeMenuRound(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows round = lookup(DocumentLookups::menuRound, id);
    if (!round.next())
        return;
    const uint seqno = unsignedValue(round.value(0));
    const QString name = round.value(1).toString();
    const QString session = round.value(2).toString();
    const QString abbreviation = round.value(3).toString();
    const QString info = round.value(4).toString();
    const uint combinedEventType = unsignedValue(round.value(5));
    const QString scheduled = rememberedLocalTimeOfDay(round.value(6).toString());
    const QString official = rememberedLocalTimeOfDay(round.value(7).toString());
    const uint status = unsignedValue(round.value(8));
    const uint participations = unsignedValue(round.value(9));
    const QString date = dateText(round.value(10));

    if (writeXml) {
        writeStartTag(out, 20, QStringLiteral("round"), {{QStringLiteral("seqno"), QString::number(seqno)}});
        writeElement(out, 24, QStringLiteral("id"), id);
        writeElement(out, 24, QStringLiteral("name"), name);
        writeElement(out, 24, QStringLiteral("session"), session);
        writeElement(out, 24, QStringLiteral("abbreviation"), abbreviation);
        writeElement(out, 24, QStringLiteral("info"), info);
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("seqno"), seqno);
        json.insert(QStringLiteral("name"), name);
        json.insert(QStringLiteral("session"), session);
        json.insert(QStringLiteral("abbreviation"), abbreviation);
        json.insert(QStringLiteral("info"), info);
        json.insert(QStringLiteral("scheduled"), scheduled);
        json.insert(QStringLiteral("datescheduled"), date);
        json.insert(QStringLiteral("official"), official);
        json.insert(QStringLiteral("status"), status);
        json.insert(QStringLiteral("numberofparticipationsround"), participations);
    }
    if (combinedEventType != 0)
        writeDisciplineEventType(*this, out, json, combinedEventType, 24, writeXml, writeJson);
    if (writeXml) {
        writeElement(out, 24, QStringLiteral("scheduled"), scheduled);
        writeElement(out, 24, QStringLiteral("official"), official);
        writeElement(out, 24, QStringLiteral("datescheduled"), date);
        writeElement(out, 24, QStringLiteral("status"), status);
        writeLine(out, 24, QStringLiteral("<heats>"));
    }
    QVariantList heats;
    for (uint heatId : lookupIds(DocumentLookups::heatsOfRound, id)) {
        QVariantMap heat;
        writeMenuHeat(out, heat, heatId, writeXml, writeJson);
        heats << heat;
    }
    if (writeJson)
        json.insert(QStringLiteral("heats"), heats);
    if (writeXml) {
        writeLine(out, 24, QStringLiteral("</heats>"));
        writeElement(out, 24, QStringLiteral("numberofparticipationsround"), participations);
        writeLine(out, 20, QStringLiteral("</round>"));
    }
}

void CreateXML::writeMenuHeat(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows heat = lookup(DocumentLookups::menuHeat, id);
    if (!heat.next())
        return;
    const uint seqno = unsignedValue(heat.value(0));
    const uint attempts = unsignedValue(heat.value(1));
    const QString info = heat.value(2).toString();
    const QString scheduled = rememberedLocalTimeOfDay(heat.value(3).toString());
    const QString official = rememberedLocalTimeOfDay(heat.value(4).toString());
    const uint status = unsignedValue(heat.value(5));
    const uint participations = unsignedValue(heat.value(6));

    if (writeXml) {
        writeStartTag(out, 28, QStringLiteral("heat"),
                      {{QStringLiteral("id"), QString::number(id)},
                       {QStringLiteral("seqno"), QString::number(seqno)},
                       {QStringLiteral("attempts"), QString::number(attempts)},
                       {QStringLiteral("heights"), QStringLiteral("0")}});
        writeElement(out, 32, QStringLiteral("info"), info);
        writeElement(out, 32, QStringLiteral("scheduled"), scheduled);
        writeElement(out, 32, QStringLiteral("official"), official);
        writeElement(out, 32, QStringLiteral("status"), status);
        writeElement(out, 32, QStringLiteral("numberofparticipations"), participations);
        writeLine(out, 28, QStringLiteral("</heat>"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("seqno"), seqno);
        json.insert(QStringLiteral("attempts"), attempts);
        json.insert(QStringLiteral("height"), 0u);
        json.insert(QStringLiteral("info"), info);
        json.insert(QStringLiteral("scheduled"), scheduled);
        json.insert(QStringLiteral("official"), official);
        json.insert(QStringLiteral("status"), status);
        json.insert(QStringLiteral("numberofparticipations"), participations);
    }
}
