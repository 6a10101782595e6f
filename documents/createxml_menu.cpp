#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::createMenu(uint, const QString&)
{
}

void CreateXML::writeFederation(QTextStream&, QVariantMap&, uint, bool, bool)
{
}

void CreateXML::writeSession(QTextStream&, QVariantMap&, uint, bool, bool)
{
}
