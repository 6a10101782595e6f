/*
 * Drives FtpClient, UploadMirror and UploadTargets against local SSH test servers, plus one FTP
 * test server, to check SFTP logins with passwords, keys and host-key checks. It also covers
 * uploads into several remote folders, parallel uploads and size listings, the mirror's resync at
 * start, a quick close from a stalled server, and two targets where one drops out and returns.
 * Each test starts its own server and temporary local folder and logs in through the helpers
 * below. It then waits on QSignalSpy objects or polls the server's files with the QTRY macros.
 */
#include "ftptestserver.h"
#include "sshtestserver.h"
#include "transfer/ftpclient.h"
#include "transfer/uploadmirror.h"
#include "transfer/uploadtargets.h"
#include "transfertests.h"

#include <QtTest>

namespace {

using TransferTests::content;
using TransferTests::statuses;
using TransferTests::writeFile;

// The client set up for the server's account with a password.
void useServer(FtpClient& client, const SshTestServer& server)
{
    // Empty key file, passphrase and fingerprint with the server's own known_hosts file: the same
    // call the second client in login() makes, which must log in with the password alone.
    client.setSsh(QString(), QString(), server.knownHostsFile(), QString());
}

// Waits up to 20 s for the first finished signal. It counts a login only when that signal names
// the Connect command in argument 0 and reports success in argument 2, so a timeout or another
// command first gives false. An empty address falls back to the server's own, which lets callers
// append a folder path to it.
bool logIn(FtpClient& client, const SshTestServer& server, const QString& address = QString())
{
    QSignalSpy finished(&client, &FtpClient::finished);
    client.connectToHost(address.isEmpty() ? server.address() : address, SshTestServer::user, SshTestServer::password);
    return finished.wait(20000) && finished.at(0).at(0).toInt() == FtpClient::Connect && finished.at(0).at(2).toBool();
}

// Settings for an UploadMirror or UploadTargets run against this server: password login, the
// server's known_hosts file, and a 200 ms scanMs.
FtpSettings settingsFor(const SshTestServer& server, const QString& localDir, const QString& remoteDir)
{
    FtpSettings settings;
    settings.address = server.address();
    settings.user = SshTestServer::user;
    settings.password = SshTestServer::password;
    settings.knownHostsFile = server.knownHostsFile();
    settings.localDir = localDir;
    settings.remoteDir = remoteDir;
    settings.scanMs = 200;
    return settings;
}

} // namespace

class TestSftp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void login_data();
    void login();
    void uploadsReplaceFilesBelowTheAddressFolder_data();
    void uploadsReplaceFilesBelowTheAddressFolder();
    void parallelUploadsAndFileSizes();
    void mirrorResyncsAtStartAndSkipsIdenticalRewrites();
    void stopReturnsAtOnceFromAStalledServer();
    void twoTargetsOneStoppedAndRestored();
};

// QSKIP in initTestCase skips every test of the class at once, so a machine without the SSH server
// reports one reason instead of a failed start() per test.
void TestSftp::initTestCase()
{
    const QString reason = SshTestServer::unavailableReason();
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));
}

