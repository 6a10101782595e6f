/*
 * Runs the Python FTP server script as a child process serving a temporary root, and lets a test
 * read back what it received. start builds the script's command line from the setting fields, so
 * settings made later only count at the next start, and then waits for the port that the script
 * prints as its first line. The server appends one line per event to a file in a second temporary
 * folder; events reads it, and uploadEvents turns temporary upload names into final ones. file,
 * hasFile and hiddenFiles look straight into the root on disk.
 */
#include "ftptestserver.h"

#include <QDir>
#include <QDirIterator>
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
    // m_port is 0 before the first start; after that the port read back from the script is passed
    // again, which is how a restart keeps its address.
    const QStringList arguments{QStringLiteral(FEEDSMITH_SOURCE_DIR "/scripts/ftpserver.py"),
                                QStringLiteral("--root"),
                                m_root.path(),
                                QStringLiteral("--port"),
                                QString::number(m_port),
                                QStringLiteral("--user"),
                                QString::fromLatin1(user),
                                QStringLiteral("--password"),
                                m_password,
                                QStringLiteral("--events"),
                                m_work.filePath(QStringLiteral("events")),
                                QStringLiteral("--throttle"),
                                QString::number(m_throttle)};
    // Optional switches are added only when set, so the script's defaults stay in force otherwise.
    QStringList options;
    if (m_refuseRenameOver)
        options << QStringLiteral("--refuse-rename-over");
    if (m_tls)
        options << QStringLiteral("--tls-cert") << certificatePath();
    if (!m_endlessListing.isEmpty())
        options << QStringLiteral("--endless-listing") << m_endlessListing;
    if (!m_stalledListing.isEmpty())
        options << QStringLiteral("--stalled-listing") << m_stalledListing;
    if (m_stallFirstStor)
        options << QStringLiteral("--stall-first-stor");
    // Only stderr is forwarded to the test's output; stdout stays in the process so the port line
    // can be read from it.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its server behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments + options);
    if (!m_process.waitForStarted())
        return false;
    // The first line is the bound port.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            return false;
    }
    // toInt yields 0 for anything not a number, so a garbled first line fails the check below.
    m_port = m_process.readLine().trimmed().toInt();
    return m_port > 0;
}

void FtpTestServer::stop()
{
    // Makes stop harmless to call twice, as the destructor does after a test's own stop.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // Waiting for the exit means a following start never overlaps the killed process.
    m_process.waitForFinished();
}

QString FtpTestServer::certificatePath() const
{
    return m_work.filePath(QStringLiteral("certificate.pem"));
}

QString FtpTestServer::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QByteArray FtpTestServer::file(const QString& relativePath) const
{
    QFile file(QDir(m_root.path()).filePath(relativePath));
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
    // SkipEmptyParts drops the empty piece after the last newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList FtpTestServer::hiddenFiles() const
{
    QStringList hidden;
    // QDir::Hidden is needed for dot files to be listed at all; subfolders are searched too.
    QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().startsWith(QLatin1Char('.')))
            hidden << QDir(m_root.path()).relativeFilePath(it.filePath());
    }
    return hidden;
}

QStringList FtpTestServer::uploadEvents() const
{
    QStringList uploads;
    for (const QString& event : events()) {
        // Without a space indexOf gives -1 and left(-1) the whole line, which then fails the kind
        // check.
        const qsizetype space = event.indexOf(QLatin1Char(' '));
        const QString kind = event.left(space);
        if (kind != QLatin1String("start") && kind != QLatin1String("done"))
            continue;
        QString path = event.mid(space + 1);
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = path.mid(slash + 1);
        // For "start live/.secret.xml.part" the name has 16 characters and mid(1, 10) gives
        // "secret.xml", so the result is "start live/secret.xml"; with no slash, left(0) leaves
        // just the name.
        if (name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".part")))
            path = path.left(slash + 1) + name.mid(1, name.size() - 6);
        uploads << kind + QLatin1Char(' ') + path;
    }
    return uploads;
}
