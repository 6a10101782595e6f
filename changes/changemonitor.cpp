#include "changes/changemonitor.h"

#include "changes/changeclassifier.h"
#include "changes/monitorquery.h"
#include "session/databasesession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cstdlib>

namespace {
const QString logStatement =
    QStringLiteral("SELECT \"table\", table_id, host, userprofile_id, timestamp, type, parent_id, deleted FROM log "
                   "WHERE timestamp > '%1' ORDER BY timestamp ASC");
// The newest log row, or the server's present when the log is empty, as the
// same kind of time as the log's (with or without zone) so that both compare.
const QString startingPoint = QStringLiteral("SELECT COALESCE(max(timestamp), LOCALTIMESTAMP) FROM log");

// A row is stamped when its transaction writes it but only seen once that
// commits, possibly after rows stamped later. Rows this recent are read again
// on every tick and told apart from the ones already announced by their contents.
constexpr qint64 lateCommitMs = 3000;

constexpr int maximumLoginDelayMs = 60000;

// The driver gives times in the machine's zone; the bound carries that zone's
// offset, so the server reads it as the same moment whatever its own zone is.
QString boundText(qint64 ms)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
    const int offset = local.offsetFromUtc();
    const int absolute = std::abs(offset);
    return local.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) +
           QStringLiteral("%1%2:%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(absolute / 3600, 2, 10, QLatin1Char('0'))
               .arg(absolute % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// Everything but "deleted", which is not part of what happened.
QString rowKey(const QSqlQuery& row, qint64 ms)
{
    return QStringList{row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                       row.value(3).toString(), QString::number(ms),     row.value(5).toString(),
                       row.value(6).toString()}
        .join(QChar(0x1f));
}
} // namespace

ChangeMonitor::ChangeMonitor(DatabaseSession* session, QObject* parent)
    : QObject(parent), m_session(session), m_timer(this), m_user(QString::fromLatin1(DatabaseSession::monitorUser)),
      m_password(QString::fromLatin1(DatabaseSession::monitorPassword))
{
    qRegisterMetaType<QSet<uint>>("QSet<uint>");
    qRegisterMetaType<QList<CV_WhatIsHappeningItem>>("QList<CV_WhatIsHappeningItem>");
    m_timer.setInterval(m_pollMs);
    connect(&m_timer, &QTimer::timeout, this, &ChangeMonitor::onTimer);
}

ChangeMonitor::~ChangeMonitor()
{
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QString::fromLatin1(connectionName));
    }
}

void ChangeMonitor::setMonitorCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

void ChangeMonitor::setPollInterval(int ms)
{
    m_pollMs = ms;
    m_timer.setInterval(ms);
}

void ChangeMonitor::setPaused(bool paused)
{
    m_paused = paused;
    if (paused)
        m_timer.stop();
    else
        m_timer.start();
}

void ChangeMonitor::onTimer()
{
    tick();
}

bool ChangeMonitor::takeStartingPoint()
{
    if (m_started)
        return true;
    if (!openConnection())
        return false;
    bool linkLost = false;
    QSqlQuery newest = monitorQuery(m_db, startingPoint, &linkLost);
    qint64 floorMs = 0;
    if (newest.next() && newest.value(0).toDateTime().isValid())
        floorMs = newest.value(0).toDateTime().toMSecsSinceEpoch() - lateCommitMs;
    // The rows near the starting point are known, not new.
    LogBatch batch;
    batch.newestMs = floorMs;
    if (readLog(floorMs, &batch, &linkLost))
        m_feed.skipExisting(m_db, &linkLost);
    if (linkLost) {
        dropLostConnection();
        return false;
    }
    m_floorMs = floorMs;
    remember(batch);
    m_started = true;
    return true;
}

void ChangeMonitor::resetStartingPoint()
{
    m_started = false;
    m_loginError.clear();
    m_floorMs = 0;
    m_newestMs = 0;
    m_seen.clear();
    m_feed = WhatIsHappeningFeed();
    if (m_db.isOpen())
        m_db.close();
}

