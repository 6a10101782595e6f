// How long Stop and close take in one state of publishing.
//
//   feedsmith-stoptime PORT COMPETITION FOLDER STATE stop|close [FTP_PORT] [DOWN_COMMAND...]
//
// STATE: "rest" (the documents written, changes followed), "reading" and
// "writing" (during the full pass of Start, while it reads the database or
// once it writes the event files), "uploading" (the full pass done, the FTP
// server on FTP_PORT, user "bench", password "bench", receiving), "linklost"
// (DOWN_COMMAND has stopped the database server and the countdown runs).
// "stop": Publisher::stop(), then the time until the last change in the
// output folder (nothing written after Stop gives 0). "close": stop() and
// shutdown(), as closing the window does, timed. Prints "STATE MODE <ms>".
#include "benchsettings.h"
#include "publishing/publisher.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <functional>

namespace {
void waitUntil(const std::function<bool()>& done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The newest change of the folder or anything in it, in ms since the epoch.
qint64 lastChange(const QString& folder)
{
    qint64 newest = QFileInfo(folder).lastModified().toMSecsSinceEpoch();
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        newest = std::max(newest, it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    return newest;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        QTextStream(stderr) << "usage: feedsmith-stoptime PORT COMPETITION FOLDER STATE stop|close [FTP_PORT] "
                               "[DOWN_COMMAND...]\n";
        return 2;
    }
    const QString state = args.at(4);
    const QString mode = args.at(5);
    PublishSettings settings = benchSettings(args, 500);
    if (state == QLatin1String("uploading")) {
        settings.ftp.address = QStringLiteral("127.0.0.1:%1").arg(args.value(6));
        settings.ftp.user = QStringLiteral("bench");
        settings.ftp.password = QStringLiteral("bench");
        settings.ftp.scanMs = 500;
    }
    const QStringList downCommand = args.mid(state == QLatin1String("uploading") ? 7 : 6);

    Publisher publisher;
    bool started = false;
    int written = 0;
    int total = 0;
    bool linkLost = false;
    QObject::connect(&publisher, &Publisher::startFinished, [&](bool ok, const QString& error) {
        started = true;
        if (!ok)
            QTextStream(stderr) << error << Qt::endl;
    });
    QObject::connect(&publisher, &Publisher::progress, [&](int done, int all) {
        written = done;
        total = all;
    });
    QObject::connect(&publisher, &Publisher::databaseLinkLost, [&] { linkLost = true; });
    publisher.start(settings);

    if (state == QLatin1String("reading")) {
        // The read of the whole competition takes most of the first second.
        waitUntil([] { return false; }, 600);
    } else if (state == QLatin1String("writing")) {
        waitUntil([&] { return total > 0 && written >= total / 4; }, 60000);
    } else {
        waitUntil([&] { return started; }, 120000);
        if (state == QLatin1String("rest")) {
            waitUntil([] { return false; }, 1500);
        } else if (state == QLatin1String("uploading")) {
            waitUntil([] { return false; }, 1500);
        } else if (state == QLatin1String("linklost")) {
            QProcess::execute(downCommand.first(), downCommand.mid(1));
            waitUntil([&] { return linkLost; }, 30000);
            waitUntil([] { return false; }, 2500);
        }
    }

    QElapsedTimer clock;
    clock.start();
    const qint64 stoppedAt = QDateTime::currentMSecsSinceEpoch();
    publisher.stop();
    qint64 ms = 0;
    if (mode == QLatin1String("close")) {
        publisher.shutdown();
        ms = clock.elapsed();
    } else {
        waitUntil([] { return false; }, 15000);
        ms = std::max<qint64>(0, lastChange(settings.outputFolder) - stoppedAt);
        publisher.shutdown();
    }
    QTextStream(stdout) << state << ' ' << mode << ' ' << ms << Qt::endl;
    return 0;
}
