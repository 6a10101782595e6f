#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::createEventFiles(uint, const QString&)
{
}

void CreateXML::createCompetitionEventFiles(uint)
{
}

void CreateXML::writeEvent(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeMenuEvent(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeEventType(QTextStream&, QVariantMap&, uint, bool, bool)
{
}
