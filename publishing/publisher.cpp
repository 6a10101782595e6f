/*
 * Runs publishing from the GUI thread without ever waiting on it: it checks and locks the output
 * folder, hands a copy of the settings to the engine on its own thread by queued calls, and turns
 * the signals of the engine and the upload targets into console lines, status lines and finish
 * signals. Each start raises m_run, and any engine answer that carries an older run number is
 * dropped. In Publish mode the uploads start once the engine has prepared, and written files wait
 * in m_waiting until every enabled target confirms them. Stopping releases the folder lock and
 * tells the engine to stop, and shutdown also ends the engine's thread.
 */
#include "publishing/publisher.h"

#include "publishing/consoletext.h"
#include "publishing/diagnostics.h"
#include "publishing/engine.h"
#include "transfer/uploadtargets.h"

#include <QDir>
#include <QTemporaryFile>
#include <QThread>

namespace {
// Strips trailing separators but keeps one character, so "out//" becomes "out" while "/" stays
// "/". An empty folder stays empty, so that checkFolder can refuse it.
QString cleanFolder(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder.isEmpty() ? folder : QDir(folder).absolutePath();
}

// Connected and LoggedIn both count as Up. Unconnected, a denied login and a refused host key all
// fall through to Down.
Publisher::LinkState linkStateOf(FtpClient::Status status)
{
    switch (status) {
    case FtpClient::Connecting:
        return Publisher::LinkState::Connecting;
    case FtpClient::Connected:
    case FtpClient::LoggedIn:
        return Publisher::LinkState::Up;
    case FtpClient::Unconnected:
    case FtpClient::LoginDenied:
    case FtpClient::HostKeyRefused:
        break;
    }
    return Publisher::LinkState::Down;
}
} // namespace

Publisher::Publisher(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<FtpSettings>();
    m_uploads = new UploadTargets(this);
    connect(m_uploads, &UploadTargets::statusChanged, this,
            [this](int target, FtpClient::Status status, const QString& text) {
                // value() gives a default FtpSettings for an index outside the list, so the name
                // is empty and the text is shown alone.
                const QString name = m_settings.uploadTargets().value(target).name;
                emit uploadStatus(target, linkStateOf(status), text);
                emit statusLine(linkStateOf(status), name.isEmpty() ? text : QStringLiteral("%1: %2").arg(name, text));
            });
    connect(m_uploads, &UploadTargets::textCommitted, this, &Publisher::emitConsoleLine);
    connect(m_uploads, &UploadTargets::fileUploaded, this, &Publisher::onFileUploaded);
    // What a pass wrote is uploaded at once instead of at the next scan.
    connect(this, &Publisher::filesWritten, m_uploads, &UploadTargets::onFilesWritten);

    // The engine's objects, its session's connection among them, are created
    // here and used only on the engine's thread; it deletes them when it ends.
    m_engineThread = new QThread;
    m_engineThread->setObjectName(QStringLiteral("engine"));
    // Created without a parent, because moveToThread refuses an object that has one.
    m_engine = new Engine;
    m_engine->moveToThread(m_engineThread);
    // The engine is deleted on its own thread as that thread ends, so its database connection is
    // closed on the thread that used it.
    connect(m_engineThread, &QThread::finished, m_engine, &QObject::deleteLater);
    connect(m_engineThread, &QThread::finished, m_engineThread, &QObject::deleteLater);

    connect(m_engine, &Engine::prepared, this, &Publisher::onPrepared);
    connect(m_engine, &Engine::fullPassDone, this, &Publisher::onFullPassDone);
    connect(m_engine, &Engine::consoleLine, this, &Publisher::emitConsoleLine);
    connect(m_engine, &Engine::filesWritten, this, &Publisher::filesWritten);
    connect(m_engine, &Engine::filesWritten, this, &Publisher::onFilesWritten);
    connect(m_engine, &Engine::progress, this, &Publisher::progress);
    connect(m_engine, &Engine::databaseRead, this, &Publisher::databaseRead);
    connect(m_engine, &Engine::databaseLinkLost, this, [this](const QString& text) {
        emitConsoleLine(text);
        emit statusLine(LinkState::Down, ConsoleText::escaped(text));
    });
    connect(m_engine, &Engine::databaseCountdown, this, [this](int secondsLeft) {
        // Countdown steps that arrive after stop are not passed on.
        if (m_running)
            emit databaseLinkLost(secondsLeft);
    });
    connect(m_engine, &Engine::databaseLinkRestored, this, [this](const QString& text) {
        emitConsoleLine(text);
        emit statusLine(LinkState::Up, text);
        emit databaseLinkRestored();
    });
    connect(m_engine, &Engine::monitorLoginFailed, this, [this](const QString& text) {
        // A start that needs the login fails with this very message: said once, by the caller.
        if (!m_prepared && m_settings.monitorRequired)
            return;
        emitConsoleLine(text);
        emit statusLine(LinkState::Down, ConsoleText::escaped(text));
    });
    connect(m_engine, &Engine::monitorLoginRestored, this, [this](const QString& text) {
        emitConsoleLine(text);
        emit statusLine(LinkState::Up, text);
    });
    m_engineThread->start(QThread::InheritPriority);
}

