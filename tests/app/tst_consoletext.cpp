#include "publishing/consoletext.h"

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
};

QTEST_GUILESS_MAIN(TestConsoleText)
#include "tst_consoletext.moc"
