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

// One statement that reads the rows of several lookups for many keys at once,
// where running each lookup's own statement per key would cost the server too
// much. "%1" stands for the array of keys; columns are found by their names.
// Each fill must give, per key, exactly the rows of its lookup's statement.
struct SetRead {
    struct Fill {
        const RowLookup* lookup;
        // The column with the lookup's key. A fill by the key the row was read
        // for holds every row of it, and every key read (if only without rows).
        // A fill by another column is a lookup of a row by its id: it holds the
        // first row of each key that appears, so a row repeated by a join counts once.
        const char* key;
        // The columns that make the lookup's row, in the lookup's order.
        QList<const char*> columns;
        // A row counts only where this column is not NULL (an inner join of the lookup).
        const char* present = nullptr;
        // Orders a key's rows where the statement's order is not theirs.
        const char* rank = nullptr;
    };
    const char* statement;
    // The column of the key each row was read for.
    const char* readKey;
    QList<Fill> fills;
};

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
    bool next();
    QVariant value(int column) const;
    // A column by the name its lookup gives it.
    template <typename Column, typename = std::enable_if_t<std::is_enum_v<Column>>> QVariant value(Column column) const
    {
        return value(static_cast<int>(column));
    }
    int columnCount() const { return m_columns; }
    int size() const { return int(m_count); }

private:
    QByteArray m_cells;
    QList<quint32> m_offsets;
    qsizetype m_first = 0;
    qsizetype m_count = 0;
    int m_columns = 0;
    qsizetype m_index = -1;
    // Where each value of the current row starts.
    QVarLengthArray<const char*, 24> m_row;
};

// The rows a generation pass reads, loaded by sets of ids inside one read-only
// repeatable-read transaction, so that a pass sees one state of the database
// and either reads everything or writes nothing.
//
// Lookups ask for the rows of one key. Outside a pass (OnDemand) every lookup
// reads its key again, through execQuery, as a statement per row would. In a
// pass (Loading) the pass's loader first requests the keys it will need, level
// by level, and loadRequested() reads each level's keys, of all its lookups
// together in one statement (apart only where numbers come back as text; those
// with a set statement of their own: one each). A key that no loader requested
// is read on its own when it is asked for (a late read), still inside the
// transaction until finish().
class PassSnapshot final
{
public:
    enum class Mode { OnDemand, Loading, Finished };

    explicit PassSnapshot(DatabaseSession* session, Mode mode = Mode::OnDemand);
    ~PassSnapshot();
    Q_DISABLE_COPY_MOVE(PassSnapshot)

    SnapshotRows rows(const RowLookup& lookup, uint key);
    SnapshotRows rows(const RowLookup& lookup, uint first, uint second);

    // Whether the rows of the key are read.
    bool holds(const RowLookup& lookup, uint key) const;
    // Asks for the rows of keys to be read by the next loadRequested().
    void request(const RowLookup& lookup, uint key);
    void request(const RowLookup& lookup, uint first, uint second);
    void request(const SetRead& read, uint key);

    // Starts the transaction.
    bool begin();
    // Reads every key requested and not yet there; false when a read failed.
    bool loadRequested();
    // Ends the transaction.
    bool finish();

    // Keys read one at a time because no loader requested them.
    int lateReads() const { return m_lateReads; }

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
        QSet<quint64> requested;
    };
    // Rows of one statement for one table, as they arrive.
    class TableWriter;

    SnapshotRows rowsOf(const RowLookup& lookup, quint64 key);
    bool load(const RowLookup& lookup, Table& table, const QList<quint64>& keys);
    bool loadGroup(const QList<const RowLookup*>& lookups);
    bool loadSet(const SetRead& read, const QList<quint64>& keys);
    bool exec(QSqlQuery& query, const QString& statement, bool numbersAsText);
    bool run(const QString& statement);
    void fail(const QString& error);
    // True when a read failed or publishing has stopped.
    bool stopped();

    DatabaseSession* m_session;
    Mode m_mode;
    QHash<const RowLookup*, Table> m_tables;
    QHash<const SetRead*, QSet<quint64>> m_setRequests;
    bool m_inTransaction = false;
    bool m_reconnected = false;
    int m_lateReads = 0;
    QString m_error;
};
