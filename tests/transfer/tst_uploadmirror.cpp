/*
 * Exercises UploadMirror against a local FTP test server. It checks which local files go up and in
 * what order, how version files wait for their documents, and how rewrites, drops, stops, denied
 * logins, TLS trust and misbehaving servers are handled. Links and FIFOs must stay off the server.
 * Most tests call process() and the slots directly on the test thread and watch textCommitted
 * lines, statusChanged reports, enqueueUpload hand-overs and the server's files and events. Tests
 * that stop a worker while it is blocked run it on its own QThread through WorkerThread. Readers
 * polling the server every 2 ms check that a document is never seen partial or older than its
 * version file.
 */
#include "ftptestserver.h"
#include "transfer/uploadmirror.h"
#include "transfertests.h"

#include <QtTest>

#include <atomic>
#include <cstdio>
#include <sys/stat.h>

namespace {

using TransferTests::content;
using TransferTests::writeFile;

// A status report as one comparable line: "FTP status: connecting (Connecting)".
QString reported(FtpClient::Status status, const QString& text)
{
    // The key name comes from QMetaEnum, so an expected status list names both the text and the
    // enum value.
    return QStringLiteral("%1 (%2)").arg(text,
                                         QLatin1String(QMetaEnum::fromType<FtpClient::Status>().valueToKey(status)));
}

// Plain FTP with the server's fixed account; tls, caFile, onlyXml and stallSeconds are added by
// the tests that need them.
FtpSettings settingsFor(const FtpTestServer& server, const QString& localDir, const QString& remoteDir, int scanMs)
{
    FtpSettings settings;
    settings.address = server.address();
    settings.user = FtpTestServer::user;
    settings.password = FtpTestServer::password;
    settings.localDir = localDir;
    settings.remoteDir = remoteDir;
    settings.scanMs = scanMs;
    return settings;
}

} // namespace

class TestUploadMirror : public QObject
{
    Q_OBJECT

private slots:
    void startOnItsThreadUploadsWhatTheStartWrites();
    void uploadOrderAndOnlyXmlFilter_data();
    void uploadOrderAndOnlyXmlFilter();
    void readerSeesANewVersionOnlyWithItsDocument();
    void fileRewrittenDuringItsUploadEndsUpFinal();
    void droppedFileIsUploadedAtItsNextChange();
    void uploadAbortedByStopIsDoneAfterRestart();
    void readerOfTheServerNeverSeesAPartialDocument();
    void restartWithNewRemoteFolderUploadsEverything();
    void rewriteWithIdenticalBytesIsNotUploaded();
    void deniedLoginIsShownRetriedAndCleared();
    void tlsRunUploadsAndAnUntrustedServerIsReported_data();
    void tlsRunUploadsAndAnUntrustedServerIsReported();
    void hostileServerIsOutlasted_data();
    void hostileServerIsOutlasted();
    void stopDuringHostileServerIsQuick_data();
    void stopDuringHostileServerIsQuick();
    void onlyPlainFilesAndFoldersAreUploaded_data();
    void onlyPlainFilesAndFoldersAreUploaded();
};

namespace {

// How the test server misbehaves: a listing of "live" that never ends, a listing of "live" that
// stalls, or a stall on the first STOR of each file.
enum class Hostility { EndlessListing, StalledListing, StalledStor };

// Called before start(), like the other server settings the tests make.
void makeHostile(FtpTestServer& server, Hostility hostility)
{
    switch (hostility) {
    case Hostility::EndlessListing:
        server.setEndlessListing("live");
        break;
    case Hostility::StalledListing:
        server.setStalledListing("live");
        break;
    case Hostility::StalledStor:
        server.setStallFirstStor(true);
        break;
    }
}

// A worker on a thread of its own, wired as the entry points do it, so that
// it can be stopped while libcurl holds its thread.
class WorkerThread
{
public:
    // The worker moves before the thread starts, so process() runs there through started, and
    // finished hands it to deleteLater. The lambdas are bound to receiver, which lives on the test
    // thread, so console and statuses are only written there, through queued calls.
    WorkerThread()
    {
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker, &UploadMirror::process);
        QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
        QObject::connect(worker, &UploadMirror::textCommitted, &receiver,
                         [this](const QString& text) { console << text; });
        QObject::connect(worker, &UploadMirror::statusChanged, &receiver,
                         [this](FtpClient::Status status, const QString&) { statuses << status; });
        thread.start();
    }
    // quit() and wait() end the worker thread before the lists and receiver the lambdas use are
    // destroyed; the worker's deleteLater runs as the thread finishes.
    ~WorkerThread()
    {
        thread.quit();
        thread.wait();
    }
    // The pointer and settings are copied into the lambda, which is queued so onStart runs on the
    // worker's thread.
    void start(const FtpSettings& settings)
    {
        UploadMirror* mirror = worker;
        QMetaObject::invokeMethod(
            worker, [mirror, settings] { mirror->onStart(settings); }, Qt::QueuedConnection);
    }
    // Invoked by name, so onFilesWritten must be callable through the meta-object with no
    // arguments.
    void filesWritten() { QMetaObject::invokeMethod(worker, "onFilesWritten", Qt::QueuedConnection); }
    void stop()
    {
        // requestStop runs at once on the test thread, while onStop waits in the worker's queue
        // behind whatever the worker is doing; stopDuringHostileServerIsQuick times the pair.
        worker->requestStop();
        QMetaObject::invokeMethod(worker, &UploadMirror::onStop, Qt::QueuedConnection);
    }

