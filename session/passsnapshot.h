#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>

#include <type_traits>

class DatabaseSession;
class QSqlQuery;

// One statement that reads the rows of one id (or one pair of ids), written
// with "%1" (and "%2") where the ids go.
struct RowLookup {
    const char* statement;
    int keys = 1;
    // Numeric columns as the database writes them ("2.50"), not as reals.
    bool numbersAsText = false;
    // Reads many keys at once where running the statement per key inside the
    // server would cost too much: "%1" (and "%2") stand for arrays of the keys,
    // the key columns come first, then per key exactly the statement's rows.
    const char* setStatement = nullptr;
};

// Lookups by the same kind of key that a walk needs together: while a pass
// collects, asking one of them for a key asks all of them, so that the walk
// does not come back for the others a round later.
using LookupFamily = QList<const RowLookup*>;

// The one column of a lookup that lists ids (or starts with the id).
enum class IdColumn { Id };

// The rows one lookup returned for one key, read like a forward-only query.
// The rows stay packed (PackedCells); a value is unpacked when it is read.
class SnapshotRows final
{
public:
    SnapshotRows() = default;
    // Shares the packed bytes, so that later reads into the snapshot leave them alone.
    SnapshotRows(const QByteArray& cells, const QList<quint32>& offsets, qsizetype first, qsizetype count, int columns);
    static SnapshotRows pending()
    {
        SnapshotRows rows;
        rows.m_pending = true;
        return rows;
    }

    bool next();
    QVariant value(int column) const;
    // A column by the name its lookup gives it.
    template <typename Column, typename = std::enable_if_t<std::is_enum_v<Column>>>
    QVariant value(Column column) const
    {
        return value(static_cast<int>(column));
    }
    int columnCount() const { return m_columns; }
    int size() const { return int(m_count); }
    // Not read yet: the pass is still collecting what it needs.
    bool isPending() const { return m_pending; }

private:
    QByteArray m_cells;
    QList<quint32> m_offsets;
    qsizetype m_first = 0;
    qsizetype m_count = 0;
    int m_columns = 0;
    qsizetype m_index = -1;
    // Where each value of the current row starts.
    QVarLengthArray<const char*, 24> m_row;
    bool m_pending = false;
};

// The rows a generation pass reads, loaded by sets of ids inside one read-only
// repeatable-read transaction, so that a pass sees one state of the database
// and either reads everything or writes nothing.
//
// Lookups ask for the rows of one key. Outside a pass (OnDemand) every lookup
// reads its key again, through execQuery, as a statement per row would. While a pass collects (Collecting), a
// missing key comes back empty and is remembered; loadMissing() then reads all
// remembered keys, of all lookups together in one statement (apart only where
// numbers come back as text; those with a set statement of their own: one
// each). Sealed: every key is there.
class PassSnapshot final
{
public:
    enum class Mode { OnDemand, Collecting, Sealed };

    explicit PassSnapshot(DatabaseSession* session, Mode mode = Mode::OnDemand);
    ~PassSnapshot();
    Q_DISABLE_COPY_MOVE(PassSnapshot)

    SnapshotRows rows(const RowLookup& lookup, uint key);
    SnapshotRows rows(const RowLookup& lookup, uint first, uint second);

    void setFamilies(const QList<LookupFamily>& families);

    // Starts the transaction and the collecting.
    bool begin();
    // Reads every key asked for and not yet there; false when nothing was missing or a read failed.
    bool loadMissing();
    // Ends the transaction; from now on every lookup is answered from memory.
    bool seal();

    Mode mode() const { return m_mode; }
    bool failed() const { return !m_error.isEmpty(); }
    // The first failure, as the server or driver put it.
    QString error() const { return m_error; }
    // The failure was a broken link that the link check has just restored.
    bool reconnected() const { return m_reconnected; }

    // The statement that reads the keys of a lookup at once: the lookup's own
    // statement run for each key, so it returns per key exactly its rows.
    static QString setStatement(const RowLookup& lookup, const QList<quint64>& keys);
    // The statement that reads the keys of several lookups at once: each
    // lookup's statement run for each of its keys, side by side in one row
    // layout; a row belongs to the lookup its first column names.
    static QString groupStatement(const QList<const RowLookup*>& lookups, const QList<QList<quint64>>& keysOfLookups);

private:
    // The rows of one lookup: packed in one block of bytes per statement that
    // read them, each key's rows listed one after the other in rowOffsets.
    // Every key read has a span, if only an empty one.
    struct Span {
        quint32 block = 0;
        quint32 first = 0;
        quint32 count = 0;
    };
    struct Table {
        QList<QByteArray> blocks;
        QList<quint32> rowOffsets;
        QHash<quint64, Span> spans;
        int columns = 0;
        QSet<quint64> missing;
    };
    // Rows of one statement for one table, as they arrive.
    class TableWriter;

    SnapshotRows rowsOf(const RowLookup& lookup, quint64 key);
    bool load(const RowLookup& lookup, Table& table, const QList<quint64>& keys);
    bool loadGroup(const QList<const RowLookup*>& lookups);
    bool exec(QSqlQuery& query, const QString& statement, bool numbersAsText);
    bool run(const QString& statement);
    void fail(const QString& error);

    DatabaseSession* m_session;
    Mode m_mode;
    QHash<const RowLookup*, Table> m_tables;
    QHash<const RowLookup*, LookupFamily> m_families;
    bool m_inTransaction = false;
    bool m_reconnected = false;
    QString m_error;
};
