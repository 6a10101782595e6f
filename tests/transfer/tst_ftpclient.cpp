/*
 * Tests FtpClient against an FtpTestServer started per test on loopback, mostly by queuing work,
 * recording the client's signals with QSignalSpy and comparing their arguments with what the
 * server logged in its events and stored in its root. A message handler collects log output around
 * a login, to check the lines written and that the password is never among them. Data-driven rows
 * cover spellings, login outcomes, parallel limits, remote folders, MLSD lines and TLS trust
 * choices. The MLSD parser is also tested on its own, on raw listing bytes with no server.
 */
#include "ftptestserver.h"
#include "transfer/ftpclient.h"
#include "transfer/mlsdlisting.h"
#include "transfertests.h"

#include <QtTest>

namespace {

using TransferTests::content;
using TransferTests::statuses;
using TransferTests::writeFile;

// Filled by collectMessage only while it is installed as the message handler; the login test
// clears it first.
QStringList messagesSeen;

void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messagesSeen << message;
}

// Logs in and waits for it.
bool logIn(FtpClient& client, const FtpTestServer& server)
{
    QSignalSpy finished(&client, &FtpClient::finished);
    client.connectToHost(server.address(), FtpTestServer::user, FtpTestServer::password);
    // finished carries the action at index 0 and the success flag at index 2; if the wait times
    // out the && stops before at(0) is read.
    return finished.wait(15000) && finished.at(0).at(0).toInt() == FtpClient::Connect && finished.at(0).at(2).toBool();
}

} // namespace

class TestFtpClient : public QObject
{
    Q_OBJECT

private slots:
    void connectableBySignature_data();
    void connectableBySignature();
    void login_data();
    void login();
    void uploadsAtMostParallelInQueueOrder_data();
    void uploadsAtMostParallelInQueueOrder();
    void remotePathsCreateMissingFolders_data();
    void remotePathsCreateMissingFolders();
    void listingDownloadsAndUploadsMatchedAfterLogin();
    void connectionLossRequeuesAndReconnects();
    void closeWhileUploadingAbortsAndEmptiesQueue();
    void renameRefusedOntoExistingFileDeletesItFirst();
    void fileSizesOfRemoteFolders();
    void mlsdLinesOfAnyServer_data();
    void mlsdLinesOfAnyServer();
    void tls_data();
    void tls();
};

void TestFtpClient::connectableBySignature_data()
{
    QTest::addColumn<QByteArray>("signature");
    // SIGNAL and SLOT put a code character in front of the signature; signature + 1 names the row
    // without it.
    for (const char* signature :
         {SIGNAL(statusChanged(Status)), SIGNAL(statusChanged(FtpClient::Status)),
          SIGNAL(finished(Action, int, bool, QString)), SIGNAL(finished(FtpClient::Action, int, bool, QString)),
          SIGNAL(progressChanged(qlonglong, qulonglong, qlonglong, qulonglong)),
          SIGNAL(fileUploadFinished(QString, QString, bool, QByteArray)), SIGNAL(aborted()),
          SIGNAL(fileSizesListed(QString, bool, QHash<QString, qint64>)),
          SLOT(downloadFiles(QString, QString, QString, QList<std::pair<QString, QString>>)),
          SLOT(listDirectory(QString, QString, QString, QString)), SLOT(enqueueUpload(QString, QString)),
          SLOT(listFileSizes(QString)), SLOT(connectToHost(QString, QString, QString)), SLOT(close())})
        QTest::newRow(signature + 1) << QByteArray(signature);
}

void TestFtpClient::connectableBySignature()
{
    QFETCH(QByteArray, signature);
    FtpClient client;
    // The code character is skipped and the rest normalized, as connect by string does, so each
    // spelling listed, qualified or not, must resolve on its own.
    const QByteArray normalized = QMetaObject::normalizedSignature(signature.constData() + 1);
    const QMetaObject* meta = client.metaObject();
    // SIGNAL prefixes QSIGNAL_CODE, 2, so '0' + 2 is the character '2' that marks a signal; SLOT
    // rows go to indexOfSlot.
    const int index =
        signature.startsWith(QSIGNAL_CODE + '0') ? meta->indexOfSignal(normalized) : meta->indexOfSlot(normalized);
    QVERIFY2(index >= 0, normalized.constData());
}