    QThread thread;
    // Created without a parent so it can be moved to the thread; deleteLater on finished disposes
    // of it.
    UploadMirror* worker = new UploadMirror;
    QObject receiver;
    QStringList console;
    QList<FtpClient::Status> statuses;
};

} // namespace

// Lets Hostility travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Hostility)

void TestUploadMirror::startOnItsThreadUploadsWhatTheStartWrites()
{
    // Files dated an hour back stand for the last run. old.xml matches the server and must not be
    // sent again. stale.xml differs in size, and menu.xml and menu_version.xml are missing on the
    // server.
    FtpTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    writeFile(local.filePath("old.xml"), "untouched", earlier);
    writeFile(local.filePath("menu.xml"), "from the last run", earlier);
    // Missing on the server: it waits for its document, then goes too.
    writeFile(local.filePath("menu_version.xml"), "<version>1</version>", earlier);
    // On the server from the last run: the same, and in another size.
    writeFile(server.root() + "/live/old.xml", "untouched");
    writeFile(local.filePath("stale.xml"), "grown since", earlier);
    writeFile(server.root() + "/live/stale.xml", "stale");

    // Wired as the entry points do it.
    auto* thread = new QThread;
    auto* worker = new UploadMirror;
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &UploadMirror::process);
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QStringList console;
    QStringList status;
    QObject receiver; // in this thread, gone with the lists
    connect(worker, &UploadMirror::textCommitted, &receiver, [&console](const QString& text) { console << text; });
    connect(worker, &UploadMirror::statusChanged, &receiver,
            [&status](FtpClient::Status s, const QString& text) { status << reported(s, text); });
    // Atomic and connected directly, because destroyed fires on the worker's thread while the test
    // thread reads the flag.
    std::atomic_bool destroyed{false};
    connect(
        worker, &QObject::destroyed, worker, [&destroyed] { destroyed = true; }, Qt::DirectConnection);
    thread->start();
    // Ends the thread if a check below returns early; dismissed once the test stops it itself.
    auto stopThread = qScopeGuard([thread] {
        thread->quit();
        thread->wait();
    });

    const FtpSettings settings = settingsFor(server, local.path(), "live", 200);
    // The snapshot is taken and passed before menu.xml and sub/new.json are written below, so
    // those writes race the queued start.
    const UploadMirror::Snapshot snapshot = UploadMirror::snapshotOf(settings);
    QMetaObject::invokeMethod(
        worker, [worker, settings, snapshot] { worker->onStart(settings, snapshot); }, Qt::QueuedConnection);
    // The full generation of Start, racing with the start request.
    writeFile(local.filePath("menu.xml"), "written by the start");
    writeFile(local.filePath("sub/new.json"), "new");

    QTRY_VERIFY_WITH_TIMEOUT(console.contains("Uploaded OK: menu.xml") &&
                                 console.contains("Uploaded OK: sub/new.json") &&
                                 console.contains("Uploaded OK: stale.xml") &&
                                 console.contains("Uploaded OK: menu_version.xml"),
                             20000);
    // menu.xml's upload must be reported before that of its version file.
    QVERIFY(console.indexOf("Uploaded OK: menu.xml") < console.indexOf("Uploaded OK: menu_version.xml"));
    QCOMPARE(server.file("live/menu.xml"), QByteArray("written by the start"));
    QCOMPARE(server.file("live/sub/new.json"), QByteArray("new"));
    QCOMPARE(server.file("live/stale.xml"), QByteArray("grown since"));
    // old.xml, identical on the server, never started an upload.
    QVERIFY(!server.uploadEvents().contains("start live/old.xml"));
    QVERIFY(console.contains("Connect to host finished: No error"));
    // Exactly three status reports, in this order, up to the login.
    QCOMPARE(status, (QStringList{"FTP status: connecting (Connecting)", "FTP status: connected (Connected)",
                                  "FTP status: logged in (LoggedIn)"}));

    QMetaObject::invokeMethod(worker, &UploadMirror::onStop, Qt::QueuedConnection);
    QTRY_COMPARE(status.constLast(), QStringLiteral("FTP status: unconnected (Unconnected)"));
    // Waits on its own so a thread that does not finish fails the test; destroyed then shows the
    // deleteLater on finished ran.
    stopThread.dismiss();
    thread->quit();
    QVERIFY(thread->wait(20000));
    QVERIFY(destroyed);
}

