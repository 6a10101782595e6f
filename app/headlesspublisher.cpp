/*
 * Runs the publisher from the command line. prepare() checks that the output folder can be written
 * and opens the shared database session. run() then writes every document once through a CreateXML
 * pass and, unless in one-shot mode, keeps them current. In that mode an
 * UpdateDatabaseContentThread forwards each kind of database change to an XMLThread, and an FTP
 * worker on its own thread uploads what gets written when an address is given. run() blocks in the
 * event loop until stop() quits it, then shutdown() joins the threads before the destructor
 * deletes the monitor and generation thread.
 */
#include "app/headlesspublisher.h"

#include "app/databasesession.h"
#include "changes/updatedatabasecontentthread.h"
#include "documents/createxml.h"
#include "documents/xmlthread.h"
#include "ftp/ftp.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSqlError>
#include <QTemporaryFile>
#include <QTextStream>
#include <QThread>

namespace {
// Built once on first use and shared by every caller, so all timestamped lines go through the same
// stream.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}
} // namespace

HeadlessPublisher::HeadlessPublisher(const PublishOptions& options, QObject* parent)
    : QObject(parent), m_options(options)
{
}

HeadlessPublisher::~HeadlessPublisher()
{
    // Both are set only by run(), so they are still null here when run() was never called. The
    // upload thread and its worker are left to their finished connections.
    delete m_xmlThread;
    delete m_monitor;
}

bool HeadlessPublisher::prepare(QString* error)
{
    QDir folder(m_options.outputFolder);
    // mkpath also creates any missing parent folders; a folder that already exists skips it.
    if (!folder.exists() && !QDir().mkpath(m_options.outputFolder)) {
        *error = QStringLiteral("cannot create output folder %1").arg(m_options.outputFolder);
        return false;
    }
    // Creating a real file proves the folder is writable, which exists() alone does not. XXXXXX
    // becomes a unique suffix, and the file is removed again when probe goes out of scope.
    QTemporaryFile probe(folder.absoluteFilePath(QStringLiteral(".feedsmith-probe-XXXXXX")));
    if (!probe.open()) {
        *error = QStringLiteral("cannot write into output folder %1").arg(folder.absolutePath());
        return false;
    }
    // Made absolute so that the generation thread, the full pass and the upload worker all get the
    // same path.
    m_options.outputFolder = folder.absolutePath();

    // All four settings go into the shared session before isOpen() decides the outcome. On failure
    // the driver's last error, collapsed to one line by simplified(), ends the message.
    DatabaseSession* session = DatabaseSession::instance();
    session->setUser(m_options.dbUser);
    session->setPassword(m_options.dbPassword);
    session->setPort(m_options.dbPort);
    session->setHost(m_options.dbHost);
    if (!session->isOpen()) {
        *error = QStringLiteral("cannot connect to database %1 on %2:%3: %4")
                     .arg(QString::fromLatin1(DatabaseSession::databaseName), m_options.dbHost)
                     .arg(m_options.dbPort)
                     .arg(session->database().lastError().text().simplified());
        return false;
    }
    return true;
}

int HeadlessPublisher::run()
{
    m_xmlThread = new XMLThread;
    m_xmlThread->setXmlEnabled(m_options.xml);
    m_xmlThread->setJsonEnabled(m_options.json);
    if (!m_options.xml)
        m_xmlThread->setXmlEnabled(false);
    m_xmlThread->setOutputFolder(m_options.outputFolder);
    m_xmlThread->setCompetitionId(m_options.competitionId);
    connect(m_xmlThread, SIGNAL(text_committed(QString)), this, SLOT(onTextCommitted(QString)));

    // One-shot mode runs a single full pass on this thread, with no monitor, no uploads and no
    // event loop, and always reports 0.
    if (m_options.once) {
        generateAll();
        return 0;
    }

    // Each kind of change is wired to its matching slot on the generation thread before either
    // thread starts.
    m_monitor = new UpdateDatabaseContentThread;
    m_monitor->setPollInterval(m_options.pollMs);
    m_monitor->setMonitorCredentials(m_options.monitorUser, m_options.monitorPassword);
    connect(m_monitor, SIGNAL(photofinishimages_changed(QSet<uint>)), m_xmlThread,
            SLOT(onPhotofinishImagesChanged(QSet<uint>)));
    connect(m_monitor, SIGNAL(events_changed(QSet<uint>)), m_xmlThread, SLOT(onEventsChanged(QSet<uint>)));
    connect(m_monitor, SIGNAL(menu_changed(QSet<uint>)), m_xmlThread, SLOT(onMenuChanged(QSet<uint>)));
    connect(m_monitor, SIGNAL(all_changed(QSet<uint>)), m_xmlThread, SLOT(onAllChanged(QSet<uint>)));
    connect(m_monitor, SIGNAL(whatishappening_changed(QList<CV_WhatIsHappeningItem>)), m_xmlThread,
            SLOT(onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem>)));

    // Without an address no upload thread or worker is created, and m_ftp stays null, which
    // shutdown() tests.
    if (!m_options.ftpAddress.isEmpty())
        startUploads();

    // These are set directly on the monitor object while its thread is not yet running.
    m_monitor->competitionId = int(m_options.competitionId);
    m_monitor->stopped = false;
    // Everything logged from here on is announced, so nothing written during
    // the full generation below is missed.
    m_monitor->takeStartingPoint();
    generateAll();

    // The threads start only after the full pass, so the first changes they handle are those
    // logged after the starting point.
    m_monitor->start(QThread::InheritPriority);
    m_xmlThread->start(QThread::InheritPriority);
    // Blocks until stop() quits the loop. The threads are joined before the loop's code is
    // returned.
    const int code = QCoreApplication::exec();
    shutdown();
    return code;
}

