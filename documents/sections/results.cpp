#include "documents/createxml.h"

#include "documents/documentlookups.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QRegularExpression>
#include <QTextStream>

namespace {
// -9 is the database's "no reading", and so is NULL.
QString windText(const QVariant& column)
{
    const double wind = column.toDouble();
    return column.isNull() || qFuzzyCompare(wind, -9.0) ? QString() : CreateXML::realText(wind);
}
} // namespace

QString CreateXML::localTimeOfMoment(const QString& stored)
{
    static const QRegularExpression moment(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d{2}:\\d{2}:\\d{2})(\\.\\d+)?([+-]\\d{2}(:\\d{2}){0,2})?$"));
    const QRegularExpressionMatch match = moment.match(stored);
    if (!match.hasMatch())
        return QString();
    const QDateTime utc(QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd")),
                        QTime::fromString(match.captured(2), QStringLiteral("hh:mm:ss")), Qt::UTC);
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("hh:mm:ss")) : QString();
}

void CreateXML::writeResult(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson,
                            uint jumpOffIndex)
{
    SnapshotRows row = lookup(DocumentLookups::result, id);
    if (!row.next())
        return;
    const double value = row.value(0).toDouble();
    const QString wind = windText(row.value(1));
    const QString info = row.value(2).toString();
    const uint seqno = unsignedValue(row.value(3));
    const double metavalue = row.value(4).toDouble();
    const QString type = row.value(5).toString();
    const QString timePerformed = rememberedLocalTimeOfDay(row.value(7).toString());

    const int factor = measurementFactor(type, m_precision);
    QString valueText;
    double resultValue = value;
    if (m_fieldType.trimmed().isEmpty()) {
        formatTime(value, type == QLatin1String("RCT") ? 1000 : factor, 1, valueText, true);
    } else if (m_fieldType == QLatin1String("H")) {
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

    if (writeXml) {
        writeStartTag(out, 32, QStringLiteral("result"),
                      {{QStringLiteral("bestresult"), isBest ? QStringLiteral("1") : QStringLiteral("0")}});
        writeElement(out, 36, QStringLiteral("id"), id);
        writeElement(out, 36, QStringLiteral("value"), valueText);
        writeElement(out, 36, QStringLiteral("wind"), wind);
        writeElement(out, 36, QStringLiteral("info"), info);
        writeElement(out, 36, QStringLiteral("type"), type);
        writeElement(out, 36, QStringLiteral("seqno"), seqno);
        writeElement(out, 36, QStringLiteral("metavalue"), metavalueText);
        writeElement(out, 36, QStringLiteral("result_value"), resultValue);
        writeElement(out, 36, QStringLiteral("timeperformed"), timePerformed);
        if (jumpOffIndex != 0)
            writeElement(out, 36, QStringLiteral("jumpoff"), jumpOffIndex);
        writeLine(out, 32, QStringLiteral("</result>"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("bestresult"), isBest);
        json.insert(QStringLiteral("value"), valueText);
        json.insert(QStringLiteral("wind"), wind);
        json.insert(QStringLiteral("info"), info);
        json.insert(QStringLiteral("type"), type);
        json.insert(QStringLiteral("seqno"), seqno);
        json.insert(QStringLiteral("metavalue"), metavalueText);
        json.insert(QStringLiteral("result_value"), resultValue);
        json.insert(QStringLiteral("timeperformed"), timePerformed);
        if (jumpOffIndex != 0)
            json.insert(QStringLiteral("jumpoff"), jumpOffIndex);
    }
}

void CreateXML::writePenalty(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows row = lookup(DocumentLookups::penalty, id);
    if (!row.next())
        return;
    const uint seqno = unsignedValue(row.value(0));
    const QString code = row.value(1).toString();
    const QString info = row.value(2).toString();
    const QString roundName = row.value(3).toString();
    const QString since = localTimeOfMoment(row.value(5).toString());
    if (writeXml) {
        writeLine(out, 32, QStringLiteral("<penalty>"));
        writeElement(out, 36, QStringLiteral("seqno"), seqno);
        writeElement(out, 36, QStringLiteral("code"), code);
        writeElement(out, 36, QStringLiteral("info"), info);
        writeElement(out, 36, QStringLiteral("roundname"), roundName);
        writeElement(out, 36, QStringLiteral("since"), since);
        writeLine(out, 32, QStringLiteral("</penalty>"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("seqno"), seqno);
        json.insert(QStringLiteral("code"), code);
        json.insert(QStringLiteral("info"), info);
        json.insert(QStringLiteral("roundname"), roundName);
        json.insert(QStringLiteral("since"), since);
    }
}

void CreateXML::writePersonalBest(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    writeRecord(out, json, id, writeXml, writeJson, false);
}

void CreateXML::writeCombinedPersonalBest(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    writeRecord(out, json, id, writeXml, writeJson, true);
}

void CreateXML::writeRecord(QTextStream& out, QVariantMap& json, uint participationId, bool writeXml, bool writeJson,
                            bool combinedTotal)
{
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
        return;

    SnapshotRows record = lookup(DocumentLookups::record, athleteId, eventTypeId);
    if (!record.next())
        return;
    const QString date = record.value(0).toDate().toString(QStringLiteral("yyyy-MM-dd"));
    const double value = record.value(1).toDouble();
    const QString wind = windText(record.value(2));
    const qint64 seasonFlag = record.value(3).toInt();
    const qint64 allTimeFlag = record.value(4).toInt();
    const uint recordId = unsignedValue(record.value(5));
    QString valueText;
    if (combinedTotal)
        valueText = record.value(1).toString();
    else if (m_fieldType == QLatin1String("H") || m_fieldType == QLatin1String("V"))
        formatMeasurement(value, m_precision, 1, valueText, false, true);
    else
        formatTime(value, m_precision, 1, valueText, true);

    if (writeXml) {
        const int column = combinedTotal ? 24 : 32;
        writeElement(out, column, QStringLiteral("value"), valueText);
        writeElement(out, column, QStringLiteral("id"), recordId);
        writeElement(out, column, QStringLiteral("wind"), wind);
        writeElement(out, column, QStringLiteral("date"), date);
        writeElement(out, column, QStringLiteral("alltimeflag"), allTimeFlag);
        writeElement(out, column, QStringLiteral("seasonflag"), seasonFlag);
        writeElement(out, column, QStringLiteral("result_value"), value);
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), recordId);
        json.insert(QStringLiteral("value"), valueText);
        json.insert(QStringLiteral("wind"), wind);
        json.insert(QStringLiteral("date"), date);
        json.insert(QStringLiteral("alltimeflag"), int(allTimeFlag));
        json.insert(QStringLiteral("seasonflag"), int(seasonFlag));
        json.insert(QStringLiteral("result_value"), value);
    }
}