// The rows expect uploads newest first by modification time: b.xml at +20 s, a.json at +10.3 s,
// a.xml at +10.1 s, then notes.txt at +5 s down to p.jpg at +1 s. With onlyXml the rows still
// expect a.json and the lowercase photofinishimages/p.jpg, but not notes.txt, other/x.xml or
// PhotoFinishImages/y.jpg.
void TestUploadMirror::uploadOrderAndOnlyXmlFilter_data()
{
    QTest::addColumn<bool>("onlyXml");
    QTest::addColumn<QStringList>("expected");
    // The version files of a.json and a.xml follow once these are on the server.
    const QStringList documents{"b.xml", "a.json", "a.xml"};
    QTest::newRow("whole tree") << false
                                << documents + QStringList{"notes.txt", "other/x.xml", "PhotoFinishImages/y.jpg",
                                                           "photofinishimages/p.jpg"};
    QTest::newRow("only xml") << true << documents + QStringList{"photofinishimages/p.jpg"};
}

void TestUploadMirror::uploadOrderAndOnlyXmlFilter()
{
    QFETCH(bool, onlyXml);
    QFETCH(QStringList, expected);
    FtpTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    FtpSettings settings = settingsFor(server, local.path(), "res", 60000);
    settings.onlyXml = onlyXml;
    // Records each hand-over as local path and remote path, in the order the worker makes them.
    QSignalSpy handedOver(&worker, &UploadMirror::enqueueUpload);
    QStringList console;
    connect(&worker, &UploadMirror::textCommitted, this, [&console](const QString& text) { console << text; });
    worker.onStart(settings);

    // A whole second, so that the offsets below stay inside it.
    const QDateTime base = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 600);
    // Written in the same second, the version files a little after their documents.
    writeFile(local.filePath("a_version.xml"), "1", base.addMSecs(10900));
    writeFile(local.filePath("a.xml"), "a", base.addMSecs(10100));
    writeFile(local.filePath("a_version.json"), "1", base.addMSecs(10500));
    writeFile(local.filePath("a.json"), "a", base.addMSecs(10300));
    writeFile(local.filePath("b.xml"), "b", base.addSecs(20));
    writeFile(local.filePath("notes.txt"), "n", base.addSecs(5));
    writeFile(local.filePath("other/x.xml"), "x", base.addSecs(3));
    writeFile(local.filePath("PhotoFinishImages/y.jpg"), "y", base.addSecs(2));
    writeFile(local.filePath("photofinishimages/p.jpg"), "p", base.addSecs(1));
    // A hidden temporary file, the newest of all, never appears in the expected lists.
    writeFile(local.filePath(".menu.xml.tmp"), "being written", base.addSecs(30));
    worker.onFilesWritten();

    // Two more than expected: the two version files follow their documents.
    QTRY_COMPARE_WITH_TIMEOUT(console.filter("Uploaded OK: ").size(), expected.size() + 2, 30000);
    QStringList remotePaths;
    for (const QList<QVariant>& arguments : handedOver) {
        // mid(4) drops "res/" from the remote path; the rest must name the local file that was
        // handed over.
        QCOMPARE(arguments.at(0).toString(), local.filePath(arguments.at(1).toString().mid(4)));
        remotePaths << arguments.at(1).toString();
    }
    QStringList expectedRemote;
    for (const QString& path : expected)
        expectedRemote << "res/" + path;
    // The first hand-overs must match the expected order exactly; the two version files come after
    // them in either order.
    QCOMPARE(remotePaths.mid(0, expected.size()), expectedRemote);
    QStringList versions = remotePaths.mid(expected.size());
    versions.sort();
    QCOMPARE(versions, QStringList({"res/a_version.json", "res/a_version.xml"}));
    QCOMPARE(server.file("res/photofinishimages/p.jpg"), QByteArray("p"));
    QCOMPARE(server.file("res/a_version.xml"), QByteArray("1"));
    worker.onStop();
}

