#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

// The process-wide connection to the competition database. Used from the GUI
// thread only; only its creation is locked.
class DatabaseSession final
{
public:
    static DatabaseSession* instance();

    static constexpr const char* databaseName = "velodrix";
    static constexpr int defaultPort = 5432;
    // The change monitor's own account on every competition server.
    static constexpr const char* monitorUser = "postgres";
    static constexpr const char* monitorPassword = "kqT#w58Z";

    void open();
    DatabaseSession* ensureOpen();
    bool isOpen() const { return m_database.isOpen(); }

    void setHost(const QString& host);
    QString host() const { return m_host; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    int port() const { return m_port; }
    void setUser(const QString& user) { m_user = user; }
    void setPassword(const QString& password) { m_password = password; }
    void setPort(int port) { m_port = port; }

    QSqlDatabase database() const { return m_database; }

    // Told once when a statement finds the link to the server gone (with the
    // reason) and once when a later statement has reconnected.
    using LinkListener = std::function<void(bool connected, const QString& text)>;
    void setLinkListener(LinkListener listener) { m_linkListener = std::move(listener); }
    // Another connection to the same server found it gone: the session's
    // connection is dropped too, and reopened by the next statement.
    void reportLinkLost(const QString& reason);
    // After a failed statement (reason: its error): true when the server still
    // answers; otherwise runs the lost-connection countdown and drops the
    // connection, so that the next statement reconnects.
    bool checkLink(const QString& reason);

    // Milliseconds between two countdown steps; only tests shorten it.
    void setCountdownStepMs(int ms) { m_countdownStepMs = ms; }

private:
    DatabaseSession();
    Q_DISABLE_COPY_MOVE(DatabaseSession)

    QSqlDatabase m_database;
    QString m_host;
    QString m_user;
    QString m_password;
    int m_port = defaultPort;
    int m_countdownStepMs = 1000;
    // The probe after a failed statement runs through execQuery too.
    bool m_linkCheckRunning = false;
    bool m_linkLost = false;
    LinkListener m_linkListener;

    void setLinkLost(bool lost, const QString& reason);
    bool m_closeRequested = false;

    friend QSqlQuery execQuery(DatabaseSession* session, const QString& statement);
};

// Runs a statement with its values already filled in. When it fails, checks
// that the server is still there; when it is not, runs the lost-connection
// countdown and drops the connection so that the next statement reconnects.
QSqlQuery execQuery(DatabaseSession* session, const QString& statement);
