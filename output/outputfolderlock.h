#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a second publisher, in this or another process, from writing into the
// same output folder: a hidden lock file in the folder holds the owner's
// process id. A lock left by a process that no longer runs is taken over.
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

    static inline const QString fileName = QStringLiteral(".feedsmith.lock");

private:
    std::unique_ptr<QLockFile> m_file;
    QString m_folder;
};