// Each row pairs a credential, the known_hosts contents and a fingerprint to accept with the
// status the client must end in and a fragment its finished message must contain. In the host-key
// rows only the server's own fingerprint gets past an unknown key. Accepting the other server's
// fingerprint still ends in HostKeyRefused, and a known_hosts line carrying another key for this
// address is refused as changed.
void TestSftp::login_data()
{
    QTest::addColumn<QString>("credential"); // password, key, key-pw, wrong-password, wrong-passphrase
    QTest::addColumn<QString>("knownHosts"); // server, empty, other
    QTest::addColumn<QString>("accepted");   // fingerprint to accept: none, server, other
    QTest::addColumn<int>("finalStatus");
    QTest::addColumn<QString>("message");
    const int in = FtpClient::LoggedIn;
    const int denied = FtpClient::LoginDenied;
    const int refused = FtpClient::HostKeyRefused;
    QTest::newRow("password") << "password"
                              << "server"
                              << "none" << in << "No error";
    QTest::newRow("key file") << "key"
                              << "server"
                              << "none" << in << "No error";
    QTest::newRow("key file with passphrase") << "key-pw"
                                              << "server"
                                              << "none" << in << "No error";
    QTest::newRow("wrong password") << "wrong-password"
                                    << "server"
                                    << "none" << denied << "Login denied";
    QTest::newRow("wrong passphrase") << "wrong-passphrase"
                                      << "server"
                                      << "none" << denied << "Login denied";
    QTest::newRow("unknown host key") << "password"
                                      << "empty"
                                      << "none" << refused << "is unknown, refused";
    QTest::newRow("unknown, another key accepted") << "password"
                                                   << "empty"
                                                   << "other" << refused << "is unknown";
    QTest::newRow("changed host key") << "password"
                                      << "other"
                                      << "none" << refused << "has changed, refused";
    QTest::newRow("unknown, its key accepted") << "password"
                                               << "empty"
                                               << "server" << in << "No error";
}

void TestSftp::login()
{
    QFETCH(QString, credential);
    QFETCH(QString, knownHosts);
    QFETCH(QString, accepted);
    QFETCH(int, finalStatus);
    QFETCH(QString, message);
    SshTestServer server;
    QVERIFY(server.start());
    // A second server supplies a genuine but different host key, both for the "other" known_hosts
    // row and for the "other" accepted fingerprint.
    SshTestServer other;
    QVERIFY(other.start());
    QTemporaryDir work;
    const QString knownHostsFile = work.filePath("ssh/known_hosts");
    QDir().mkpath(work.filePath("ssh"));
    if (knownHosts != "empty") {
        // The other server's key under this server's address.
        QFile source(knownHosts == "server" ? server.knownHostsFile() : other.knownHostsFile());
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray line = source.readAll();
        if (knownHosts == "other")
            line.replace(other.address().section(':', 2).toLatin1(), server.address().section(':', 2).toLatin1());
        writeFile(knownHostsFile, line);
    }
    // "none" leaves the fingerprint empty, so nothing beyond known_hosts is accepted.
    const QString fingerprint = accepted == "server"  ? server.hostKeyFingerprint()
                                : accepted == "other" ? other.hostKeyFingerprint()
                                                      : QString();
    const QString keyFile = credential == "key" ? server.keyFile()
                            : credential == "key-pw" || credential == "wrong-passphrase"
                                ? server.keyFileWithPassphrase()
                                : QString();
    // Every row except key-pw carries the passphrase "not-it". With wrong-passphrase it meets the
    // protected key and must end in LoginDenied; in the password rows there is no key file for it
    // to open.
    const QString passphrase = credential == "key-pw" ? SshTestServer::keyPassphrase : "not-it";
    const QString password = credential == "wrong-password" ? "wrong-pw-4711" : SshTestServer::password;

    FtpClient client;
    client.setSsh(keyFile, passphrase, knownHostsFile, fingerprint);
    QSignalSpy status(&client, &FtpClient::statusChanged);
    QSignalSpy finished(&client, &FtpClient::finished);
    client.connectToHost(server.address(), SshTestServer::user, password);
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.at(0).at(0).toInt(), int(FtpClient::Connect));
    // The success flag in argument 2 must be true exactly for the rows that end in LoggedIn, and
    // the text in argument 3 holds the message fragment.
    QCOMPARE(finished.at(0).at(2).toBool(), finalStatus == FtpClient::LoggedIn);
    const QString text = finished.at(0).at(3).toString();
    QVERIFY2(text.contains(message), qPrintable(text));
    // The last statusChanged value tells LoginDenied from HostKeyRefused even where the message
    // fragments alone would not.
    QCOMPARE(statuses(status).constLast(), finalStatus);
    if (finalStatus == FtpClient::HostKeyRefused) {
        // Says which key the server showed, so that it can be checked and accepted.
        QVERIFY2(text.contains(server.hostKeyFingerprint()), qPrintable(text));
        QVERIFY2(text.contains(server.address().mid(7)), qPrintable(text));
    }
    // Accepting the server's fingerprint must write it into knownHostsFile: a second client given
    // no fingerprint then logs in through that file alone.
    if (accepted == "server") {
        // Remembered: the next client logs in without the fingerprint.
        FtpClient next;
        next.setSsh(QString(), QString(), knownHostsFile, QString());
        QVERIFY(logIn(next, server));
    }
}