// Readers fetch a document when its version file changed: whenever the server
// shows a version, it holds that version's document or a newer one, also when
// the documents take longer than their version files and change during their upload.
void TestUploadMirror::readerSeesANewVersionOnlyWithItsDocument()
{
    // Both pairs are rewritten three times while a timer reads the server every 2 ms.
    FtpTestServer server(40000);
    QVERIFY(server.start());
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    worker.onStart(settingsFor(server, local.path(), "live", 200));

    const QList<QPair<QString, QString>> pairs{{"menu.xml", "menu_version.xml"}, {"7_list.json", "7_version.json"}};
    // Each document starts with its version number and a colon, then 30000 filler bytes, so a
    // reader can tell which version it holds.
    auto document = [](int version) { return QByteArray::number(version) + ':' + QByteArray(30000, 'x'); };
    int reads = 0;
    QStringList stale;
    QTimer reader;
    reader.setInterval(2);
    connect(&reader, &QTimer::timeout, this, [&] {
        for (const auto& [name, versionName] : pairs) {
            // A missing version file reads as 0 and is skipped.
            const int version = server.file("live/" + versionName).toInt();
            if (version == 0)
                continue;
            ++reads;
            const int documentVersion = server.file("live/" + name).split(':').constFirst().toInt();
            // A document older than the version file beside it is recorded as stale; the list must
            // stay empty.
            if (documentVersion < version)
                stale
                    << QStringLiteral("%1 %2 with %3 %4").arg(versionName).arg(version).arg(name).arg(documentVersion);
        }
    });
    reader.start();
    const QDateTime base = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 600);
    for (int version = 1; version <= 3; ++version) {
        // As the writers do it: the document, then its version file, here just
        // across a whole second, so that the version file is the newer one.
        const QDateTime second = base.addSecs(version * 10);
        for (const auto& [name, versionName] : pairs) {
            // The document is written 100 ms before a whole second, its version file 100 ms after
            // it. For version 1 that is base+9.9 s and base+10.1 s, in different seconds.
            writeFile(local.filePath(name), document(version), second.addMSecs(-100));
            writeFile(local.filePath(versionName), QByteArray::number(version), second.addMSecs(100));
        }
        worker.onFilesWritten();
        // 700 ms lets uploads of one round still run when the next round is written.
        QTest::qWait(700);
    }
    for (const auto& [name, versionName] : pairs)
        QTRY_COMPARE_WITH_TIMEOUT(server.file("live/" + versionName), QByteArray("3"), 60000);
    reader.stop();
    // More than 50 reads of a present version file, so the reader has observed the uploads.
    QVERIFY(reads > 50);
    QCOMPARE(stale, QStringList());
    for (const auto& [name, versionName] : pairs)
        QCOMPARE(server.file("live/" + name), document(3));
    worker.onStop();
}

void TestUploadMirror::fileRewrittenDuringItsUploadEndsUpFinal()
{
    FtpTestServer server(20000);
    QVERIFY(server.start());
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    const FtpSettings settings = settingsFor(server, local.path(), QString(), 300);
    worker.onStart(settings);

    // 400000 bytes, large enough for the upload to be seen starting before the replacement.
    writeFile(local.filePath("big.bin"), content(400000, 'a'));
    worker.onFilesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(server.uploadEvents().contains("start big.bin"), 20000);
    // Replaced as a whole: the running upload still sends the old content completely.
    const QByteArray final = content(300000, 'z');
    writeFile(local.filePath(".big.bin.tmp"), final);
    // rename() puts the new file in place in one step while the old content is still uploading.
    QCOMPARE(std::rename(qPrintable(local.filePath(".big.bin.tmp")), qPrintable(local.filePath("big.bin"))), 0);

    // No onFilesWritten after the replacement: the 300 ms scans must find it, and the server must
    // end with the final 300000 'z' bytes.
    QTRY_VERIFY_WITH_TIMEOUT(server.file("big.bin") == final, 60000);
    worker.onStop();
}

void TestUploadMirror::droppedFileIsUploadedAtItsNextChange()
{
    FtpTestServer server;
    QVERIFY(server.start());
    // Started once and stopped, so its address exists with no server behind it.
    server.stop();
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    const FtpSettings settings = settingsFor(server, local.path(), QString(), 60000);
    QSignalSpy handedOver(&worker, &UploadMirror::enqueueUpload);
    QStringList console;
    connect(&worker, &UploadMirror::textCommitted, this, [&console](const QString& text) { console << text; });
    worker.onStart(settings);

    // Handed over while the server is away; gone when its upload could start.
    writeFile(local.filePath("x.txt"), "first");
    worker.onFilesWritten();
    // The file is handed over even while the server is away.
    QVERIFY(handedOver.wait(10000));
    // Removed before the server returns, so the upload has no file to send.
    QVERIFY(QFile::remove(local.filePath("x.txt")));
    QVERIFY(server.start());
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("Connect to host finished: No error"), 30000);

    writeFile(local.filePath("x.txt"), "second");
    worker.onFilesWritten();
    QTRY_COMPARE_WITH_TIMEOUT(server.file("x.txt"), QByteArray("second"), 20000);
    // Two hand-overs, one per write: the dropped file came back only through its next change.
    QCOMPARE(handedOver.count(), 2);
    QVERIFY(console.contains("Uploaded OK: x.txt"));
    worker.onStop();
}

