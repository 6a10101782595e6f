#pragma once

#include <QList>
#include <QStringList>

// The log of one generation pass, handed to the writers it runs: the paths of
// the files they committed, so that the pass can tell the upload exactly what
// it wrote, and the files that could not be written with the reason, so that
// it can report them.
class WrittenFiles final
{
public:
    WrittenFiles() = default;
    Q_DISABLE_COPY_MOVE(WrittenFiles)

    struct Failure {
        QString path;
        QString reason;
    };

    QStringList paths() const { return m_paths; }
    QList<Failure> failures() const { return m_failures; }

    // Called by the writers after a file is in place.
    void record(const QString& path) { m_paths.append(path); }
    // Called by the writers when a file could not be created, written or put in place.
    void recordFailure(const QString& path, const QString& reason) { m_failures.append({path, reason}); }

private:
    QStringList m_paths;
    QList<Failure> m_failures;
};
