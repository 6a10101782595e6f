/*
 * Locates a local PostgreSQL test cluster through files in the directory named by an environment
 * variable. It gives tests the cluster's port, an admin connection as the monitor user, a
 * configured session and publisher settings. reload empties all public tables and loads an SQL
 * file with psql, while stopServer, startServer and runOutages drive the server through pg_ctl or
 * a shell script. Every connection setting reads the port file again, so the cluster must be
 * running before use, and the admin connection is closed after restarts so it reopens against the
 * new server.
 */
#include "support/testdatabase.h"

#include "session/databasesession.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <unistd.h>

namespace {
QString clusterDir()
{
    // Empty when the variable is unset, in which case the paths built from it start at the
    // filesystem root.
    return qEnvironmentVariable("FEEDSMITH_TEST_DB");
}

QString sourcePath(const QString& path)
{
    // Relative paths hang off the source directory fixed at build time: "db/demo.sql" becomes that
    // directory plus "/db/demo.sql".
    return QDir::isAbsolutePath(path) ? path : QStringLiteral(FEEDSMITH_SOURCE_DIR "/") + path;
}

QString clusterData()
{
    // The cluster file holds the cluster's base directory, and the data directory is its data
    // subfolder; the result is empty when the file cannot be read.
    QFile file(clusterDir() + QStringLiteral("/cluster"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll().trimmed()) + QStringLiteral("/data");
}

bool pgCtl(const QString& action)
{
    const QString bin = QStringLiteral("/usr/lib/postgresql");
    QString pgctl;
    // Directories are sorted by name and each one overwrites pgctl, so the last name wins; with
    // none found, pgctl stays empty and the process cannot start.
    for (const QString& version : QDir(bin).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        pgctl = bin + QLatin1Char('/') + version + QStringLiteral("/bin/pg_ctl");
    // -w waits for the action to complete, and the server log goes to server.log beside the data
    // directory.
    QStringList args{QStringLiteral("-D"),
                     clusterData(),
                     QStringLiteral("-w"),
                     QStringLiteral("-l"),
                     clusterData() + QStringLiteral("/../server.log"),
                     action};
    if (action == QLatin1String("stop"))
        args << QStringLiteral("-m") << QStringLiteral("immediate");
    QString program = pgctl;
    // pg_ctl refuses to run as root, so under root it runs as the postgres user through runuser.
    if (geteuid() == 0) {
        args.prepend(pgctl);
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} + args;
        program = QStringLiteral("runuser");
    }
    // execute returns the exit code, or a negative value when the program cannot start or crashes;
    // only 0 counts as success.
    return QProcess::execute(program, args) == 0;
}
} // namespace

namespace TestDatabase {

int port()
{
    // Returns 0 when the file is missing or does not hold a number.
    QFile file(clusterDir() + QStringLiteral("/port"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toInt();
}

PublishSettings publishSettings(const QString& folder)
{
    PublishSettings settings;
    settings.competitionId = 1;
    settings.outputFolder = folder;
    settings.dbHost = QStringLiteral("127.0.0.1");
    settings.dbPort = port();
    settings.dbUser = QStringLiteral("velodrix");
    settings.dbPassword = QStringLiteral("velodrix");
    return settings;
}

DatabaseSession* session()
{
    // Its own connection name: a Publisher's engine holds the default one.
    static DatabaseSession* shared = new DatabaseSession(QStringLiteral("testdatabase_session"));
    return shared;
}

void connectSession()
{
    DatabaseSession* session = TestDatabase::session();
    session->setUser(QStringLiteral("velodrix"));
    session->setPassword(QStringLiteral("velodrix"));
    session->setPort(port());
    session->setHost(QStringLiteral("127.0.0.1"));
}

QSqlDatabase admin()
{
    const QString name = QStringLiteral("testdatabase_admin");
    // Reuses the named connection when it exists; passing false fetches it without opening it.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    // Settings are applied only while the connection is closed, and an open failure is left for
    // callers to see through isOpen and lastError.
    if (!db.isOpen()) {
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port());
        db.setDatabaseName(QStringLiteral("velodrix"));
        db.setUserName(QString::fromLatin1(DatabaseSession::monitorUser));
        db.setPassword(QString::fromLatin1(DatabaseSession::monitorPassword));
        db.open();
    }
    return db;
}

// Returns the error text, or an empty string on success.
QString exec(const QString& sql)
{
    QSqlDatabase db = admin();
    if (!db.isOpen())
        return db.lastError().text();
    QSqlQuery query(db);
    if (!query.exec(sql))
        return query.lastError().text();
    return QString();
}

QString reload(const QString& sqlFile)
{
    const QString path = sourcePath(sqlFile);
    if (!QFile::exists(path))
        return QStringLiteral("cannot read ") + path;
    // RESTART IDENTITY resets the sequences owned by the tables' columns, CASCADE also empties
    // tables that refer to truncated ones, and quote_ident quotes each table name.
    const QString truncate =
        QStringLiteral("DO $$ DECLARE t text; BEGIN "
                       "FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' LOOP "
                       "EXECUTE 'TRUNCATE TABLE ' || quote_ident(t) || ' RESTART IDENTITY CASCADE'; END LOOP; END $$;");
    const QString error = exec(truncate);
    if (!error.isEmpty())
        return error;

    // psql stops at the first failing statement and says which; one multi-statement
    // exec through the driver would report only the first statement's outcome.
    QProcess psql;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PGPASSWORD"), QString::fromLatin1(DatabaseSession::monitorPassword));
    psql.setProcessEnvironment(environment);
    // -X skips the user's psqlrc, ON_ERROR_STOP makes psql exit nonzero at the first error, and -1
    // runs the file as one transaction, so a failure loads nothing while the truncate above has
    // already committed.
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(port()),
                QStringLiteral("-U"), QString::fromLatin1(DatabaseSession::monitorUser), QStringLiteral("-d"),
                QStringLiteral("velodrix"), QStringLiteral("-1"), QStringLiteral("-f"), path});
    // Waits up to 120 seconds; a timeout, a crash or a nonzero exit each returns psql's error
    // output.
    if (!psql.waitForFinished(120000) || psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        return QStringLiteral("loading %1 failed: %2").arg(path, QString::fromLocal8Bit(psql.readAllStandardError()));
    return QString();
}

bool stopServer()
{
    return pgCtl(QStringLiteral("stop"));
}

bool startServer()
{
    // Closes the admin connection first, so the next admin() reopens it against the restarted
    // server.
    QSqlDatabase db = admin();
    db.close();
    return pgCtl(QStringLiteral("start"));
}

bool runOutages(int cycles, int downMs, int upMs, const std::function<void()>& work)
{
    const QString script = QStringLiteral(FEEDSMITH_SOURCE_DIR "/scripts/pgcluster.sh");
    QProcess outages;
    // Inside bash -c, $0 is the script and $1 the cluster directory, and milliseconds become
    // seconds for sleep, so 1500 gives 1.5; set -e ends the loop at the first failing step.
    outages.start(QStringLiteral("bash"),
                  {QStringLiteral("-c"),
                   QStringLiteral("set -e; for i in $(seq %1); do bash \"$0\" down \"$1\"; sleep %2; "
                                  "bash \"$0\" up \"$1\"; sleep %3; done")
                       .arg(cycles)
                       .arg(downMs / 1000.0)
                       .arg(upMs / 1000.0),
                   script, clusterDir()});
    if (!outages.waitForStarted())
        return false;
    // work may run the event loop, which can notice the end before waitForFinished does.
    while (outages.state() != QProcess::NotRunning && !outages.waitForFinished(0))
        work();
    // The outages drop the server's connections, so the admin handle is closed and reopened fresh
    // on next use.
    admin().close();
    return outages.exitStatus() == QProcess::NormalExit && outages.exitCode() == 0;
}

} // namespace TestDatabase