void TestUploadMirror::uploadAbortedByStopIsDoneAfterRestart()
{
    FtpTestServer server(20000);
    QVERIFY(server.start());
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    const FtpSettings settings = settingsFor(server, local.path(), QString(), 60000);
    worker.onStart(settings);

    // An image, which no generation at the next start rewrites; more than
    // the socket buffers take, so that the stop finds it in flight.
    const QByteArray image = content(8000000, 'i');
    writeFile(local.filePath("photofinishimages/heat.jpg"), image);
    worker.onFilesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(server.uploadEvents().contains("start photofinishimages/heat.jpg"), 20000);
    worker.onStop();
    // The stop leaves nothing at the final name, though the upload had started.
    QVERIFY(!server.hasFile("photofinishimages/heat.jpg"));

    server.stop();
    // Unthrottled after the restart, so the full image arrives well within the wait.
    server.setThrottle(0);
    QVERIFY(server.start());
    worker.onStart(settings);
    // The image is unchanged since its aborted hand-over, yet after the new start it must still
    // arrive whole.
    worker.onFilesWritten();
    QTRY_COMPARE_WITH_TIMEOUT(server.file("photofinishimages/heat.jpg"), image, 30000);
    worker.onStop();
}

void TestUploadMirror::readerOfTheServerNeverSeesAPartialDocument()
{
    FtpTestServer server(40000);
    QVERIFY(server.start());
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    worker.onStart(settingsFor(server, local.path(), "live", 200));

    const QStringList names{"1_list.xml", "2_list.xml", "menu.xml"};
    // A complete XML element whose attributes name version and file, with 60000 filler bytes
    // inside, so any cut-off read fails to parse.
    auto document = [](int version, const QString& name) {
        return QStringLiteral("<doc version=\"%1\" name=\"%2\">").arg(version).arg(name).toUtf8() +
               QByteArray(60000, 'x') + "</doc>";
    };
    // Reads every document at its final name as fast as the event loop allows.
    int reads = 0;
    QStringList partial;
    QTimer reader;
    reader.setInterval(2);
    connect(&reader, &QTimer::timeout, this, [&] {
        for (const QString& name : names) {
            const QByteArray bytes = server.file("live/" + name);
            // Not on the server yet; not counted as a read.
            if (bytes.isEmpty())
                continue;
            ++reads;
            QXmlStreamReader xml(bytes);
            while (!xml.atEnd())
                xml.readNext();
            // Parsing to the end raises an error for a truncated document, which is recorded with
            // its size.
            if (xml.hasError())
                partial << QStringLiteral("%1 (%2 bytes)").arg(name).arg(bytes.size());
        }
    });
    reader.start();
    for (int version = 1; version <= 3; ++version) {
        for (const QString& name : names)
            writeFile(local.filePath(name), document(version, name));
        worker.onFilesWritten();
        QTest::qWait(700);
    }
    for (const QString& name : names)
        QTRY_COMPARE_WITH_TIMEOUT(server.file("live/" + name), document(3, name), 60000);
    reader.stop();
    // More than 100 reads, so the empty partial list rests on real observations.
    QVERIFY(reads > 100);
    QCOMPARE(partial, QStringList());
    worker.onStop();
}

void TestUploadMirror::restartWithNewRemoteFolderUploadsEverything()
{
    FtpTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    // Written by an earlier run; an image is never rewritten.
    const QStringList files{"menu.xml", "1_list.json", "photofinishimages/1_1_1.jpg"};
    for (const QString& file : files)
        writeFile(local.filePath(file), file.toUtf8().repeated(100));
    UploadMirror worker;
    worker.process();
    QStringList console;
    connect(&worker, &UploadMirror::textCommitted, this, [&console](const QString& text) { console << text; });

    // The same unchanged files go into "first", then into "second": a new remote folder means all
    // three are uploaded again.
    for (const QString& remote : QStringList{"first", "second"}) {
        console.clear();
        worker.onStart(settingsFor(server, local.path(), remote, 60000));
        QTRY_COMPARE_WITH_TIMEOUT(console.filter("Uploaded OK: ").size(), files.size(), 20000);
        for (const QString& file : files)
            QCOMPARE(server.file(remote + "/" + file), file.toUtf8().repeated(100));
        worker.onStop();
    }

    // Once more into the same folder: the server has it all already.
    const int uploads = server.uploadEvents().size();
    console.clear();
    worker.onStart(settingsFor(server, local.path(), "second", 60000));
    writeFile(local.filePath("marker.xml"), "new");
    worker.onFilesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("Uploaded OK: marker.xml"), 20000);
    // Only marker.xml adds upload events, two of them, so none of the three earlier files was sent
    // again.
    QCOMPARE(server.uploadEvents().size(), uploads + 2);
    worker.onStop();
}

