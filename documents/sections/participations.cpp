#include "documents/createxml.h"

#include <QTextStream>

void CreateXML::writeParticipation(QTextStream&, QVariantMap&, uint, bool, bool)
{
}