// serverDir is where the files must land, relative to the login folder: the address folder and
// remoteDir joined. "/~/site" resolves below the login folder. In the last row, the server's
// absolute root path followed by /www reaches the same place as "www/" below the login folder.
void TestSftp::uploadsReplaceFilesBelowTheAddressFolder_data()
{
    QTest::addColumn<QString>("folder"); // the address's folder; "ROOT" stands for the server's root path
    QTest::addColumn<QString>("remoteDir");
    QTest::addColumn<QString>("serverDir"); // below the login folder
    QTest::newRow("login folder") << ""
                                  << ""
                                  << "";
    QTest::newRow("login folder, remote directory") << ""
                                                    << "/live/feed"
                                                    << "live/feed/";
    QTest::newRow("folder below the login folder") << "/~/site"
                                                   << "res"
                                                   << "site/res/";
    QTest::newRow("absolute folder") << "ROOT/www"
                                     << ""
                                     << "www/";
}

void TestSftp::uploadsReplaceFilesBelowTheAddressFolder()
{
    QFETCH(QString, folder);
    QFETCH(QString, remoteDir);
    QFETCH(QString, serverDir);
    SshTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    FtpClient client;
    useServer(client, server);
    // replace() changes the fetched folder in place, turning "ROOT/www" into the server's absolute
    // path before it is appended to the address.
    QVERIFY(logIn(client, server, server.address() + folder.replace("ROOT", server.root())));
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    // Each time onto the file the last one left: OpenSSH renames onto free names only.
    const QStringList names{"menu.xml", "photofinishimages/heat 1#2 \"a\".jpg"};
    // Three rounds, with 300000 bytes between two short contents, so every upload after the first
    // replaces an existing file of a different size.
    for (const QByteArray& bytes : {QByteArray("first"), content(300000, 's'), QByteArray("third")}) {
        for (const QString& name : names) {
            writeFile(local.filePath(name), bytes);
            client.enqueueUpload(local.filePath(name), remoteDir + "/" + name);
        }
        // Both uploads of the round must report before their results are checked.
        QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), names.size(), 20000);
        for (const QList<QVariant>& arguments : std::as_const(uploaded)) {
            QVERIFY(arguments.at(2).toBool());
            // Argument 3 of fileUploadFinished must equal the SHA-1 of the bytes written locally.
            QCOMPARE(arguments.at(3).toByteArray(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha1));
        }
        for (const QString& name : names)
            QCOMPARE(server.file(serverDir + name), bytes);
        // Cleared so that the next round counts from zero.
        uploaded.clear();
    }
    // After all rounds no hidden file is left on the server.
    QCOMPARE(server.hiddenFiles(), QStringList());
}

// Nine files of 50000 × i bytes, 0 up to 400000, each filled with its own letter, go up three at a
// time; file 0 is empty.
void TestSftp::parallelUploadsAndFileSizes()
{
    SshTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    FtpClient client;
    useServer(client, server);
    client.setParallelTransfers(3);
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    QSignalSpy listed(&client, &FtpClient::fileSizesListed);
    // Queued before the login, started by it.
    for (int i = 0; i < 9; ++i) {
        writeFile(local.filePath(QString::number(i)), content(50000 * i, char('a' + i)));
        client.enqueueUpload(local.filePath(QString::number(i)), QStringLiteral("/live/f %1.bin").arg(i));
    }
    QVERIFY(logIn(client, server));
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 9, 30000);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(server.file(QStringLiteral("live/f %1.bin").arg(i)), content(50000 * i, char('a' + i)));

    // Written straight into the server's tree: a folder inside /live/ that the size listing must
    // leave out.
    writeFile(server.root() + "/live/photofinishimages/p.jpg", "jpg");
    client.listFileSizes("/live/");
    // A folder that does not exist still yields a fileSizesListed signal, with false in argument
    // 1, so two signals are awaited.
    client.listFileSizes("/missing/");
    QTRY_COMPARE_WITH_TIMEOUT(listed.count(), 2, 20000);
    using Sizes = QHash<QString, qint64>;
    // Keys are bare file names without the "/live/" prefix, and each size matches 50000 × i.
    Sizes expected;
    for (int i = 0; i < 9; ++i)
        expected.insert(QStringLiteral("f %1.bin").arg(i), 50000 * i);
    // Folders are left out.
    QCOMPARE(listed.at(0).at(0).toString(), QStringLiteral("/live/"));
    QVERIFY(listed.at(0).at(1).toBool());
    QCOMPARE(listed.at(0).at(2).value<Sizes>(), expected);
    QVERIFY(!listed.at(1).at(1).toBool());
}

