#include "output/outputfolderlock.h"

#include <QCoreApplication>
#include <QDir>

OutputFolderLock::~OutputFolderLock()
{
    unlock();
}

bool OutputFolderLock::lock(const QString& folder, QString* error)
{
    if (m_file && m_folder == folder)
        return true;
    unlock();
    auto file = std::make_unique<QLockFile>(QDir(folder).filePath(fileName));
    // A live owner keeps its lock however long it runs.
    file->setStaleLockTime(0);
    if (!file->tryLock(0)) {
        qint64 pid = 0;
        QString host;
        QString application;
        switch (file->error()) {
        case QLockFile::LockFailedError:
            file->getLockInfo(&pid, &host, &application);
            *error = QCoreApplication::translate("OutputFolderLock",
                                                 "output folder %1 is already being published by %2 (process %3 on %4)")
                         .arg(QDir::toNativeSeparators(folder), application)
                         .arg(pid)
                         .arg(host);
            break;
        default:
            *error = QCoreApplication::translate("OutputFolderLock", "cannot lock output folder %1")
                         .arg(QDir::toNativeSeparators(folder));
            break;
        }
        return false;
    }
    m_file = std::move(file);
    m_folder = folder;
    return true;
}

void OutputFolderLock::unlock()
{
    if (!m_file)
        return;
    m_file->unlock();
    m_file.reset();
    m_folder.clear();
}
