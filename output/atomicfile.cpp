#include "output/atomicfile.h"

#include "output/outputfolder.h"
#include "output/writtenfiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_WIN
#include <filesystem>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Replaces an existing target in one step (rename(2); MoveFileEx with replace
// on Windows). Returns why it failed, empty on success.
QString replaceFile(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    std::error_code error;
    std::filesystem::rename(from.toStdWString(), to.toStdWString(), error);
    return error ? QString::fromStdString(error.message()) : QString();
#else
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return QString();
    return QString::fromLocal8Bit(std::strerror(errno));
#endif
}

// Fails where writing the existing regular file would fail; opening it for
// append changes nothing.
QString probeWritable(const QString& path)
{
#ifdef Q_OS_WIN
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return probe.errorString();
    return QString();
#else
    // Non-blocking and not through a link: a FIFO or link put in place since
    // the check must not hold the writer (and a signal) in open().
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    struct stat status;
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    ::close(fd);
    if (!regular)
        return QStringLiteral("Is not a regular file");
    // A file made read-only stays as it is, also for a writer with every right.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return QString::fromLocal8Bit(std::strerror(EACCES));
    return QString();
#endif
}

// Why the target cannot be replaced; empty when it can. Nothing but a regular
// file is ever opened, and a symbolic link is never written through.
QString refusalOf(const QString& path)
{
    switch (OutputFolder::entryKind(path)) {
    case OutputFolder::EntryKind::Missing:
        return QString();
    case OutputFolder::EntryKind::File:
        return probeWritable(path);
    case OutputFolder::EntryKind::Directory:
        return QStringLiteral("Is a directory");
    case OutputFolder::EntryKind::SymbolicLink:
        return QStringLiteral("Is a symbolic link");
    case OutputFolder::EntryKind::Special:
        break;
    }
    return QStringLiteral("Is not a regular file");
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : m_path(path)
{
    const QFileInfo target(path);
    m_temporary.setFileTemplate(target.path() + QLatin1String("/.") + target.fileName() + QLatin1String(".tmp-XXXXXX"));
    m_temporary.setAutoRemove(false);
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::open()
{
    const QString refusal = refusalOf(m_path);
    if (!refusal.isEmpty()) {
        WrittenFiles::recordFailure(m_path, refusal);
        return false;
    }
    if (m_temporary.open())
        return true;
    WrittenFiles::recordFailure(m_path, m_temporary.errorString());
    return false;
}

bool AtomicFile::commit()
{
    if (!m_temporary.isOpen())
        return false;
    m_temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                               QFileDevice::ReadOther);
    const bool flushed = m_temporary.flush();
    m_temporary.close();
    const QString temporaryName = m_temporary.fileName();
    QString reason;
    if (!flushed || m_temporary.error() != QFileDevice::NoError)
        reason = m_temporary.errorString();
    else
        reason = replaceFile(temporaryName, m_path);
    if (reason.isEmpty()) {
        WrittenFiles::record(m_path);
        return true;
    }
    WrittenFiles::recordFailure(m_path, reason);
    QFile::remove(temporaryName);
    return false;
}

void AtomicFile::discard()
{
    if (!m_temporary.isOpen())
        return;
    m_temporary.close();
    QFile::remove(m_temporary.fileName());
}

bool AtomicFile::write(const QString& path, const QByteArray& data)
{
    AtomicFile file(path);
    if (!file.open())
        return false;
    if (file.device()->write(data) != data.size()) {
        WrittenFiles::recordFailure(path, file.device()->errorString());
        file.discard();
        return false;
    }
    return file.commit();
}
