#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

// Runs a statement on the change monitor's own connection. A failed statement
// comes back inactive; after the first failure the link is tested once, and a
// lost link is recorded in *linkLost, after which every further statement of the
// tick is skipped (the tick is then abandoned and read again on the next one).
QSqlQuery monitorQuery(const QSqlDatabase& db, const QString& statement, bool* linkLost);
