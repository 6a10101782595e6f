#pragma once

#include "publishing/publishsettings.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class DatabaseSession;

// The private test cluster started by the CTest fixture. Tests point the
// database session at it and load their own rows.
namespace TestDatabase {

// Port of the running cluster (read from $FEEDSMITH_TEST_DB/port); 0 when there is none.
int port();

// Settings that publish competition 1 of the cluster into folder.
PublishSettings publishSettings(const QString& folder);

// The tests' own session on the GUI thread, created on first use.
DatabaseSession* session();
// Points the tests' session at the cluster with the session user and opens it.
void connectSession();

// An administrator connection ("postgres") to the velodrix database, opened on first use.
QSqlDatabase admin();

// Runs SQL text (several statements allowed) as administrator; returns the error text or an empty text.
QString exec(const QString& sql);

// Empties every table of the schema, then runs the SQL file (path relative to the source tree or absolute).
QString reload(const QString& sqlFile);

// Stops and starts the cluster's server, for lost-connection tests.
bool stopServer();
bool startServer();

// Stops the server for downMs and starts it again, cycles times, with upMs
// between; calls work again and again meanwhile. False when the server could
// not be stopped or started.
bool runOutages(int cycles, int downMs, int upMs, const std::function<void()>& work);

} // namespace TestDatabase
