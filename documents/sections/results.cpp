#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::writePenalty(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writePersonalBest(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeCombinedPersonalBest(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeResult(QTextStream&, QVariantMap&, uint, bool, bool, uint)
{
}
