#include "publishing/diagnostics.h"

#include <QLoggingCategory>

void setUpDiagnostics(bool verbose)
{
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("*.debug=true\nqt.*.debug=false")
                                             : QStringLiteral("*.debug=false"));
}