void TestFtpClient::login_data()
{
    QTest::addColumn<bool>("withScheme");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QList<int>>("expectedStatuses");
    QTest::addColumn<QString>("debugLine");
    const QList<int> loggedIn{FtpClient::Connecting, FtpClient::Connected, FtpClient::LoggedIn};
    QTest::newRow("address as typed") << false << FtpTestServer::password << true << loggedIn << "Is connected";
    QTest::newRow("ftp scheme") << true << FtpTestServer::password << true << loggedIn << "Is connected";
    QTest::newRow("wrong password") << false << "wrong-pw-4711" << false
                                    << QList<int>{FtpClient::Connecting, FtpClient::LoginDenied}
                                    << "Transaction failed: 67  -  Login denied";
}

void TestFtpClient::login()
{
    QFETCH(bool, withScheme);
    QFETCH(QString, password);
    FtpTestServer server;
    QVERIFY(server.start());
    FtpClient client;
    QSignalSpy status(&client, &FtpClient::statusChanged);
    QSignalSpy finished(&client, &FtpClient::finished);

    messagesSeen.clear();
    // The previous handler is restored before any check, so a failing QVERIFY does not leave
    // collectMessage installed.
    const QtMessageHandler previous = qInstallMessageHandler(collectMessage);
    const QString address = (withScheme ? QStringLiteral("ftp://") : QString()) + server.address();
    client.connectToHost(address, FtpTestServer::user, password);
    const bool answered = finished.wait(15000);
    qInstallMessageHandler(previous);

    QVERIFY(answered);
    QCOMPARE(finished.at(0).at(0).toInt(), int(FtpClient::Connect));
    QTEST(finished.at(0).at(2).toBool(), "success");
    QTEST(statuses(status), "expectedStatuses");
    // The log line holds the address exactly as passed, scheme included.
    QVERIFY(messagesSeen.contains("Connecting to host " + address + " with user " + FtpTestServer::user));
    QFETCH(QString, debugLine);
    QVERIFY2(messagesSeen.contains(debugLine), qPrintable(messagesSeen.join('\n')));
    // In the wrong-password row this checks the wrong password, the one actually sent.
    for (const QString& line : std::as_const(messagesSeen))
        QVERIFY2(!line.contains(password), qPrintable(line));

    client.close();
    // close must end the status sequence with Unconnected.
    QCOMPARE(statuses(status).constLast(), int(FtpClient::Unconnected));
}

void TestFtpClient::uploadsAtMostParallelInQueueOrder_data()
{
    QTest::addColumn<int>("parallel");
    QTest::addColumn<int>("expectedRunning");
    // parallel 0 leaves setParallelTransfers uncalled, so the default 2 applies; 20 is expected to
    // be held to 8.
    QTest::newRow("default") << 0 << 2;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("above the maximum") << 20 << 8;
}

