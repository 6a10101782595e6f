#include "documents/createxml.h"

#include "documents/documentlookups.h"

#include <QDate>
#include <QTextStream>

void CreateXML::writeParticipant(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows row = lookup(DocumentLookups::participant, id);
    if (!row.next())
        return;
    const uint seqno = unsignedValue(row.value(0));
    const uint competitorId = unsignedValue(row.value(1));
    if (writeXml) {
        writeElement(out, 36, QStringLiteral("id"), id);
        writeElement(out, 36, QStringLiteral("seqno"), seqno);
        writeLine(out, 36, QStringLiteral("<competitor>"));
    }
    QVariantMap competitor;
    writeCompetitor(out, competitor, competitorId, writeXml, writeJson);
    if (writeXml)
        writeLine(out, 36, QStringLiteral("</competitor>"));
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("seqno"), seqno);
        json.insert(QStringLiteral("competitor"), competitor);
    }
}

void CreateXML::writeCompetitor(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows row = lookup(DocumentLookups::competitor, id);
    if (!row.next())
        return;
    const uint athleteId = unsignedValue(row.value(0));
    const QString bib = row.value(1).toString();
    const QString displayName = row.value(2).toString();

    QString licenseNumber;
    uint teamId = 0;
    QString teamName;
    QString teamAbbreviation;
    SnapshotRows license = lookup(DocumentLookups::licenseOfCompetitor, id);
    if (license.next()) {
        licenseNumber = license.value(1).toString();
        SnapshotRows team = lookup(DocumentLookups::clubOfLicense, uint(license.value(0).toInt()));
        if (team.next()) {
            teamId = unsignedValue(team.value(3));
            teamName = team.value(0).toString();
            teamAbbreviation = team.value(1).toString();
        }
    }

    if (writeXml)
        writeLine(out, 40, QStringLiteral("<athlete>"));
    QVariantMap athlete;
    writeAthlete(out, athlete, athleteId, writeXml, writeJson);
    if (writeXml) {
        writeLine(out, 40, QStringLiteral("</athlete>"));
        writeElement(out, 40, QStringLiteral("id"), id);
        writeElement(out, 40, QStringLiteral("license"), licenseNumber);
        writeElement(out, 40, QStringLiteral("bib"), bib);
        writeElement(out, 40, QStringLiteral("displayname"), displayName);
        writeLine(out, 40, QStringLiteral("<team>"));
        writeElement(out, 44, QStringLiteral("id"), teamId);
        // Escaped once by the line writer; the JSON keeps the entity its readers expect.
        writeElement(out, 44, QStringLiteral("name"), teamName);
        writeElement(out, 44, QStringLiteral("abbreviation"), teamAbbreviation);
        writeLine(out, 40, QStringLiteral("</team>"));
        writeLine(out, 40, QStringLiteral("<competitionteam>"));
    }
    QVariantMap competitionTeam;
    SnapshotRows membership = lookup(DocumentLookups::competitionTeamOfCompetitor, id);
    if (membership.next())
        writeCompetitionTeam(out, competitionTeam, unsignedValue(membership.value(0)), writeXml, writeJson);
    if (writeXml)
        writeLine(out, 40, QStringLiteral("</competitionteam>"));

    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("athlete"), athlete);
        json.insert(QStringLiteral("license"), licenseNumber);
        json.insert(QStringLiteral("bib"), bib);
        json.insert(QStringLiteral("displayname"), displayName);
        json.insert(QStringLiteral("team"),
                    QVariantMap{{QStringLiteral("id"), teamId},
                                {QStringLiteral("name"), withAmpersandEntity(teamName)},
                                {QStringLiteral("abbreviation"), withAmpersandEntity(teamAbbreviation)}});
        json.insert(QStringLiteral("competitionteam"), competitionTeam);
    }
}

void CreateXML::writeAthlete(QTextStream& out, QVariantMap& json, uint id, bool writeXml, bool writeJson)
{
    SnapshotRows row = lookup(DocumentLookups::athlete, id);
    if (!row.next())
        return;
    SnapshotRows country = lookup(DocumentLookups::nationality, id);
    const QString nationality = country.next() ? country.value(0).toString() : QString();
    const QString lastName = row.value(0).toString();
    const QString middleName = row.value(1).toString();
    const QString firstName = row.value(2).toString();
    const QString gender = row.value(3).toString();
    const QString birthdate = row.value(4).toDate().toString(QStringLiteral("yyyy-MM-dd"));
    if (writeXml) {
        writeElement(out, 44, QStringLiteral("lastname"), lastName);
        writeElement(out, 44, QStringLiteral("middlename"), middleName);
        writeElement(out, 44, QStringLiteral("firstname"), firstName);
        writeElement(out, 44, QStringLiteral("gender"), gender);
        writeElement(out, 44, QStringLiteral("birthdate"), birthdate);
        writeElement(out, 44, QStringLiteral("id"), id);
        writeElement(out, 44, QStringLiteral("nationality"), nationality);
    }
    if (writeJson) {
        json.insert(QStringLiteral("id"), id);
        json.insert(QStringLiteral("lastname"), lastName);
        json.insert(QStringLiteral("middlename"), middleName);
        json.insert(QStringLiteral("firstname"), firstName);
        json.insert(QStringLiteral("gender"), gender);
        json.insert(QStringLiteral("birthdate"), birthdate);
        json.insert(QStringLiteral("nationality"), nationality);
    }
}
