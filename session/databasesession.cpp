#include "session/databasesession.h"

#include "session/usernotifier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

namespace {
QMutex creationMutex;

QString countdownLabel(int secondsLeft)
{
    return QCoreApplication::translate("QObject",
                                       "Connectie met de database verloren ...\nNieuwe poging in %1 seconden.")
        .arg(secondsLeft);
}

// Counts down with the wall clock; returns true when the person asked to close the program.
bool runCountdown(int stepMs)
{
    constexpr int seconds = 10;
    UserNotifier* notifier = UserNotifier::current();
    if (notifier)
        notifier->countdownStarted(countdownLabel(seconds),
                                   QCoreApplication::translate("QObject", "Sluit het programma"), seconds);
    bool closeRequested = false;
    for (int left = seconds; left > 0 && !closeRequested;) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < stepMs)
            QThread::msleep(std::min<qint64>(50, stepMs - clock.elapsed()));
        --left;
        closeRequested = notifier && !notifier->countdownStep(countdownLabel(left), seconds - left);
    }
    if (notifier)
        notifier->countdownFinished();
    return closeRequested;
}
} // namespace

DatabaseSession* DatabaseSession::instance()
{
    static DatabaseSession* session = nullptr;
    QMutexLocker lock(&creationMutex);
    if (!session) {
        session = new DatabaseSession;
        session->open();
    }
    return session;
}

DatabaseSession::DatabaseSession() : m_host(QStringLiteral("127.0.0.1")) {}

void DatabaseSession::open()
{
    if (m_database.isOpen())
        return;
    // The connection is registered once and only reopened: queries of a lost
    // connection that callers still iterate need its driver to stay alive.
    if (!m_database.isValid())
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"),
                                               QString::fromLatin1(QSqlDatabase::defaultConnection));
    m_database.setHostName(m_host);
    m_database.setDatabaseName(QString::fromLatin1(databaseName));
    m_database.setUserName(m_user);
    m_database.setPassword(m_password);
    m_database.setPort(m_port);
    if (!m_database.open())
        return;
    setLinkLost(false, QString());
    m_closeRequested = false;
    // A pass reads with few, wide statements whose estimated cost makes the
    // server compile them first, which takes far longer than running them.
    // Servers without that compiler refuse the setting, which changes nothing.
    QSqlQuery(m_database).exec(QStringLiteral("SET jit = off"));
}

void DatabaseSession::reportLinkLost(const QString& reason)
{
    if (m_database.isOpen())
        m_database.close();
    setLinkLost(true, reason);
}

void DatabaseSession::setLinkLost(bool lost, const QString& reason)
{
    if (lost == m_linkLost)
        return;
    m_linkLost = lost;
    if (!m_linkListener)
        return;
    if (lost)
        m_linkListener(false, QCoreApplication::translate("QObject", "database connection lost: %1").arg(reason));
    else
        m_linkListener(true, QCoreApplication::translate("QObject", "database connection restored"));
}

DatabaseSession* DatabaseSession::ensureOpen()
{
    if (!m_database.isOpen())
        open();
    return this;
}

void DatabaseSession::setHost(const QString& host)
{
    m_host = host;
    if (m_database.isOpen())
        m_database.close();
    open();
}

bool DatabaseSession::checkLink(const QString& reason)
{
    // Once the person chose to close the program, no further countdown holds it
    // up while the statements still running on the lost link fail one by one.
    if (m_closeRequested)
        return false;
    if (m_linkCheckRunning)
        return true;
    // A broken link is lost even when the probe below reconnects at once.
    if (!m_database.isOpen())
        setLinkLost(true, reason);
    m_linkCheckRunning = true;
    QSqlQuery probe = execQuery(this, QStringLiteral("SELECT now();"));
    const bool linkAlive = probe.next() && probe.value(0).toDateTime().isValid();
    if (!linkAlive) {
        setLinkLost(true, reason);
        if (runCountdown(m_countdownStepMs)) {
            m_closeRequested = true;
            QCoreApplication::quit();
        }
        if (m_database.isOpen())
            m_database.close();
    }
    // Cleared after a countdown too, so that a later loss of the link is noticed again.
    m_linkCheckRunning = false;
    return linkAlive;
}

QSqlQuery execQuery(DatabaseSession* session, const QString& statement)
{
    if (!session->m_database.isOpen())
        session->open();
    QSqlQuery query(session->m_database);
    query.exec(statement);
    if (session->m_linkCheckRunning)
        return query;

    const QSqlDatabase& db = session->m_database;
    const bool failed = query.lastError().type() != QSqlError::NoError || !db.isOpen();
    if (!failed)
        return query;

    const bool linkBroken = !db.isOpen();
    const bool linkAlive = session->checkLink(query.lastError().text().simplified());

    // The statement failed only because the link had broken, and the link test
    // has just reconnected: run it again, so that a server restart between two
    // ticks does not publish a document with its first part missing.
    if (linkBroken && linkAlive) {
        query = QSqlQuery(session->m_database);
        query.exec(statement);
    }
    return query;
}