Publisher::~Publisher()
{
    shutdown();
}

// The order matters: clean the path, create the folder, prove it is writable, check the formats,
// and only then take the lock, so a refused format never holds the folder.
bool Publisher::checkFolder(const PublishSettings& settings, PublishSettings* wanted, QString* error)
{
    *wanted = settings;
    wanted->outputFolder = cleanFolder(settings.outputFolder);
    if (wanted->outputFolder.isEmpty()) {
        *error = tr("no output folder given");
        return false;
    }
    QDir folder(wanted->outputFolder);
    if (!folder.exists() && !QDir().mkpath(wanted->outputFolder)) {
        *error = tr("cannot create output folder %1").arg(wanted->outputFolder);
        return false;
    }
    // The probe file is removed again when the temporary object goes out of scope.
    QTemporaryFile probe(folder.absoluteFilePath(QStringLiteral(".feedsmith-probe-XXXXXX")));
    if (!probe.open()) {
        *error = tr("cannot write into output folder %1").arg(wanted->outputFolder);
        return false;
    }
    // Without JSON, XML is forced on, so at least one format is always written.
    if (!wanted->json)
        wanted->xml = true;
    if (wanted->web && !wanted->json) {
        *error = tr("the web page needs the JSON documents");
        return false;
    }
    if (!m_folderLock.lock(wanted->outputFolder, error))
        return false;
    if (!m_folderLock.takenOver().isEmpty())
        emitConsoleLine(m_folderLock.takenOver());
    wanted->ftp.localDir = wanted->outputFolder;
    // Every extra target uploads from the same output folder.
    for (FtpSettings& target : wanted->targets) {
        target.localDir = wanted->outputFolder;
        hideInDiagnostics(target.password);
        hideInDiagnostics(target.keyPassphrase);
    }
    for (const QString& secret :
         {wanted->dbPassword, wanted->monitorPassword, wanted->ftp.password, wanted->ftp.keyPassphrase})
        hideInDiagnostics(secret);
    return true;
}

void Publisher::start(const PublishSettings& settings)
{
    begin(Mode::Publish, settings);
}

void Publisher::writeOnce(const PublishSettings& settings)
{
    begin(Mode::Once, settings);
}

void Publisher::begin(Mode mode, const PublishSettings& settings)
{
    // Stopping first releases the old lock and raises the run number, so the old run's answers are
    // ignored.
    if (m_running)
        stop();
    m_mode = mode;
    const int run = ++m_run;
    PublishSettings wanted;
    QString error;
    if (!checkFolder(settings, &wanted, &error)) {
        // Answered like every start: after the caller has returned.
        QMetaObject::invokeMethod(
            this, [this, run, error] { onPrepared(run, false, error); }, Qt::QueuedConnection);
        m_running = true;
        return;
    }
    m_settings = wanted;
    m_running = true;
    m_prepared = false;
    if (mode == Mode::Publish) {
        // Taken before any document is written, so that everything the full
        // generation writes counts as new, however late the worker starts.
        m_uploadSnapshots = UploadTargets::snapshotsOf(wanted.uploadTargets());
    }
    // The lambda runs on the engine's thread, because m_engine is its context object, and it
    // captures its own copy of the settings.
    Engine* engine = m_engine;
    QMetaObject::invokeMethod(
        m_engine,
        [engine, mode, run, wanted] {
            if (mode == Mode::Publish)
                engine->start(run, wanted);
            else
                engine->writeOnce(run, wanted);
        },
        Qt::QueuedConnection);
}

