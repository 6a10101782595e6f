#include "documents/createxml.h"

void CreateXML::createWhatIsHappening(QList<CV_WhatIsHappeningItem>, const QString&)
{
}
