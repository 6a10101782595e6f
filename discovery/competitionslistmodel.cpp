/*
 * Fills a query model with the name and id of every competition on one PostgreSQL server, reading
 * them through a named connection opened for the load and closed before it returns. competitionId
 * then maps a view row to its id.
 */
#include "discovery/competitionslistmodel.h"

#include "session/databasesession.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>

namespace {
const QString connectionName = QStringLiteral("competitions_connection");
}

CompetitionsListModel::CompetitionsListModel(QObject* parent) : QSqlQueryModel(parent) {}

bool CompetitionsListModel::load(const QString& host, int port, const QString& user, const QString& password,
                                 QString* error)
{
    clear();
    // A connection left under this name by an earlier load is dropped first, so addDatabase does
    // not clash with it.
    if (QSqlDatabase::contains(connectionName))
        QSqlDatabase::removeDatabase(connectionName);
    bool loaded = false;
    {
        // The handle lives in its own block so no QSqlDatabase copy is left when a later load
        // removes the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        db.setHostName(host);
        db.setDatabaseName(QString::fromLatin1(DatabaseSession::databaseName));
        db.setUserName(user);
        db.setPassword(password);
        db.setPort(port);
        if (db.open()) {
            setQuery(QStringLiteral("SELECT name, id FROM competitions ORDER BY id"), db);
            // The connection closes below: take every row now.
            while (canFetchMore())
                fetchMore();
            loaded = !lastError().isValid();
            if (!loaded)
                *error = lastError().text().simplified();
        } else {
            *error = db.lastError().text().simplified();
        }
        db.close();
    }
    if (!loaded)
        clear();
    return loaded;
}

int CompetitionsListModel::competitionId(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    // Read by field name, so the column order of the query does not matter.
    return record(row).value(QStringLiteral("id")).toInt();
}
