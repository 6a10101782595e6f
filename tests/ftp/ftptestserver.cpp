/*
 * Runs scripts/ftpserver.py under python3 as a child process serving a temporary root, and lets
 * tests read what was uploaded there and the event log the script keeps in a second temporary
 * folder. start hands the script the root, port, credentials, events path and throttle, then reads
 * the port it reports on its first output line; stop kills the process, and the destructor calls
 * stop.
 */
#include "ftptestserver.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/prctl.h>

FtpTestServer::FtpTestServer(int throttle) : m_throttle(throttle) {}

FtpTestServer::~FtpTestServer()
{
    stop();
}

bool FtpTestServer::start()
{
    // m_port is zero before the first start and the bound port afterwards, so a restart asks the
    // script for the same port again.
    const QStringList arguments{QStringLiteral(FEEDSMITH_SOURCE_DIR "/scripts/ftpserver.py"),
                                QStringLiteral("--root"),
                                m_root.path(),
                                QStringLiteral("--port"),
                                QString::number(m_port),
                                QStringLiteral("--user"),
                                QString::fromLatin1(user),
                                QStringLiteral("--password"),
                                QString::fromLatin1(password),
                                QStringLiteral("--events"),
                                m_work.filePath(QStringLiteral("events")),
                                QStringLiteral("--throttle"),
                                QString::number(m_throttle)};
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its server behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted())
        return false;
    // The first line is the bound port.
    while (!m_process.canReadLine()) {
        // Waits up to 15 s for each chunk; a script that exits or stays silent makes start return
        // false.
        if (!m_process.waitForReadyRead(15000))
            return false;
    }
    // A line that is not a number converts to 0, which makes start fail.
    m_port = m_process.readLine().trimmed().toInt();
    return m_port > 0;
}

void FtpTestServer::stop()
{
    // Stopping a server that is not running does nothing, so a test may call stop before the
    // destructor does.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

QString FtpTestServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QByteArray FtpTestServer::file(const QString& relativePath) const
{
    QFile file(QDir(m_root.path()).filePath(relativePath));
    // A missing file also yields an empty array, so hasFile is what tells it apart from an empty
    // upload.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool FtpTestServer::hasFile(const QString& relativePath) const
{
    return QFile::exists(QDir(m_root.path()).filePath(relativePath));
}

QStringList FtpTestServer::events() const
{
    QFile file(m_work.filePath(QStringLiteral("events")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Blank lines are dropped, so an empty log gives an empty list.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
