/*
 * Checks that a Publisher stopped and started again with different settings follows only the
 * newest ones. An FtpTestServer receives uploads, the demo database supplies the competition, and
 * enterResult changes a result and logs it while a run is going. One case runs three starts in
 * turn: XML uploading to "one", JSON only into a second folder with no upload, then both formats
 * uploading to "three"; each run is checked against the files and FTP events the earlier ones
 * left.
 */
#include "ftptestserver.h"
#include "publishing/publisher.h"
#include "support/testdatabase.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Gives an empty array for a missing file, so a missing file and an empty file compare equal here.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Stop followed at once by a Start with other settings: the new run follows
// the new settings only, and the old one leaves nothing behind.
class TestPublisherRestart : public QObject
{
    Q_OBJECT

private:
    // A 200 ms poll lets a run see the changed result within the 10 s wait below.
    static PublishSettings settingsFor(const QString& folder)
    {
        PublishSettings settings = TestDatabase::publishSettings(folder);
        settings.pollMs = 200;
        return settings;
    }

    static FtpSettings ftpTo(const FtpTestServer& server, const QString& remoteDir)
    {
        FtpSettings ftp;
        ftp.address = server.address();
        ftp.user = QString::fromLatin1(FtpTestServer::user);
        ftp.password = QString::fromLatin1(FtpTestServer::password);
        ftp.remoteDir = remoteDir;
        ftp.scanMs = 300;
        return ftp;
    }

    // Start answers once every document is written.
    static bool started(Publisher& publisher, const PublishSettings& settings)
    {
        // The spy exists before start so a signal sent during start is not missed; argument 0 is
        // success and argument 1 the message, and false is returned after 30 s without an answer.
        QSignalSpy finished(&publisher, &Publisher::startFinished);
        publisher.start(settings);
        if (!finished.wait(30000))
            return false;
        if (!finished.first().at(0).toBool())
            qWarning() << finished.first().at(1).toString();
        return finished.first().at(0).toBool();
    }

    static void enterResult(const QString& value)
    {
        // The value goes into the SQL unquoted through arg, so it must be a numeric literal; the
        // log row names the result and its participation.
        QCOMPARE(TestDatabase::exec(QStringLiteral("UPDATE results SET value = %1 WHERE id = 1;"
                                                   "INSERT INTO log (\"table\", table_id, parent_id) "
                                                   "SELECT 'results', id, participation FROM results WHERE id = 1;")
                                        .arg(value)),
                 QString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        QCOMPARE(TestDatabase::reload(QStringLiteral("db/demo.sql")), QString());
    }

    void restartFollowsTheNewSettings()
    {
        FtpTestServer ftp;
        QVERIFY(ftp.start());
        QTemporaryDir first;
        QTemporaryDir second;
        Publisher publisher;
        QStringList status;
        connect(&publisher, &Publisher::statusLine, this, [&status](Publisher::LinkState state, const QString& text) {
            status << QStringLiteral("%1 %2").arg(int(state)).arg(text);
        });
        // Builds the same "state text" form as the statusLine handler, so expected lines compare
        // equal to collected ones.
        const auto line = [](Publisher::LinkState state, const char* text) {
            return QStringLiteral("%1 %2").arg(int(state)).arg(QLatin1String(text));
        };

        PublishSettings xmlWithUpload = settingsFor(first.path());
        xmlWithUpload.ftp = ftpTo(ftp, QStringLiteral("one"));
        QVERIFY(started(publisher, xmlWithUpload));
        QTRY_VERIFY_WITH_TIMEOUT(ftp.hasFile(QStringLiteral("one/1_list.xml")), 15000);
        // The upload link's states reach the status line with their texts.
        QVERIFY(status.contains(line(Publisher::LinkState::Connecting, "FTP status: connecting")));
        QVERIFY(status.contains(line(Publisher::LinkState::Up, "FTP status: logged in")));

        publisher.stop();
        // After Stop the link must end Down and unconnected before the next Start.
        QTRY_COMPARE(status.constLast(), line(Publisher::LinkState::Down, "FTP status: unconnected"));
        PublishSettings jsonOnly = settingsFor(second.path());
        jsonOnly.xml = false;
        jsonOnly.json = true;
        QVERIFY(started(publisher, jsonOnly));
        // Start answers only once documents are written, so the files are checked without waiting;
        // the XML file must not appear, since this run has XML switched off.
        QVERIFY(QFile::exists(second.filePath(QStringLiteral("1_list.json"))));
        QVERIFY(!QFile::exists(second.filePath(QStringLiteral("1_list.xml"))));

        // The first run's file and the FTP event count are taken before the change; neither may
        // move while the JSON run takes up the new result, nor after one more second.
        const QByteArray firstRunFile = contents(first.filePath(QStringLiteral("1_list.xml")));
        const int uploadsBefore = ftp.events().size();
        enterResult(QStringLiteral("9.87"));
        QTRY_VERIFY_WITH_TIMEOUT(contents(second.filePath(QStringLiteral("1_list.json"))).contains("9.87"), 10000);
        QCOMPARE(contents(first.filePath(QStringLiteral("1_list.xml"))), firstRunFile);
        QTest::qWait(1000);
        QCOMPARE(ftp.events().size(), uploadsBefore);

        publisher.stop();
        PublishSettings bothWithUpload = settingsFor(first.path());
        bothWithUpload.json = true;
        bothWithUpload.ftp = ftpTo(ftp, QStringLiteral("three"));
        QVERIFY(started(publisher, bothWithUpload));
        QTRY_VERIFY_WITH_TIMEOUT(ftp.hasFile(QStringLiteral("three/1_list.json")), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(ftp.file(QStringLiteral("three/1_list.xml")),
                                  contents(first.filePath(QStringLiteral("1_list.xml"))), 15000);
        // The third run uploads the XML file as it is now written in the first folder, which must
        // already hold the result entered during the second run.
        QVERIFY(ftp.file(QStringLiteral("three/1_list.xml")).contains("9.87"));
        publisher.shutdown();
    }
};

QTEST_GUILESS_MAIN(TestPublisherRestart)
#include "tst_publisherrestart.moc"
