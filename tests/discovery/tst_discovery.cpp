/*
 * Tests the server discovery code. It covers decoding of scrambled payloads, including malformed
 * and oversized ones, parsing of answer datagrams, the fields of a ServerRecord, request numbers
 * and target addresses taken from the environment, and the ordering and signals of
 * ServersListModel. A real request and answer are exchanged on loopback with an external responder
 * process. ServerFinder is checked for its listening window and for ignoring junk floods, and
 * DiscoveryRelay for running nothing outside Windows. The environment variables set in
 * initTestCase and cleanup keep every send on loopback.
 */
#include "discovery/discoveryrelay.h"
#include "discovery/scrambling.h"
#include "discovery/serverdiscovery.h"
#include "discovery/serverfinder.h"
#include "discovery/serverrecord.h"
#include "discovery/serverslistmodel.h"

#include <QAbstractItemModelTester>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtEndian>
#include <QtTest>

// Lets ScrambleIntegrity values be carried in QVariant, as test data and signals need.
Q_DECLARE_METATYPE(ScrambleIntegrity)

namespace {

// A block built by hand with key 0, so that malformed layouts can be sent.
QString rawBlock(quint8 flags, const QByteArray& plain)
{
    // After the two leading bytes, each plain byte is XORed with the previous output byte. For
    // example, plain "AB" gives 0x41 ('A' ^ 0), then 0x03 ('B' ^ 0x41).
    QByteArray block("\x01", 1);
    block.append(char(flags));
    quint8 prev = 0;
    for (char c : plain) {
        prev = quint8(c) ^ prev;
        block.append(char(prev));
    }
    return QString::fromLatin1(block.toBase64());
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Flips one bit of the last byte of a scrambled block.
QString tampered(const QString& payload)
{
    QByteArray block = QByteArray::fromBase64(payload.toLatin1());
    // Flips the lowest bit of the last byte, so the block still decodes as base64 but its
    // integrity check no longer matches.
    block[block.size() - 1] = char(block.at(block.size() - 1) ^ 0x01);
    return QString::fromLatin1(block.toBase64());
}

quint16 freeUdpPort()
{
    QUdpSocket probe;
    // Port 0 makes the system pick a free port; the probe closes on return, so the port is free
    // again for the code under test to bind.
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

const char targetsVariable[] = "FEEDSMITH_DISCOVERY_TARGETS";

// Points the request and the answers at free loopback ports; returns the answer port.
quint16 useFreePorts()
{
    const quint16 requestPort = freeUdpPort();
    const quint16 answerPort = freeUdpPort();
    qputenv("FEEDSMITH_DISCOVERY_REQUEST_PORT", QByteArray::number(requestPort));
    qputenv("FEEDSMITH_DISCOVERY_ANSWER_PORT", QByteArray::number(answerPort));
    return answerPort;
}

// A well-formed, crc-checked, uncompressed answer for the given name, as a real server would send.
QByteArray realAnswer(const QString& name)
{
    return ServerDiscovery::answerDatagram(name + QStringLiteral(";velodrix;velodrix;x;0;0;5432"), 20260403,
                                           ScrambleIntegrity::Crc16, false);
}

} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Whatever runs this, nothing may leave loopback.
        qputenv(targetsVariable, "127.0.0.1");
    }
    void cleanup()
    {
        // Resets loopback targets and drops the port overrides after every test function, so later
        // tests use the default ports.
        qputenv(targetsVariable, "127.0.0.1");
        qunsetenv("FEEDSMITH_DISCOVERY_REQUEST_PORT");
        qunsetenv("FEEDSMITH_DISCOVERY_ANSWER_PORT");
    }

    void unscrambling_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<qint64>("key");
        QTest::addColumn<QString>("expected");

