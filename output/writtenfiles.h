#pragma once

#include <QStringList>

// Collects the paths of the files committed on this thread while it exists,
// so that a generation pass can tell the upload exactly what it wrote. Scopes
// nest; the innermost one collects.
class WrittenFiles final
{
public:
    WrittenFiles();
    ~WrittenFiles();
    Q_DISABLE_COPY_MOVE(WrittenFiles)

    QStringList paths() const { return m_paths; }

    // Called by the writers after a file is in place.
    static void record(const QString& path);

private:
    WrittenFiles* m_outer;
    QStringList m_paths;
};