void TestFtpClient::uploadsAtMostParallelInQueueOrder()
{
    QFETCH(int, parallel);
    QFETCH(int, expectedRunning);
    // Some seconds per file, so that those running side by side overlap.
    FtpTestServer server(20000);
    QVERIFY(server.start());
    QTemporaryDir local;
    QStringList names;
    // Two files more than may run at once, so at least two must wait in the queue; the default row
    // makes four.
    for (int i = 0; i < expectedRunning + 2; ++i) {
        names << QStringLiteral("f%1.bin").arg(i);
        writeFile(local.filePath(names[i]), content(100000, char('a' + i)));
    }

    FtpClient client;
    if (parallel > 0)
        client.setParallelTransfers(parallel);
    QVERIFY(logIn(client, server));
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    // Small files first, so that as many connections are logged in as run
    // at once and the first large upload cannot end before the others start.
    writeFile(local.filePath("small"), "s");
    // One small upload per connection that may run, so that many connections are logged in before
    // the large files.
    for (int i = 0; i < expectedRunning; ++i)
        client.enqueueUpload(local.filePath("small"), QStringLiteral("/warm/%1").arg(i));
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), expectedRunning, 20000);
    uploaded.clear();
    for (const QString& name : names)
        client.enqueueUpload(local.filePath(name), "/" + name);
    // Once running and once still queued: both kept once.
    client.enqueueUpload(local.filePath(names.first()), "/" + names.first());
    client.enqueueUpload(local.filePath(names.last()), "/" + names.last());

    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), names.size(), 60000);
    for (const QList<QVariant>& arguments : uploaded)
        QVERIFY(arguments.at(2).toBool());

    QStringList started;
    int running = 0;
    int mostRunning = 0;
    int done = 0;
    for (const QString& event : server.uploadEvents()) {
        // Warm-up uploads do not count toward the order checks.
        if (event.contains("warm/"))
            continue;
        if (event.startsWith("start ")) {
            const QString name = event.mid(6);
            // At most that many at a time: the next starts only after one is done.
            QVERIFY2(done >= names.indexOf(name) - expectedRunning + 1, qPrintable(event));
            started << name;
            mostRunning = std::max(mostRunning, ++running);
        } else {
            --running;
            ++done;
        }
    }
    // Side by side, never more than allowed; a slow machine (a sanitized build)
    // may start the last of them only after the first has ended.
    QVERIFY2(mostRunning <= expectedRunning && mostRunning >= 2, qPrintable(QString::number(mostRunning)));
    QCOMPARE(started.size(), names.size());
    // Queue order; only those running side by side may reach the server swapped.
    for (int i = 0; i < names.size(); ++i) {
        // Files at least expectedRunning places apart in the queue must start in queue order.
        for (int j = i + expectedRunning; j < names.size(); ++j)
            QVERIFY(started.indexOf(names[i]) < started.indexOf(names[j]));
    }
    for (const QString& name : names)
        QCOMPARE(server.file(name), content(100000, char('a' + names.indexOf(name))));
    // No temporary dot file may remain on the server.
    QCOMPARE(server.hiddenFiles(), QStringList());
}

void TestFtpClient::remotePathsCreateMissingFolders_data()
{
    QTest::addColumn<QString>("remoteDir");
    QTest::addColumn<QString>("serverDir");
    // serverDir is the folder below the server root with a trailing slash; the absolute
    // "/live/feed" lands in "live/feed/", and no directory puts files at the root.
    QTest::newRow("no remote directory") << ""
                                         << "";
    QTest::newRow("relative remote directory") << "results/2024"
                                               << "results/2024/";
    QTest::newRow("absolute remote directory") << "/live/feed"
                                               << "live/feed/";
}

void TestFtpClient::remotePathsCreateMissingFolders()
{
    QFETCH(QString, remoteDir);
    QFETCH(QString, serverDir);
    FtpTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    // The second name has a subfolder, a space and a '#', so folder creation and such names are
    // both exercised.
    const QStringList files{"menu.xml", "photofinishimages/heat 1#2.jpg"};
    for (const QString& file : files)
        writeFile(local.filePath(file), file.toUtf8().repeated(50));

    FtpClient client;
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    // Queued before the login: they start when it completes.
    for (const QString& file : files)
        client.enqueueUpload(local.filePath(file), remoteDir + "/" + file);
    client.connectToHost(server.address(), FtpTestServer::user, FtpTestServer::password);

    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), files.size(), 20000);
    for (const QString& file : files)
        QCOMPARE(server.file(serverDir + file), file.toUtf8().repeated(50));
}

