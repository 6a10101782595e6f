/*
 * Writes a participant with its competitor nested inside, and the competitor with its athlete,
 * licence, club and competition team. Each writer returns an empty group when its own row is
 * missing. The team element is always written, with id 0 and empty names when there is no licence
 * or club, while the competition team element is written empty when there is no membership.
 */
#include "documents/createxml.h"

#include "documents/documentlookups.h"
#include "documents/formatexceptions.h"

#include <QDate>

using DocumentLookups::AthleteColumn;
using DocumentLookups::ClubColumn;
using DocumentLookups::CompetitorColumn;
using DocumentLookups::LicenseColumn;
using DocumentLookups::NationalityColumn;
using DocumentLookups::ParticipantColumn;

DocumentNode CreateXML::participant(uint id)
{
    DocumentNode node = DocumentNode::group();
    SnapshotRows row = lookup(DocumentLookups::participant, id);
    if (!row.next())
        return node;
    // The competitor object is added even when competitor() finds no row and returns an empty
    // group.
    node.add(QStringLiteral("id"), 36, id)
        .add(QStringLiteral("seqno"), 36, unsignedValue(row.value(ParticipantColumn::Seqno)))
        .add(DocumentNode::object(QStringLiteral("competitor"), 36)
                 .add(competitor(unsignedValue(row.value(ParticipantColumn::Competitor)))));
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
        licenseNumber = license.value(LicenseColumn::Number).toString();
        // The club is reached through the first licence row's id, so without a licence there is no
        // club either.
        SnapshotRows team = lookup(DocumentLookups::clubOfLicense, uint(license.value(LicenseColumn::Id).toInt()));
        if (team.next()) {
            teamId = unsignedValue(team.value(ClubColumn::Id));
            teamName = team.value(ClubColumn::Name).toString();
            teamAbbreviation = team.value(ClubColumn::Abbreviation).toString();
        }
    }

    node.add(DocumentNode::object(QStringLiteral("athlete"), 40)
                 .add(athlete(unsignedValue(row.value(CompetitorColumn::Athlete)))))
        .add(QStringLiteral("id"), 40, id)
        .add(QStringLiteral("license"), 40, licenseNumber)
        .add(QStringLiteral("bib"), 40, row.value(CompetitorColumn::Bib).toString())
        .add(QStringLiteral("displayname"), 40, row.value(CompetitorColumn::DisplayName).toString());
    DocumentNode team = DocumentNode::object(QStringLiteral("team"), 40);
    // Written whether or not a club was found, unlike the combined-events standings, which leave
    // the team out.
    team.add(QStringLiteral("id"), 44, teamId)
        .add(FormatException::withEntityInJson(QStringLiteral("name"), 44, teamName))
        .add(FormatException::withEntityInJson(QStringLiteral("abbreviation"), 44, teamAbbreviation));
    node.add(std::move(team));

    DocumentNode competitionTeamNode = DocumentNode::object(QStringLiteral("competitionteam"), 40);
    SnapshotRows membership = lookup(DocumentLookups::competitionTeamOfCompetitor, id);
    // Only the first membership row is used.
    if (membership.next())
        competitionTeamNode.add(competitionTeam(unsignedValue(membership.value(IdColumn::Id))));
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
    // No nationality row writes an empty nationality.
    const QString nationality = country.next() ? country.value(NationalityColumn::Country).toString() : QString();
    // A NULL or invalid birth date gives an empty string, since QDate::toString() returns one for
    // an invalid date.
    node.add(QStringLiteral("lastname"), 44, row.value(AthleteColumn::LastName).toString())
        .add(QStringLiteral("middlename"), 44, row.value(AthleteColumn::MiddleName).toString())
        .add(QStringLiteral("firstname"), 44, row.value(AthleteColumn::FirstName).toString())
        .add(QStringLiteral("gender"), 44, row.value(AthleteColumn::Gender).toString())
        .add(QStringLiteral("birthdate"), 44,
             row.value(AthleteColumn::BirthDate).toDate().toString(QStringLiteral("yyyy-MM-dd")))
        .add(QStringLiteral("id"), 44, id)
        .add(QStringLiteral("nationality"), 44, nationality);
    return node;
}
