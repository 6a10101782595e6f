#pragma once

#include <QList>
#include <QStringList>

// Collects the paths of the files committed on this thread while it exists,
// so that a generation pass can tell the upload exactly what it wrote, and the
// files that could not be written with the reason, so that it can report them.
// Scopes nest; the innermost one collects.
class WrittenFiles final
{
public:
    WrittenFiles();
    ~WrittenFiles();
    Q_DISABLE_COPY_MOVE(WrittenFiles)

    struct Failure {
        QString path;
        QString reason;
    };

    QStringList paths() const { return m_paths; }
    QList<Failure> failures() const { return m_failures; }

    // Called by the writers after a file is in place.
    static void record(const QString& path);
    // Called by the writers when a file could not be created, written or put in place.
    static void recordFailure(const QString& path, const QString& reason);

private:
    WrittenFiles* m_outer;
    QStringList m_paths;
    QList<Failure> m_failures;
};
