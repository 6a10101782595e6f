#include "documents/createxml.h"

void CreateXML::formatMeasurement(double, int, int, QString& result, bool, bool)
{
    result.clear();
}

void CreateXML::formatTime(double, int, int, QString& result, bool)
{
    result.clear();
}
