#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::writeRound(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeHeat(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeMenuRound(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeMenuHeat(QTextStream&, QVariantMap&, uint, bool, bool)
{
}