void TestFtpClient::listingDownloadsAndUploadsMatchedAfterLogin()
{
    FtpTestServer server;
    QVERIFY(server.start());
    writeFile(server.root() + "/a.txt", "first file");
    writeFile(server.root() + "/b.txt", "second file");
    QTemporaryDir local;
    writeFile(local.filePath("up.txt"), "going up");

    FtpClient client;
    QSignalSpy finished(&client, &FtpClient::finished);
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    // All asked for before the login; they run side by side once it is done.
    client.downloadFiles(server.address(), FtpTestServer::user, FtpTestServer::password,
                         {{local.filePath("a.txt"), "/a.txt"}, {local.filePath("missing.txt"), "/missing.txt"}});
    client.listDirectory(server.address(), FtpTestServer::user, FtpTestServer::password, "/");
    client.enqueueUpload(local.filePath("up.txt"), "/up.txt");

    // Login, listing, two downloads.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 4, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 1, 20000);
    // Results are grouped by action because the operations run side by side and their order is not
    // fixed; downloads are sorted for the same reason.
    QMap<int, QList<bool>> outcomes;
    QString listing;
    for (const QList<QVariant>& arguments : finished) {
        outcomes[arguments.at(0).toInt()] << arguments.at(2).toBool();
        if (arguments.at(0).toInt() == FtpClient::List)
            listing = arguments.at(3).toString();
    }
    QCOMPARE(outcomes.value(FtpClient::Connect), QList<bool>{true});
    QCOMPARE(outcomes.value(FtpClient::List), QList<bool>{true});
    QList<bool> downloads = outcomes.value(FtpClient::Download);
    std::sort(downloads.begin(), downloads.end());
    QCOMPARE(downloads, (QList<bool>{false, true}));
    QVERIFY2(listing.contains("a.txt") && listing.contains("b.txt"), qPrintable(listing));
    QVERIFY(uploaded.at(0).at(2).toBool());

    QFile downloaded(local.filePath("a.txt"));
    QVERIFY(downloaded.open(QIODevice::ReadOnly));
    QCOMPARE(downloaded.readAll(), QByteArray("first file"));
    QVERIFY(!QFile::exists(local.filePath("missing.txt")));
    QCOMPARE(server.file("up.txt"), QByteArray("going up"));
}

