#include "publishing/publisher.h"

#include "changes/updatedatabasecontentthread.h"
#include "documents/xmlthread.h"
#include "output/webpage.h"
#include "output/writtenfiles.h"
#include "publishing/consoletext.h"
#include "publishing/diagnostics.h"
#include "session/databasesession.h"
#include "transfer/uploadtargets.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QThread>

namespace {
QString cleanFolder(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder.isEmpty() ? folder : QDir(folder).absolutePath();
}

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
    m_uploads = new UploadTargets(this);
    m_monitor = new UpdateDatabaseContentThread;
    // Nothing to watch before the first Start.
    m_monitor->setPaused(true);
    m_xmlThread = new XMLThread;

    connect(m_uploads, &UploadTargets::statusChanged, this,
            [this](int, FtpClient::Status status, const QString& text) { emit statusLine(linkStateOf(status), text); });
    connect(m_uploads, &UploadTargets::textCommitted, this, &Publisher::emitConsoleLine);
    connect(m_uploads, &UploadTargets::fileUploaded, this, &Publisher::onFileUploaded);

    connect(m_monitor, &UpdateDatabaseContentThread::photofinishimages_changed, m_xmlThread,
            &XMLThread::onPhotofinishImagesChanged);
    connect(m_monitor, &UpdateDatabaseContentThread::events_changed, m_xmlThread, &XMLThread::onEventsChanged);
    connect(m_monitor, &UpdateDatabaseContentThread::menu_changed, m_xmlThread, &XMLThread::onMenuChanged);
    connect(m_monitor, &UpdateDatabaseContentThread::all_changed, m_xmlThread, &XMLThread::onAllChanged);
    connect(m_monitor, &UpdateDatabaseContentThread::whatishappening_changed, m_xmlThread,
            &XMLThread::onWhatIsHappeningChanged);
    connect(m_xmlThread, &XMLThread::text_committed, this, &Publisher::emitConsoleLine);
    connect(m_monitor, &UpdateDatabaseContentThread::login_failed, this, [this](const QString& text) {
        // A start that needs the login fails with this very message: said once, by the caller.
        if (!m_running && m_settings.monitorRequired)
            return;
        emitConsoleLine(text);
        emit statusLine(LinkState::Down, ConsoleText::escaped(text));
    });
    connect(m_monitor, &UpdateDatabaseContentThread::login_restored, this, [this](const QString& text) {
        emitConsoleLine(text);
        emit statusLine(LinkState::Up, text);
    });
    connect(m_xmlThread, &XMLThread::events_written, this, &Publisher::progress);
    connect(m_xmlThread, &XMLThread::files_written, this, &Publisher::filesWritten);
    // What a pass wrote is uploaded at once instead of at the next scan.
    connect(this, &Publisher::filesWritten, m_uploads, &UploadTargets::onFilesWritten);
    connect(this, &Publisher::filesWritten, this, &Publisher::onFilesWritten);

    m_monitor->start(QThread::InheritPriority);
    m_xmlThread->start(QThread::InheritPriority);
}

Publisher::~Publisher()
{
    shutdown();
    DatabaseSession::instance()->setLinkListener(nullptr);
    delete m_xmlThread;
    delete m_monitor;
}

bool Publisher::competitionExists(uint competitionId, QString* error)
{
    QSqlQuery query(DatabaseSession::instance()->database());
    if (!query.exec(QStringLiteral("SELECT id FROM competitions WHERE id = %1").arg(competitionId))) {
        *error = tr("cannot read competition %1: %2").arg(competitionId).arg(query.lastError().text().simplified());
        return false;
    }
    if (!query.next()) {
        *error = tr("competition %1 does not exist in database %2")
                     .arg(competitionId)
                     .arg(QString::fromLatin1(DatabaseSession::databaseName));
        return false;
    }
    return true;
}

