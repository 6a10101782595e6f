#include "session/passsnapshot.h"

#include "session/databasesession.h"
#include "session/packedcells.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>
#include <vector>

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

SnapshotRows::SnapshotRows(const QByteArray& cells, const QList<quint32>& offsets, qsizetype first, qsizetype count,
                           int columns)
    : m_cells(cells), m_offsets(offsets), m_first(first), m_count(count), m_columns(columns)
{
}

bool SnapshotRows::next()
{
    if (++m_index >= m_count)
        return false;
    const char* cursor = m_cells.constData() + m_offsets.at(m_first + m_index);
    m_row.resize(m_columns);
    for (int column = 0; column < m_columns; ++column) {
        m_row[column] = cursor;
        PackedCells::skip(cursor);
    }
    return true;
}

QVariant SnapshotRows::value(int column) const
{
    if (column < 0 || column >= m_row.size())
        return {};
    const char* cursor = m_row.at(column);
    return PackedCells::read(cursor);
}

class PassSnapshot::TableWriter
{
public:
    TableWriter(Table& table, int columns) : m_table(table) { m_table.columns = columns; }

    void addRow(quint64 key, const QSqlQuery& query, int firstColumn)
    {
        m_rows.append({key, 0, quint32(m_cells.size())});
        for (int column = 0; column < m_table.columns; ++column)
            PackedCells::append(m_cells, query.value(firstColumn + column));
    }

    void addRow(quint64 key, qint64 rank, const QSqlQuery& query, const QList<int>& columns)
    {
        m_rows.append({key, rank, quint32(m_cells.size())});
        for (const int column : columns)
            PackedCells::append(m_cells, query.value(column));
    }

    // Files the rows by key, each key's in the order they came; a key without
    // rows gets an empty span, which says that it was read.
    void finish(const QList<quint64>& keys)
    {
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
            return a.key < b.key || (a.key == b.key && a.rank < b.rank);
        });
        m_cells.squeeze();
        const quint32 block = quint32(m_table.blocks.size());
        m_table.blocks.append(m_cells);
        for (const quint64 key : keys)
            m_table.spans.insert(key, Span{block, 0, 0});
        Span* span = nullptr;
        for (qsizetype index = 0; index < m_rows.size(); ++index) {
            if (index == 0 || m_rows.at(index).key != m_rows.at(index - 1).key) {
                span = &m_table.spans[m_rows.at(index).key];
                span->first = quint32(m_table.rowOffsets.size());
            }
            m_table.rowOffsets.append(m_rows.at(index).offset);
            ++span->count;
        }
        m_table.rowOffsets.squeeze();
    }

private:
    struct Row {
        quint64 key;
        qint64 rank;
        quint32 offset;
    };
    Table& m_table;
    QByteArray m_cells;
    QList<Row> m_rows;
};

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
    auto found = table.spans.constFind(key);
    if (m_mode == Mode::OnDemand || found == table.spans.cend()) {
        // Outside a pass every lookup reads again: drop what the last read left.
        if (m_mode == Mode::OnDemand)
            table = Table();
        else {
            ++m_lateReads;
            qDebug("read late, on its own: %s (%llu)", lookup.statement, key);
        }
        load(lookup, table, {key});
        found = table.spans.constFind(key);
        if (found == table.spans.cend())
            return SnapshotRows();
    }
    return SnapshotRows(table.blocks.at(found->block), table.rowOffsets, found->first, found->count, table.columns);
}

bool PassSnapshot::holds(const RowLookup& lookup, uint key) const
{
    const auto table = m_tables.constFind(&lookup);
    return table != m_tables.cend() && table->spans.contains(key);
}

void PassSnapshot::request(const RowLookup& lookup, uint key)
{
    Table& table = m_tables[&lookup];
    if (!table.spans.contains(key))
        table.requested.insert(key);
}

void PassSnapshot::request(const SetRead& read, uint key)
{
    m_setRequests[&read].insert(key);
}

