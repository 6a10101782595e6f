#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

class WrittenFiles;

// An output file that readers never see half-written: it is written to a
// hidden temporary file in the target's folder (".name.tmp-XXXXXX", which the
// upload scan skips) and renamed over the target by commit().
class AtomicFile final
{
public:
    // Commits and failures are recorded in log, when there is one.
    explicit AtomicFile(const QString& path, WrittenFiles* log = nullptr);
    ~AtomicFile();
    Q_DISABLE_COPY_MOVE(AtomicFile)

    // False when the target exists but cannot be written (a folder, read-only
    // or locked), or when no temporary file can be created beside it.
    bool open();
    bool isOpen() const { return m_temporary.isOpen(); }
    QIODevice* device() { return &m_temporary; }
    QString path() const { return m_path; }

    // Closes the temporary file and puts it in place of the target; on failure
    // the target is left as it was and the temporary file is removed.
    bool commit();
    // Drops what was written; the target is left as it was.
    void discard();

    // Writes data as the whole content of path.
    static bool write(const QString& path, const QByteArray& data, WrittenFiles* log = nullptr);

private:
    void recordFailure(const QString& reason);

    QString m_path;
    WrittenFiles* m_log;
    QTemporaryFile m_temporary;
};
