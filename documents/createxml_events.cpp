#include "documents/createxml.h"

#include "documents/documentfiles.h"
#include "documents/documentlookups.h"

#include <QDateTime>
#include <QDebug>
#include <QMap>
#include <QTextStream>

void CreateXML::createEventFiles(uint eventId, const QString& folder)
{
    const QString target = targetFolder(folder);
    if (target.isEmpty())
        return;
    SnapshotRows query = lookup(DocumentLookups::eventName, eventId);
    if (!query.next())
        return;
    const QString eventName = query.value(0).toString();
    qDebug() << "Date:" << QDateTime::currentMSecsSinceEpoch();

    const QString base = target + QLatin1Char('/') + QString::number(eventId);
    DocumentFiles files(base + QLatin1String("_list.xml"), base + QLatin1String("_list.json"), m_xml, m_json,
                        m_written);
    QVariantMap event;
    writeEvent(files.stream(), event, eventId, files.writeXml(), files.writeJson());
    files.writeJsonDocument({event});
    // Both documents are in place before either version file; the console names
    // the event once its version file is written.
    const bool xmlWritten = files.closeXml();
    const bool jsonWritten = files.closeJson();
    if (xmlWritten && DocumentFiles::writeXmlVersion(base + QLatin1String("_version.xml"), m_written))
        emitCommitted(QT_TR_NOOP("created xml for"), eventName);
    if (jsonWritten && DocumentFiles::writeJsonVersion(base + QLatin1String("_version.json"), m_written))
        emitCommitted(QT_TR_NOOP("created json for"), eventName);
}

void CreateXML::createCompetitionEventFiles(uint competitionId)
{
    const QString folder = m_outputFolder;
    if (folder.isEmpty())
        return;
    SnapshotRows query = lookup(DocumentLookups::eventsOfCompetitionInFileOrder, competitionId);
    const int total = query.size();
    int written = 0;
    while (query.next()) {
        const uint eventId = unsignedValue(query.value(0));
        const QString id = QString::number(eventId);
        const QString base = folder + QLatin1Char('/') + id;
        // A file that fails to open costs this event only.
        DocumentFiles files(base + QLatin1String("_list.xml"), base + QLatin1String("_list.json"), m_xml, m_json,
                            m_written);
        QVariantMap event;
        writeEvent(files.stream(), event, eventId, files.writeXml(), files.writeJson());
        files.writeJsonDocument({event});
        if (files.closeXml())
            emitCommitted(QT_TR_NOOP("created xml"), id + QLatin1String("_list.xml"));
        if (files.closeJson())
            emitCommitted(QT_TR_NOOP("created json"), id + QLatin1String("_list.json"));
        if (files.writeXml() && DocumentFiles::writeXmlVersion(base + QLatin1String("_version.xml"), m_written))
            emitCommitted(QT_TR_NOOP("created xml"), id + QLatin1String("_version.xml"));
        if (files.writeJson() && DocumentFiles::writeJsonVersion(base + QLatin1String("_version.json"), m_written))
            emitCommitted(QT_TR_NOOP("created json"), id + QLatin1String("_version.json"));
        emit eventsWritten(++written, total);
    }
}

