/*
 * Plants links, FIFOs, read-only files and folders where AtomicFile, OutputFolder and
 * OutputFolderLock expect their own files, and checks that each refuses with the expected reason
 * and leaves what it found as it was. Each case builds a fresh temporary folder from a data-driven
 * state string, calls the code under test, and compares its result, its one-line message and the
 * folder afterwards. For the writer, the reason is read back from a WrittenFiles created before
 * the write; for the lock, the message checked is the refusal or, on success, the takeover notice.
 */
#include "output/atomicfile.h"
#include "output/outputfolder.h"
#include "output/outputfolderlock.h"
#include "output/writtenfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool makeFifo(const QString& path)
{
    // A named pipe: opening it for writing blocks until a reader comes, so a writer that opened it
    // would hang the test.
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

// The id of a process of this host that has ended.
qint64 endedProcess()
{
    QProcess process;
    // Running true to its end gives an id of a process that has ended; 999999 stands in when no id
    // is reported.
    process.start(QStringLiteral("true"), {});
    process.waitForFinished();
    return process.processId() > 0 ? process.processId() : 999999;
}
} // namespace

// What a planted output folder does to the writers, and the lock's states.
class TestOutputFolder : public QObject
{
    Q_OBJECT

private slots:
    void writerRefusesWhatIsNotItsFile_data();
    void writerRefusesWhatIsNotItsFile();
    void linkedImageFolderIsRefused_data();
    void linkedImageFolderIsRefused();
    void lockStates_data();
    void lockStates();
};

void TestOutputFolder::writerRefusesWhatIsNotItsFile_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("reason");
    QTest::newRow("symlink out") << "link"
                                 << "Is a symbolic link";
    QTest::newRow("link loop") << "loop"
                               << "Is a symbolic link";
    QTest::newRow("FIFO document") << "fifo"
                                   << "Is not a regular file";
    QTest::newRow("read-only file") << "readonly"
                                    << "Permission denied";
    QTest::newRow("folder") << "folder"
                            << "Is a directory";
}

// None of these is written, opened or followed: the writer says why and
// leaves it, and whatever a link points to, as it was.
void TestOutputFolder::writerRefusesWhatIsNotItsFile()
{
    QFETCH(QString, state);
    QFETCH(QString, reason);
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    // A file outside the output folder whose content is checked afterwards, to show that a link to
    // it was not followed.
    const QString outside = elsewhere.filePath(QStringLiteral("secret.txt"));
    QVERIFY(AtomicFile::write(outside, "outside"));
    const QString path = out.filePath(QStringLiteral("menu.json"));
    if (state == QLatin1String("link"))
        QVERIFY(QFile::link(outside, path));
    else if (state == QLatin1String("loop"))
        QVERIFY(QFile::link(path, path));
    else if (state == QLatin1String("fifo"))
        QVERIFY(makeFifo(path));
    else if (state == QLatin1String("folder"))
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("menu.json")));
    else {
        QVERIFY(AtomicFile::write(path, "old"));
        // Owner and group may only read, so opening for writing is denied.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    // Taken before the write, so the kind of entry can be compared afterwards.
    const QFileInfo before(path);

    WrittenFiles written;
    QVERIFY(!AtomicFile::write(path, "new"));
    // Exactly one failure is recorded, and no path counts as written.
    QCOMPARE(written.failures().size(), 1);
    QCOMPARE(written.failures().first().reason, reason);
    QVERIFY(written.paths().isEmpty());
    QCOMPARE(readAll(outside), QByteArray("outside"));
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isDir(), before.isDir());
    // Only the read-only case has content that can be compared.
    if (state == QLatin1String("readonly"))
        QCOMPARE(readAll(path), QByteArray("old"));
    // No temporary file is left behind.
    QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QStringLiteral("menu.json")});
}

void TestOutputFolder::linkedImageFolderIsRefused_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("linked image folder") << "link"
                                         << "is a symbolic link";
    QTest::newRow("file in its place") << "file"
                                       << "is not a folder";
    QTest::newRow("FIFO in its place") << "fifo"
                                       << "is not a folder";
}

void TestOutputFolder::linkedImageFolderIsRefused()
{
    QFETCH(QString, state);
    QFETCH(QString, refusal);
    QTemporaryDir out;
    QTemporaryDir elsewhere;
    // The image folder name is planted directly in the output root.
    const QString images = out.filePath(OutputFolder::photofinishFolderName);
    if (state == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere.path(), images));
    else if (state == QLatin1String("fifo"))
        QVERIFY(makeFifo(images));
    else
        QVERIFY(AtomicFile::write(images, "x"));

    QString reason;
    // A refusal returns an empty path and fills reason.
    QCOMPARE(OutputFolder::photofinishImageDirectory(out.path(), &reason), QString());
    QVERIFY2(reason.contains(refusal), qPrintable(reason));
    QVERIFY(!reason.contains(QLatin1Char('\n')));
    // The linked target is never written into, and the link itself is neither replaced nor
    // removed.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
    QCOMPARE(QFileInfo(images).isSymLink(), state == QLatin1String("link"));
}

