// The longest time the main thread's event loop goes without running, while
// Publisher writes every document of a competition (Start) and while the
// database server is away for ten seconds during a full pass.
//
//   feedsmith-loopgap PORT COMPETITION FOLDER PGCTL_COMMAND...
//
// PGCTL_COMMAND is run with "stop" and, 10 s later, "start" appended. Prints two lines,
// "start <ms>" and "outage <ms>". Builds against the older, blocking Publisher
// too, for the figures beside each other.
#include "benchsettings.h"
#include "publishing/publisher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>
#include <QTimer>

#if __has_include("publishing/engine.h")
#define ENGINE_THREAD 1
#endif

namespace {
// A 1 ms timer on the main thread; the largest gap between two of its ticks.
class GapMeter
{
public:
    GapMeter()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_largest = std::max(m_largest, m_clock.restart()); });
        m_timer.start(1);
    }
    void reset()
    {
        m_clock.restart();
        m_largest = 0;
    }
    qint64 largest()
    {
        // A gap still running counts too.
        return std::max(m_largest, m_clock.elapsed());
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_largest = 0;
};

void waitMs(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Runs the server control command after delayMs without holding up this
// thread (so that it can stop the server in the middle of a blocking pass).
void control(const QStringList& command, const QString& action, int delayMs)
{
    QProcess::startDetached(QStringLiteral("bash"),
                            QStringList{QStringLiteral("-c"),
                                        QStringLiteral("sleep %1; exec \"$@\" >/dev/null").arg(delayMs / 1000.0),
                                        QStringLiteral("bash")} +
                                command + QStringList{action});
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        QTextStream(stderr) << "usage: feedsmith-loopgap PORT COMPETITION FOLDER PGCTL_COMMAND...\n";
        return 2;
    }
    PublishSettings settings = benchSettings(args, 200);
    const QStringList pgctl = args.mid(4);

    Publisher publisher;
    GapMeter meter;
    waitMs(100);

    meter.reset();
#ifdef ENGINE_THREAD
    bool started = false;
    QObject::connect(&publisher, &Publisher::startFinished, [&](bool ok, const QString& error) {
        started = true;
        if (!ok)
            QTextStream(stderr) << error << Qt::endl;
    });
    publisher.start(settings);
    while (!started)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
#else
    QString error;
    if (!publisher.start(settings, &error))
        QTextStream(stderr) << error << Qt::endl;
#endif
    QTextStream(stdout) << "start " << meter.largest() << Qt::endl;

    // A change of a competitor rewrites everything; the server goes away while that pass reads.
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("admin"));
    admin.setHostName(settings.dbHost);
    admin.setPort(settings.dbPort);
    admin.setDatabaseName(QStringLiteral("velodrix"));
    admin.setUserName(QStringLiteral("postgres"));
    admin.setPassword(QStringLiteral("kqT#w58Z"));
    if (!admin.open())
        return 1;
    QSqlQuery(admin).exec(QStringLiteral("INSERT INTO log (\"table\", table_id, parent_id) "
                                         "SELECT 'competitors', id, 0 FROM competitors LIMIT 1"));
    admin.close();
    control(pgctl, QStringLiteral("stop"), 600);
    control(pgctl, QStringLiteral("start"), 10600);
    meter.reset();
    waitMs(14000);
    QTextStream(stdout) << "outage " << meter.largest() << Qt::endl;
    publisher.shutdown();
    return 0;
}
