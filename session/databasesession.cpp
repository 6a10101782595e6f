#include "session/databasesession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <libpq-fe.h>
#include <sys/socket.h>

#include <thread>

DatabaseSession::DatabaseSession(const QString& connectionName, QObject* parent)
    : QObject(parent), m_connectionName(connectionName), m_host(QStringLiteral("127.0.0.1")), m_countdown(this)
{
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, &DatabaseSession::onCountdownStep);
}

DatabaseSession::~DatabaseSession()
{
    if (!m_database.isValid())
        return;
    closeConnection();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QString DatabaseSession::countdownText(int secondsLeft)
{
    return QCoreApplication::translate("QObject",
                                       "Connectie met de database verloren ...\nNieuwe poging in %1 seconden.")
        .arg(secondsLeft);
}

QString DatabaseSession::closeProgramText()
{
    return QCoreApplication::translate("QObject", "Sluit het programma");
}

void DatabaseSession::open()
{
    // The countdown announces when the next try is.
    // A pass that has stopped does not wait for a server to let it in.
    if (m_database.isOpen() || m_secondsLeft > 0 || stopRequested())
        return;
    // The connection is registered once and only reopened: queries of a lost
    // connection that callers still iterate need its driver to stay alive.
    if (!m_database.isValid())
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_database.setHostName(m_host);
    m_database.setDatabaseName(QString::fromLatin1(databaseName));
    m_database.setUserName(m_user);
    m_database.setPassword(m_password);
    m_database.setPort(m_port);
    if (!m_database.open())
        return;
    const QVariant handle = m_database.driver()->handle();
    // The driver names libpq's connection type by its typedef or by its struct.
    if (handle.isValid() &&
        (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0)) {
        PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
        QMutexLocker lock(&m_cancelMutex);
        m_cancel = std::shared_ptr<PGcancel>(PQgetCancel(connection), PQfreeCancel);
        m_socket = PQsocket(connection);
    }
    setLinkLost(false, QString());
    // A pass reads with few, wide statements whose estimated cost makes the
    // server compile them first, which takes far longer than running them.
    // Servers without that compiler refuse the setting, which changes nothing.
    QSqlQuery(m_database).exec(QStringLiteral("SET jit = off"));
}

DatabaseSession* DatabaseSession::ensureOpen()
{
    open();
    return this;
}

void DatabaseSession::setHost(const QString& host)
{
    m_host = host;
    // New settings are tried at once, whatever the countdown says.
    m_countdown.stop();
    m_secondsLeft = 0;
    closeConnection();
    open();
}

void DatabaseSession::close()
{
    m_countdown.stop();
    m_secondsLeft = 0;
    m_linkLost = false;
    closeConnection();
}

void DatabaseSession::closeConnection()
{
    {
        QMutexLocker lock(&m_cancelMutex);
        m_cancel.reset();
        m_socket = -1;
    }
    if (m_database.isOpen())
        m_database.close();
}

void DatabaseSession::cutConnection()
{
    QMutexLocker lock(&m_cancelMutex);
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

void DatabaseSession::cancelStatement()
{
    std::shared_ptr<PGcancel> cancel;
    {
        QMutexLocker lock(&m_cancelMutex);
        cancel = m_cancel;
    }
    if (!cancel)
        return;
    // The request goes over a connection of its own, which a server that has
    // stopped answering would keep waiting: nobody waits for it. A server
    // that is idle ignores it.
    std::thread([cancel] {
        char error[256];
        PQcancel(cancel.get(), error, int(sizeof error));
    }).detach();
}

void DatabaseSession::reportLinkLost(const QString& reason)
{
    if (m_secondsLeft > 0)
        return;
    closeConnection();
    setLinkLost(true, reason);
    startCountdown();
}

void DatabaseSession::setLinkLost(bool lost, const QString& reason)
{
    if (lost == m_linkLost)
        return;
    m_linkLost = lost;
    if (lost)
        emit linkLost(QCoreApplication::translate("QObject", "database connection lost: %1").arg(reason));
    else
        emit linkRestored(QCoreApplication::translate("QObject", "database connection restored"));
}

bool DatabaseSession::checkLink(const QString& reason)
{
    if (m_secondsLeft > 0)
        return false;
    // A broken link is lost even when the probe below reconnects at once.
    if (!m_database.isOpen())
        setLinkLost(true, reason);
    open();
    QSqlQuery probe(m_database);
    const bool linkAlive = m_database.isOpen() && probe.exec(QStringLiteral("SELECT now();")) && probe.next() &&
                           probe.value(0).toDateTime().isValid();
    if (!linkAlive) {
        setLinkLost(true, reason);
        closeConnection();
        startCountdown();
    }
    return linkAlive;
}

void DatabaseSession::startCountdown()
{
    m_secondsLeft = countdownSeconds;
    emit countdownStep(m_secondsLeft);
    m_countdown.start();
}

void DatabaseSession::onCountdownStep()
{
    --m_secondsLeft;
    emit countdownStep(m_secondsLeft);
    if (m_secondsLeft > 0)
        return;
    m_countdown.stop();
    open();
    // Still gone: the next try is another countdown away.
    if (!m_database.isOpen())
        startCountdown();
}

QSqlQuery execQuery(DatabaseSession* session, const QString& statement)
{
    session->open();
    QSqlQuery query(session->database());
    query.exec(statement);
    const QSqlDatabase db = session->database();
    const bool failed = query.lastError().type() != QSqlError::NoError || !db.isOpen();
    if (!failed)
        return query;

    const bool linkBroken = !db.isOpen();
    const bool linkAlive = session->checkLink(query.lastError().text().simplified());
    // The statement failed only because the link had broken, and the link test
    // has just reconnected: run it again, so that a server restart between two
    // ticks does not publish a document with its first part missing.
    if (linkBroken && linkAlive) {
        query = QSqlQuery(session->database());
        query.exec(statement);
    }
    return query;
}