void PassSnapshot::request(const RowLookup& lookup, uint first, uint second)
{
    Table& table = m_tables[&lookup];
    const quint64 key = pairKey(first, second);
    if (!table.spans.contains(key))
        table.requested.insert(key);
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

QString PassSnapshot::groupStatement(const QList<const RowLookup*>& lookups, const QList<QList<quint64>>& keysOfLookups)
{
    // Each lookup's statement sits in a subquery of its own that runs only for
    // the rows of its keys (the outer OFFSET 0 keeps "lookup = i" a filter
    // checked once before the statement runs); the others give one row of NULLs.
    // The names are ones that no statement uses for its own tables.
    QStringList numbers;
    QList<quint64> keys;
    for (int index = 0; index < lookups.size(); ++index) {
        for (const quint64 key : keysOfLookups.at(index)) {
            numbers << QString::number(index);
            keys << key;
        }
    }
    // A single key sits in b (a is 0), a pair in a and b, as in the key itself.
    QString from = QStringLiteral("unnest('{%1}'::int[], %2, %3) AS lookup_keys(lookup, a, b)")
                       .arg(numbers.join(QLatin1Char(',')), arrayLiteral(keys, 32), arrayLiteral(keys, 0));
    QString columns;
    for (int index = 0; index < lookups.size(); ++index) {
        const RowLookup& lookup = *lookups.at(index);
        const QString own = QString::fromUtf8(lookup.statement);
        from += QStringLiteral(" LEFT JOIN LATERAL (SELECT true AS lookup_%1, lookup_rows.* FROM (%2 OFFSET 0) "
                               "AS lookup_rows WHERE lookup_keys.lookup = %1 OFFSET 0) AS lookup_rows_%1 ON true")
                    .arg(QString::number(index),
                         lookup.keys == 2 ? own.arg(QStringLiteral("lookup_keys.a"), QStringLiteral("lookup_keys.b"))
                                          : own.arg(QStringLiteral("lookup_keys.b")));
        columns += QStringLiteral(", lookup_rows_%1.*").arg(index);
    }
    return QStringLiteral("SELECT lookup_keys.*%1 FROM %2").arg(columns, from);
}

bool PassSnapshot::exec(QSqlQuery& query, const QString& statement, bool numbersAsText)
{
    const QSql::NumericalPrecisionPolicy policy =
        numbersAsText ? QSql::HighPrecision : m_session->database().numericalPrecisionPolicy();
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
    return true;
}

bool PassSnapshot::load(const RowLookup& lookup, Table& table, const QList<quint64>& keys)
{
    QSqlQuery query;
    if (!exec(query, setStatement(lookup, keys), lookup.numbersAsText))
        return false;
    const int keyColumns = lookup.keys;
    TableWriter writer(table, query.record().count() - keyColumns);
    while (query.next()) {
        const uint first = query.value(0).toUInt();
        writer.addRow(keyColumns == 2 ? pairKey(first, query.value(1).toUInt()) : first, query, keyColumns);
    }
    if (m_mode != Mode::OnDemand && query.lastError().type() != QSqlError::NoError) {
        fail(query.lastError().text());
        return false;
    }
    writer.finish(keys);
    return true;
}

bool PassSnapshot::loadGroup(const QList<const RowLookup*>& lookups)
{
    QList<QList<quint64>> keysOfLookups;
    QList<Table*> tables;
    for (const RowLookup* lookup : lookups) {
        Table& table = m_tables[lookup];
        QList<quint64> keys(table.requested.cbegin(), table.requested.cend());
        std::sort(keys.begin(), keys.end());
        table.requested.clear();
        keysOfLookups << keys;
        tables << &table;
    }
    QSqlQuery query;
    if (!exec(query, groupStatement(lookups, keysOfLookups), lookups.constFirst()->numbersAsText))
        return false;
    // Each lookup's columns follow its marker column, up to the next marker.
    const QSqlRecord record = query.record();
    QList<int> markers;
    for (int index = 0; index < lookups.size(); ++index)
        markers << record.indexOf(QStringLiteral("lookup_%1").arg(index));
    markers << record.count();
    std::vector<TableWriter> writers;
    writers.reserve(lookups.size());
    for (int index = 0; index < lookups.size(); ++index)
        writers.emplace_back(*tables.at(index), markers.at(index + 1) - markers.at(index) - 1);
    while (query.next()) {
        const int index = query.value(0).toInt();
        if (query.isNull(markers.at(index)))
            continue;
        const uint first = query.value(1).toUInt();
        const uint second = query.value(2).toUInt();
        writers[index].addRow(lookups.at(index)->keys == 2 ? pairKey(first, second) : second, query,
                              markers.at(index) + 1);
    }
    if (query.lastError().type() != QSqlError::NoError) {
        fail(query.lastError().text());
        return false;
    }
    for (int index = 0; index < lookups.size(); ++index)
        writers[index].finish(keysOfLookups.at(index));
    return true;
}

bool PassSnapshot::loadSet(const SetRead& read, const QList<quint64>& keys)
{
    QSqlQuery query;
    if (!exec(query, QString::fromUtf8(read.statement).arg(arrayLiteral(keys, 0)), false))
        return false;
    const QSqlRecord record = query.record();
    const auto column = [&record](const char* name) { return name ? record.indexOf(QLatin1String(name)) : -1; };
    struct Target {
        int key;
        QList<int> columns;
        int present;
        int rank;
        bool byReadKey;
        QSet<quint64> seen;
    };
    // Every table first: adding one to the hash later could move the others.
    for (const SetRead::Fill& fill : read.fills)
        m_tables[fill.lookup];
    std::vector<Target> targets;
    std::vector<TableWriter> writers;
    targets.reserve(read.fills.size());
    writers.reserve(read.fills.size());
    for (const SetRead::Fill& fill : read.fills) {
        QList<int> columns;
        for (const char* name : fill.columns)
            columns << column(name);
        Q_ASSERT(!columns.contains(-1) && column(fill.key) >= 0);
        targets.push_back({column(fill.key),
                           columns,
                           column(fill.present),
                           column(fill.rank),
                           qstrcmp(fill.key, read.readKey) == 0,
                           {}});
        writers.emplace_back(m_tables[fill.lookup], int(columns.size()));
    }
    while (query.next()) {
        for (std::size_t index = 0; index < targets.size(); ++index) {
            Target& target = targets[index];
            if (query.isNull(target.key))
                continue;
            const quint64 key = query.value(target.key).toUInt();
            if (!target.byReadKey) {
                // Seen, if only without its row: the key is read.
                if (target.seen.contains(key))
                    continue;
                target.seen.insert(key);
            }
            if (target.present >= 0 && query.isNull(target.present))
                continue;
            writers[index].addRow(key, target.rank >= 0 ? query.value(target.rank).toLongLong() : 0, query,
                                  target.columns);
        }
    }
    if (query.lastError().type() != QSqlError::NoError) {
        fail(query.lastError().text());
        return false;
    }
    for (std::size_t index = 0; index < targets.size(); ++index) {
        const Target& target = targets[index];
        writers[index].finish(target.byReadKey ? keys : QList<quint64>(target.seen.cbegin(), target.seen.cend()));
    }
    return true;
}

bool PassSnapshot::begin()
{
    m_mode = Mode::Loading;
    if (!m_session->isOpen())
        m_session->open();
    if (!run(QStringLiteral("START TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY")))
        return false;
    m_inTransaction = true;
    return true;
}

bool PassSnapshot::stopped()
{
    // Publishing stopped: the pass reads no further level, and writes nothing.
    if (m_error.isEmpty() && m_session->stopRequested())
        m_error = QStringLiteral("publishing stopped");
    return failed();
}

bool PassSnapshot::loadRequested()
{
    // Lookups with a set statement of their own read alone; the others read
    // together, apart only where numbers come back differently.
    QList<const RowLookup*> groups[2];
    for (auto it = m_tables.begin(); it != m_tables.end() && !stopped(); ++it) {
        Table& table = it.value();
        if (table.requested.isEmpty())
            continue;
        const RowLookup* lookup = it.key();
        if (!lookup->setStatement) {
            groups[lookup->numbersAsText] << lookup;
            continue;
        }
        QList<quint64> keys(table.requested.cbegin(), table.requested.cend());
        std::sort(keys.begin(), keys.end());
        table.requested.clear();
        load(*lookup, table, keys);
    }
    for (auto it = m_setRequests.begin(); it != m_setRequests.end() && !stopped(); ++it) {
        if (it.value().isEmpty())
            continue;
        QList<quint64> keys(it.value().cbegin(), it.value().cend());
        std::sort(keys.begin(), keys.end());
        it.value().clear();
        loadSet(*it.key(), keys);
    }
    for (QList<const RowLookup*>& group : groups) {
        if (group.isEmpty() || stopped())
            continue;
        // The same statement for the same lookups, whatever order the hash holds them in.
        std::sort(group.begin(), group.end(),
                  [](const RowLookup* a, const RowLookup* b) { return qstrcmp(a->statement, b->statement) < 0; });
        loadGroup(group);
    }
    return !failed();
}

bool PassSnapshot::finish()
{
    m_mode = Mode::Finished;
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
