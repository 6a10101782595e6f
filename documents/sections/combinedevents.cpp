#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::writeCombinedEvents(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeCombinedRoundPoints(QTextStream&, QVariantMap&, uint, uint, bool, bool)
{
}