        // Blocks built outside this code base from the block layout.
        QTest::newRow("crc, key below 65536")
            << "BwJuyksdeBR7H1kiWnoyUz8ERjFdMlYkTTU6TypCJ04jGFR9THdFfkt/eFk=" << qint64(0x1234)
            << "Velodrix Hal;velodrix;geheim;x;1;2;5433";
        QTest::newRow("sha1, negative key")
            << "BwSkkCiEIwOA7B26GfGlvG84Vgd73qgEjxGLEc5VzxC8gNdcxgKITMMHjQ==" << qint64(-2)
            << QStringLiteral("Stade de Séte;u;p;t");
        QTest::newRow("compressed with crc")
            << "BwNcbHl5eXlYILqjZEhmL5q0+Sbgr4ZM4KCWKCqqerZipriqckpBNQ==" << qint64(987654)
            << "Piste;velodrix;velodrix;;0;0;6543";
        QTest::newRow("no integrity") << "BwBaGyBCeRohRX4b" << qint64(0) << "A;b;c;d;e";

        const QString record = QStringLiteral("Zürich Nord;vx;pä;;3;1;6000");
        // The round-trip rows build payloads with scramble so that unscramble is checked as its
        // inverse for each integrity mode, with and without compression.
        const QString crc = scramble(record, 77, ScrambleIntegrity::Crc16, false);
        const QString sha1 = scramble(record, -123456789, ScrambleIntegrity::Sha1, true);
        QTest::newRow("round trip crc") << crc << qint64(77) << record;
        QTest::newRow("round trip sha1 compressed") << sha1 << qint64(-123456789) << record;
        QTest::newRow("round trip plain compressed")
            << scramble(record, Q_INT64_C(0x0102030405060708), ScrambleIntegrity::None, true)
            << Q_INT64_C(0x0102030405060708) << record;

        QString wrapped = sha1;
        // The first break goes after 76 characters, and each later one 78 further on, because
        // every insertion adds two characters: 76, then 154, then 232. Every line therefore holds
        // 76 characters.
        for (qsizetype at = 76; at < wrapped.size(); at += 78)
            wrapped.insert(at, QStringLiteral("\r\n"));
        QTest::newRow("lines wrapped, newline at the end")
            << wrapped + QStringLiteral("\n") << qint64(-123456789) << record;
        // A trailing NUL character must be ignored rather than failing the base64 decode.
        QTest::newRow("NUL at the end") << crc + QChar(0) << qint64(77) << record;

        // In every failing case unscramble returns an empty QString, which is what these rows
        // expect.
        QTest::newRow("wrong crc") << tampered(crc) << qint64(77) << QString();
        QTest::newRow("wrong key") << crc << qint64(78) << QString();
        QTest::newRow("wrong sha1") << tampered(sha1) << qint64(-123456789) << QString();
        QTest::newRow("empty") << QString() << qint64(0) << QString();
        QTest::newRow("bad base64") << "Bw*B#aG" << qint64(0) << QString();
        QTest::newRow("one byte") << "Bw==" << qint64(0) << QString();
        // In these hand-built rows, flag 0x02 goes with the crc cases, 0x04 with sha1 and 0x01
        // with compressed ones, as the row names show.
        QTest::newRow("flags only") << rawBlock(0x02, {}) << qint64(0) << QString();
        QTest::newRow("crc cut short") << rawBlock(0x02, QByteArray("\0\x12", 2)) << qint64(0) << QString();
        // Fifteen bytes are fewer than the 20 that a SHA-1 digest takes.
        QTest::newRow("sha1 cut short") << rawBlock(0x04, QByteArray(15, 'x')) << qint64(0) << QString();
        QTest::newRow("invalid utf-8") << rawBlock(0x00, QByteArray("\0\xff\xfe;b;c;d", 9)) << qint64(0) << QString();