void TestUploadMirror::rewriteWithIdenticalBytesIsNotUploaded()
{
    FtpTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    QStringList console;
    connect(&worker, &UploadMirror::textCommitted, this, [&console](const QString& text) { console << text; });
    worker.onStart(settingsFor(server, local.path(), QString(), 60000));

    // Times are set explicitly 100 s back, so each rewrite below has a distinct, later time.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-100);
    writeFile(local.filePath("5_list.xml"), "<list/>", base);
    writeFile(local.filePath("5_list_version.xml"), "<version>1</version>", base);
    worker.onFilesWritten();
    QTRY_COMPARE_WITH_TIMEOUT(console.filter("Uploaded OK: ").size(), 2, 20000);

    // Written again by a pass: the same document, a new version file.
    writeFile(local.filePath("5_list.xml"), "<list/>", base.addSecs(10));
    writeFile(local.filePath("5_list_version.xml"), "<version>2</version>", base.addSecs(10));
    worker.onFilesWritten();
    QTRY_COMPARE_WITH_TIMEOUT(server.file("5_list_version.xml"), QByteArray("<version>2</version>"), 20000);
    // Only one upload of 5_list.xml has ever started, although it was rewritten.
    QCOMPARE(server.uploadEvents().filter("start 5_list.xml").size(), 1);

    // A real change still goes up.
    writeFile(local.filePath("5_list.xml"), "<list>changed</list>", base.addSecs(20));
    worker.onFilesWritten();
    QTRY_COMPARE_WITH_TIMEOUT(server.file("5_list.xml"), QByteArray("<list>changed</list>"), 20000);
    worker.onStop();
}

void TestUploadMirror::deniedLoginIsShownRetriedAndCleared()
{
    FtpTestServer server;
    // The server expects another password than the one in the settings.
    server.setAccountPassword("changed-on-the-server");
    QVERIFY(server.start());
    QTemporaryDir local;
    UploadMirror worker;
    worker.process();
    QStringList console;
    QStringList status;
    connect(&worker, &UploadMirror::textCommitted, this, [&console](const QString& text) { console << text; });
    connect(&worker, &UploadMirror::statusChanged, this,
            [&status](FtpClient::Status s, const QString& text) { status << reported(s, text); });
    worker.onStart(settingsFor(server, local.path(), QString(), 60000));

    // Retried, shown as denied all along, reported once.
    QTRY_VERIFY_WITH_TIMEOUT(server.events().filter("login-failed").size() >= 2, 20000);
    // The retries add no status reports: the run stays at LoginDenied after Connecting.
    QCOMPARE(status, (QStringList{"FTP status: connecting (Connecting)", "FTP status: login denied (LoginDenied)"}));
    // Reported on the console once, not once per retry.
    QCOMPARE(console, QStringList{"Connect to host failed: Login denied"});

    // The password is put right on the server: the next retry logs in.
    server.stop();
    server.setAccountPassword(FtpTestServer::password);
    QVERIFY(server.start());
    // No new onStart: the worker's own retry logs in once the server accepts the password.
    QTRY_VERIFY_WITH_TIMEOUT(status.contains("FTP status: logged in (LoggedIn)"), 30000);
    QCOMPARE(console.constLast(), QStringLiteral("Connect to host finished: No error"));
    worker.onStop();
}

void TestUploadMirror::tlsRunUploadsAndAnUntrustedServerIsReported_data()
{
    // The CA file is either the server's own certificate or that of another TLS server.
    QTest::addColumn<bool>("trusted");
    QTest::newRow("CA file of the server") << true;
    QTest::newRow("CA file of another server") << false;
}

