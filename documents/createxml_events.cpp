/*
 * Builds event documents as DocumentNode trees from looked-up rows and writes them as XML and JSON
 * through DocumentFiles, either for one event or for every event of a competition in file order.
 * eventHeader assembles the event's own fields, its categories and its event type. event adds the
 * rounds in full form, and menuEvent adds them in menu form. An EventTypeContext is passed down
 * the whole call chain: eventType fills it with the type's field type, precision, combined-events
 * quantity and relay flag, and the same context then goes to round or menuRound for each round of
 * that event. Version files are written only after the document files have been closed.
 */
#include "documents/createxml.h"

#include "documents/documentfiles.h"
#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"
#include "session/databasesession.h"

#include <QDateTime>
#include <QDebug>
#include <QMap>
#include <QTextStream>

using DocumentLookups::EventCategoryColumn;
using DocumentLookups::EventColumn;
using DocumentLookups::EventFileColumn;
using DocumentLookups::EventNameColumn;
using DocumentLookups::EventTypeColumn;
using DocumentLookups::TranslationColumn;

// Writes one event's document to whichever outputs opened. The maker notice is added only when the
// document has a name.
void CreateXML::writeEventDocument(DocumentFiles& files, uint eventId)
{
    // Each event starts from the defaults: one without a type takes nothing from the event before it.
    EventTypeContext context;
    const DocumentNode document = event(context, eventId);
    if (files.writeXml()) {
        document.writeXml(files.stream());
        // eventHeader returns an unnamed group for an unknown event, so such an XML file holds the
        // declaration and no notice.
        if (!document.name().isEmpty())
            writeMakerNotice(files.stream());
    }
    // Called without checking the JSON flag because DocumentFiles::writeJsonDocument checks it
    // itself.
    files.writeJsonDocument(document);
}

void CreateXML::createEventFiles(uint eventId, const QString& folder)
{
    const QString target = targetFolder(folder);
    // An empty target from targetFolder ends the call before any file is opened.
    if (target.isEmpty())
        return;
    SnapshotRows query = lookup(DocumentLookups::eventName, eventId);
    // An unknown event creates no files at all.
    if (!query.next())
        return;
    const QString eventName = query.value(EventNameColumn::Name).toString();
    qDebug() << "Date:" << QDateTime::currentMSecsSinceEpoch();

    // For target "/out" and event 7 this gives "/out/7_list.xml" and "/out/7_list.json", and the
    // version files "/out/7_version.xml" and "/out/7_version.json".
    const QString base = target + QLatin1Char('/') + QString::number(eventId);
    DocumentFiles files(base + QLatin1String("_list.xml"), base + QLatin1String("_list.json"), m_xml, m_json, m_written);
    writeEventDocument(files, eventId);
    // Both documents are in place before either version file; the console names
    // the event once its version file is written.
    const bool xmlWritten = files.closeXml();
    const bool jsonWritten = files.closeJson();
    // A version file is written only if its document committed, and the event is announced only if
    // the version file commits too.
    if (xmlWritten && DocumentFiles::writeXmlVersion(base + QLatin1String("_version.xml"), m_written))
        emitCommitted(QT_TR_NOOP("created xml for"), eventName);
    if (jsonWritten && DocumentFiles::writeJsonVersion(base + QLatin1String("_version.json"), m_written))
        emitCommitted(QT_TR_NOOP("created json for"), eventName);
}

void CreateXML::createCompetitionEventFiles(uint competitionId)
{
    // Uses the configured output folder directly rather than going through targetFolder.
    const QString folder = m_outputFolder;
    if (folder.isEmpty())
        return;
    SnapshotRows query = lookup(DocumentLookups::eventsOfCompetitionInFileOrder, competitionId);
    // The size is taken up front so that each progress signal can report "written of total".
    const int total = query.size();
    int written = 0;
    while (query.next()) {
        // Checked before each event: events already finished keep their files, the rest are
        // skipped, and no further progress signal is sent.
        if (m_session && m_session->stopRequested())
            return;
        const uint eventId = unsignedValue(query.value(EventFileColumn::Id));
        const QString id = QString::number(eventId);
        const QString base = folder + QLatin1Char('/') + id;
        // A file that fails to open costs this event only.
        DocumentFiles files(base + QLatin1String("_list.xml"), base + QLatin1String("_list.json"), m_xml, m_json, m_written);
        writeEventDocument(files, eventId);
        // Unlike createEventFiles, each list file is announced as soon as it commits, and each
        // version file is announced separately.
        if (files.closeXml())
            emitCommitted(QT_TR_NOOP("created xml"), id + QLatin1String("_list.xml"));
        if (files.closeJson())
            emitCommitted(QT_TR_NOOP("created json"), id + QLatin1String("_list.json"));
        // After closeXml, writeXml() holds the commit result, so a version file follows only a
        // committed document.
        if (files.writeXml() && DocumentFiles::writeXmlVersion(base + QLatin1String("_version.xml"), m_written))
            emitCommitted(QT_TR_NOOP("created xml"), id + QLatin1String("_version.xml"));
        if (files.writeJson() && DocumentFiles::writeJsonVersion(base + QLatin1String("_version.json"), m_written))
            emitCommitted(QT_TR_NOOP("created json"), id + QLatin1String("_version.json"));
        // Counts every event processed, including one whose files failed to open or commit.
        emit eventsWritten(++written, total);
    }
}