        const QByteArray record8 = record.toUtf8();
        // qCompress puts a 4-byte big-endian length in front of the zlib stream; mid(4) strips it,
        // and the rows below add a zero byte and their own length in front.
        const QByteArray zipped = qCompress(record8).mid(4);
        QTest::newRow("compressed, length claims 4 GiB")
            << rawBlock(0x01, QByteArray(1, '\0') + bigEndian32(0xffffffff) + zipped) << qint64(0) << QString();
        QTest::newRow("compressed, length too short")
            << rawBlock(0x01, QByteArray(1, '\0') + bigEndian32(4) + zipped) << qint64(0) << QString();
        // The stream inflates to 8 << 20 = 8,388,608 bytes while claiming 64, so decoding must
        // stop rather than grow without bound.
        QTest::newRow("compressed, inflates to megabytes")
            << rawBlock(0x01, QByteArray(1, '\0') + bigEndian32(64) + qCompress(QByteArray(8 << 20, ';')).mid(4))
            << qint64(0) << QString();
        QTest::newRow("compressed garbage")
            << rawBlock(0x01, QByteArray(1, '\0') + bigEndian32(40) + QByteArray(30, 'z')) << qint64(0) << QString();
        QTest::newRow("compressed, nothing after length")
            << rawBlock(0x01, QByteArray(1, '\0') + bigEndian32(40)) << qint64(0) << QString();
    }
    void unscrambling()
    {
        QFETCH(QString, payload);
        QFETCH(qint64, key);
        QTEST(unscramble(payload, key), "expected");
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("expected");
        // Answers default to key 4711, crc integrity and no compression.
        const auto answer = [](const QString& record, int key = 4711) {
            return ServerDiscovery::answerDatagram(record, key, ScrambleIntegrity::Crc16, false);
        };
        // As these rows show, missing fields five and six become 0 and a missing or zero port
        // becomes 5432.
        QTest::newRow("four fields") << answer("Hal;u;p;x") << "Hal;u;p;x;0;0;5432";
        QTest::newRow("five fields") << answer("Hal;u;p;x;9") << "Hal;u;p;x;9;0;5432";
        QTest::newRow("port 0") << answer("Hal;u;p;x;1;2;0") << "Hal;u;p;x;1;2;5432";
        // A field that is not a number becomes 0, and "+6000" is read as 6000.
        QTest::newRow("numbers normalised") << answer("Hal;u;p;;1;abc;+6000") << "Hal;u;p;;1;0;6000";
        // Beyond seven fields the name itself held ";".
        QTest::newRow("name holding ;") << answer("Hal; zaal 2;u;p;x;1;2;7000") << "Hal; zaal 2;u;p;x;1;2;7000";
        QTest::newRow("empty fields kept") << answer(";;;") << ";;;;0;0;5432";
        QTest::newRow("negative key") << answer("Hal;u;p;x", -31) << "Hal;u;p;x;0;0;5432";
        // The key field "k3y" is not a number, yet the payload, scrambled with key 0, still
        // decodes.
        QTest::newRow("key not a number")
            << "WFANSWER;k3y;" + scramble("Hal;u;p;x", 0, ScrambleIntegrity::Sha1, false).toLatin1()
            << "Hal;u;p;x;0;0;5432";
        // A tag longer than WFANSWER is still accepted.
        QTest::newRow("longer tag") << "WFANSWERS;5;" +
                                           scramble("Hal;u;p;x", 5, ScrambleIntegrity::None, true).toLatin1()
                                    << "Hal;u;p;x;0;0;5432";
        QTest::newRow("three fields") << answer("Hal;u;p") << QString();
        QTest::newRow("two parts") << QByteArray("WFANSWER;12") << QString();
        QTest::newRow("no payload") << QByteArray("WFANSWER;12;") << QString();
        QTest::newRow("request") << QByteArray("WFHELLO;512;") << QString();
        QTest::newRow("empty datagram") << QByteArray() << QString();
        // The prefix is 11 bytes, so the datagram totals 65507 bytes, the largest UDP payload over
        // IPv4; it must still be rejected.
        QTest::newRow("largest datagram") << "WFANSWER;0;" + QByteArray(65496, 'A') << QString();
    }
    void answers()
    {
        QFETCH(QByteArray, datagram);
        QTEST(ServerDiscovery::recordFromAnswer(datagram), "expected");
    }

    void serverRecord_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("port");
        QTest::newRow("announced port") << "Hal;vx;pw;;0;0;6000" << "Hal" << "vx" << "pw" << 6000;
        // fromAnswer turns a four-field answer into a full stored record, whose port then reads as
        // 5432.
        QTest::newRow("stored four fields") << ServerRecord::fromAnswer("Hal;vx;pw;x") << "Hal" << "vx" << "pw" << 5432;
        QTest::newRow("short record") << "Hal;vx" << "Hal" << "vx" << QString() << 5432;
        // 70000 does not fit a 16-bit port, so the default 5432 is used.
        QTest::newRow("port out of range") << "Hal;vx;pw;;0;0;70000" << "Hal" << "vx" << "pw" << 5432;
        QTest::newRow("name with semicolons")
            << ServerRecord::fromAnswer("Hal; zaal;2;vx;pw;x;1;2;6000") << "Hal; zaal;2" << "vx" << "pw" << 6000;
    }
    void serverRecord()
    {
        QFETCH(QString, record);
        const ServerRecord server(record);
        QTEST(server.name(), "name");
        QTEST(server.user(), "user");
        QTEST(server.password(), "password");
        QTEST(int(server.port()), "port");
    }

    void requestNumbers()
    {
        // Expected request numbers for tokens 1 to 6, in order.
        const QList<quint64> expected{8, 64, 512, 644, 837, 655};
        for (int token = 1; token <= 6; ++token) {
            QCOMPARE(ServerDiscovery::requestNumber(token), expected.at(token - 1));
            // A request is the tag WFHELLO, the number and a trailing semicolon.
            QCOMPARE(ServerDiscovery(token).request(), "WFHELLO;" + QByteArray::number(expected.at(token - 1)) + ';');
        }
        for (int i = 0; i < 50; ++i) {
            // A default-constructed discovery picks its own token; 50 tries must all land in 1 to
            // 6.
            const int token = ServerDiscovery().token();
            QVERIFY2(token >= 1 && token <= 6, qPrintable(QString::number(token)));
        }
    }

    // Only computes addresses; nothing is sent here.
    void targets()
    {
        // Entries are trimmed, and only the valid IPv4 ones are kept, in order; the hostname, the
        // IPv6 entry and the empty tail are dropped.
        qputenv(targetsVariable, " 127.0.0.1,127.0.0.2 ,not-an-address,::1,");
        QCOMPARE(ServerDiscovery::targets(),
                 (QList<QHostAddress>{QHostAddress("127.0.0.1"), QHostAddress("127.0.0.2")}));

        // A set but empty variable means no targets at all, while an unset one means IPv4
        // broadcast addresses ending with 255.255.255.255.
        qputenv(targetsVariable, "");
        QVERIFY(ServerDiscovery::targets().isEmpty());

        qunsetenv(targetsVariable);
        const QList<QHostAddress> broadcasts = ServerDiscovery::targets();
        QVERIFY(!broadcasts.isEmpty());
        QCOMPARE(broadcasts.last(), QHostAddress(QHostAddress::Broadcast));
        for (const QHostAddress& address : broadcasts)
            QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
    }

    void model()
    {
        QMap<uint, QString> servers;
        ServersListModel model;
        // The tester checks the model's invariants after every change made below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        // Without a map set, storeServer is ignored, so the count stays 0 even after setServers.
        model.storeServer(1, "ignored without a map;u;p;x;0;0;5432");
        model.setServers(&servers);
        QCOMPARE(model.rowCount(), 0);

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // Keys are IPv4 addresses as numbers and rows follow key order, so low goes in at row 0
        // and middle at row 1, between low and high.
        const uint high = QHostAddress("192.0.2.20").toIPv4Address();
        const uint low = QHostAddress("192.0.2.3").toIPv4Address();
        const uint middle = QHostAddress("192.0.2.10").toIPv4Address();
        model.storeServer(high, "Hal;u;p;x;0;0;5432");
        model.storeServer(low, "Piste;u;p;x;0;0;5432");
        model.storeServer(middle, "Stadion;u;p;x;0;0;6000");
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(inserted.at(1).at(1).toInt(), 0);
        QCOMPARE(inserted.at(2).at(1).toInt(), 1);
        QCOMPARE(inserted.at(2).at(2).toInt(), 1);
        QCOMPARE(changed.size(), 0);

        // Storing again under an existing key updates its row with dataChanged instead of
        // inserting a new one.
        model.storeServer(middle, "Stadion Oost;u;p;x;0;0;6001");
        QCOMPARE(inserted.size(), 3);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(servers.size(), 3);

        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("Piste - 192.0.2.3"));
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("Stadion Oost - 192.0.2.10"));
        QCOMPARE(model.index(2).data().toString(), QStringLiteral("Hal - 192.0.2.20"));
        // The items report themselves editable, yet give no EditRole data.
        QVERIFY(!model.index(0).data(Qt::EditRole).isValid());
        QCOMPARE(model.flags(model.index(2)), Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        QCOMPARE(model.address(1), middle);
        QCOMPARE(model.record(1), QStringLiteral("Stadion Oost;u;p;x;0;0;6001"));
        // A row past the end gives an empty record.
        QCOMPARE(model.record(3), QString());

        model.storeServer(ServerDiscovery::serverKey(QHostAddress("::1")), "Zes;u;p;x;0;0;5432");
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("Zes - 0.0.0.0"));
    }

    // A real request and answer on loopback with the built responder.
    void exchange_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("port");
        QTest::newRow("crc") << QStringList{"--integrity", "crc", "--name", "Hal Oost", "--db-port", "6000"}
                             << "Hal Oost - 127.0.0.1" << 6000;
        QTest::newRow("sha1 compressed") << QStringList{"--integrity", "sha1", "--compress", "--key", "-9"}
                                         << "Demo server - 127.0.0.1" << 6543;
        QTest::newRow("four fields") << QStringList{"--record", "Vier;velodrix;velodrix;x", "--key", "0"}
                                     << "Vier - 127.0.0.1" << 5432;
    }
    void exchange()
    {
        QFETCH(QStringList, options);
        const quint16 requestPort = freeUdpPort();
        const quint16 answerPort = freeUdpPort();
        QVERIFY(requestPort && answerPort && requestPort != answerPort);

        QProcess responder;
        // The options follow the fixed arguments and, as the crc row shows, a later --db-port
        // wins; otherwise the answer carries 6543.
        responder.start(FEEDSMITH_RESPONDER, QStringList{"--port", QString::number(requestPort), "--reply-port",
                                                         QString::number(answerPort), "--db-port", "6543"} +
                                                 options);
        // The responder's first line on stdout must say it is listening before any request is
        // sent.
        QVERIFY2(responder.waitForReadyRead(10000), qPrintable(responder.readAllStandardError()));
        QVERIFY(responder.readLine().startsWith("listening on 127.0.0.1:"));

        qputenv("FEEDSMITH_DISCOVERY_REQUEST_PORT", QByteArray::number(requestPort));
        qputenv("FEEDSMITH_DISCOVERY_ANSWER_PORT", QByteArray::number(answerPort));
        // Token 3 gives request number 512, which the responder reports in its last line.
        const ServerDiscovery discovery(3);
        QCOMPARE(discovery.targetPort(), requestPort);
        QCOMPARE(discovery.listenPort(), answerPort);
        QUdpSocket socket;
        QSignalSpy readyRead(&socket, &QUdpSocket::readyRead);
        discovery.sendRequest(socket);
        QVERIFY(readyRead.wait(10000));

        QMap<uint, QString> servers;
        ServersListModel model;
        model.setServers(&servers);
        // Every pending datagram must be an answer; all of them together must produce exactly one
        // row.
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket.receiveDatagram();
            QVERIFY(ServerDiscovery::isAnswer(datagram.data()));
            model.storeServer(ServerDiscovery::serverKey(datagram.senderAddress()),
                              ServerDiscovery::recordFromAnswer(datagram.data()));
        }
        QCOMPARE(model.rowCount(), 1);
        QTEST(model.index(0).data().toString(), "shown");
        const ServerRecord record(model.record(0));
        QCOMPARE(record.user(), QStringLiteral("velodrix"));
        QCOMPARE(record.password(), QStringLiteral("velodrix"));
        QTEST(int(record.port()), "port");

        // The responder prints this line after answering, which may come later than the answer
        // itself.
        QTRY_VERIFY(responder.canReadLine());
        QCOMPARE(responder.readLine().trimmed(), QByteArray("answered WFHELLO;512; from 127.0.0.1"));
        responder.kill();
        responder.waitForFinished();
    }

    // An answer counts only inside the listening window after a request: one
    // that comes when no search runs is not listed.
    void answerOutsideSearchIgnored()
    {
        const quint16 answerPort = useFreePorts();
        ServerFinder finder;
        // With a 300 ms window, searchEnded arrives well within the 5 s wait, and an answer sent
        // after that must raise no serverFound.
        finder.setListenTime(300);
        QSignalSpy found(&finder, &ServerFinder::serverFound);
        QSignalSpy ended(&finder, &ServerFinder::searchEnded);
        QUdpSocket server;
        finder.find();
        QVERIFY(finder.isSearching());
        QVERIFY(ended.wait(5000));
        QVERIFY(!finder.isSearching());
        server.writeDatagram(realAnswer("Te laat"), QHostAddress(QHostAddress::LocalHost), answerPort);
        QTest::qWait(300);
        QCOMPARE(found.size(), 0);

        finder.find();
        server.writeDatagram(realAnswer("Op tijd"), QHostAddress(QHostAddress::LocalHost), answerPort);
        QTRY_COMPARE(found.size(), 1);
        QCOMPARE(ServerRecord(found.first().at(1).toString()).name(), QStringLiteral("Op tijd"));
        // serverFound carries the sender's IPv4 address as a number, then the record.
        QCOMPARE(found.first().at(0).toUInt(), QHostAddress(QHostAddress::LocalHost).toIPv4Address());
    }

    // A stream of junk (and of answers that fail their checks) does not end
    // the search before the real server answers.
    void junkFloodDoesNotHideARealAnswer()
    {
        const quint16 answerPort = useFreePorts();
        ServerFinder finder;
        QSignalSpy found(&finder, &ServerFinder::serverFound);
        QSignalSpy ended(&finder, &ServerFinder::searchEnded);
        QUdpSocket flood;
        const QHostAddress target(QHostAddress::LocalHost);
        const QList<QByteArray> junk{"junk", "WFANSWER", "WFANSWER;1;", "WFANSWER;1;AAAA",
                                     "WFHELLO;8;", QByteArray(1200, 'x')};
        finder.find();
        // Twenty rounds of 60 junk datagrams about 10 ms apart, with the real answer in round 10;
        // exactly one server is found and the search has not ended by then.
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 60; ++i)
                flood.writeDatagram(junk.at(i % junk.size()), target, answerPort);
            if (round == 10)
                flood.writeDatagram(realAnswer("Echt"), target, answerPort);
            QTest::qWait(10);
        }
        QTRY_COMPARE(found.size(), 1);
        QCOMPARE(ServerRecord(found.first().at(1).toString()).name(), QStringLiteral("Echt"));
        QCOMPARE(ended.size(), 0);
    }

    void relayIsHarmless()
    {
        // Skipped wherever a tasklist executable is on the path; elsewhere isEchohopRunning must
        // report false.
        if (!QStandardPaths::findExecutable("tasklist").isEmpty())
            QSKIP("this system has a process listing named tasklist");
        QVERIFY(!DiscoveryRelay::isEchohopRunning());

        // Outside Windows no command line is run at all.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // If launch ran its command in dir, the file "launched" would appear there; its absence
        // shows no command ran.
        DiscoveryRelay::launch("touch launched", dir.path());
        DiscoveryRelay::startEchohop();
        DiscoveryRelay::stopEchohop();
        QVERIFY(!QFile::exists(dir.filePath("launched")));
    }
};

// Runs the tests under a QCoreApplication, without any GUI.
QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