bool Publisher::prepare(const PublishSettings& settings, QString* error)
{
    PublishSettings wanted = settings;
    wanted.outputFolder = cleanFolder(settings.outputFolder);
    if (wanted.outputFolder.isEmpty()) {
        *error = tr("no output folder given");
        return false;
    }
    QDir folder(wanted.outputFolder);
    if (!folder.exists() && !QDir().mkpath(wanted.outputFolder)) {
        *error = tr("cannot create output folder %1").arg(wanted.outputFolder);
        return false;
    }
    QTemporaryFile probe(folder.absoluteFilePath(QStringLiteral(".feedsmith-probe-XXXXXX")));
    if (!probe.open()) {
        *error = tr("cannot write into output folder %1").arg(wanted.outputFolder);
        return false;
    }
    if (!wanted.json)
        wanted.xml = true;
    if (wanted.web && !wanted.json) {
        *error = tr("the web page needs the JSON documents");
        return false;
    }
    if (!m_folderLock.lock(wanted.outputFolder, error))
        return false;
    if (!m_folderLock.takenOver().isEmpty())
        emitConsoleLine(m_folderLock.takenOver());
    wanted.ftp.localDir = wanted.outputFolder;
    for (FtpSettings& target : wanted.targets) {
        target.localDir = wanted.outputFolder;
        hideInDiagnostics(target.password);
        hideInDiagnostics(target.keyPassphrase);
    }
    for (const QString& secret :
         {wanted.dbPassword, wanted.monitorPassword, wanted.ftp.password, wanted.ftp.keyPassphrase})
        hideInDiagnostics(secret);

    DatabaseSession* session = DatabaseSession::instance();
    session->setLinkListener([this](bool connected, const QString& text) {
        emitConsoleLine(text);
        emit databaseStateChanged(connected, text);
        emit statusLine(connected ? LinkState::Up : LinkState::Down, ConsoleText::escaped(text));
    });
    session->setUser(wanted.dbUser);
    session->setPassword(wanted.dbPassword);
    session->setPort(wanted.dbPort);
    session->setHost(wanted.dbHost);
    if (!session->isOpen()) {
        *error = tr("cannot connect to database %1 on %2:%3: %4")
                     .arg(QString::fromLatin1(DatabaseSession::databaseName), wanted.dbHost)
                     .arg(wanted.dbPort)
                     .arg(session->database().lastError().text().simplified());
        m_folderLock.unlock();
        return false;
    }
    // An unknown competition would replace the live documents with empty ones.
    if (!competitionExists(wanted.competitionId, error)) {
        m_folderLock.unlock();
        return false;
    }
    m_settings = wanted;
    m_xmlThread->setOutputFolder(wanted.outputFolder);
    m_xmlThread->setJsonEnabled(wanted.json);
    m_xmlThread->setXmlEnabled(wanted.xml);
    m_xmlThread->setCompetitionId(wanted.competitionId);
    return true;
}

void Publisher::emitConsoleLine(const QString& text)
{
    emit consoleLine(ConsoleText::escaped(withoutCredentials(text)));
}

bool Publisher::writeOnce()
{
    const int failedBefore = m_xmlThread->failedWrites();
    m_monitor->runExclusive([this] { generateAll(); });
    // A pass whose read failed wrote nothing; there is no later try to wait for.
    const bool read = !m_xmlThread->hasPendingPasses();
    m_xmlThread->dropPendingPasses();
    return read && m_xmlThread->failedWrites() == failedBefore;
}

bool Publisher::start(const PublishSettings& settings, QString* error)
{
    if (m_running)
        stop();
    if (!prepare(settings, error))
        return false;

    // A new run may read another server or competition: the log is read from now on.
    m_monitor->resetStartingPoint();
    m_monitor->setMonitorCredentials(m_settings.monitorUser, m_settings.monitorPassword);
    m_monitor->setCompetitionId(int(m_settings.competitionId));
    if (m_monitor->pollInterval() != m_settings.pollMs) {
        // The poll timer takes its interval when the monitor's thread starts.
        m_monitor->quit();
        m_monitor->wait();
        m_monitor->setPollInterval(m_settings.pollMs);
        m_monitor->start(QThread::InheritPriority);
    }
    // Everything logged from here on is announced, so nothing written during
    // the full generation below is missed. Without the monitor's login the
    // documents would never follow a change.
    if (!m_monitor->takeStartingPoint() && m_settings.monitorRequired && !m_monitor->loginError().isEmpty()) {
        *error = tr("change monitor cannot log in as %1: %2").arg(m_settings.monitorUser, m_monitor->loginError());
        m_folderLock.unlock();
        return false;
    }
    m_running = true;

    // Before any document is written, so that everything the full generation
    // writes counts as new, however late the workers start.
    m_uploads->start(m_settings.uploadTargets());
    m_monitor->runExclusive([this] { generateAll(); });
    m_monitor->setPaused(false);
    return true;
}

void Publisher::generateAll()
{
    if (m_settings.web)
        writeWebPage();
    m_xmlThread->createAll();
    emit databaseRead(QDateTime::currentDateTime());
}

void Publisher::onFilesWritten(const QStringList& paths)
{
    emit databaseRead(QDateTime::currentDateTime());
    if (!m_running)
        return;
    const QList<FtpSettings> targets = m_settings.uploadTargets();
    const QDir folder(m_settings.outputFolder);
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
    if (found != m_waiting.end()) {
        found->remove(target);
        if (found->isEmpty())
            m_waiting.erase(found);
    }
    emit uploaded(relativePath, QDateTime::currentDateTime());
    emit filesWaiting(int(m_waiting.size()));
}

void Publisher::writeWebPage()
{
    WrittenFiles written;
    if (WebPage::write(m_settings.outputFolder))
        emit consoleLine(tr("created web page"));
    else
        emit consoleLine(tr("cannot write the web page into %1").arg(m_settings.outputFolder));
    emit filesWritten(written.paths());
}

void Publisher::stop()
{
    stopRunning();
}

void Publisher::stopRunning()
{
    m_folderLock.unlock();
    if (!m_running)
        return;
    m_running = false;
    m_monitor->setPaused(true);
    m_waiting.clear();
    emit filesWaiting(0);
    m_xmlThread->dropPendingPasses();
    m_uploads->stop();
}

void Publisher::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    stopRunning();
    // Each upload worker has stopped before its thread ends.
    m_uploads->shutdown();
    QThread* threads[] = {m_monitor, m_xmlThread};
    for (QThread* thread : threads)
        thread->requestInterruption();
    for (QThread* thread : threads)
        thread->quit();
    for (QThread* thread : threads)
        thread->wait();
}
