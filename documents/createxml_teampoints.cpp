#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::createTeamPointsList(uint, const QString&)
{
}

void CreateXML::writeTeamPointsPerTeam(QTextStream&, QVariantMap&, uint, uint, bool, bool)
{
}

void CreateXML::writeTeamPointsEvent(QTextStream&, QVariantMap&, uint, uint, bool, bool)
{
}

void CreateXML::writeCompetitionTeam(QTextStream&, QVariantMap&, uint, bool, bool)
{
}
