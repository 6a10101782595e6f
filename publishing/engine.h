#pragma once

#include "publishing/publishsettings.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include <atomic>

class ChangeMonitor;
class GenerationDispatcher;

// Publisher's private worker, alone on its thread: it owns the database
// session, the change monitor and the generation dispatcher, so every
// statement and every pass runs here, one after another in this thread's
// event loop. It is driven by queued calls carrying settings by value and
// answers by signals; run numbers tell a stopped run's late answers apart.
class Engine final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Engine)

public:
    explicit Engine(QObject* parent = nullptr);
    ~Engine() override;

    // Connects, checks the competition and takes the monitor's starting
    // point (prepared), writes every document once (fullPassDone), then
    // follows the changes until stop().
    void start(int run, const PublishSettings& settings);
    // Connects and writes every document once, without following changes.
    void writeOnce(int run, const PublishSettings& settings);
    void stop();
    // From any thread, without waiting: the passes of the runs up to run end
    // at their next step, and a statement they run in the server is cancelled
    // there. A pass cut short writes no further file and leaves every file it
    // had not finished as it was.
    void requestStop(int run);
    // From any thread, when a stopped pass still waits for a server that
    // stopped answering: cuts its connection.
    void cutConnection() { m_session->cutConnection(); }

signals:
    void prepared(int run, bool ok, QString error);
    // written: the database was read and every file was written.
    void fullPassDone(int run, bool written);
    void consoleLine(QString text);
    void filesWritten(QStringList paths);
    // Event files written during the full pass.
    void progress(int done, int total);
    void databaseRead(QDateTime when);
    void databaseLinkLost(QString text);
    void databaseCountdown(int secondsLeft);
    void databaseLinkRestored(QString text);
    void monitorLoginFailed(QString text);
    void monitorLoginRestored(QString text);

private:
    bool prepare(const PublishSettings& settings, QString* error);
    bool competitionExists(uint competitionId, QString* error);
    // The web page (when asked for) and every document; false when the read or a write failed.
    bool writeEverything(const PublishSettings& settings);
    bool stopRequested() const { return m_run.load() <= m_stoppedRun.load(); }

    DatabaseSession* m_session;
    ChangeMonitor* m_monitor;
    GenerationDispatcher* m_dispatcher;
    // The run the engine works for, and the newest run asked to stop.
    std::atomic<int> m_run{0};
    std::atomic<int> m_stoppedRun{0};
};
