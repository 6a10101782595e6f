/*
 * Checks how VersionGate::documentOf maps a path to the document it guards. Each data row gives a
 * path, the names a lookup callback reports as existing, and the expected result. An empty
 * expected string means the path is not taken as a version file, or it is one whose document is
 * absent.
 */
#include "transfer/versiongate.h"

#include <QtTest>

class TestVersionGate : public QObject
{
    Q_OBJECT

private slots:
    void documentOfAVersionFile_data()
    {
        // The path passed to documentOf.
        QTest::addColumn<QString>("path");
        // The names the callback treats as existing on disk; anything else counts as absent.
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QString>("document");
        QTest::newRow("menu") << "menu_version.xml" << QStringList{"menu.xml"} << "menu.xml";
        QTest::newRow("team points") << "teampointslist_version.json" << QStringList{"teampointslist.json"}
                                     << "teampointslist.json";
        // Both an XML and a JSON list exist here; the expected answer is the JSON one, which
        // shares the version file's extension.
        QTest::newRow("event") << "12_version.json" << QStringList{"12_list.json", "12_list.xml"} << "12_list.json";
        QTest::newRow("feed") << "whatishappening_version.xml" << QStringList{"whatishappening_list.xml"}
                              << "whatishappening_list.xml";
        // A folder prefix is kept on the returned document path.
        QTest::newRow("below the root") << "live/menu_version.xml" << QStringList{"live/menu.xml"} << "live/menu.xml";
        // The matching name exists only with another extension, so nothing is returned.
        QTest::newRow("document missing") << "menu_version.xml" << QStringList{"menu.json"} << "";
        QTest::newRow("a document") << "menu.xml" << QStringList{"menu.xml"} << "";
        QTest::newRow("other file type") << "notes_version.txt" << QStringList{"notes.txt"} << "";
        // "_version" must end the base name; a trailing ".bak" means no match.
        QTest::newRow("version in the middle") << "a_version.xml.bak" << QStringList{"a.xml"} << "";
    }

    void documentOfAVersionFile()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, present);
        QFETCH(QString, document);
        // The lambda answers each existence query by list membership, so the test never touches
        // the file system.
        QCOMPARE(VersionGate::documentOf(path, [&present](const QString& name) { return present.contains(name); }),
                 document);
    }
};

QTEST_GUILESS_MAIN(TestVersionGate)
#include "tst_versiongate.moc"
