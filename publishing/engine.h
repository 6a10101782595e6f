#pragma once

#include "publishing/publishsettings.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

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

    DatabaseSession* m_session;
    ChangeMonitor* m_monitor;
    GenerationDispatcher* m_dispatcher;
};
