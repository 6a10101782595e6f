/*
 * Executes a change-monitor statement and, only when it fails, probes the link with SELECT 1 to
 * decide whether it is lost.
 */
#include "changes/monitorquery.h"

#include <QSqlError>
#include <QVariant>

QSqlQuery monitorQuery(const QSqlDatabase& db, const QString& statement, bool* linkLost)
{
    QSqlQuery query(db);
    if (*linkLost)
        return query;
    if (query.exec(statement))
        return query;
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT 1")) || !probe.next())
        *linkLost = true;
    return query;
}
