#include "changes/updatedatabasecontentthread.h"
#include "documents/xmlthread.h"
#include "ftp/ftp.h"
#include "ui/dialognotifier.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QThread>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Chronvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Feedsmith"));
    DialogNotifier notifier;
    UserNotifier::install(&notifier);

    auto* uploadThread = new QThread;
    auto* ftp = new FTP;
    int code = 0;
    {
        UpdateDatabaseContentThread monitor;
        XMLThread xmlThread;
        MainWindow window;
        ftp->moveToThread(uploadThread);

        QObject::connect(uploadThread, &QThread::started, ftp, &FTP::process);
        QObject::connect(uploadThread, &QThread::finished, ftp, &QObject::deleteLater);
        QObject::connect(uploadThread, &QThread::finished, uploadThread, &QObject::deleteLater);
        QObject::connect(ftp, SIGNAL(send_message(QString, QString)), &window, SLOT(onSendMessage(QString, QString)));
        QObject::connect(ftp, SIGNAL(text_committed(QString)), &window, SLOT(onTextCommitted(QString)));
        uploadThread->start(QThread::InheritPriority);

        QObject::connect(&monitor, SIGNAL(photofinishimages_changed(QSet<uint>)), &xmlThread,
                         SLOT(onPhotofinishImagesChanged(QSet<uint>)));
        QObject::connect(&monitor, SIGNAL(events_changed(QSet<uint>)), &xmlThread, SLOT(onEventsChanged(QSet<uint>)));
        QObject::connect(&monitor, SIGNAL(menu_changed(QSet<uint>)), &xmlThread, SLOT(onMenuChanged(QSet<uint>)));
        QObject::connect(&monitor, SIGNAL(all_changed(QSet<uint>)), &xmlThread, SLOT(onAllChanged(QSet<uint>)));
        QObject::connect(&monitor, SIGNAL(whatishappening_changed(QList<CV_WhatIsHappeningItem>)), &xmlThread,
                         SLOT(onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem>)));
        QObject::connect(&xmlThread, SIGNAL(text_committed(QString)), &window, SLOT(onTextCommitted(QString)));
        // A generation pass that wrote files has the upload worker scan at once.
        QObject::connect(&xmlThread, SIGNAL(text_committed(QString)), ftp, SLOT(onFilesWritten()));

        window.setFtp(ftp);
        window.setUpdateThread(&monitor);
        window.setXmlThread(&xmlThread);

        monitor.start(QThread::InheritPriority);
        xmlThread.start(QThread::InheritPriority);

        window.applySavedLanguage();
        window.show();
        code = QApplication::exec();

        // Closing the window has already asked the uploads and the monitor to stop.
        for (QThread* thread : {uploadThread, static_cast<QThread*>(&monitor), static_cast<QThread*>(&xmlThread)})
            thread->requestInterruption();
        for (QThread* thread : {uploadThread, static_cast<QThread*>(&monitor), static_cast<QThread*>(&xmlThread)})
            thread->quit();
        for (QThread* thread : {uploadThread, static_cast<QThread*>(&monitor), static_cast<QThread*>(&xmlThread)})
            thread->wait();
    }
    UserNotifier::install(nullptr);
    return code;
}
