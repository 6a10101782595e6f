#include "session/passsnapshot.h"

#include "session/databasesession.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace {
quint64 pairKey(uint first, uint second)
{
    return (quint64(first) << 32) | second;
}

QString arrayLiteral(const QList<quint64>& keys, int shift)
{
    QStringList ids;
    ids.reserve(keys.size());
    for (const quint64 key : keys)
        ids << QString::number(uint(key >> shift));
    return QStringLiteral("'{%1}'::bigint[]").arg(ids.join(QLatin1Char(',')));
}
} // namespace

PassSnapshot::PassSnapshot(DatabaseSession* session, Mode mode) : m_session(session), m_mode(mode) {}

PassSnapshot::~PassSnapshot()
{
    if (m_inTransaction)
        QSqlQuery(m_session->database()).exec(QStringLiteral("ROLLBACK"));
}

SnapshotRows PassSnapshot::rows(const RowLookup& lookup, uint key)
{
    return rowsOf(lookup, key);
}

SnapshotRows PassSnapshot::rows(const RowLookup& lookup, uint first, uint second)
{
    return rowsOf(lookup, pairKey(first, second));
}

SnapshotRows PassSnapshot::rowsOf(const RowLookup& lookup, quint64 key)
{
    Table& table = m_tables[&lookup];
    if (m_mode == Mode::OnDemand || !table.loaded.contains(key)) {
        if (m_mode == Mode::Collecting) {
            table.missing.insert(key);
            return SnapshotRows::pending();
        }
        load(lookup, table, {key});
    }
    const auto found = table.rows.constFind(key);
    return found == table.rows.cend() ? SnapshotRows() : SnapshotRows(found.value());
}

QString PassSnapshot::setStatement(const RowLookup& lookup, const QList<quint64>& keys)
{
    // Each key's rows come from the lookup's own statement, run once per key
    // inside the server (OFFSET 0 keeps it a subquery of its own), in the
    // order that statement gives them.
    if (lookup.setStatement) {
        const QString statement = QString::fromUtf8(lookup.setStatement);
        return lookup.keys == 2 ? statement.arg(arrayLiteral(keys, 32), arrayLiteral(keys, 0))
                                : statement.arg(arrayLiteral(keys, 0));
    }
    QString statement = QString::fromUtf8(lookup.statement);
    if (lookup.keys == 2)
        return QStringLiteral("SELECT k.a, k.b, s.* FROM unnest(%1, %2) AS k(a, b), LATERAL (%3 OFFSET 0) AS s")
            .arg(arrayLiteral(keys, 32), arrayLiteral(keys, 0),
                 statement.arg(QStringLiteral("k.a"), QStringLiteral("k.b")));
    return QStringLiteral("SELECT k.a, s.* FROM unnest(%1) AS k(a), LATERAL (%2 OFFSET 0) AS s")
        .arg(arrayLiteral(keys, 0), statement.arg(QStringLiteral("k.a")));
}

bool PassSnapshot::load(const RowLookup& lookup, Table& table, const QList<quint64>& keys)
{
    for (const quint64 key : keys)
        table.rows.remove(key);
    const QString statement = setStatement(lookup, keys);
    const QSql::NumericalPrecisionPolicy policy =
        lookup.numbersAsText ? QSql::HighPrecision : m_session->database().numericalPrecisionPolicy();
    QSqlQuery query;
    if (m_mode == Mode::OnDemand) {
        const QSql::NumericalPrecisionPolicy previous = m_session->database().numericalPrecisionPolicy();
        m_session->database().setNumericalPrecisionPolicy(policy);
        query = execQuery(m_session, statement);
        m_session->database().setNumericalPrecisionPolicy(previous);
    } else {
        query = QSqlQuery(m_session->database());
        query.setForwardOnly(true);
        query.setNumericalPrecisionPolicy(policy);
        if (!query.exec(statement)) {
            fail(query.lastError().text());
            return false;
        }
    }
    if (!query.isActive()) {
        if (m_error.isEmpty())
            m_error = query.lastError().text().simplified();
        return false;
    }
    const int keyColumns = lookup.keys;
    while (query.next()) {
        const uint first = query.value(0).toUInt();
        const quint64 key = keyColumns == 2 ? pairKey(first, query.value(1).toUInt()) : first;
        const int columns = query.record().count() - keyColumns;
        QVariantList row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row << query.value(keyColumns + column);
        table.rows[key] << row;
    }
    if (m_mode != Mode::OnDemand && query.lastError().type() != QSqlError::NoError) {
        fail(query.lastError().text());
        return false;
    }
    for (const quint64 key : keys)
        table.loaded.insert(key);
    return true;
}

bool PassSnapshot::begin()
{
    m_mode = Mode::Collecting;
    if (!m_session->isOpen())
        m_session->open();
    if (!run(QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")))
        return false;
    m_inTransaction = true;
    return true;
}

bool PassSnapshot::loadMissing()
{
    bool loaded = false;
    for (auto it = m_tables.begin(); it != m_tables.end() && !failed(); ++it) {
        Table& table = it.value();
        if (table.missing.isEmpty())
            continue;
        QList<quint64> keys(table.missing.cbegin(), table.missing.cend());
        std::sort(keys.begin(), keys.end());
        table.missing.clear();
        loaded = load(*it.key(), table, keys) || loaded;
    }
    return loaded && !failed();
}

bool PassSnapshot::seal()
{
    m_mode = Mode::Sealed;
    if (!m_inTransaction)
        return !failed();
    m_inTransaction = false;
    return run(QStringLiteral("COMMIT")) && !failed();
}

bool PassSnapshot::run(const QString& statement)
{
    QSqlQuery query(m_session->database());
    if (query.exec(statement))
        return true;
    fail(query.lastError().text());
    return false;
}

void PassSnapshot::fail(const QString& error)
{
    if (m_error.isEmpty())
        m_error = error.simplified().isEmpty() ? QStringLiteral("unknown database error") : error.simplified();
    const bool linkBroken = !m_session->database().isOpen();
    if (m_inTransaction && !linkBroken) {
        m_inTransaction = false;
        QSqlQuery(m_session->database()).exec(QStringLiteral("ROLLBACK"));
    }
    m_inTransaction = false;
    // A lost link is noticed (and the session reconnects on the next pass).
    m_reconnected = m_session->checkLink(m_error) && linkBroken;
}
