#include "cli/publishoptions.h"

#include <QtTest>

class TestPublishOptions : public QObject
{
    Q_OBJECT

private slots:
    void formats_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("json");
        QTest::addColumn<bool>("web");
        QTest::newRow("neither") << QStringList{} << true << false << false;
        QTest::newRow("xml") << QStringList{"--xml"} << true << false << false;
        QTest::newRow("json") << QStringList{"--json"} << false << true << false;
        QTest::newRow("both") << QStringList{"--json", "--xml"} << true << true << false;
        QTest::newRow("web page") << QStringList{"--web", "--json"} << false << true << true;
    }
    void formats()
    {
        QFETCH(QStringList, extra);
        PublishOptions options;
        QString error;
        QVERIFY2(options.parse(QStringList{"--competition", "3", "--out", "/tmp/x"} + extra, &error),
                 qPrintable(error));
        QTEST(options.xml, "xml");
        QTEST(options.json, "json");
        QTEST(options.web, "web");
        QCOMPARE(options.competitionId, 3u);
        QCOMPARE(options.dbHost, QStringLiteral("localhost"));
        QCOMPARE(options.dbPort, 5432);
        QCOMPARE(options.monitorUser, QStringLiteral("postgres"));
        QCOMPARE(options.monitorPassword, QStringLiteral("kqT#w58Z"));
        QCOMPARE(options.pollMs, 5000);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("no competition") << QStringList{"--out", "/tmp/x"} << "--competition";
        QTest::newRow("no out") << QStringList{"--competition", "1"} << "--out";
        QTest::newRow("bad competition") << QStringList{"--competition", "abc", "--out", "/tmp"} << "--competition";
        QTest::newRow("missing value") << QStringList{"--out", "/tmp", "--competition"} << "--competition";
        QTest::newRow("bad port") << QStringList{"--competition", "1", "--out", "/tmp", "--db-port", "0"}
                                  << "--db-port";
        QTest::newRow("unknown") << QStringList{"--competition", "1", "--out", "/tmp", "--fast"} << "--fast";
        QTest::newRow("web page without JSON")
            << QStringList{"--competition", "1", "--out", "/tmp", "--web", "--xml"} << "--web needs --json";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        PublishOptions options;
        QString error;
        QVERIFY(!options.parse(arguments, &error));
        QVERIFY2(error.contains(named), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TestPublishOptions)
#include "tst_publishoptions.moc"
