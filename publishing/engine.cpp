#include "publishing/engine.h"

#include "changes/changemonitor.h"
#include "documents/generationdispatcher.h"
#include "output/webpage.h"
#include "output/writtenfiles.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

Engine::Engine(QObject* parent)
    : QObject(parent), m_session(new DatabaseSession(QString::fromLatin1(QSqlDatabase::defaultConnection), this)),
      m_monitor(new ChangeMonitor(m_session, this)), m_dispatcher(new GenerationDispatcher(m_session, this))
{
    // Nothing to watch before the first start.
    m_monitor->setPaused(true);
    m_session->setStopCheck([this] { return stopRequested(); });

    connect(m_monitor, &ChangeMonitor::photofinishImagesChanged, m_dispatcher,
            &GenerationDispatcher::onPhotofinishImagesChanged);
    connect(m_monitor, &ChangeMonitor::eventsChanged, m_dispatcher, &GenerationDispatcher::onEventsChanged);
    connect(m_monitor, &ChangeMonitor::menuChanged, m_dispatcher, &GenerationDispatcher::onMenuChanged);
    connect(m_monitor, &ChangeMonitor::allChanged, m_dispatcher, &GenerationDispatcher::onAllChanged);
    connect(m_monitor, &ChangeMonitor::whatIsHappeningChanged, m_dispatcher,
            &GenerationDispatcher::onWhatIsHappeningChanged);
    connect(m_monitor, &ChangeMonitor::loginFailed, this, &Engine::monitorLoginFailed);
    connect(m_monitor, &ChangeMonitor::loginRestored, this, &Engine::monitorLoginRestored);

    connect(m_dispatcher, &GenerationDispatcher::textCommitted, this, &Engine::consoleLine);
    connect(m_dispatcher, &GenerationDispatcher::eventsWritten, this, &Engine::progress);
    connect(m_dispatcher, &GenerationDispatcher::filesWritten, this, [this](const QStringList& paths) {
        emit filesWritten(paths);
        emit databaseRead(QDateTime::currentDateTime());
    });

    connect(m_session, &DatabaseSession::linkLost, this, &Engine::databaseLinkLost);
    connect(m_session, &DatabaseSession::countdownStep, this, &Engine::databaseCountdown);
    connect(m_session, &DatabaseSession::linkRestored, this, &Engine::databaseLinkRestored);
    // The passes that failed during the outage need not wait for their next try.
    connect(m_session, &DatabaseSession::linkRestored, m_dispatcher, &GenerationDispatcher::retryPending);
}

Engine::~Engine() = default;

bool Engine::competitionExists(uint competitionId, QString* error)
{
    QSqlQuery query(m_session->database());
    if (!query.exec(QStringLiteral("SELECT id FROM competitions WHERE id = %1").arg(competitionId))) {
        *error = QCoreApplication::translate("Publisher", "cannot read competition %1: %2")
                     .arg(competitionId)
                     .arg(query.lastError().text().simplified());
        return false;
    }
    if (!query.next()) {
        *error = QCoreApplication::translate("Publisher", "competition %1 does not exist in database %2")
                     .arg(competitionId)
                     .arg(QString::fromLatin1(DatabaseSession::databaseName));
        return false;
    }
    return true;
}

bool Engine::prepare(const PublishSettings& settings, QString* error)
{
    // A run of other settings starts afresh, also after a lost link.
    m_session->close();
    m_session->setUser(settings.dbUser);
    m_session->setPassword(settings.dbPassword);
    m_session->setPort(settings.dbPort);
    m_session->setHost(settings.dbHost);
    if (!m_session->isOpen()) {
        *error = QCoreApplication::translate("Publisher", "cannot connect to database %1 on %2:%3: %4")
                     .arg(QString::fromLatin1(DatabaseSession::databaseName), settings.dbHost)
                     .arg(settings.dbPort)
                     .arg(m_session->database().lastError().text().simplified());
        return false;
    }
    // An unknown competition would replace the live documents with empty ones.
    if (!competitionExists(settings.competitionId, error))
        return false;
    m_dispatcher->setOutputFolder(settings.outputFolder);
    m_dispatcher->setJsonEnabled(settings.json);
    m_dispatcher->setXmlEnabled(settings.xml);
    m_dispatcher->setCompetitionId(settings.competitionId);
    return true;
}

void Engine::requestStop(int run)
{
    m_stoppedRun = run;
    m_session->cancelStatement();
}

void Engine::start(int run, const PublishSettings& settings)
{
    m_run = run;
    // Stopped before it began.
    if (stopRequested())
        return;
    QString error;
    if (!prepare(settings, &error)) {
        emit prepared(run, false, error);
        return;
    }
    // A new run may read another server or competition: the log is read from now on.
    m_monitor->resetStartingPoint();
    m_monitor->setMonitorCredentials(settings.monitorUser, settings.monitorPassword);
    m_monitor->setCompetitionId(int(settings.competitionId));
    m_monitor->setPollInterval(settings.pollMs);
    // Everything logged from here on is announced, so nothing written during
    // the full pass below is missed. Without the monitor's login the
    // documents would never follow a change.
    if (!m_monitor->takeStartingPoint() && settings.monitorRequired && !m_monitor->loginError().isEmpty()) {
        emit prepared(run, false,
                      QCoreApplication::translate("Publisher", "change monitor cannot log in as %1: %2")
                          .arg(settings.monitorUser, m_monitor->loginError()));
        return;
    }
    emit prepared(run, true, QString());
    const bool written = writeEverything(settings);
    if (stopRequested())
        return;
    m_monitor->setPaused(false);
    emit fullPassDone(run, written);
}

void Engine::writeOnce(int run, const PublishSettings& settings)
{
    m_run = run;
    if (stopRequested())
        return;
    QString error;
    if (!prepare(settings, &error)) {
        emit prepared(run, false, error);
        return;
    }
    emit prepared(run, true, QString());
    const bool written = writeEverything(settings);
    // There is no later try to wait for.
    m_dispatcher->dropPendingPasses();
    emit fullPassDone(run, written);
}

bool Engine::writeEverything(const PublishSettings& settings)
{
    const int failedBefore = m_dispatcher->failedWrites();
    if (settings.web) {
        WrittenFiles written;
        if (WebPage::write(settings.outputFolder, &written))
            emit consoleLine(QCoreApplication::translate("Publisher", "created web page"));
        else
            emit consoleLine(QCoreApplication::translate("Publisher", "cannot write the web page into %1")
                                 .arg(settings.outputFolder));
        emit filesWritten(written.paths());
    }
    m_dispatcher->createAll();
    emit databaseRead(QDateTime::currentDateTime());
    // A pass whose read failed wrote nothing and waits for its retry.
    return !m_dispatcher->hasPendingPasses() && m_dispatcher->failedWrites() == failedBefore;
}

void Engine::stop()
{
    m_monitor->setPaused(true);
    m_dispatcher->dropPendingPasses();
    // A countdown of a lost link ends with publishing.
    m_session->close();
}
