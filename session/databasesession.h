#pragma once

#include <QMutex>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

struct pg_cancel;

// The connection to the competition database that every pass reads through,
// used on the thread that created it. When the link to the server is lost it
// counts ten seconds down (announced by signals, without waiting), then tries
// to reconnect; meanwhile statements fail at once.
class DatabaseSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseSession)

public:
    static constexpr const char* databaseName = "velodrix";
    static constexpr int defaultPort = 5432;
    // The change monitor's own account on every competition server.
    static constexpr const char* monitorUser = "postgres";
    static constexpr const char* monitorPassword = "kqT#w58Z";
    static constexpr int countdownSeconds = 10;

    explicit DatabaseSession(const QString& connectionName = QString::fromLatin1(QSqlDatabase::defaultConnection),
                             QObject* parent = nullptr);
    ~DatabaseSession() override;

    // Does nothing while open, while the countdown runs or once publishing has stopped.
    void open();
    DatabaseSession* ensureOpen();
    bool isOpen() const { return m_database.isOpen(); }

    // Publishing stopped: closes the connection and forgets a lost link and
    // its countdown, without a signal.
    void close();
    // Stores the server's address and reconnects.
    void setHost(const QString& host);
    QString host() const { return m_host; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    int port() const { return m_port; }
    void setUser(const QString& user) { m_user = user; }
    void setPassword(const QString& password) { m_password = password; }
    void setPort(int port) { m_port = port; }

    QSqlDatabase database() const { return m_database; }

    // From any thread: asks the server to cancel the statement that runs on
    // the connection now, if any; it then fails at once. Does not wait for the
    // server's answer.
    void cancelStatement();
    // From any thread, when a server that stopped answering ignores the
    // cancel request: cuts the connection, so that a read waiting for it
    // fails at once.
    void cutConnection();
    // Asked by the passes that read through this session, between their
    // statements and documents: true (publishing has stopped) ends them there.
    void setStopCheck(std::function<bool()> stopRequested) { m_stopRequested = std::move(stopRequested); }
    bool stopRequested() const { return m_stopRequested && m_stopRequested(); }

    // Another connection to the same server found it gone: the session's
    // connection is dropped too and the countdown starts.
    void reportLinkLost(const QString& reason);
    // After a failed statement (reason: its error): true when the server still
    // answers; otherwise drops the connection and starts the countdown.
    bool checkLink(const QString& reason);
    bool isLinkLost() const { return m_linkLost; }
    // Seconds until the next try to reconnect; 0 when no countdown runs.
    int secondsLeft() const { return m_secondsLeft; }

    // Milliseconds between two countdown steps; only tests shorten it.
    void setCountdownStepMs(int ms) { m_countdown.setInterval(ms); }

    // The user-visible texts of the countdown.
    static QString countdownText(int secondsLeft);
    static QString closeProgramText();

signals:
    // Once when the link is found gone, with the console line that says why.
    void linkLost(QString text);
    // Every step of the countdown, from countdownSeconds to 0.
    void countdownStep(int secondsLeft);
    // The session has reconnected after linkLost.
    void linkRestored(QString text);

private:
    void setLinkLost(bool lost, const QString& reason);
    void closeConnection();
    void startCountdown();
    void onCountdownStep();

    QString m_connectionName;
    QSqlDatabase m_database;
    QString m_host;
    QString m_user;
    QString m_password;
    int m_port = defaultPort;
    bool m_linkLost = false;
    int m_secondsLeft = 0;
    QTimer m_countdown;
    // What cancelStatement needs of the open connection; taken on open.
    QMutex m_cancelMutex;
    std::shared_ptr<pg_cancel> m_cancel;
    int m_socket = -1;
    std::function<bool()> m_stopRequested;
};

// Runs a statement with its values already filled in. When it fails, checks
// that the server is still there; a statement that failed only because the
// link had broken and came back at once is run again.
QSqlQuery execQuery(DatabaseSession* session, const QString& statement);