void HeadlessPublisher::startUploads()
{
    // The worker moves to its thread before that thread starts, so process() runs there on start.
    // The finished connections later delete both worker and thread.
    m_uploadThread = new QThread;
    m_ftp = new FTP;
    m_ftp->setScanInterval(m_options.scanMs);
    m_ftp->url = m_options.ftpAddress;
    m_ftp->user = m_options.ftpUser;
    m_ftp->pass = m_options.ftpPassword;
    m_ftp->onlyXml = m_options.onlyXml;
    m_ftp->remoteDir = m_options.ftpRemoteDir;
    m_ftp->localDir = m_options.outputFolder;
    m_ftp->moveToThread(m_uploadThread);
    connect(m_uploadThread, &QThread::started, m_ftp, &FTP::process);
    connect(m_uploadThread, &QThread::finished, m_ftp, &QObject::deleteLater);
    connect(m_uploadThread, &QThread::finished, m_uploadThread, &QObject::deleteLater);
    connect(m_ftp, SIGNAL(send_message(QString, QString)), this, SLOT(onSendMessage(QString, QString)));
    connect(m_ftp, SIGNAL(text_committed(QString)), this, SLOT(onTextCommitted(QString)));
    // A generation pass that wrote files has the worker scan at once.
    connect(m_xmlThread, &XMLThread::text_committed, m_ftp, &FTP::onFilesWritten);
    m_uploadThread->start(QThread::InheritPriority);

    // The snapshot comes before the full generation, so that every document
    // written by it counts as new and is uploaded.
    m_ftp->takeStartSnapshot();
    // Queued, so onStart runs on the upload thread rather than on the caller's.
    QMetaObject::invokeMethod(m_ftp, &FTP::onStart, Qt::QueuedConnection);
}

void HeadlessPublisher::generateAll()
{
    // A separate generator does the full pass on this thread. It copies the formats and image
    // directory from the generation thread, so both write the same way, and it is destroyed when
    // the pass returns.
    CreateXML generator(m_xmlThread->xmlEnabled(), m_xmlThread->jsonEnabled(), this);
    generator.setPhotofinishImageDirectory(m_xmlThread->photofinishImageDirectory());
    generator.setPhotofinishFolderName(QStringLiteral("photofinishimages"));
    connect(&generator, SIGNAL(text_committed(QString)), this, SLOT(onTextCommitted(QString)));
    generator.initialise();
    generator.createAll(m_options.competitionId, m_options.outputFolder, true);
}

void HeadlessPublisher::shutdown()
{
    // Blocking, so the worker has finished stopping on its own thread before any thread is told to
    // end; the upload thread's loop must still be running for this call to return.
    if (m_ftp)
        QMetaObject::invokeMethod(m_ftp, &FTP::onStop, Qt::BlockingQueuedConnection);
    // Null entries are dropped, so a one-shot run, or one without uploads, touches only the
    // threads that exist. Every thread is asked to stop before any is waited on, so they wind down
    // together.
    QList<QThread*> threads{m_uploadThread, m_monitor, m_xmlThread};
    threads.removeAll(nullptr);
    for (QThread* thread : threads)
        thread->requestInterruption();
    for (QThread* thread : threads)
        thread->quit();
    for (QThread* thread : threads)
        thread->wait();
    // Cleared because the thread and worker delete themselves through their finished connections.
    // The monitor and generation thread stay for the destructor.
    m_uploadThread = nullptr;
    m_ftp = nullptr;
}

void HeadlessPublisher::stop()
{
    // Only ends the event loop; run() then calls shutdown() itself.
    QCoreApplication::quit();
}

void HeadlessPublisher::onTextCommitted(const QString& text)
{
    // Qt::endl flushes, so each line shows at once even when stdout is a pipe.
    out() << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << ' ' << text << Qt::endl;
}

void HeadlessPublisher::onSendMessage(const QString& text, const QString&)
{
    // The second argument is ignored. Worker messages go to stderr, apart from the stdout log.
    QTextStream(stderr) << text << Qt::endl;
}
