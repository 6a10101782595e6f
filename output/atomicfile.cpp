#include "output/atomicfile.h"

#include "output/writtenfiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef Q_OS_WIN
#include <filesystem>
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

} // namespace

AtomicFile::AtomicFile(const QString& path, WrittenFiles* log) : m_path(path), m_log(log)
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
    if (QFileInfo::exists(m_path)) {
        // Opening for append changes nothing, but fails where writing would.
        QFile probe(m_path);
        if (!probe.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)) {
            recordFailure(QFileInfo(m_path).isDir() ? QStringLiteral("Is a directory") : probe.errorString());
            return false;
        }
    }
    if (m_temporary.open())
        return true;
    recordFailure(m_temporary.errorString());
    return false;
}

void AtomicFile::recordFailure(const QString& reason)
{
    if (m_log)
        m_log->recordFailure(m_path, reason);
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
        if (m_log)
            m_log->record(m_path);
        return true;
    }
    recordFailure(reason);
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

bool AtomicFile::write(const QString& path, const QByteArray& data, WrittenFiles* log)
{
    AtomicFile file(path, log);
    if (!file.open())
        return false;
    if (file.device()->write(data) != data.size()) {
        file.recordFailure(file.device()->errorString());
        file.discard();
        return false;
    }
    return file.commit();
}
