#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::writeParticipant(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeCompetitor(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeAthlete(QTextStream&, QVariantMap&, uint, bool, bool)
{
}
