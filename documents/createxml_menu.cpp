#include "documents/createxml.h"

#include "documents/documentfiles.h"
#include "documents/documentlookups.h"

#include <QDateTime>
#include <QTextStream>

void CreateXML::createMenu(uint competitionId, const QString& folder)
{
    const QString target = targetFolder(folder);
    if (target.isEmpty())
        return;
    DocumentFiles files(target + QLatin1String("/menu.xml"), target + QLatin1String("/menu.json"), m_xml, m_json,
                        m_written);
    QTextStream& out = files.stream();
    const bool writeXml = files.writeXml();
    const bool writeJson = files.writeJson();

    QVariantList competitions;
    SnapshotRows query = lookup(DocumentLookups::competition, competitionId);
    if (query.next()) {
        const QString name = query.value(0).toString();
        const QString nationalCode = query.value(1).toString();
        const uint federation = unsignedValue(query.value(2));
        const QString startDate = query.value(3).toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
        const QString endDate = query.value(4).toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
        const uint outdoor = unsignedValue(query.value(5));
        const uint indoor = unsignedValue(query.value(6));
        const uint nonStadium = unsignedValue(query.value(7));
        const QString location = query.value(8).toString();
        const QString info = query.value(9).toString();
        const QString contactName = query.value(10).toString();
        const QString contactInfo = query.value(11).toString();
        const QString refereeName = query.value(12).toString();
        const QString refereeInfo = query.value(13).toString();

        if (writeXml) {
            writeStartTag(out, 4, QStringLiteral("competition"),
                          {{QStringLiteral("outdoor"), QString::number(outdoor)},
                           {QStringLiteral("indoor"), QString::number(indoor)},
                           {QStringLiteral("nonstadium"), QString::number(nonStadium)}});
            writeElement(out, 8, QStringLiteral("id"), competitionId);
            writeElement(out, 8, QStringLiteral("name"), name);
            writeElement(out, 8, QStringLiteral("nationalcode"), nationalCode);
            writeElement(out, 8, QStringLiteral("location"), location);
            writeElement(out, 8, QStringLiteral("info"), info);
            writeElement(out, 8, QStringLiteral("contactname"), contactName);
            writeElement(out, 8, QStringLiteral("contactinfo"), contactInfo);
            writeElement(out, 8, QStringLiteral("refereename"), refereeName);
            writeElement(out, 8, QStringLiteral("refereeinfo"), refereeInfo);
            writeStartTag(out, 8, QStringLiteral("federation"));
        }
        QVariantMap federationJson;
        writeFederation(out, federationJson, federation, writeXml, writeJson);
        if (writeXml) {
            writeEndTag(out, 8, QStringLiteral("federation"));
            writeElement(out, 8, QStringLiteral("startdate"), startDate);
            writeElement(out, 8, QStringLiteral("enddate"), endDate);
            writeStartTag(out, 8, QStringLiteral("sessions"));
        }

        QVariantList sessions;
        for (const uint sessionId : lookupIds(DocumentLookups::sessionsOfCompetition, competitionId)) {
            QVariantMap session;
            writeSession(out, session, sessionId, writeXml, writeJson);
            sessions.append(session);
        }
        if (writeXml) {
            writeEndTag(out, 8, QStringLiteral("sessions"));
            writeStartTag(out, 8, QStringLiteral("events"));
        }

        QVariantList events;
        for (const uint eventId : lookupIds(DocumentLookups::eventsOfCompetition, competitionId)) {
            QVariantMap event;
            writeMenuEvent(out, event, eventId, writeXml, writeJson);
            events.append(event);
        }
        if (writeXml) {
            writeEndTag(out, 8, QStringLiteral("events"));
            writeEndTag(out, 4, QStringLiteral("competition"));
            writeMakerNotice(out);
        }

        if (writeJson) {
            QVariantMap competition;
            competition.insert(QStringLiteral("id"), competitionId);
            competition.insert(QStringLiteral("outdoor"), outdoor);
            competition.insert(QStringLiteral("indoor"), indoor);
            competition.insert(QStringLiteral("nonstadium"), nonStadium);
            competition.insert(QStringLiteral("name"), name);
            competition.insert(QStringLiteral("nationalcode"), nationalCode);
            competition.insert(QStringLiteral("location"), location);
            competition.insert(QStringLiteral("info"), info);
            competition.insert(QStringLiteral("contactname"), contactName);
            competition.insert(QStringLiteral("contactinfo"), contactInfo);
            competition.insert(QStringLiteral("refereename"), refereeName);
            competition.insert(QStringLiteral("refereeinfo"), refereeInfo);
            competition.insert(QStringLiteral("startdate"), startDate);
            competition.insert(QStringLiteral("enddate"), endDate);
            competition.insert(QStringLiteral("federation"), federationJson);
            competition.insert(QStringLiteral("sessions"), sessions);
            competition.insert(QStringLiteral("events"), events);
            competitions.append(competition);
        }
    }

    files.writeJsonDocument({QVariantMap{{QStringLiteral("competitions"), competitions}}});
    if (files.closeXml())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("menu xml"));
    if (files.closeJson())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("menu json"));
    writeVersionFiles(target, QStringLiteral("menu"), files.writeXml(), files.writeJson());
}

void CreateXML::writeFederation(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows query = lookup(DocumentLookups::federation, id);
    if (!query.next())
        return;
    const QString name = query.value(0).toString();
    const QString code = query.value(1).toString();
    const QString country = query.value(2).toString();
    const QString language = query.value(3).toString();
    if (writeXml) {
        writeElement(out, 12, QStringLiteral("name"), name);
        writeElement(out, 12, QStringLiteral("id"), id);
        writeElement(out, 12, QStringLiteral("code"), code);
        writeElement(out, 12, QStringLiteral("country"), country);
        writeElement(out, 12, QStringLiteral("language"), language);
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("name"), name);
        json.insert(QStringLiteral("code"), code);
        json.insert(QStringLiteral("country"), country);
        json.insert(QStringLiteral("language"), language);
    }
}

void CreateXML::writeSession(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows query = lookup(DocumentLookups::session, id);
    if (!query.next())
        return;
    const QString name = query.value(0).toString();
    const QDateTime start = query.value(1).toDateTime();
    const QString date = start.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString time = start.time().toString(QStringLiteral("hh:mm:ss"));
    const uint seqno = unsignedValue(query.value(2));
    if (writeXml) {
        writeStartTag(out, 12, QStringLiteral("session"));
        writeElement(out, 16, QStringLiteral("id"), id);
        writeElement(out, 16, QStringLiteral("name"), name);
        writeElement(out, 16, QStringLiteral("date"), date);
        writeElement(out, 16, QStringLiteral("time"), time);
        writeElement(out, 16, QStringLiteral("seqno"), seqno);
        writeEndTag(out, 12, QStringLiteral("session"));
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("name"), name);
        json.insert(QStringLiteral("data"), date);
        json.insert(QStringLiteral("time"), time);
        json.insert(QStringLiteral("seqno"), seqno);
    }
}
