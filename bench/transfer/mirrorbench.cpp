// feedsmith-mirrorbench: the upload worker's initial mirror of a local folder
// to an FTP or SFTP server, as at Start on a fresh remote folder. Prints the
// files, the bytes, the seconds and files per second on one line.
//
//   feedsmith-mirrorbench LOCAL_DIR ADDRESS USER PASSWORD REMOTE_DIR [PARALLEL [KNOWN_HOSTS]]

#include "transfer/uploadmirror.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    if (arguments.size() < 5) {
        QTextStream(stderr)
            << "usage: feedsmith-mirrorbench LOCAL_DIR ADDRESS USER PASSWORD REMOTE_DIR [PARALLEL [KNOWN_HOSTS]]\n";
        return 2;
    }
    FtpSettings settings;
    settings.localDir = arguments.at(0);
    settings.address = arguments.at(1);
    settings.user = arguments.at(2);
    settings.password = arguments.at(3);
    settings.remoteDir = arguments.at(4);
    settings.parallel = arguments.size() > 5 ? arguments.at(5).toInt() : 2;
    settings.knownHostsFile = arguments.value(6);
    settings.scanMs = 3600 * 1000;

    int files = 0;
    qint64 bytes = 0;
    for (QDirIterator it(settings.localDir, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        ++files;
        bytes += it.fileInfo().size();
    }

    UploadMirror worker;
    worker.process();
    int uploaded = 0;
    int failures = 0;
    QElapsedTimer clock;
    QObject::connect(&worker, &UploadMirror::textCommitted, &app, [&](const QString& line) {
        if (line.startsWith(QLatin1String("Uploaded OK: ")))
            ++uploaded;
        else if (line.startsWith(QLatin1String("Upload failed")) ||
                 line.startsWith(QLatin1String("Connect to host failed")))
            ++failures;
        if (uploaded == files)
            app.quit();
    });
    QTimer::singleShot(600000, &app, [&] { app.exit(1); });
    clock.start();
    worker.onStart(settings);
    const int code = app.exec();
    const double seconds = clock.nsecsElapsed() / 1e9;
    worker.onStop();
    out << "files " << uploaded << "/" << files << " bytes " << bytes << " seconds " << QString::number(seconds, 'f', 3)
        << " files/s " << QString::number(uploaded / seconds, 'f', 1) << " failures " << failures << Qt::endl;
    return code;
}
