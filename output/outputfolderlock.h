#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second publisher, in this or another process, from writing into the
// same output folder: a hidden lock file in the folder holds the owner's
// process id, program and host. A lock that cannot be read (what a power cut
// can leave) or that names a process of this host that no longer runs is
// stale and taken over; one that is not a regular file is refused.
class OutputFolderLock final
{
public:
    OutputFolderLock() = default;
    ~OutputFolderLock();
    Q_DISABLE_COPY_MOVE(OutputFolderLock)

    // Locks folder, releasing a lock this object held on another folder. On
    // failure returns false with a one-line reason and holds nothing.
    bool lock(const QString& folder, QString* error);
    void unlock();
    bool isLocked() const { return m_file != nullptr; }
    // One line when the last lock took over a stale one; empty otherwise.
    QString takenOver() const { return m_takenOver; }

    static inline const QString fileName = QStringLiteral(".feedsmith.lock");

private:
    // Removes a stale lock file; line says so.
    void takeOverStale(const QString& path, const QString& line);

    std::unique_ptr<QLockFile> m_file;
    QString m_folder;
    QString m_takenOver;
};