// Builds the event header. The menu form indents the object at 12 and its fields at 16 instead of
// 0 and 4, and it places seqno after name and abbreviation rather than before them. An unknown id
// gives an unnamed group, which callers test for.
DocumentNode CreateXML::eventHeader(EventTypeContext& context, uint id, bool menuForm)
{
    SnapshotRows query = lookup(DocumentLookups::event, id);
    if (!query.next())
        return DocumentNode::group();
    SnapshotRows categoryQuery = lookup(DocumentLookups::categoriesOfEvent, id);
    // Keyed by category id, so categories come out in ascending id order, and a repeated id keeps
    // the texts of its last row.
    QMap<uint, QPair<QString, QString>> categories;
    while (categoryQuery.next())
        categories.insert(unsignedValue(categoryQuery.value(EventCategoryColumn::Id)),
                          {categoryQuery.value(EventCategoryColumn::Name).toString(),
                           categoryQuery.value(EventCategoryColumn::Abbreviation).toString()});

    const QString name = query.value(EventColumn::Name).toString();
    const QString abbreviation = query.value(EventColumn::Abbreviation).toString();
    const QString info = query.value(EventColumn::Info).toString();
    const uint status = unsignedValue(query.value(EventColumn::Status));
    const uint type = unsignedValue(query.value(EventColumn::Type));
    const uint seqno = unsignedValue(query.value(EventColumn::Seqno));

    const int column = menuForm ? 16 : 4;
    DocumentNode node = DocumentNode::object(QStringLiteral("event"), menuForm ? 12 : 0);
    node.add(FormatException::eventId(id, column));
    if (!menuForm)
        node.add(QStringLiteral("seqno"), column, seqno);
    node.add(QStringLiteral("name"), column, name).add(QStringLiteral("abbreviation"), column, abbreviation);
    if (menuForm)
        node.add(QStringLiteral("seqno"), column, seqno);
    // Status stays at column 4 in both forms.
    node.add(QStringLiteral("info"), column, info).add(QStringLiteral("status"), 4, status);
    // The categories list is left out when there are none, and a category's abbreviation is left
    // out when it is empty.
    if (!categories.isEmpty()) {
        DocumentNode list = DocumentNode::list(QStringLiteral("categories"), 4);
        for (auto it = categories.cbegin(); it != categories.cend(); ++it) {
            DocumentNode category = DocumentNode::object(QStringLiteral("category"), 8);
            category.add(QStringLiteral("id"), 12, it.key()).add(QStringLiteral("name"), 12, it.value().first);
            if (!it.value().second.isEmpty())
                category.add(QStringLiteral("abbreviation"), 12, it.value().second);
            list.add(std::move(category));
        }
        node.add(std::move(list));
    }

    DocumentNode typeNode = DocumentNode::object(QStringLiteral("eventtype"), 4);
    // Sets this event's type values in context. A missing type adds nothing and leaves context as
    // it was.
    typeNode.add(eventType(context, type));
    if (menuForm)
        FormatException::closeAt(typeNode, 16);
    node.add(std::move(typeNode));
    return node;
}

