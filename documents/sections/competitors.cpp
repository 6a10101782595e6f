#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDate>

DocumentNode CreateXML::participant(uint id)
{
    DocumentNode node = DocumentNode::group();
    SnapshotRows row = lookup(DocumentLookups::participant, id);
    if (!row.next())
        return node;
    node.add(QStringLiteral("id"), 36, id)
        .add(QStringLiteral("seqno"), 36, unsignedValue(row.value(0)))
        .add(DocumentNode::object(QStringLiteral("competitor"), 36).add(competitor(unsignedValue(row.value(1)))));
    return node;
}

DocumentNode CreateXML::competitor(uint id)
{
    DocumentNode node = DocumentNode::group();
    SnapshotRows row = lookup(DocumentLookups::competitor, id);
    if (!row.next())
        return node;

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

    node.add(DocumentNode::object(QStringLiteral("athlete"), 40).add(athlete(unsignedValue(row.value(0)))))
        .add(QStringLiteral("id"), 40, id)
        .add(QStringLiteral("license"), 40, licenseNumber)
        .add(QStringLiteral("bib"), 40, row.value(1).toString())
        .add(QStringLiteral("displayname"), 40, row.value(2).toString());
    DocumentNode team = DocumentNode::object(QStringLiteral("team"), 40);
    team.add(QStringLiteral("id"), 44, teamId)
        .add(FormatException::withEntityInJson(QStringLiteral("name"), 44, teamName))
        .add(FormatException::withEntityInJson(QStringLiteral("abbreviation"), 44, teamAbbreviation));
    node.add(std::move(team));

    DocumentNode competitionTeamNode = DocumentNode::object(QStringLiteral("competitionteam"), 40);
    SnapshotRows membership = lookup(DocumentLookups::competitionTeamOfCompetitor, id);
    if (membership.next())
        competitionTeamNode.add(competitionTeam(unsignedValue(membership.value(0))));
    node.add(std::move(competitionTeamNode));
    return node;
}

DocumentNode CreateXML::athlete(uint id)
{
    DocumentNode node = DocumentNode::group();
    SnapshotRows row = lookup(DocumentLookups::athlete, id);
    if (!row.next())
        return node;
    SnapshotRows country = lookup(DocumentLookups::nationality, id);
    const QString nationality = country.next() ? country.value(0).toString() : QString();
    node.add(QStringLiteral("lastname"), 44, row.value(0).toString())
        .add(QStringLiteral("middlename"), 44, row.value(1).toString())
        .add(QStringLiteral("firstname"), 44, row.value(2).toString())
        .add(QStringLiteral("gender"), 44, row.value(3).toString())
        .add(QStringLiteral("birthdate"), 44, row.value(4).toDate().toString(QStringLiteral("yyyy-MM-dd")))
        .add(QStringLiteral("id"), 44, id)
        .add(QStringLiteral("nationality"), 44, nationality);
    return node;
}
