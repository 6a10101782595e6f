#include "publishing/consoletext.h"
#include "publishing/diagnostics.h"

#include <QtTest>

class TestConsoleText : public QObject
{
    Q_OBJECT

private slots:
    void escaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "created xml 12_list.xml"
                               << "created xml 12_list.xml";
        QTest::newRow("non-ASCII and backslash kept") << QString::fromUtf8("Zoë C:\\out")
                                                      << QString::fromUtf8("Zoë C:\\out");
        QTest::newRow("line breaks and tab") << "a\nb\r\tc"
                                             << "a\\nb\\r\\tc";
        QTest::newRow("terminal escape") << "\x1b[2Jname"
                                         << "\\x1b[2Jname";
        QTest::newRow("delete and C1") << QString("x") + QChar(0x7F) + QChar(0x9B) << "x\\x7f\\x9b";
        QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b"
                                        << "a\\u2028b";
        QTest::newRow("NUL") << QString("a") + QChar(0) + "b"
                             << "a\\x00b";
    }
    void escaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ConsoleText::escaped(text), shown);
    }

    // Console lines and messages lose the password of an address as typed;
    // diagnostic lines also every password the program was given.
    void secretsLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("URL with credentials") << "Connecting to host ftp://uploader:Ftp-Secret9@ftp.example.org/live"
                                              << "Connecting to host ftp://uploader:***@ftp.example.org/live";
        QTest::newRow("typed without scheme") << "cannot reach uploader:Ftp-Secret9@10.0.0.5:21"
                                              << "cannot reach uploader:***@10.0.0.5:21";
        QTest::newRow("password holding @ and /") << "\"ftps://u:a@b/c@host\" refused"
                                                  << "\"ftps://u:***@host\" refused";
        QTest::newRow("no credentials") << "ftp://ftp.example.org:2121/live at 12:30:05, mail@example.org"
                                        << "ftp://ftp.example.org:2121/live at 12:30:05, mail@example.org";
        QTest::newRow("hidden password, diagnostics only") << "login failed for pw DbPw-Secret1"
                                                           << "login failed for pw DbPw-Secret1";
    }
    void secretsLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        hideInDiagnostics(QStringLiteral("DbPw-Secret1"));
        hideInDiagnostics(QStringLiteral("DbPw"));
        QCOMPARE(withoutCredentials(text), shown);
        const QString diagnostic = withoutSecrets(text);
        QVERIFY2(!diagnostic.contains(QLatin1String("Secret")), qPrintable(diagnostic));
        QVERIFY(!diagnostic.contains(QLatin1String("DbPw")));
    }
};

QTEST_GUILESS_MAIN(TestConsoleText)
#include "tst_consoletext.moc"