bool CreateXML::writeEventHeader(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson,
                                 bool menuForm)
{
    SnapshotRows query = lookup(DocumentLookups::event, id);
    if (!query.next())
        return false;
    SnapshotRows categoryQuery = lookup(DocumentLookups::categoriesOfEvent, id);
    QMap<uint, QPair<QString, QString>> categories;
    while (categoryQuery.next())
        categories.insert(unsignedValue(categoryQuery.value(0)),
                          {categoryQuery.value(1).toString(), categoryQuery.value(2).toString()});

    const QString name = query.value(0).toString();
    const QString abbreviation = query.value(1).toString();
    const QString info = query.value(2).toString();
    const uint status = unsignedValue(query.value(3));
    const uint type = unsignedValue(query.value(4));
    const uint seqno = unsignedValue(query.value(5));

    if (writeXml) {
        const int column = menuForm ? 16 : 4;
        writeStartTag(out, menuForm ? 12 : 0, QStringLiteral("event"));
        writeElement(out, column, QStringLiteral("ID"), id);
        if (!menuForm)
            writeElement(out, column, QStringLiteral("seqno"), seqno);
        writeElement(out, column, QStringLiteral("name"), name);
        writeElement(out, column, QStringLiteral("abbreviation"), abbreviation);
        if (menuForm)
            writeElement(out, column, QStringLiteral("seqno"), seqno);
        writeElement(out, column, QStringLiteral("info"), info);
        writeElement(out, 4, QStringLiteral("status"), status);
        if (!categories.isEmpty()) {
            writeStartTag(out, 4, QStringLiteral("categories"));
            for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
                writeStartTag(out, 8, QStringLiteral("category"));
                writeElement(out, 12, QStringLiteral("id"), it.key());
                writeElement(out, 12, QStringLiteral("name"), it.value().first);
                if (!it.value().second.isEmpty())
                    writeElement(out, 12, QStringLiteral("abbreviation"), it.value().second);
                writeEndTag(out, 8, QStringLiteral("category"));
            }
            writeEndTag(out, 4, QStringLiteral("categories"));
        }
        writeStartTag(out, 4, QStringLiteral("eventtype"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("seqno"), seqno);
        json.insert(QStringLiteral("name"), name);
        json.insert(QStringLiteral("abbreviation"), abbreviation);
        json.insert(QStringLiteral("info"), info);
        json.insert(QStringLiteral("status"), status);
        if (!categories.isEmpty()) {
            QVariantList list;
            for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
                QVariantMap category{{QStringLiteral("id"), it.key()}, {QStringLiteral("name"), it.value().first}};
                if (!it.value().second.isEmpty())
                    category.insert(QStringLiteral("abbreviation"), it.value().second);
                list.append(category);
            }
            json.insert(QStringLiteral("categories"), list);
        }
    }

    QVariantMap eventType;
    writeEventType(out, eventType, type, writeXml, writeJson);
    if (writeXml)
        writeEndTag(out, menuForm ? 16 : 4, QStringLiteral("eventtype"));
    if (writeJson)
        json.insert(QStringLiteral("eventtype"), eventType);
    return true;
}

void CreateXML::writeEvent(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    if (!writeEventHeader(out, json, id, writeXml, writeJson, false))
        return;
    // The rounds may write event types of their own; the total follows this event's type.
    const int combinedEventsQuantity = m_combinedEventsQuantity;
    if (writeXml)
        writeStartTag(out, 4, QStringLiteral("rounds"));
    QVariantList rounds;
    for (const uint roundId : lookupIds(DocumentLookups::roundsOfEvent, id)) {
        QVariantMap round;
        writeRound(out, round, roundId, writeXml, writeJson);
        rounds.append(round);
    }
    if (combinedEventsQuantity != 0) {
        QVariantMap total{{QStringLiteral("combinedTotal"), true}};
        if (writeXml)
            writeStartTag(out, 8, QStringLiteral("round"),
                          {{QStringLiteral("id"), QStringLiteral("0")},
                           {QStringLiteral("combinedTotal"), QStringLiteral("true")}});
        writeCombinedEvents(out, total, id, writeXml, writeJson);
        if (writeXml)
            writeEndTag(out, 8, QStringLiteral("round"));
        rounds.append(total);
    }
    if (writeXml) {
        writeEndTag(out, 4, QStringLiteral("rounds"));
        writeEndTag(out, 0, QStringLiteral("event"));
        writeMakerNotice(out);
    }
    if (writeJson)
        json.insert(QStringLiteral("rounds"), rounds);
    m_relay = false;
    m_fieldType = QString();
}