void TestUploadMirror::tlsRunUploadsAndAnUntrustedServerIsReported()
{
    QFETCH(bool, trusted);
    FtpTestServer server;
    server.setTls(true);
    QVERIFY(server.start());
    FtpTestServer other;
    other.setTls(true);
    // The second server is started only for the untrusted row, whose CA file it supplies.
    if (!trusted)
        QVERIFY(other.start());
    QTemporaryDir local;
    writeFile(local.filePath("menu.xml"), "<menu/>");
    // Outlive the worker, which may still report while it is destroyed after a failed check.
    QStringList console;
    QStringList status;
    UploadMirror worker;
    worker.process();
    connect(&worker, &UploadMirror::textCommitted, this, [&console](const QString& text) { console << text; });
    connect(&worker, &UploadMirror::statusChanged, this,
            [&status](FtpClient::Status, const QString& text) { status << text; });
    FtpSettings settings = settingsFor(server, local.path(), "live", 60000);
    settings.tls = true;
    settings.caFile = trusted ? server.certificatePath() : other.certificatePath();
    worker.onStart(settings);

    if (!trusted) {
        QTRY_VERIFY_WITH_TIMEOUT(!console.isEmpty(), 15000);
        QVERIFY2(console.constFirst().startsWith("Connect to host failed: "), qPrintable(console.join('\n')));
        QVERIFY2(console.constFirst().contains("certificate"), qPrintable(console.constFirst()));
        QCOMPARE(status.constLast(), QStringLiteral("FTP status: unconnected"));
        // The server records no events at all.
        QVERIFY(server.events().isEmpty());
        worker.onStop();
        return;
    }

    // What was there at Start, found missing by a listing, and what a pass writes later.
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("Uploaded OK: menu.xml"), 20000);
    writeFile(local.filePath("1_list.xml"), content(200 * 1024, 'q'));
    worker.onFilesWritten();
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("Uploaded OK: 1_list.xml"), 20000);
    QCOMPARE(server.file("live/menu.xml"), QByteArray("<menu/>"));
    QCOMPARE(server.file("live/1_list.xml"), content(200 * 1024, 'q'));
    // The server records a rename just after it answers.
    QTRY_VERIFY_WITH_TIMEOUT(server.events().contains("renamed live/1_list.xml"), 5000);
    // Every upload whole the first time: the data connections end with a proper TLS close.
    QCOMPARE(server.events().filter("incomplete"), QStringList());
    QVERIFY(status.contains("FTP status: logged in"));
    worker.onStop();
}

void TestUploadMirror::hostileServerIsOutlasted_data()
{
    QTest::addColumn<Hostility>("hostility");
    QTest::addColumn<QString>("line");
    // The listing rows expect one exact console line; the stalled STOR row expects none.
    QTest::newRow("endless listing") << Hostility::EndlessListing << "Listing abandoned: live/ is longer than 16 MB";
    QTest::newRow("stalled listing") << Hostility::StalledListing << "Listing abandoned: live/: no byte moved for 1 s";
    QTest::newRow("first STOR of each file stalls") << Hostility::StalledStor << QString();
}

void TestUploadMirror::hostileServerIsOutlasted()
{
    QFETCH(Hostility, hostility);
    QFETCH(QString, line);
    FtpTestServer server;
    makeHostile(server, hostility);
    QVERIFY(server.start());
    // Created in advance, so the image folder exists on the server for its own listing.
    QVERIFY(QDir(server.root()).mkpath("live/photofinishimages"));
    QTemporaryDir local;
    // There at Start and missing on the server, in the root and in the image folder.
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    writeFile(local.filePath("menu.xml"), "<menu/>", earlier);
    writeFile(local.filePath("photofinishimages/1_1_1.jpg"), "jpg", earlier);
    WorkerThread run;
    FtpSettings settings = settingsFor(server, local.path(), "live", 300);
    // One second, the figure the expected lines and the upload failure pattern name.
    settings.stallSeconds = 1;
    run.start(settings);
    // Written by a pass while the server misbehaves.
    writeFile(local.filePath("1_list.xml"), "<list/>");
    run.filesWritten();

    const QStringList files{"menu.xml", "photofinishimages/1_1_1.jpg", "1_list.xml"};
    for (const QString& file : files)
        QTRY_VERIFY_WITH_TIMEOUT(run.console.contains("Uploaded OK: " + file), 60000);
    QCOMPARE(server.file("live/menu.xml"), QByteArray("<menu/>"));
    QCOMPARE(server.file("live/photofinishimages/1_1_1.jpg"), QByteArray("jpg"));
    QCOMPARE(server.file("live/1_list.xml"), QByteArray("<list/>"));
    const QStringList events = server.events();
    if (hostility == Hostility::StalledStor) {
        // Every file stalled once and went up at its next try.
        QStringList stalled = events.filter("stalled ");
        stalled.sort();
        QCOMPARE(stalled, (QStringList{"stalled live/.1_list.xml.part", "stalled live/.menu.xml.part",
                                       "stalled live/photofinishimages/.1_1_1.jpg.part"}));
        // At least one upload is reported as failed for a stall of 1 s.
        QVERIFY(!run.console.filter(QRegularExpression("^Upload failed: .*no byte moved for 1 s$")).isEmpty());
    } else {
        // The misbehaving listing is given up on exactly once, with the row's message.
        QCOMPARE(run.console.filter("Listing abandoned: "), QStringList{line});
        // The image folder was listed and served while the root listing misbehaved.
        QVERIFY(events.contains("list live/photofinishimages"));
        // The image must be done at all; in the stalled listing row, done before the last listing
        // of "live".
        const qsizetype imageDone = events.indexOf("done live/photofinishimages/.1_1_1.jpg.part");
        QVERIFY2(imageDone >= 0, qPrintable(events.join('\n')));
        if (hostility == Hostility::StalledListing)
            QVERIFY2(imageDone < events.lastIndexOf("list live"), qPrintable(events.join('\n')));
    }
    // Every upload, stalled or not, leaves no hidden file behind.
    QCOMPARE(server.hiddenFiles(), QStringList());
}

