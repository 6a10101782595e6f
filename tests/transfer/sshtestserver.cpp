/*
 * Runs the OpenSSH test server through a bash script as a child process and controls the script
 * together with every process below it. start reads the port the script prints, then probes with
 * ssh-keyscan until an ed25519 host key comes back and stores that line as the known-hosts file in
 * the work folder. stop, pause and resume send signals to the whole process tree found through
 * /proc, because the QProcess handle reaches only the bash process. Key files, the host public key
 * and known hosts live in the work folder; the file checks read the served root directly.
 */
#include "sshtestserver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {
// The process and everything below it, found by parent ids.
QList<qint64> processTree(qint64 top)
{
    // Maps each parent pid to the pids whose stat names it as parent.
    QHash<qint64, QList<qint64>> children;
    // Non-numeric entries such as "self" fail the toLongLong check and are skipped, as are
    // processes gone before their stat could be opened.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!number || !stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray text = stat.readAll();
        // For "42 (a (b) c) S 7 …" everything after the last ")" plus one space is "S 7 …", so
        // field 1 is the parent pid 7.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[fields.at(1).toLongLong()].append(pid);
    }
    // The list grows while it is walked, so an index loop is used; each pass appends the children
    // of one pid, giving a breadth-first list that starts with top.
    QList<qint64> tree{top};
    for (qsizetype i = 0; i < tree.size(); ++i)
        tree.append(children.value(tree.at(i)));
    return tree;
}
} // namespace

SshTestServer::SshTestServer() = default;

SshTestServer::~SshTestServer()
{
    stop();
}

QString SshTestServer::unavailableReason()
{
    // Each text is meant as a skip message; the empty result means all three needs are met.
    if (::geteuid() != 0)
        return QStringLiteral("the private sshd needs root");
    if (!QFile::exists(QStringLiteral("/usr/sbin/sshd")))
        return QStringLiteral("no /usr/sbin/sshd (openssh-server)");
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return QStringLiteral("no unshare");
    return {};
}

bool SshTestServer::start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes must not leave its server behind.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // m_port is 0 at first and the previous port on a restart.
    m_process.start(QStringLiteral("/bin/bash"), {QStringLiteral(FEEDSMITH_SOURCE_DIR "/scripts/sshserver.sh"),
                                                  QStringLiteral("--work"), m_work.path(), QStringLiteral("--root"),
                                                  m_root.path(), QStringLiteral("--port"), QString::number(m_port)});
    if (!m_process.waitForStarted())
        return false;
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            return false;
    }
    // A non-numeric line gives 0 and fails start.
    m_port = m_process.readLine().trimmed().toInt();
    if (m_port <= 0)
        return false;
    // Listening once a connection is taken.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QProcess probe;
        probe.start(QStringLiteral("ssh-keyscan"), {QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-t"),
                                                    QStringLiteral("ed25519"), QStringLiteral("127.0.0.1")});
        probe.waitForFinished();
        const QByteArray line = probe.readAllStandardOutput().trimmed();
        if (!line.isEmpty()) {
            QFile known(knownHostsFile());
            // WriteOnly truncates, so after a restart the file holds only the latest key line.
            if (!known.open(QIODevice::WriteOnly))
                return false;
            known.write(line + '\n');
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

void SshTestServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    resume();
    signalAll(SIGKILL);
    // Waits only for the bash process; the other processes were signalled through signalAll.
    m_process.waitForFinished();
}

void SshTestServer::pause()
{
    signalAll(SIGSTOP);
}

void SshTestServer::resume()
{
    signalAll(SIGCONT);
}

void SshTestServer::signalAll(int signal)
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // processTree starts with the bash pid itself; a failing kill for a pid that has meanwhile
    // exited is ignored.
    for (const qint64 pid : processTree(m_process.processId()))
        ::kill(pid_t(pid), signal);
}

QString SshTestServer::address() const
{
    return QStringLiteral("sftp://127.0.0.1:%1").arg(m_port);
}

QString SshTestServer::keyFile() const
{
    return m_work.filePath(QStringLiteral("user_key"));
}

QString SshTestServer::keyFileWithPassphrase() const
{
    return m_work.filePath(QStringLiteral("user_key_pw"));
}

QString SshTestServer::knownHostsFile() const
{
    return m_work.filePath(QStringLiteral("known_hosts"));
}

QString SshTestServer::hostKeyFingerprint() const
{
    QProcess keygen;
    keygen.start(QStringLiteral("ssh-keygen"),
                 {QStringLiteral("-l"), QStringLiteral("-f"), m_work.filePath(QStringLiteral("host_key.pub"))});
    keygen.waitForFinished();
    // "256 SHA256:… comment (ED25519)"
    return QString::fromLatin1(keygen.readAllStandardOutput()).section(QLatin1Char(' '), 1, 1);
}

QByteArray SshTestServer::file(const QString& relativePath) const
{
    QFile file(QDir(m_root.path()).filePath(relativePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SshTestServer::hasFile(const QString& relativePath) const
{
    return QFile::exists(QDir(m_root.path()).filePath(relativePath));
}

QStringList SshTestServer::hiddenFiles() const
{
    QStringList hidden;
    // QDir::Hidden is needed for dot files to be listed; subfolders are searched too.
    QDirIterator it(m_root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().startsWith(QLatin1Char('.')))
            hidden << QDir(m_root.path()).relativeFilePath(path);
    }
    return hidden;
}