void ChangeMonitor::tick()
{
    if (m_paused)
        return;
    m_session->ensureOpen();
    if (!m_session->isOpen())
        return;
    if (!openConnection() || !takeStartingPoint())
        return;

    bool linkLost = false;
    LogBatch batch;
    batch.newestMs = m_newestMs;
    const bool read = readLog(queryBoundMs(), &batch, &linkLost);
    ChangeClassifier classifier(m_db, m_competitionId, &linkLost);
    for (const LogRow& row : std::as_const(batch.fresh))
        classifier.classify(row.table, row.tableId, row.parentId);
    classifier.resolve();
    if (linkLost) {
        // Read these rows again once the server is back.
        dropLostConnection();
        return;
    }
    if (read)
        remember(batch);

    if (classifier.fullRefresh()) {
        emit allChanged(classifier.competitionIDs());
    } else {
        if (!classifier.photofinishImageIDs().isEmpty())
            emit photofinishImagesChanged(classifier.photofinishImageIDs());
        if (!classifier.competitionIDs().isEmpty())
            emit menuChanged(classifier.competitionIDs());
        if (!classifier.eventIDs().isEmpty())
            emit eventsChanged(classifier.eventIDs());
    }

    const QList<CV_WhatIsHappeningItem> items = m_feed.poll(m_db, &linkLost);
    if (linkLost) {
        dropLostConnection();
        return;
    }
    if (!items.isEmpty()) {
        qDebug() << "New what is happening ";
        emit whatIsHappeningChanged(items);
    }
}

void ChangeMonitor::dropLostConnection()
{
    m_db.close();
    // The server is gone for the session too: said now, within a tick, and
    // not only when the next pass runs a statement.
    m_session->reportLinkLost(
        QCoreApplication::translate("UpdateDatabaseContentThread", "the change monitor's query failed"));
}

bool ChangeMonitor::openConnection()
{
    if (m_db.isOpen())
        return true;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!m_loginError.isEmpty() && now < m_nextLoginMs)
        return false;
    const DatabaseSession* session = m_session;
    if (!m_db.isValid())
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QString::fromLatin1(connectionName));
    m_db.setHostName(session->host());
    m_db.setPort(session->port());
    m_db.setDatabaseName(QString::fromLatin1(DatabaseSession::databaseName));
    m_db.setUserName(m_user);
    m_db.setPassword(m_password);
    m_db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    const QString account = QStringLiteral("%1@%2:%3").arg(m_user, session->host()).arg(session->port());
    if (m_db.open()) {
        if (!m_loginError.isEmpty()) {
            m_loginError.clear();
            emit loginRestored(
                QCoreApplication::translate("UpdateDatabaseContentThread", "change monitor logged in again as %1")
                    .arg(account));
        }
        return true;
    }
    // A server that is down is an outage, reported by the session and tried
    // again at every tick; a server that answers the session but not the
    // monitor refuses the monitor's account.
    // The session's link test starts its countdown when the server is gone.
    if (!m_session->checkLink(m_db.lastError().text().simplified()))
        return false;
    const bool firstFailure = m_loginError.isEmpty();
    m_loginError = m_db.lastError().text().simplified();
    m_loginDelayMs = firstFailure ? m_pollMs : std::min(m_loginDelayMs * 2, maximumLoginDelayMs);
    m_nextLoginMs = now + m_loginDelayMs;
    if (firstFailure)
        emit loginFailed(
            QCoreApplication::translate("UpdateDatabaseContentThread", "change monitor cannot log in as %1: %2")
                .arg(account, m_loginError));
    return false;
}

bool ChangeMonitor::readLog(qint64 boundMs, LogBatch* batch, bool* linkLost)
{
    QSqlQuery rows = monitorQuery(m_db, logStatement.arg(boundText(boundMs)), linkLost);
    if (!rows.isActive())
        return false;
    QHash<QString, int> occurrences;
    while (rows.next()) {
        const qint64 ms = rows.value(4).toDateTime().toMSecsSinceEpoch();
        const QString key = rowKey(rows, ms);
        batch->returned.append({ms, key});
        batch->newestMs = std::max(batch->newestMs, ms);
        // Rows with equal contents are told apart by how many of them there are.
        if (++occurrences[key] > m_seen.value(key))
            batch->fresh.append(LogRow{rows.value(0).toString(), static_cast<uint>(rows.value(1).toInt()),
                                       static_cast<uint>(rows.value(6).toInt())});
    }
    return true;
}

void ChangeMonitor::remember(const LogBatch& batch)
{
    m_newestMs = batch.newestMs;
    // The driver rounds to the millisecond: keep one more than the next query can return.
    const qint64 keepFromMs = queryBoundMs() - 1;
    m_seen.clear();
    for (const auto& [ms, key] : batch.returned) {
        if (ms >= keepFromMs)
            ++m_seen[key];
    }
}

qint64 ChangeMonitor::queryBoundMs() const
{
    return std::max(m_floorMs, m_newestMs - lateCommitMs);
}
