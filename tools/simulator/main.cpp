// feedsmith-simulator: plays a competition in a velodrix database, change after
// change, as the competition-management product would, so that a publisher
// watching the same database has something to publish.

#include "tools/simulator/competitionsimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>
#include <QThread>

namespace {
// Created on first use and kept for the whole process, so every line of normal output shares one
// stream; Qt::endl flushes each line as it is written.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Returns 2 for a bad command line, apart from the 1 that main returns when the database cannot be
// opened or the competition has nothing to play.
int usageError(const QString& message)
{
    err() << "feedsmith-simulator: " << message << Qt::endl;
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a competition in a velodrix database: enters results, changes orders and statuses, adds photo-finish "
        "images and \"what is happening\" entries, and appends a log row for every change."));
    parser.addHelpOption();
    const QCommandLineOption host(QStringLiteral("db-host"), QStringLiteral("Database server (127.0.0.1)."),
                                  QStringLiteral("host"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption port(QStringLiteral("db-port"), QStringLiteral("Database port (5432)."),
                                  QStringLiteral("port"), QStringLiteral("5432"));
    const QCommandLineOption user(QStringLiteral("db-user"), QStringLiteral("Database user (postgres)."),
                                  QStringLiteral("user"), QStringLiteral("postgres"));
    const QCommandLineOption password(QStringLiteral("db-password"), QStringLiteral("Database password."),
                                      QStringLiteral("password"));
    const QCommandLineOption competition(QStringLiteral("competition"), QStringLiteral("Competition id (1)."),
                                         QStringLiteral("id"), QStringLiteral("1"));
    const QCommandLineOption rate(QStringLiteral("rate"), QStringLiteral("Changes per second (1)."),
                                  QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption duration(QStringLiteral("duration"),
                                      QStringLiteral("Seconds to play (60); 0 plays until interrupted."),
                                      QStringLiteral("seconds"), QStringLiteral("60"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the random choices (random)."),
                                  QStringLiteral("n"));
    parser.addOptions({host, port, user, password, competition, rate, duration, seed});
    // Handles --help and unknown options itself, ending the program before any value below is
    // read.
    parser.process(app);
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().constFirst()));

    bool ok = false;
    const int dbPort = parser.value(port).toInt(&ok);
    // Only 1 to 65535 passes; "0", a negative number and text without digits fail alike.
    if (!ok || dbPort <= 0 || dbPort > 65535)
        return usageError(QStringLiteral("--db-port needs a port number"));
    const uint competitionId = parser.value(competition).toUInt(&ok);
    if (!ok || competitionId == 0)
        return usageError(QStringLiteral("--competition needs a competition id"));
    const double changesPerSecond = parser.value(rate).toDouble(&ok);
    // Written as a negated comparison so that a value which is not a number fails along with zero
    // and negative rates.
    if (!ok || !(changesPerSecond > 0))
        return usageError(QStringLiteral("--rate needs a positive number of changes per second"));
    const double seconds = parser.value(duration).toDouble(&ok);
    if (!ok || seconds < 0)
        return usageError(QStringLiteral("--duration needs a number of seconds"));
    // Drawn from the system generator unless --seed is given; it is printed at start so the same
    // seed can be passed again.
    quint32 seedValue = QRandomGenerator::system()->generate();
    if (parser.isSet(seed)) {
        seedValue = parser.value(seed).toUInt(&ok);
        if (!ok)
            return usageError(QStringLiteral("--seed needs a whole number"));
    }

    // Opened under its own connection name, so that the application's default connection is left
    // untouched.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("simulator"));
    db.setHostName(parser.value(host));
    db.setPort(dbPort);
    db.setDatabaseName(QStringLiteral("velodrix"));
    db.setUserName(parser.value(user));
    db.setPassword(parser.value(password));
    if (!db.open()) {
        err() << "feedsmith-simulator: cannot connect to velodrix on " << parser.value(host) << ':' << dbPort << ": "
              << db.lastError().text().simplified() << Qt::endl;
        return 1;
    }
    CompetitionSimulator simulator(db, competitionId, seedValue);
    QString error;
    if (!simulator.load(&error)) {
        err() << "feedsmith-simulator: " << error << Qt::endl;
        return 1;
    }
    out() << "Playing competition " << competitionId << " at " << changesPerSecond << " changes per second, seed "
          << seedValue << Qt::endl;

    QElapsedTimer clock;
    clock.start();
    // A duration of 0 gives 0 here, and the check below then never ends the loop; a duration so
    // small that it truncates to 0 ms, such as 0.0004 s, also runs unbounded.
    const qint64 endMs = qint64(seconds * 1000);
    for (qint64 n = 0;; ++n) {
        // Each change's due time is taken from its count since the start, not from the previous
        // change, so a slow step does not shift later ones. At rate 4 the changes fall due at 0,
        // 250, 500 ms and so on. With the default 60 s at rate 1, change 60 is due at 60000 ms,
        // which ends the loop after 60 changes.
        const qint64 dueMs = qint64(n * 1000.0 / changesPerSecond);
        if (endMs > 0 && dueMs >= endMs)
            break;
        // Sleeps only while ahead of schedule; when steps run late, the following ones run back to
        // back until the schedule is met again.
        if (dueMs > clock.elapsed())
            QThread::msleep(dueMs - clock.elapsed());
        const CompetitionSimulator::Change change = simulator.step();
        const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // A failed change is reported on one line of the error stream and play goes on with the
        // next change.
        if (change.ok)
            out() << time << ' ' << change.description << Qt::endl;
        else
            err() << time << " change failed: " << change.description.simplified() << Qt::endl;
    }
    // Reached only when a duration is set, and returns 0 even if some changes failed.
    return 0;
}