void TestOutputFolder::lockStates_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("locks");
    // Part of the line that says what happened: the refusal, or the takeover.
    QTest::addColumn<QString>("line");
    // A missing, empty or unreadable lock and one naming a process that ended on this host are
    // taken. A live owner here, an owner on another host (even with an ended process id) and a
    // lock path that is not a regular file are refused.
    QTest::newRow("no lock") << "none" << true << "";
    QTest::newRow("empty") << "empty" << true << "unreadable lock";
    QTest::newRow("garbage") << "garbage" << true << "unreadable lock";
    QTest::newRow("dead pid") << "dead" << true << "which no longer runs, taken over";
    QTest::newRow("live pid") << "live" << false << "already being published by sleep (process";
    QTest::newRow("other host") << "otherhost" << false << "on stadium-pc-2)";
    QTest::newRow("directory") << "directory" << false << "is not a regular file";
    QTest::newRow("FIFO") << "fifo" << false << "is not a regular file";
    QTest::newRow("symlink") << "symlink" << false << "is not a regular file";
}

void TestOutputFolder::lockStates()
{
    QFETCH(QString, state);
    QFETCH(bool, locks);
    QFETCH(QString, line);
    QTemporaryDir out;
    const QString path = out.filePath(OutputFolderLock::fileName);
    const QString host = QSysInfo::machineHostName();
    QProcess live;
    const auto owner = [&](qint64 pid, const QString& onHost, const QString& program) {
        // Writes pid, program and host on three lines, each ended by a newline; for example, pid
        // 4242 of sleep gives "4242\nsleep\n" followed by the host and a newline.
        QVERIFY(AtomicFile::write(path, QStringLiteral("%1\n%2\n%3\n").arg(pid).arg(program, onHost).toUtf8()));
    };
    if (state == QLatin1String("empty")) {
        QVERIFY(AtomicFile::write(path, QByteArray()));
    } else if (state == QLatin1String("garbage")) {
        // The length is given explicitly so the literal is not cut at its zero byte.
        QVERIFY(AtomicFile::write(path, QByteArray("\x7f\x00zz\n\n", 6)));
    } else if (state == QLatin1String("dead")) {
        owner(endedProcess(), host, QStringLiteral("feedsmith-publish"));
    } else if (state == QLatin1String("live")) {
        // Thirty seconds outlasts the test; it is killed at the end.
        live.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(live.waitForStarted());
        // A process that runs under the lock's program name, as a second publisher would.
        owner(live.processId(), host, QStringLiteral("sleep"));
    } else if (state == QLatin1String("otherhost")) {
        owner(endedProcess(), QStringLiteral("stadium-pc-2"), QStringLiteral("feedsmith-publish"));
    } else if (state == QLatin1String("directory")) {
        QVERIFY(QDir(out.path()).mkdir(OutputFolderLock::fileName));
    } else if (state == QLatin1String("fifo")) {
        QVERIFY(makeFifo(path));
    } else if (state == QLatin1String("symlink")) {
        // The link points at a menu.xml that does not exist, so it dangles.
        QVERIFY(QFile::link(out.filePath(QStringLiteral("menu.xml")), path));
    }

    OutputFolderLock lock;
    QString error;
    // The return value and isLocked must agree.
    QCOMPARE(lock.lock(out.path(), &error), locks);
    QCOMPARE(lock.isLocked(), locks);
    // For "no lock" there is nothing to say, so both the takeover and the error must be empty.
    const QString said = locks ? lock.takenOver() : error;
    QVERIFY2(line.isEmpty() ? said.isEmpty() : said.contains(line), qPrintable(said));
    QVERIFY(!said.contains(QLatin1Char('\n')));
    // A taken lock is rewritten with this process id as its first line, in the same format owner
    // writes.
    if (locks) {
        // The lock now names this process.
        QVERIFY(readAll(path).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    } else {
        // A refused lock reports no takeover.
        QCOMPARE(lock.takenOver(), QString());
    }
    // The live sleep is killed so it does not outlive the test.
    if (live.state() != QProcess::NotRunning) {
        live.kill();
        live.waitForFinished();
    }
}

QTEST_GUILESS_MAIN(TestOutputFolder)
#include "tst_outputfolder.moc"