void Publisher::finish(bool ok, const QString& error)
{
    if (m_mode == Mode::Publish)
        emit startFinished(ok, error);
    else
        emit writeOnceFinished(ok, error);
}

void Publisher::onPrepared(int run, bool ok, const QString& error)
{
    // An answer for an earlier run (for example one given before a stop) is ignored.
    if (run != m_run)
        return;
    if (!ok) {
        m_running = false;
        m_folderLock.unlock();
        finish(false, error);
        return;
    }
    m_prepared = true;
    // Uploads start only after the engine has connected, so a failed start never opens the FTP
    // links.
    if (m_mode == Mode::Publish)
        m_uploads->start(m_settings.uploadTargets(), m_uploadSnapshots);
}

void Publisher::onFullPassDone(int run, bool written)
{
    if (run != m_run)
        return;
    // A single pass ends here; a Publish run goes on following changes.
    if (m_mode == Mode::Once) {
        m_running = false;
        m_folderLock.unlock();
    }
    // In Publish mode a finished full pass always counts as success. In Once mode the result
    // depends on whether every file was written.
    finish(m_mode == Mode::Publish || written, QString());
}

void Publisher::emitConsoleLine(const QString& text)
{
    emit consoleLine(ConsoleText::escaped(withoutCredentials(text)));
}

void Publisher::onFilesWritten(const QStringList& paths)
{
    // Files reported after stop are not tracked.
    if (!m_running)
        return;
    const QList<FtpSettings> targets = m_settings.uploadTargets();
    const QDir folder(m_settings.outputFolder);
    // Each path gets the index of every enabled target. With targets 0 and 1 enabled and three
    // paths, three entries each hold {0, 1}, and a path written twice merges into its existing
    // entry.
    for (int target = 0; target < targets.size(); ++target) {
        if (!targets.at(target).enabled())
            continue;
        for (const QString& path : paths)
            m_waiting[folder.relativeFilePath(path)].insert(target);
    }
    emit filesWaiting(int(m_waiting.size()));
}

void Publisher::onFileUploaded(int target, const QString& relativePath)
{
    // Waiting until every server holds it.
    const auto found = m_waiting.find(relativePath);
    // A confirmation for a file no longer waiting, for example after stop cleared the list, still
    // emits uploaded.
    if (found != m_waiting.end()) {
        found->remove(target);
        if (found->isEmpty())
            m_waiting.erase(found);
    }
    emit uploaded(relativePath, QDateTime::currentDateTime());
    emit filesWaiting(int(m_waiting.size()));
}

void Publisher::stop()
{
    stopRunning();
}

void Publisher::stopRunning()
{
    // Unlocked even when nothing runs, since the lock can outlive m_running after a failed start.
    m_folderLock.unlock();
    if (!m_running)
        return;
    m_running = false;
    // What the engine still says about this run comes too late, and a pass
    // it runs for it ends at its next step instead of writing on.
    ++m_run;
    // requestStop is called directly from this thread, so a pass in progress sees the stop at once
    // without waiting for the engine's event loop.
    m_engine->requestStop(m_run);
    m_waiting.clear();
    emit filesWaiting(0);
    // Engine::stop is queued, so it runs on the engine's thread after the work in progress there.
    QMetaObject::invokeMethod(m_engine, &Engine::stop, Qt::QueuedConnection);
    m_uploads->stop();
}

void Publisher::shutdown()
{
    // The destructor calls shutdown again; the flag makes that second call do nothing.
    if (m_shutDown)
        return;
    m_shutDown = true;
    stopRunning();
    // Also a single pass that has not answered yet.
    m_engine->requestStop(m_run);
    // Each upload worker has stopped before its thread ends.
    m_uploads->shutdown();
    QThread* threads[] = {m_engineThread};
    for (QThread* thread : threads)
        thread->requestInterruption();
    for (QThread* thread : threads)
        thread->quit();
    // A server that stopped answering ignores the cancel request, and the
    // engine would wait for it without end.
    if (!m_engineThread->wait(QDeadlineTimer(1000)))
        m_engine->cutConnection();
    for (QThread* thread : threads)
        thread->wait();
    // The thread and engine objects are deleted by the deleteLater connections made in the
    // constructor.
    m_engineThread = nullptr;
    m_engine = nullptr;
}