void TestFtpClient::connectionLossRequeuesAndReconnects()
{
    // 60000 bytes per second makes each 120000-byte file take about 2 s, long enough to be cut
    // off.
    FtpTestServer server(60000);
    QVERIFY(server.start());
    QTemporaryDir local;
    const QStringList names{"r1.bin", "r2.bin", "r3.bin", "r4.bin"};
    for (int i = 0; i < names.size(); ++i)
        writeFile(local.filePath(names[i]), content(120000, char('k' + i)));

    FtpClient client;
    QVERIFY(logIn(client, server));
    QSignalSpy status(&client, &FtpClient::statusChanged);
    QSignalSpy finished(&client, &FtpClient::finished);
    for (const QString& name : names)
        client.enqueueUpload(local.filePath(name), "/" + name);

    // Waits for server activity so that the stop falls into a transfer.
    QTRY_VERIFY_WITH_TIMEOUT(server.events().size() >= 2, 20000);
    server.stop();
    QTRY_VERIFY_WITH_TIMEOUT(statuses(status).contains(FtpClient::Unconnected), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    // The interrupted upload is reported first, as failed.
    QCOMPARE(finished.at(0).at(0).toInt(), int(FtpClient::Upload));
    QCOMPARE(finished.at(0).at(2).toBool(), false);

    QVERIFY(server.start());
    // The client logs in again by itself after the restart, with no new connectToHost.
    QTRY_VERIFY_WITH_TIMEOUT(statuses(status).contains(FtpClient::LoggedIn), 40000);
    // Every file, the interrupted one included, must arrive complete.
    for (int i = 0; i < names.size(); ++i)
        QTRY_COMPARE_WITH_TIMEOUT(server.file(names[i]), content(120000, char('k' + i)), 60000);
}

void TestFtpClient::closeWhileUploadingAbortsAndEmptiesQueue()
{
    FtpTestServer server(20000);
    QVERIFY(server.start());
    QTemporaryDir local;
    const QStringList names{"c1.bin", "c2.bin", "c3.bin", "c4.bin"};
    // 8 MB at 20000 bytes per second outlasts the test, so c1 is still uploading at the close.
    for (const QString& name : names)
        writeFile(local.filePath(name), content(8000000, 'c'));
    writeFile(local.filePath("after.txt"), "after the close");

    FtpClient client;
    QVERIFY(logIn(client, server));
    QStringList order;
    connect(&client, &FtpClient::statusChanged, this,
            [&order](FtpClient::Status s) { order << QStringLiteral("status %1").arg(s); });
    connect(&client, &FtpClient::aborted, this, [&order] { order << QStringLiteral("aborted"); });
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    for (const QString& name : names)
        client.enqueueUpload(local.filePath(name), "/" + name);
    QTRY_VERIFY_WITH_TIMEOUT(server.uploadEvents().contains("start c1.bin"), 20000);

    client.close();
    // Checked right after close with no waiting: Unconnected must be reported before aborted, both
    // during the call.
    QCOMPARE(order, (QStringList{QStringLiteral("status %1").arg(FtpClient::Unconnected), "aborted"}));

    // Nothing of the old queue comes back with the next session.
    QVERIFY(logIn(client, server));
    client.enqueueUpload(local.filePath("after.txt"), "/after.txt");
    QVERIFY(uploaded.wait(20000));
    QCOMPARE(uploaded.count(), 1);
    QCOMPARE(uploaded.at(0).at(1).toString(), QStringLiteral("/after.txt"));
    const QStringList events = server.uploadEvents();
    QVERIFY(events.contains("start after.txt"));
    // With the default of two at once c2 may already have started, so only c3 and c4 are checked.
    QVERIFY(!events.contains("start c3.bin"));
    QVERIFY(!events.contains("start c4.bin"));
}

void TestFtpClient::renameRefusedOntoExistingFileDeletesItFirst()
{
    FtpTestServer server;
    server.setRefuseRenameOver(true);
    QVERIFY(server.start());
    QTemporaryDir local;
    FtpClient client;
    QVERIFY(logIn(client, server));
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    // From the second round on the target exists, so the server refuses the rename onto it.
    for (const QByteArray& bytes : {QByteArray("first"), QByteArray("second"), QByteArray("third")}) {
        writeFile(local.filePath("menu.xml"), bytes);
        client.enqueueUpload(local.filePath("menu.xml"), "/feed/menu.xml");
        QVERIFY(uploaded.wait(20000));
        QCOMPARE(server.file("feed/menu.xml"), bytes);
        // The fourth argument must be the SHA-1 of the bytes just uploaded.
        QCOMPARE(uploaded.constLast().at(3).toByteArray(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
    }
    QCOMPARE(server.hiddenFiles(), QStringList());
}

void TestFtpClient::fileSizesOfRemoteFolders()
{
    FtpTestServer server;
    QVERIFY(server.start());
    writeFile(server.root() + "/live/a.xml", "12345");
    writeFile(server.root() + "/live/b c.json", "");
    writeFile(server.root() + "/live/photofinishimages/p.jpg", "jpg");
    FtpClient client;
    QVERIFY(logIn(client, server));
    QSignalSpy listed(&client, &FtpClient::fileSizesListed);
    // One relative and one absolute folder; the signal reports each path as it was passed.
    client.listFileSizes("live/");
    client.listFileSizes("/missing/");
    QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 2, 20000);
    QCOMPARE(listed.at(0).at(0).toString(), QStringLiteral("live/"));
    QVERIFY(listed.at(0).at(1).toBool());
    // Folders are left out.
    using Sizes = QHash<QString, qint64>;
    // The photofinishimages subfolder is left out while the empty file is kept with size 0.
    QCOMPARE(listed.at(0).at(2).value<Sizes>(), (Sizes{{"a.xml", 5}, {"b c.json", 0}}));
    QCOMPARE(listed.at(1).at(0).toString(), QStringLiteral("/missing/"));
    QVERIFY(!listed.at(1).at(1).toBool());
}

void TestFtpClient::mlsdLinesOfAnyServer_data()
{
    using Sizes = QHash<QString, qint64>;
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<Sizes>("sizes");
    // Fact names and values match in any case and order, and CRLF endings are stripped.
    QTest::newRow("facts in any order and case, CRLF")
        << QByteArray("Size=7;TYPE=File;modify=20240101120000; a b.xml\r\ntype=file;size=0; c.json\r\n")
        << Sizes{{"a b.xml", 7}, {"c.json", 0}};
    QTest::newRow("folders and links left out")
        << QByteArray("type=cdir; .\ntype=dir; photofinishimages\ntype=OS.unix=symlink;size=3; l\n") << Sizes{};
    // Each line is dropped: no size, a negative one, trailing junk or an empty value.
    QTest::newRow("size missing, negative or not a number")
        << QByteArray("type=file; a\ntype=file;size=-4; b\ntype=file;size=12x; c\ntype=file;size=; d\n") << Sizes{};
    // Names leaving the folder, holding a slash or empty are dropped.
    QTest::newRow("name outside the folder or empty")
        << QByteArray("type=file;size=1; ../menu.xml\ntype=file;size=1; sub/x\ntype=file;size=1; \n") << Sizes{};
    // A line without facts and empty lines are skipped, and the last line counts without a line
    // end.
    QTest::newRow("no facts, no name, no line end")
        << QByteArray("menu.xml\n\n;;; \ntype=file;size=2; last") << Sizes{{"last", 2}};
}

void TestFtpClient::mlsdLinesOfAnyServer()
{
    QFETCH(QByteArray, listing);
    QTEST(MlsdListing::fileSizes(listing), "sizes");
}

void TestFtpClient::tls_data()
{
    QTest::addColumn<QString>("trusted");
    QTest::addColumn<bool>("success");
    QTest::newRow("certificate of the CA file") << "server" << true;
    QTest::newRow("CA file of another server") << "other" << false;
    QTest::newRow("system authorities only") << "" << false;
}

void TestFtpClient::tls()
{
    QFETCH(QString, trusted);
    QFETCH(bool, success);
    FtpTestServer server;
    server.setTls(true);
    QVERIFY(server.start());
    FtpTestServer other;
    other.setTls(true);
    // The other server is started only for the row that trusts its certificate.
    if (trusted == "other")
        QVERIFY(other.start());
    // An empty CA file leaves only the system authorities, which do not trust the self-signed
    // certificate.
    const QString caFile = trusted == "server"  ? server.certificatePath()
                           : trusted == "other" ? other.certificatePath()
                                                : QString();
    QTemporaryDir local;
    const QByteArray document = content(300 * 1024, 'k');
    writeFile(local.filePath("secret.xml"), document);
    writeFile(local.filePath("small.json"), "{}");

    // The server refuses unprotected data connections: the uploads and the
    // listing only pass with TLS on them too.
    FtpClient client;
    client.setTls(true, caFile);
    QSignalSpy status(&client, &FtpClient::statusChanged);
    QSignalSpy finished(&client, &FtpClient::finished);
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    QSignalSpy listed(&client, &FtpClient::fileSizesListed);
    client.enqueueUpload(local.filePath("secret.xml"), "/live/secret.xml");
    client.enqueueUpload(local.filePath("small.json"), "/small.json");
    client.connectToHost(server.address(), FtpTestServer::user, FtpTestServer::password);
    QVERIFY(finished.wait(15000));
    QCOMPARE(finished.at(0).at(0).toInt(), int(FtpClient::Connect));
    QCOMPARE(finished.at(0).at(2).toBool(), success);
    QCOMPARE(statuses(status).contains(FtpClient::LoggedIn), success);
    if (!success) {
        // Refused before the credentials travel, and said why.
        QVERIFY2(finished.at(0).at(3).toString().contains("certificate", Qt::CaseInsensitive),
                 qPrintable(finished.at(0).at(3).toString()));
        // Half a second lets any late event appear; an empty log means neither a login nor an
        // upload reached the server.
        QTest::qWait(500);
        QVERIFY(server.events().isEmpty());
        QVERIFY(!server.hasFile("live/secret.xml"));
        QCOMPARE(uploaded.count(), 0);
        return;
    }

    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 2, 20000);
    for (const QList<QVariant>& arguments : std::as_const(uploaded))
        QVERIFY(arguments.at(2).toBool());
    QCOMPARE(server.file("live/secret.xml"), document);
    QCOMPARE(server.file("small.json"), QByteArray("{}"));
    // The rename is logged after the upload is reported, so it is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(server.events().contains("renamed live/secret.xml"), 5000);
    // The file was uploaded under a hidden .part name and then renamed into place.
    QVERIFY(server.events().contains("start live/.secret.xml.part"));
    QVERIFY(server.hiddenFiles().isEmpty());

    client.listFileSizes("/live/");
    QVERIFY(listed.wait(15000));
    QVERIFY(listed.at(0).at(1).toBool());
    using Sizes = QHash<QString, qint64>;
    QCOMPARE(listed.at(0).at(2).value<Sizes>(), (Sizes{{"secret.xml", document.size()}}));
}

QTEST_GUILESS_MAIN(TestFtpClient)
#include "tst_ftpclient.moc"
