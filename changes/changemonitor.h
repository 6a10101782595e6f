#pragma once

#include "changes/whatishappeningfeed.h"
#include "changes/whatishappeningitem.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QTimer>

class DatabaseSession;

// Keeps the documents current: every few seconds it reads, over a connection of
// its own, the rows the competition-management product appended to its log and
// announces the events, competitions and photo-finish images they touch, then
// polls the feed. Lives on the engine's thread beside the session, whose
// server it watches; the passes its signals start run inside the tick.
class ChangeMonitor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangeMonitor)

public:
    static constexpr const char* connectionName = "updateDBConnection";

    explicit ChangeMonitor(DatabaseSession* session, QObject* parent = nullptr);
    ~ChangeMonitor() override;

    void setPollInterval(int ms);
    int pollInterval() const { return m_pollMs; }
    // Takes effect at the next connection.
    void setMonitorCredentials(const QString& user, const QString& password);
    // Why the last attempt to open the monitor's connection failed; empty once it is open.
    QString loginError() const { return m_loginError; }

    // Takes what the log and the feed hold now as known, so that everything
    // written from here on is announced, and nothing before. Call it at Start,
    // after connecting the session and before writing the documents; otherwise
    // the first tick does it. False when the database cannot be reached.
    bool takeStartingPoint();
    // Forgets the starting point and the connection, for a new run.
    void resetStartingPoint();

    // Set at Start; every tick runs against this competition.
    void setCompetitionId(int competitionId) { m_competitionId = competitionId; }
    int competitionId() const { return m_competitionId; }
    // Paused (after Stop) ticks do nothing; the timer runs only while not paused
    // and is started by setPaused(false).
    void setPaused(bool paused);
    bool isPaused() const { return m_paused; }

signals:
    void eventsChanged(QSet<uint> eventIDs);
    void menuChanged(QSet<uint> competitionIDs);
    void allChanged(QSet<uint> competitionIDs);
    void photofinishImagesChanged(QSet<uint> photofinishImageIDs);
    void whatIsHappeningChanged(QList<CV_WhatIsHappeningItem> items);
    // The monitor's own connection could not be opened (wrong account, server
    // refusing it): said once when it starts failing, with the account and the
    // server's reason, never the password. Retried with a growing delay.
    void loginFailed(QString text);
    // The monitor's connection is open again after loginFailed.
    void loginRestored(QString text);

public slots:
    void onTimer();

private:
    struct LogRow {
        QString table;
        uint tableId;
        uint parentId;
    };
    struct LogBatch {
        QList<LogRow> fresh;                        // rows not announced before
        QList<std::pair<qint64, QString>> returned; // every row read, with its time and key
        qint64 newestMs = 0;
    };

    void tick();
    bool openConnection();
    void dropLostConnection();
    bool readLog(qint64 boundMs, LogBatch* batch, bool* linkLost);
    void remember(const LogBatch& batch);
    qint64 queryBoundMs() const;

    DatabaseSession* m_session;
    QTimer m_timer;
    QSqlDatabase m_db;
    QString m_user;
    QString m_password;
    int m_pollMs = 5000;
    // A failed login is tried again after a delay that doubles up to a limit.
    QString m_loginError;
    qint64 m_nextLoginMs = 0;
    int m_loginDelayMs = 0;

    bool m_started = false;
    qint64 m_floorMs = 0;  // rows up to the starting point are never read
    qint64 m_newestMs = 0; // newest log row read, milliseconds since the epoch
    // Log rows already announced that the next query reads again, by contents.
    QHash<QString, int> m_seen;
    WhatIsHappeningFeed m_feed;

    int m_competitionId = 0;
    bool m_paused = false;
};