// The local files are dated an hour back. same.xml matches the server, stale.xml differs in
// content and size, and missing.png is absent on the server, so the start must upload exactly the
// last two.
void TestSftp::mirrorResyncsAtStartAndSkipsIdenticalRewrites()
{
    SshTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    const QDateTime earlier = QDateTime::currentDateTime().addSecs(-3600);
    writeFile(local.filePath("same.xml"), "on the server already", earlier);
    writeFile(server.root() + "/live/same.xml", "on the server already");
    writeFile(local.filePath("stale.xml"), "grown since the last run", earlier);
    writeFile(server.root() + "/live/stale.xml", "stale");
    writeFile(local.filePath("photofinishimages/missing.png"), "never uploaded", earlier);

    UploadMirror mirror;
    // process() called directly, on the test thread, in place of a QThread's started signal.
    mirror.process();
    QSignalSpy uploaded(&mirror, &UploadMirror::fileUploaded);
    QSignalSpy status(&mirror, &UploadMirror::statusChanged);
    mirror.onStart(settingsFor(server, local.path(), "live"));
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 2, 20000);
    // The extra second lets any third upload show up before the list of names is compared.
    QTest::qWait(1000);
    QStringList names;
    for (const QList<QVariant>& arguments : std::as_const(uploaded))
        names << arguments.at(0).toString();
    names.sort();
    QCOMPARE(names, (QStringList{"photofinishimages/missing.png", "stale.xml"}));
    QCOMPARE(server.file("live/stale.xml"), QByteArray("grown since the last run"));
    QCOMPARE(status.constLast().at(1).toString(), QStringLiteral("FTP status: logged in"));

    // Rewritten with the same bytes: nothing travels. Changed: uploaded.
    uploaded.clear();
    // stale.xml gets the bytes already on the server with a new time; same.xml gets new bytes. The
    // 200 ms scans notice both without an onFilesWritten call.
    writeFile(local.filePath("stale.xml"), "grown since the last run");
    writeFile(local.filePath("same.xml"), "changed now");
    QTRY_COMPARE_WITH_TIMEOUT(uploaded.count(), 1, 20000);
    QTest::qWait(1000);
    // A second later still one upload: the identical rewrite of stale.xml never went up.
    QCOMPARE(uploaded.count(), 1);
    QCOMPARE(uploaded.at(0).at(0).toString(), QStringLiteral("same.xml"));
    QCOMPARE(server.file("live/same.xml"), QByteArray("changed now"));
    mirror.onStop();
}

