/*
 * Builds the menu document and writes it to menu.xml and menu.json, followed by the version files.
 * The competitions list holds at most one competition, with its flags as attributes, its fields,
 * its federation and start and end dates, its sessions, and its events in menu form.
 */
#include "documents/createxml.h"

#include "documents/documentfiles.h"
#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDateTime>
#include <QTextStream>

using DocumentLookups::CompetitionColumn;
using DocumentLookups::FederationColumn;
using DocumentLookups::SessionColumn;

void CreateXML::createMenu(uint competitionId, const QString& folder)
{
    const QString target = targetFolder(folder);
    if (target.isEmpty())
        return;
    // Both files are opened here, so an unknown competition still produces them.
    DocumentFiles files(target + QLatin1String("/menu.xml"), target + QLatin1String("/menu.json"), m_xml, m_json, m_written);

    DocumentNode competitions = DocumentNode::list(QStringLiteral("competitions"), 0);
    SnapshotRows query = lookup(DocumentLookups::competition, competitionId);
    // With no competition row, the XML file holds only the declaration and the JSON file holds an
    // empty competitions list.
    if (query.next()) {
        DocumentNode competition = DocumentNode::object(QStringLiteral("competition"), 4);
        // The outdoor, indoor and nonstadium flags are written as unsigned attributes rather than
        // child fields.
        competition.attribute(QStringLiteral("outdoor"), unsignedValue(query.value(CompetitionColumn::Outdoor)))
            .attribute(QStringLiteral("indoor"), unsignedValue(query.value(CompetitionColumn::Indoor)))
            .attribute(QStringLiteral("nonstadium"), unsignedValue(query.value(CompetitionColumn::NonStadium)))
            .add(QStringLiteral("id"), 8, competitionId)
            .add(QStringLiteral("name"), 8, query.value(CompetitionColumn::Name).toString())
            .add(QStringLiteral("nationalcode"), 8, query.value(CompetitionColumn::NationalCode).toString())
            .add(QStringLiteral("location"), 8, query.value(CompetitionColumn::Location).toString())
            .add(QStringLiteral("info"), 8, query.value(CompetitionColumn::Info).toString())
            .add(QStringLiteral("contactname"), 8, query.value(CompetitionColumn::ContactName).toString())
            .add(QStringLiteral("contactinfo"), 8, query.value(CompetitionColumn::ContactInfo).toString())
            .add(QStringLiteral("refereename"), 8, query.value(CompetitionColumn::RefereeName).toString())
            .add(QStringLiteral("refereeinfo"), 8, query.value(CompetitionColumn::RefereeInfo).toString())
            .add(federation(unsignedValue(query.value(CompetitionColumn::Federation))))
            .add(QStringLiteral("startdate"), 8,
                 timeText(TimeField::CompetitionDate, query.value(CompetitionColumn::StartDate)))
            .add(QStringLiteral("enddate"), 8,
                 timeText(TimeField::CompetitionDate, query.value(CompetitionColumn::EndDate)));

        DocumentNode sessions = DocumentNode::list(QStringLiteral("sessions"), 8);
        for (const uint sessionId : lookupIds(DocumentLookups::sessionsOfCompetition, competitionId))
            sessions.add(session(sessionId));
        competition.add(std::move(sessions));

        DocumentNode events = DocumentNode::list(QStringLiteral("events"), 8);
        for (const uint eventId : lookupIds(DocumentLookups::eventsOfCompetition, competitionId)) {
            // Each event starts from the defaults: one without a type takes nothing from the event before it.
            EventTypeContext context;
            events.add(menuEvent(context, eventId));
        }
        competition.add(std::move(events));
        if (files.writeXml()) {
            // The XML gets the competition element alone, while the JSON wraps it in a
            // competitions list.
            competition.writeXml(files.stream());
            writeMakerNotice(files.stream());
        }
        competitions.add(std::move(competition));
    }

    files.writeJsonDocument(DocumentNode::group().add(std::move(competitions)));
    if (files.closeXml())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("menu xml"));
    if (files.closeJson())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("menu json"));
    // The flags are read after closing, so they are true only for files that committed.
    writeVersionFiles(target, QStringLiteral("menu"), files.writeXml(), files.writeJson());
}

// An unknown federation still yields an empty federation element rather than an unnamed group.
DocumentNode CreateXML::federation(uint id)
{
    DocumentNode node = DocumentNode::object(QStringLiteral("federation"), 8);
    SnapshotRows query = lookup(DocumentLookups::federation, id);
    if (!query.next())
        return node;
    node.add(QStringLiteral("name"), 12, query.value(FederationColumn::Name).toString())
        .add(QStringLiteral("id"), 12, id)
        .add(QStringLiteral("code"), 12, query.value(FederationColumn::Code).toString())
        .add(QStringLiteral("country"), 12, query.value(FederationColumn::Country).toString())
        .add(QStringLiteral("language"), 12, query.value(FederationColumn::Language).toString());
    return node;
}

// An unknown session gives an unnamed group. Date and time are both taken from the same stored
// Date column.
DocumentNode CreateXML::session(uint id)
{
    SnapshotRows query = lookup(DocumentLookups::session, id);
    if (!query.next())
        return DocumentNode::group();
    DocumentNode node = DocumentNode::object(QStringLiteral("session"), 12);
    node.add(QStringLiteral("id"), 16, id)
        .add(QStringLiteral("name"), 16, query.value(SessionColumn::Name).toString())
        .add(FormatException::sessionDate(timeText(TimeField::SessionDate, query.value(SessionColumn::Date))))
        .add(QStringLiteral("time"), 16, timeText(TimeField::SessionTime, query.value(SessionColumn::Date)))
        .add(QStringLiteral("seqno"), 16, unsignedValue(query.value(SessionColumn::Seqno)));
    return node;
}