DocumentNode CreateXML::event(EventTypeContext& context, uint id)
{
    // Builds the full event: the header, every round of the event, and a combined total round when
    // the event type has combined events.
    DocumentNode node = eventHeader(context, id, false);
    if (node.name().isEmpty())
        return node;
    // The rounds may write event types of their own; the total follows this event's type.
    const int combinedEventsQuantity = context.combinedEventsQuantity;
    DocumentNode rounds = DocumentNode::list(QStringLiteral("rounds"), 4);
    for (const uint roundId : lookupIds(DocumentLookups::roundsOfEvent, id))
        rounds.add(round(context, roundId));
    // The combined total is appended after all the ordinary rounds.
    if (combinedEventsQuantity != 0)
        rounds.add(FormatException::combinedTotalRound().add(combinedEvents(id)));
    node.add(std::move(rounds));
    // Only relay and fieldType are reset afterwards. Precision and combinedEventsQuantity keep the
    // last values set.
    context.relay = false;
    context.fieldType = QString();
    return node;
}

// Menu form with no combined total and no context reset. createMenu gives each call a fresh
// context.
DocumentNode CreateXML::menuEvent(EventTypeContext& context, uint id)
{
    DocumentNode node = eventHeader(context, id, true);
    if (node.name().isEmpty())
        return node;
    DocumentNode rounds = DocumentNode::list(QStringLiteral("rounds"), 16);
    for (const uint roundId : lookupIds(DocumentLookups::roundsOfEvent, id))
        rounds.add(menuRound(context, roundId));
    node.add(std::move(rounds));
    return node;
}

namespace {

// A translation of an event type text in the language of the competition's federation.
struct Translation {
    QString value;
    QString language;
};

// Uses only the first row. With no row, both value and language are empty.
Translation translation(SnapshotRows query)
{
    if (!query.next())
        return {};
    return {query.value(TranslationColumn::Value).toString(), query.value(TranslationColumn::Language).toString()};
}

} // namespace

// Adds the event type's fields to a group and records its field type, precision, combined-events
// quantity and relay flag in context. An unknown id returns an empty group and leaves context
// untouched.
DocumentNode CreateXML::eventType(EventTypeContext& context, uint id)
{
    DocumentNode node = DocumentNode::group();
    SnapshotRows query = lookup(DocumentLookups::eventType, id);
    if (!query.next())
        return node;
    const uint nameId = unsignedValue(query.value(EventTypeColumn::Name));
    const uint abbreviationId = unsignedValue(query.value(EventTypeColumn::Abbreviation));
    const QString fieldType = query.value(EventTypeColumn::FieldType).toString();
    const uint athletesQuantity = unsignedValue(query.value(EventTypeColumn::AthletesQuantity));
    const uint distance = unsignedValue(query.value(EventTypeColumn::Distance));
    const uint combinedEventsQuantity = unsignedValue(query.value(EventTypeColumn::CombinedEventsQuantity));

    context.fieldType = fieldType;
    // The stored value is read as unsigned and then narrowed to int.
    context.precision = static_cast<int>(unsignedValue(query.value(EventTypeColumn::Precision)));
    context.combinedEventsQuantity = static_cast<int>(combinedEventsQuantity);
    // Cleared as well as set, so that a relay's flag does not carry over into the next event.
    context.relay = athletesQuantity > 1;
    // Looked up per competition, so the text comes in that competition's federation language.
    const Translation name = translation(lookup(DocumentLookups::translation, m_competitionId, nameId));
    const Translation abbreviation = translation(lookup(DocumentLookups::translation, m_competitionId, abbreviationId));

    node.add(FormatException::translated(QStringLiteral("name"), name.value, name.language))
        .add(FormatException::translated(QStringLiteral("abbreviation"), abbreviation.value, abbreviation.language))
        .add(QStringLiteral("id"), 28, id)
        .add(QStringLiteral("code"), 28, query.value(EventTypeColumn::StandardName).toString())
        .add(QStringLiteral("shortcode"), 28, query.value(EventTypeColumn::StandardAbbreviation).toString())
        .add(QStringLiteral("windmode"), 28, columnText(query.value(EventTypeColumn::WindMode)))
        .add(QStringLiteral("windtime"), 28, columnText(query.value(EventTypeColumn::WindTime)))
        .add(QStringLiteral("fieldtype"), 28, fieldType)
        .add(QStringLiteral("distance"), 28, athletesQuantity != 0 ? distance / athletesQuantity : distance)
        .add(QStringLiteral("athletesquantity"), 28, athletesQuantity)
        .add(QStringLiteral("implement"), 28, query.value(EventTypeColumn::Implement).toDouble())
        .add(QStringLiteral("combinedeventsquantity"), 28, combinedEventsQuantity);
    return node;
}