// Three 30000000-byte files, far more than can finish before the server is paused.
void TestSftp::stopReturnsAtOnceFromAStalledServer()
{
    SshTestServer server;
    QVERIFY(server.start());
    QTemporaryDir local;
    for (int i = 0; i < 3; ++i)
        writeFile(local.filePath(QStringLiteral("big%1.bin").arg(i)), content(30000000, char('b' + i)));
    FtpClient client;
    useServer(client, server);
    QVERIFY(logIn(client, server));
    QSignalSpy uploaded(&client, &FtpClient::fileUploadFinished);
    QSignalSpy aborted(&client, &FtpClient::aborted);
    for (int i = 0; i < 3; ++i)
        client.enqueueUpload(local.filePath(QStringLiteral("big%1.bin").arg(i)), QStringLiteral("/big%1.bin").arg(i));
    // A hidden file on the server means an upload is in flight when the server is paused.
    QTRY_VERIFY_WITH_TIMEOUT(!server.hiddenFiles().isEmpty(), 20000);
    server.pause();
    QTest::qWait(500);

    QElapsedTimer stopping;
    stopping.start();
    // close() must return within 2 s although the server no longer answers, emit aborted once and
    // report no finished upload.
    client.close();
    const qint64 elapsed = stopping.elapsed();
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    QCOMPARE(aborted.count(), 1);
    QCOMPARE(uploaded.count(), 0);

    // A fresh session once the server answers again.
    server.resume();
    writeFile(local.filePath("after.txt"), "after the stop");
    QVERIFY(logIn(client, server));
    client.enqueueUpload(local.filePath("after.txt"), "/after.txt");
    QVERIFY(uploaded.wait(20000));
    QCOMPARE(server.file("after.txt"), QByteArray("after the stop"));
}

// Target 0 is the SFTP server with remote folder "web". Target 1 is an FTP server named "venue"
// with no remote folder. The indices follow the order of the list passed to start().
void TestSftp::twoTargetsOneStoppedAndRestored()
{
    SshTestServer sftp;
    QVERIFY(sftp.start());
    FtpTestServer ftp;
    QVERIFY(ftp.start());
    QTemporaryDir local;
    FtpSettings venue;
    venue.name = "venue";
    venue.address = ftp.address();
    venue.user = FtpTestServer::user;
    venue.password = FtpTestServer::password;
    venue.localDir = local.path();
    venue.scanMs = 200;

    UploadTargets targets;
    QStringList console;
    QMap<int, QStringList> uploaded;
    QMap<int, QStringList> status;
    connect(&targets, &UploadTargets::textCommitted, this, [&console](const QString& text) { console << text; });
    connect(&targets, &UploadTargets::fileUploaded, this,
            [&uploaded](int target, const QString& path) { uploaded[target] << path; });
    connect(&targets, &UploadTargets::statusChanged, this,
            [&status](int target, FtpClient::Status, const QString& text) { status[target] << text; });
    const QList<FtpSettings> list{settingsFor(sftp, local.path(), "web"), venue};
    targets.start(list, UploadTargets::snapshotsOf(list));
    // Both targets must reach "logged in" before one of them is taken away.
    QTRY_VERIFY_WITH_TIMEOUT(
        status.value(0).contains("FTP status: logged in") && status.value(1).contains("FTP status: logged in"), 20000);

    // The venue's server goes away; the other target goes on alone.
    ftp.stop();
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << QStringLiteral("%1_list.xml").arg(i);
        writeFile(local.filePath(names.last()), content(20000 + i, char('e' + i)));
        // Each file must reach the SFTP server before the next is written, so target 0 keeps
        // working while target 1 has no server.
        targets.onFilesWritten({local.filePath(names.last())});
        QTRY_COMPARE_WITH_TIMEOUT(sftp.file("web/" + names.last()), content(20000 + i, char('e' + i)), 20000);
    }
    // Target 1 ends unconnected and has uploaded nothing.
    QTRY_VERIFY_WITH_TIMEOUT(status.value(1).constLast() == "FTP status: unconnected", 20000);
    QVERIFY(uploaded.value(1).isEmpty());
    // Target 0's console lines carry no name prefix, while the venue's below are prefixed with
    // "venue: ".
    QVERIFY(console.contains("Uploaded OK: 0_list.xml"));

    // Back: every file arrives there too.
    QVERIFY(ftp.start());
    for (int i = 0; i < names.size(); ++i)
        QTRY_COMPARE_WITH_TIMEOUT(ftp.file(names.at(i)), content(20000 + i, char('e' + i)), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(console.contains("venue: Uploaded OK: 5_list.xml"), 20000);
    targets.shutdown();
}

QTEST_GUILESS_MAIN(TestSftp)
#include "tst_sftp.moc"