void TestUploadMirror::stopDuringHostileServerIsQuick_data()
{
    QTest::addColumn<Hostility>("hostility");
    QTest::addColumn<QString>("inProgress");
    // inProgress is the server event showing the worker is caught in the misbehaviour.
    QTest::newRow("endless listing") << Hostility::EndlessListing << "list live";
    QTest::newRow("stalled listing") << Hostility::StalledListing << "list live";
    QTest::newRow("stalled STOR") << Hostility::StalledStor << "stalled live/.menu.xml.part";
}

void TestUploadMirror::stopDuringHostileServerIsQuick()
{
    QFETCH(Hostility, hostility);
    QFETCH(QString, inProgress);
    FtpTestServer server;
    makeHostile(server, hostility);
    QVERIFY(server.start());
    QVERIFY(QDir(server.root()).mkpath("live"));
    QTemporaryDir local;
    writeFile(local.filePath("menu.xml"), "<menu/>", QDateTime::currentDateTime().addSecs(-3600));
    WorkerThread run;
    // The default stall time: only the stop itself may end the wait.
    run.start(settingsFor(server, local.path(), "live", 300));
    // Waits for that event, then 300 ms more, so the worker is blocked when the stop comes.
    QTRY_VERIFY_WITH_TIMEOUT(server.events().contains(inProgress), 20000);
    QTest::qWait(300);

    QElapsedTimer stopping;
    stopping.start();
    run.stop();
    // Unconnected within 2 s of the stop, with no shortened stall time.
    QTRY_VERIFY_WITH_TIMEOUT(run.statuses.constLast() == FtpClient::Unconnected, 2000);
    QVERIFY2(stopping.elapsed() < 2000, qPrintable(QString::number(stopping.elapsed())));
}

void TestUploadMirror::onlyPlainFilesAndFoldersAreUploaded_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("kind");
    // Links to a file and to a folder outside the local folder, a link to its own folder, the
    // image folder name as a link outside, and a FIFO with a document's name.
    QTest::newRow("link to a file outside") << "secret.xml"
                                            << "file link";
    QTest::newRow("link to a folder outside") << "elsewhere"
                                              << "folder link";
    QTest::newRow("link loop") << "loop"
                               << "loop";
    QTest::newRow("linked image folder") << "photofinishimages"
                                         << "folder link";
    QTest::newRow("FIFO") << "menu.json"
                          << "fifo";
}

void TestUploadMirror::onlyPlainFilesAndFoldersAreUploaded()
{
    QFETCH(QString, entry);
    QFETCH(QString, kind);
    FtpTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    QTemporaryDir outside;
    writeFile(outside.filePath("secret.xml"), "not to be published");
    writeFile(outside.filePath("inner/secret.jpg"), "not to be published");
    const QString path = local.filePath(entry);
    if (kind == "file link")
        QVERIFY(QFile::link(outside.filePath("secret.xml"), path));
    else if (kind == "folder link")
        QVERIFY(QFile::link(outside.path(), path));
    else if (kind == "loop")
        QVERIFY(QFile::link(".", path));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    UploadMirror worker;
    worker.process();
    QStringList console;
    connect(&worker, &UploadMirror::textCommitted, this, [&console](const QString& text) { console << text; });
    QSignalSpy handedOver(&worker, &UploadMirror::enqueueUpload);
    worker.onStart(settingsFor(server, local.path(), "live", 60000));
    // Files the publisher did not write (a sponsor's logo) still go up.
    writeFile(local.filePath("logo.png"), "logo");
    writeFile(local.filePath("sub/notes.txt"), "notes");
    worker.onFilesWritten();
    // The two plain files go up; 300 ms more gives any later hand-over time to show.
    QTRY_COMPARE_WITH_TIMEOUT(console.filter("Uploaded OK: ").size(), 2, 20000);
    QTest::qWait(300);

    QStringList remotePaths;
    for (const QList<QVariant>& arguments : handedOver)
        remotePaths << arguments.at(1).toString();
    remotePaths.sort();
    // Exactly the two plain files were handed over; the link or FIFO never reaches the server.
    QCOMPARE(remotePaths, (QStringList{"live/logo.png", "live/sub/notes.txt"}));
    QCOMPARE(server.file("live/logo.png"), QByteArray("logo"));
    QVERIFY(!server.hasFile("live/" + entry));
    worker.onStop();
}

QTEST_GUILESS_MAIN(TestUploadMirror)
#include "tst_uploadmirror.moc"
