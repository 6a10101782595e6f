#include "output/outputfolderlock.h"

#include "output/outputfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// A lock file holds a few short lines; anything longer is not one.
constexpr qint64 maxLockSize = 4096;

struct LockOwner {
    qint64 pid = 0;
    QString application;
    QString host;
};

// The owner a lock file names: its process id, program and host, one a line.
// False when the file holds no such thing. Read without blocking.
bool readOwner(const QString& path, LockOwner* owner)
{
    QByteArray content;
#ifdef Q_OS_WIN
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.read(maxLockSize);
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    content.resize(maxLockSize);
    const ssize_t got = ::read(fd, content.data(), content.size());
    ::close(fd);
    content.resize(got > 0 ? got : 0);
#endif
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    owner->pid = lines.value(0).trimmed().toLongLong(&ok);
    owner->application = QString::fromUtf8(lines.value(1).trimmed());
    owner->host = QString::fromUtf8(lines.value(2).trimmed());
    return ok && owner->pid > 0;
}

// Whether the process of this host is gone; false when that cannot be told.
bool processGone(qint64 pid)
{
#ifdef Q_OS_WIN
    Q_UNUSED(pid);
    return false;
#else
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
#endif
}

} // namespace

OutputFolderLock::~OutputFolderLock()
{
    unlock();
}

bool OutputFolderLock::lock(const QString& folder, QString* error)
{
    if (m_file && m_folder == folder)
        return true;
    unlock();
    m_takenOver.clear();
    const QString path = QDir(folder).filePath(fileName);
    switch (OutputFolder::entryKind(path)) {
    case OutputFolder::EntryKind::Missing:
        break;
    case OutputFolder::EntryKind::File: {
        LockOwner owner;
        if (!readOwner(path, &owner)) {
            takeOverStale(path, QCoreApplication::translate("OutputFolderLock", "unreadable lock %1 taken over")
                                    .arg(QDir::toNativeSeparators(path)));
        } else if (owner.host == QSysInfo::machineHostName() && processGone(owner.pid)) {
            takeOverStale(path, QCoreApplication::translate("OutputFolderLock",
                                                            "lock %1 of process %2, which no longer runs, taken over")
                                    .arg(QDir::toNativeSeparators(path))
                                    .arg(owner.pid));
        }
        break;
    }
    case OutputFolder::EntryKind::Directory:
    case OutputFolder::EntryKind::SymbolicLink:
    case OutputFolder::EntryKind::Special:
        // Reading it could block (a FIFO) or go elsewhere (a link): only a person can tell what it is.
        *error = QCoreApplication::translate("OutputFolderLock",
                                             "cannot lock output folder %1: %2 is not a regular file; remove it")
                     .arg(QDir::toNativeSeparators(folder), fileName);
        return false;
    }

    auto file = std::make_unique<QLockFile>(path);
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
        m_takenOver.clear();
        return false;
    }
    m_file = std::move(file);
    m_folder = folder;
    return true;
}

void OutputFolderLock::takeOverStale(const QString& path, const QString& line)
{
    QFile::remove(path);
    m_takenOver = line;
}

void OutputFolderLock::unlock()
{
    if (!m_file)
        return;
    m_file->unlock();
    m_file.reset();
    m_folder.clear();
}