void CreateXML::writeMenuEvent(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    if (!writeEventHeader(out, json, id, writeXml, writeJson, true))
        return;
    if (writeXml)
        writeStartTag(out, 16, QStringLiteral("rounds"));
    QVariantList rounds;
    for (const uint roundId : lookupIds(DocumentLookups::roundsOfEvent, id)) {
        QVariantMap round;
        writeMenuRound(out, round, roundId, writeXml, writeJson);
        rounds.append(round);
    }
    if (writeXml) {
        writeEndTag(out, 16, QStringLiteral("rounds"));
        writeEndTag(out, 12, QStringLiteral("event"));
    }
    if (writeJson)
        json.insert(QStringLiteral("rounds"), rounds);
}

namespace {

// A translation of an event type text in the language of the competition's federation.
struct Translation {
    QString value;
    QString language;
};

Translation translation(SnapshotRows query)
{
    if (!query.next())
        return {};
    return {query.value(0).toString(), query.value(1).toString()};
}

} // namespace

void CreateXML::writeEventType(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows query = lookup(DocumentLookups::eventType, id);
    if (!query.next())
        return;
    const uint nameId = unsignedValue(query.value(0));
    const uint abbreviationId = unsignedValue(query.value(1));
    const QString code = query.value(2).toString();
    const QString shortCode = query.value(3).toString();
    const QString windMode = query.value(4).toString();
    const QString windTime = query.value(5).toString();
    const QString fieldType = query.value(6).toString();
    const double implement = query.value(7).toDouble();
    const uint athletesQuantity = unsignedValue(query.value(8));
    const uint distance = unsignedValue(query.value(11));

    m_fieldType = fieldType;
    m_precision = static_cast<int>(unsignedValue(query.value(9)));
    m_combinedEventsQuantity = static_cast<int>(unsignedValue(query.value(10)));
    const uint distanceShown = athletesQuantity != 0 ? distance / athletesQuantity : distance;
    const Translation name = translation(lookup(DocumentLookups::translation, m_competitionId, nameId));
    const Translation abbreviation = translation(lookup(DocumentLookups::translation, m_competitionId, abbreviationId));
    // Cleared as well as set, so that a relay's flag does not carry over into the next event.
    m_relay = athletesQuantity > 1;

    if (writeXml) {
        writeElement(out, 28, QStringLiteral("name"), {{QStringLiteral("language"), name.language}}, name.value);
        writeElement(out, 28, QStringLiteral("abbreviation"), {{QStringLiteral("language"), abbreviation.language}},
                     abbreviation.value);
        writeElement(out, 28, QStringLiteral("id"), id);
        writeElement(out, 28, QStringLiteral("code"), code);
        writeElement(out, 28, QStringLiteral("shortcode"), shortCode);
        writeElement(out, 28, QStringLiteral("windmode"), windMode);
        writeElement(out, 28, QStringLiteral("windtime"), windTime);
        writeElement(out, 28, QStringLiteral("fieldtype"), fieldType);
        writeElement(out, 28, QStringLiteral("distance"), distanceShown);
        writeElement(out, 28, QStringLiteral("athletesquantity"), athletesQuantity);
        writeElement(out, 28, QStringLiteral("implement"), implement);
        writeElement(out, 28, QStringLiteral("combinedeventsquantity"), unsignedValue(query.value(10)));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("name"), name.value);
        json.insert(QStringLiteral("abbreviation"), abbreviation.value);
        json.insert(QStringLiteral("code"), code);
        json.insert(QStringLiteral("shortcode"), shortCode);
        json.insert(QStringLiteral("windmode"), windMode);
        json.insert(QStringLiteral("windtime"), windTime);
        json.insert(QStringLiteral("fieldtype"), fieldType);
        json.insert(QStringLiteral("distance"), distanceShown);
        json.insert(QStringLiteral("athletesquantity"), athletesQuantity);
        json.insert(QStringLiteral("implement"), implement);
        json.insert(QStringLiteral("combinedeventsquantity"), unsignedValue(query.value(10)));
    }
}
