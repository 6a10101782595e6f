/*
 * Checks the documents CreateXML writes against a test database loaded from a fixture. Each test
 * builds a writer through generator(), which sets the competition and photo-finish paths, collects
 * every textCommitted line in m_lines and initialises the writer on the shared session. The tests
 * then compare the XML and JSON files written into a fresh temporary directory, and the reported
 * lines. Section tests call eventType, event, menuEvent and competitionTeam directly with the
 * shared ctx, and capture both forms through written(). QtTest runs the private slots in
 * declaration order, and later tests depend on the fixture state left by earlier ones.
 */
#include "documents/createxml.h"
#include "documents/generationdispatcher.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QtTest>

#include <memory>

namespace {

// Captures what CreateXML::writeMakerNotice writes, so expected documents can end with the real
// notice without copying its text here. The flush is needed because QTextStream buffers, and text
// would stay empty without it.
QString notice()
{
    QString text;
    QTextStream out(&text);
    CreateXML::writeMakerNotice(out);
    out.flush();
    return text;
}

// Every expected XML document starts with this exact declaration and newline. For a competition
// that does not exist, the whole menu file is this text.
QString declaration()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
}

// An unreadable or absent file yields an empty string, so a file that was never written fails as a
// content mismatch.
QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Yields an empty array when the file cannot be opened, does not parse, or holds an object at its
// top level (QJsonDocument::array() is empty then). Such a file therefore fails a size check such
// as top.size() == 1.
QJsonArray readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError ? document.array() : QJsonArray();
}

// Lists only files, not directories, so the directories tests create to block a file name never
// appear. Hidden entries are included so cleanup can see leftover dot-files. Results are sorted by
// name, which makes the expected lists alphabetical.
QStringList fileNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Compares line by line so that a failure names the first line that differs.
void compareLines(const QString& actual, const QString& expected)
{
    // A trailing newline gives a final empty element, e.g. "a\n" splits into ["a", ""]. A
    // difference in the last newline therefore shows up as a size mismatch.
    const QStringList a = actual.split(QLatin1Char('\n'));
    const QStringList e = expected.split(QLatin1Char('\n'));
    // Only the lines both texts share are compared here, and the message gives a 1-based line
    // number with both versions. The first difference ends the helper.
    for (int i = 0; i < qMin(a.size(), e.size()); ++i)
        QVERIFY2(a.at(i) == e.at(i),
                 qPrintable(QStringLiteral("line %1: \"%2\" instead of \"%3\"").arg(i + 1).arg(a.at(i), e.at(i))));
    // Checked after the shared lines, so a file that is only shorter or longer still fails, for
    // example one without the notice.
    QCOMPARE(a.size(), e.size());
}

} // namespace

// Fixture-driven test case. m_dir and m_lines are recreated or cleared for every test, and ctx is
// reset to a default EventTypeContext.
class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. It needs a running database server, reported by a positive port,
    // and an open session. It then reloads the fixture, and reload returns an error text that is
    // empty on success.
    void initTestCase()
    {
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        TestDatabase::connectSession();
        QVERIFY(TestDatabase::session()->isOpen());
        const QString error = TestDatabase::reload(QStringLiteral("tests/documents/fixture.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Replacing the unique_ptr destroys the previous QTemporaryDir, which deletes that directory
    // with its files, so each test writes into an empty folder. Clearing m_lines and ctx keeps
    // reported lines and relay/precision state from leaking between tests.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_lines.clear();
        ctx = EventTypeContext();
    }

    // Every XML file of every test is well-formed and no temporary file is left behind.
    void cleanup()
    {
        // Runs after every test while m_dir still holds that test's output, so it checks the files
        // of all tests in one place.
        const QStringList names = fileNames(m_dir->path());
        for (const QString& name : names) {
            // A name starting with '.' would be a temporary file that a writer left behind.
            QVERIFY2(!name.startsWith(QLatin1Char('.')), qPrintable(name));
            // JSON files are checked inside the tests themselves; only XML is parsed here.
            if (!name.endsWith(QLatin1String(".xml")))
                continue;
            QFile file(m_dir->filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The menu of a competition that does not exist is the declaration alone.
            if (file.peek(1000) == declaration().toUtf8())
                continue;
            // Reads to the end so that any well-formedness error anywhere in the file is recorded
            // in hasError().
            QXmlStreamReader reader(&file);
            while (!reader.atEnd())
                reader.readNext();
            QVERIFY2(!reader.hasError(), qPrintable(name + QLatin1String(": ") + reader.errorString()));
            // Reads the file again as text to require the maker notice as its suffix.
            QVERIFY2(readText(file.fileName()).endsWith(notice()), qPrintable(name));
        }
    }

    // Competition 2 has one event and two sessions. The expected text is compared line by line, so
    // the exact whitespace of each element, including the indentation inside <event>, is part of
    // what this test pins.
    void menu()
    {
        generator(true, true, 2)->createMenu(2, m_dir->path());
        // Shows &, < and > escaped in element text, an empty refereeinfo element kept, and
        // category 3 written without an abbreviation element. The event type's name and
        // abbreviation carry a language attribute.
        const QString expected =
            declaration() + QStringLiteral(R"(    <competition outdoor="1" indoor="0" nonstadium="1">
        <id>2</id>
        <name>Spring Games &amp; &lt;Open&gt;</name>
        <nationalcode>NC-123</nationalcode>
        <location>Utrecht</location>
        <info>Line one</info>
        <contactname>Ann</contactname>
        <contactinfo>ann@example.org</contactinfo>
        <refereename>Bob "Ref"</refereename>
        <refereeinfo></refereeinfo>
        <federation>
            <name>Atletiekunie</name>
            <id>1</id>
            <code>KNAU</code>
            <country>Netherlands</country>
            <language>Nederlands</language>
        </federation>
        <startdate>04-05-2024</startdate>
        <enddate>05-05-2024</enddate>
        <sessions>
            <session>
                <id>2</id>
                <name>Afternoon</name>
                <date>2024-05-04</date>
                <time>14:00:00</time>
                <seqno>2</seqno>
            </session>
            <session>
                <id>1</id>
                <name>Morning</name>
                <date>2024-05-04</date>
                <time>09:30:00</time>
                <seqno>1</seqno>
            </session>
        </sessions>
        <events>
            <event>
                <ID>20</ID>
                <name>1500m Men</name>
                <abbreviation>1500M</abbreviation>
                <seqno>7</seqno>
                <info></info>
    <status>2</status>
    <categories>
        <category>
            <id>3</id>
            <name>Women</name>
        </category>
        <category>
            <id>7</id>
            <name>Men</name>
            <abbreviation>M</abbreviation>
        </category>
    </categories>
    <eventtype>
                            <name language="nl">1500 meter</name>
                            <abbreviation language="nl">1500m</abbreviation>
                            <id>1</id>
                            <code>1500m</code>
                            <shortcode>1500</shortcode>
                            <windmode>0</windmode>
                            <windtime>0</windtime>
                            <fieldtype> </fieldtype>
                            <distance>1500</distance>
                            <athletesquantity>1</athletesquantity>
                            <implement>0</implement>
                            <combinedeventsquantity>0</combinedeventsquantity>
                </eventtype>
                <rounds>
                </rounds>
            </event>
        </events>
    </competition>
)") + notice();
        compareLines(readText(m_dir->filePath(QStringLiteral("menu.xml"))), expected);
        // The XML line is reported before the JSON line.
        QCOMPARE(m_lines, QStringList({QStringLiteral("created menu xml"), QStringLiteral("created menu json")}));
        // Each format writes the document itself and a matching _version file, so there are four
        // files in all.
        QCOMPARE(fileNames(m_dir->path()),
                 QStringList({QStringLiteral("menu.json"), QStringLiteral("menu.xml"),
                              QStringLiteral("menu_version.json"), QStringLiteral("menu_version.xml")}));

        // The JSON menu is a one-element array whose object wraps a "competitions" array.
        const QJsonArray top = readJson(m_dir->filePath(QStringLiteral("menu.json")));
        QCOMPARE(top.size(), 1);
        const QJsonArray competitions = top.first().toObject().value(QStringLiteral("competitions")).toArray();
        QCOMPARE(competitions.size(), 1);
        const QJsonObject competition = competitions.first().toObject();
        // QJsonObject::keys() returns keys in sorted order, so this comparison checks the exact
        // key set regardless of writing order.
        QCOMPARE(competition.keys(), QStringList({"contactinfo", "contactname", "enddate", "events", "federation", "id",
                                                  "indoor", "info", "location", "name", "nationalcode", "nonstadium",
                                                  "outdoor", "refereeinfo", "refereename", "sessions", "startdate"}));
        QCOMPARE(competition.value("name").toString(), QStringLiteral("Spring Games & <Open>"));
        // The XML form above shows "Line one" only, while the JSON form keeps the trailing \x01
        // character.
        QCOMPARE(competition.value("info").toString(), QStringLiteral("Line one\x01"));
        QCOMPARE(competition.value("nonstadium").toInt(), 1);
        QCOMPARE(competition.value("startdate").toString(), QStringLiteral("04-05-2024"));
        QCOMPARE(competition.value("federation").toObject().keys(),
                 QStringList({"code", "country", "id", "language", "name"}));
        const QJsonObject session = competition.value("sessions").toArray().first().toObject();
        // The JSON session uses the key "data" where the XML element is <date>. The test pins that
        // key name.
        QCOMPARE(session.keys(), QStringList({"data", "id", "name", "seqno", "time"}));
        QCOMPARE(session.value("data").toString(), QStringLiteral("2024-05-04"));
        QCOMPARE(session.value("time").toString(), QStringLiteral("14:00:00"));
        // Sequence numbers are JSON numbers here, while other values such as windmode below are
        // strings.
        QVERIFY(session.value("seqno").isDouble());
        const QJsonObject event = competition.value("events").toArray().first().toObject();
        QCOMPARE(event.keys(), QStringList({"abbreviation", "categories", "eventtype", "id", "info", "name", "rounds",
                                            "seqno", "status"}));
        const QJsonArray categories = event.value("categories").toArray();
        // The first category has no abbreviation key at all, and the second carries "M". An absent
        // value drops the key rather than writing an empty string.
        QCOMPARE(categories.at(0).toObject().keys(), QStringList({"id", "name"}));
        QCOMPARE(categories.at(1).toObject().value("abbreviation").toString(), QStringLiteral("M"));
        const QJsonObject eventType = event.value("eventtype").toObject();
        QCOMPARE(eventType.keys(),
                 QStringList({"abbreviation", "athletesquantity", "code", "combinedeventsquantity", "distance",
                              "fieldtype", "id", "implement", "name", "shortcode", "windmode", "windtime"}));
        QCOMPARE(eventType.value("name").toString(), QStringLiteral("1500 meter"));
        // windmode is published as the string "0", whereas implement is a number. Both types are
        // pinned.
        QCOMPARE(eventType.value("windmode").toString(), QStringLiteral("0"));
        QVERIFY(eventType.value("implement").isDouble());
        // An event without rounds still has a "rounds" key holding an empty array.
        QCOMPARE(event.value("rounds").toArray().size(), 0);
    }

    // Competition 3 has empty or absent values for most columns and no federation, sessions or
    // events. Each element is still written, as an empty element or an empty open/close pair.
    void menuOfMissingRows()
    {
        generator(true, true)->createMenu(3, m_dir->path());
        const QString expected =
            declaration() + QStringLiteral(R"(    <competition outdoor="0" indoor="1" nonstadium="0">
        <id>3</id>
        <name>Bare</name>
        <nationalcode>NC-3</nationalcode>
        <location></location>
        <info></info>
        <contactname></contactname>
        <contactinfo></contactinfo>
        <refereename></refereename>
        <refereeinfo></refereeinfo>
        <federation>
        </federation>
        <startdate></startdate>
        <enddate></enddate>
        <sessions>
        </sessions>
        <events>
        </events>
    </competition>
)") + notice();
        compareLines(readText(m_dir->filePath(QStringLiteral("menu.xml"))), expected);
        const QJsonObject competition = readJson(m_dir->filePath(QStringLiteral("menu.json")))
                                            .first()
                                            .toObject()
                                            .value("competitions")
                                            .toArray()
                                            .first()
                                            .toObject();
        // An absent federation is still an object in JSON, just an empty one.
        QVERIFY(competition.value("federation").isObject());
        QVERIFY(competition.value("federation").toObject().isEmpty());
        QCOMPARE(competition.value("sessions").toArray().size(), 0);
        QCOMPARE(competition.value("events").toArray().size(), 0);
        // The start date is present as an empty string, not omitted.
        QCOMPARE(competition.value("startdate").toString(), QString());
    }

    // Id 999 matches no competition. The XML is the declaration alone, and the JSON keeps its
    // fixed layout with an empty competitions array.
    void menuOfMissingCompetition()
    {
        generator(true, true)->createMenu(999, m_dir->path());
        QCOMPARE(readText(m_dir->filePath(QStringLiteral("menu.xml"))), declaration());
        QCOMPARE(readText(m_dir->filePath(QStringLiteral("menu.json"))),
                 QStringLiteral("[\n    {\n        \"competitions\": [\n        ]\n    }\n]\n"));
        // Both lines are still reported and both version files are still written, which makes four
        // files.
        QCOMPARE(m_lines, QStringList({QStringLiteral("created menu xml"), QStringLiteral("created menu json")}));
        QCOMPARE(fileNames(m_dir->path()).size(), 4);
    }

    // Event 13 is a relay. The standalone form puts seqno before name, writes no categories, and
    // for an empty abbreviation writes an empty language attribute.
    void eventDocument()
    {
        generator(true, true)->createEventFiles(13, m_dir->path());
        const QString expected = declaration() + QStringLiteral(R"(<event>
    <ID>13</ID>
    <seqno>1</seqno>
    <name>4x400m Women</name>
    <abbreviation>4X4</abbreviation>
    <info></info>
    <status>1</status>
    <eventtype>
                            <name language="nl">Estafette 4x400</name>
                            <abbreviation language=""></abbreviation>
                            <id>2</id>
                            <code>4x400m</code>
                            <shortcode>4x4</shortcode>
                            <windmode>0</windmode>
                            <windtime>0</windtime>
                            <fieldtype> </fieldtype>
                            <distance>400</distance>
                            <athletesquantity>4</athletesquantity>
                            <implement>0</implement>
                            <combinedeventsquantity>0</combinedeventsquantity>
    </eventtype>
    <rounds>
    </rounds>
</event>
)") + notice();
        compareLines(readText(m_dir->filePath(QStringLiteral("13_list.xml"))), expected);
        // createEventFiles names the event in its lines, unlike the file-name lines that createAll
        // reports.
        QCOMPARE(m_lines, QStringList({QStringLiteral("created xml for 4x400m Women"),
                                       QStringLiteral("created json for 4x400m Women")}));
        // Files are named after the event id, with _list for the document and _version for the
        // version file.
        QCOMPARE(fileNames(m_dir->path()),
                 QStringList({"13_list.json", "13_list.xml", "13_version.json", "13_version.xml"}));
        const QJsonArray top = readJson(m_dir->filePath(QStringLiteral("13_list.json")));
        QCOMPARE(top.size(), 1);
        const QJsonObject event = top.first().toObject();
        QCOMPARE(event.keys(),
                 QStringList({"abbreviation", "eventtype", "id", "info", "name", "rounds", "seqno", "status"}));
        QCOMPARE(event.value("eventtype").toObject().value("distance").toInt(), 400);
        // An empty abbreviation becomes an empty string in the JSON event type.
        QCOMPARE(event.value("eventtype").toObject().value("abbreviation").toString(), QString());
    }

    // Tests how writing event type sections changes ctx. Type 4 sets field type "H" and precision
    // 100 and clears relay. Its implement is printed as 7.26, and its name has an empty language
    // and empty text for this competition.
    void eventTypeContext()
    {
        auto gen = generator(true, true);
        QString text;
        QTextStream out(&text);
        QVariantMap json;
        json = written(gen->eventType(ctx, 4), out);
        QCOMPARE(ctx.fieldType, QStringLiteral("H"));
        QCOMPARE(ctx.precision, 100);
        QVERIFY(!ctx.relay);
        QVERIFY(text.contains(QStringLiteral("\n                            <implement>7.26</implement>\n")));
        QVERIFY(text.startsWith(QStringLiteral("                            <name language=\"\"></name>\n")));
        QCOMPARE(json.value("implement").toDouble(), 7.26);
        // windtime is a string in JSON, "10" for this type.
        QCOMPARE(json.value("windtime").toString(), QStringLiteral("10"));

        // Integer division for relays; the relay flag stays until the event ends.
        json.clear();
        // jsonObject() alone, without writeXml, also updates ctx: after type 5, relay is set and
        // precision is 10.
        json = gen->eventType(ctx, 5).jsonObject();
        QCOMPARE(json.value("distance").toUInt(), 333u);
        QVERIFY(ctx.relay);
        QCOMPARE(ctx.precision, 10);

        // A missing event type leaves the context alone and writes nothing.
        text.clear();
        json.clear();
        // Type 99 does not exist, so no XML is written, the JSON is empty, and ctx keeps type 5's
        // relay flag and precision of 10.
        json = written(gen->eventType(ctx, 99), out);
        out.flush();
        QVERIFY(text.isEmpty());
        QVERIFY(json.isEmpty());
        QVERIFY(ctx.relay);
        QCOMPARE(ctx.precision, 10);

        // The end of a standalone event clears the relay flag and the field type only.
        json = written(gen->event(ctx, 16), out);
        QVERIFY(!ctx.relay);
        QCOMPARE(ctx.fieldType, QString());
        QCOMPARE(ctx.precision, 100);
    }

    // Event 15 refers to an event type that does not exist. The standalone form still writes an
    // empty <eventtype> pair, and its JSON keeps the "eventtype" key with an empty map.
    void eventCategoriesAndMissingType()
    {
        auto gen = generator(true, true);
        QString text;
        QTextStream out(&text);
        QVariantMap json;
        json = written(gen->event(ctx, 15), out);
        out.flush();
        compareLines(text, QStringLiteral(R"(<event>
    <ID>15</ID>
    <seqno>5</seqno>
    <name>Unknown type</name>
    <abbreviation>UT</abbreviation>
    <info></info>
    <status>0</status>
    <eventtype>
    </eventtype>
    <rounds>
    </rounds>
</event>
)"));
        QVERIFY(json.value("eventtype").toMap().isEmpty());
        QVERIFY(json.contains("eventtype"));
        // The standalone event form has no categories key, unlike the menu form below.
        QVERIFY(!json.contains("categories"));

        text.clear();
        json.clear();
        // menuEvent writes the menu variant: 12 more spaces of indentation, name before seqno,
        // escaped info, and a categories block at its own shallower indentation.
        json = written(gen->menuEvent(ctx, 16), out);
        out.flush();
        QVERIFY(text.startsWith(QStringLiteral("            <event>\n"
                                               "                <ID>16</ID>\n"
                                               "                <name>Shot Put</name>\n"
                                               "                <abbreviation>SP</abbreviation>\n"
                                               "                <seqno>4</seqno>\n"
                                               "                <info>Final &amp; &lt;b&gt;</info>\n"
                                               "    <status>3</status>\n"
                                               "    <categories>\n"
                                               "        <category>\n"
                                               "            <id>3</id>\n")));
        QVERIFY(text.endsWith(QStringLiteral("                </eventtype>\n"
                                             "                <rounds>\n"
                                             "                </rounds>\n"
                                             "            </event>\n")));
        // The JSON value is the unescaped text, while the XML above carries &amp; and &lt;.
        QCOMPARE(json.value("info").toString(), QStringLiteral("Final & <b>"));

        // A missing event adds nothing.
        text.clear();
        json.clear();
        // An id with no event row produces neither XML text nor JSON keys.
        json = written(gen->menuEvent(ctx, 999), out);
        out.flush();
        QVERIFY(text.isEmpty());
        QVERIFY(json.isEmpty());
    }

    // Event 14 is a combined event. Only the standalone form appends the extra round with id 0 and
    // combinedTotal="true", as the last round.
    void combinedTotalOnlyInTheStandaloneForm()
    {
        auto gen = generator(true, true);
        QString text;
        QTextStream out(&text);
        QVariantMap json;
        json = written(gen->event(ctx, 14), out);
        out.flush();
        QVERIFY(text.contains(QStringLiteral("\n    <rounds>\n        <round id=\"0\" combinedTotal=\"true\">\n")));
        QVERIFY(text.endsWith(QStringLiteral("\n        </round>\n    </rounds>\n</event>\n")));
        const QVariantList rounds = json.value("rounds").toList();
        QCOMPARE(rounds.size(), 1);
        // In JSON that round is the single entry, with combinedTotal as the boolean true.
        QCOMPARE(rounds.last().toMap().value("combinedTotal"), QVariant(true));

        text.clear();
        json.clear();
        // The menu form of the same event writes no combined total and, here, no rounds at all.
        json = written(gen->menuEvent(ctx, 14), out);
        out.flush();
        QVERIFY(!text.contains(QStringLiteral("combinedTotal")));
        QCOMPARE(json.value("rounds").toList().size(), 0);
    }

    // For an unknown event, not even a version file is written, and no line is reported.
    void missingEventWritesNoFile()
    {
        generator(true, true)->createEventFiles(999, m_dir->path());
        QVERIFY(fileNames(m_dir->path()).isEmpty());
        QVERIFY(m_lines.isEmpty());
    }

    void failedVersionFileSilencesItsLine()
    {
        // A directory with the version file's name makes opening that file fail.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("13_version.xml")));
        generator(true, true)->createEventFiles(13, m_dir->path());
        // The XML line is missing although 13_list.xml was written, so the XML line follows a
        // successful version file. The JSON pair is unaffected and still reports its line.
        QCOMPARE(m_lines, QStringList{QStringLiteral("created json for 4x400m Women")});
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("13_list.xml"))));
        // Removed so the temporary directory holds only the test's own output.
        QDir(m_dir->filePath(QStringLiteral("13_version.xml"))).removeRecursively();
    }

    // Each row switches one format off or blocks the XML document, then lists the files and lines
    // expected.
    void formatSwitches_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("json");
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("xml only") << true << false << QString() << QStringList({"menu.xml", "menu_version.xml"})
                                  << QStringList({"created menu xml"});
        QTest::newRow("json only") << false << true << QString() << QStringList({"menu.json", "menu_version.json"})
                                   << QStringList({"created menu json"});
        // With menu.xml blocked, menu_version.xml is not written either, and only the JSON line is
        // reported.
        QTest::newRow("xml cannot be opened")
            << true << true << "menu.xml" << QStringList({"menu.json", "menu_version.json"})
            << QStringList({"created menu json"});
    }
    void formatSwitches()
    {
        QFETCH(bool, xml);
        QFETCH(bool, json);
        QFETCH(QString, blocked);
        QFETCH(QStringList, files);
        QFETCH(QStringList, lines);
        // A directory with the blocked name makes opening that file fail.
        if (!blocked.isEmpty())
            QVERIFY(QDir(m_dir->path()).mkdir(blocked));
        generator(xml, json)->createMenu(2, m_dir->path());
        QStringList written = fileNames(m_dir->path());
        // Leaves the list unchanged when blocked is empty, since no file has an empty name.
        written.removeAll(blocked);
        QCOMPARE(written, files);
        QCOMPARE(m_lines, lines);
        if (!blocked.isEmpty())
            QDir(m_dir->filePath(blocked)).removeRecursively();
    }

    // createAll reports event files by file name, e.g. "created xml 20_list.xml", unlike
    // createEventFiles' "for <name>" lines.
    void competitionEventFilesPerFormat_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("json");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("xml only") << true << false << QStringList({"20_list.xml", "20_version.xml"})
                                  << QStringList({"created xml 20_list.xml", "created xml 20_version.xml"});
        QTest::newRow("json only") << false << true << QStringList({"20_list.json", "20_version.json"})
                                   << QStringList({"created json 20_list.json", "created json 20_version.json"});
    }
    void competitionEventFilesPerFormat()
    {
        QFETCH(bool, xml);
        QFETCH(bool, json);
        auto gen = generator(xml, json, 2);
        gen->createAll(2, m_dir->path(), false);
        // Keeps only event 20's files, dropping the menu and the other documents createAll writes.
        QStringList events = fileNames(m_dir->path()).filter(QRegularExpression(QStringLiteral("^20_")));
        QTEST(events, "files");
        // The leading space in the pattern matches the file name in a line and not other digits.
        QTEST(m_lines.filter(QRegularExpression(QStringLiteral(" 20_"))), "lines");

        // A competition without events writes no event file and reports none.
        m_lines.clear();
        QTemporaryDir empty;
        // Competition 3 has no events, so a separate temporary directory shows that no per-event
        // file or line appears.
        gen->createAll(3, empty.path(), false);
        QVERIFY(m_lines.filter(QRegularExpression(QStringLiteral("_list|_version"))).isEmpty());
        QVERIFY(QDir(empty.path()).entryList(QStringList{QStringLiteral("*_list.*")}, QDir::Files).isEmpty());
    }

    // Team points for competition 1: team 1 has one event with rounds 21 and 22, and team 2 has
    // none. The expected text repeats the round21 block, matching the document as written. The
    // deprecated block after </rounds> is part of the pinned layout.
    void teamPointsList()
    {
        generator(true, true)->createTeamPointsList(1, m_dir->path());
        const QString round21 = QStringLiteral(R"(                    <round>
                        <id>21</id>
                        <name>Heats</name>
                        <abbreviation>H</abbreviation>
                        <seqno>1</seqno>
                        <info></info>
                        <status>0</status>
                        <participations>
                            <participation>
                                <id>32</id>
                                <teampoints>2.5</teampoints>
                                <medals></medals>
                            </participation>
                            <participation>
                                <id>31</id>
                                <teampoints>3</teampoints>
                                <medals></medals>
                            </participation>
                        </participations>
                    </round>
)");
        const QString expected = declaration() + QStringLiteral(R"(<teampointslist>
    <teampointsperteam>
        <competitionteam>
            <id>1</id>
            <name>Smith &amp; Sons</name>
            <group>Clubs</group>
            <groupid>1</groupid>
            <info></info>
            <code>SS</code>
            <rank>2</rank>
            <points_total>9.5</points_total>
            <medals_total>1-0-0</medals_total>
        </competitionteam>
        <events>
            <event>
                <id>12</id>
                <name>1500m Men</name>
                <abbreviation>1500M</abbreviation>
                <info></info>
                <seqno>2</seqno>
                <status>2</status>
                <rounds>
)") + round21 + round21 + QStringLiteral(R"(                    <round>
                        <id>22</id>
                        <name>Final</name>
                        <abbreviation>F</abbreviation>
                        <seqno>2</seqno>
                        <info></info>
                        <status>1</status>
                        <participations>
                            <participation>
                                <id>33</id>
                                <teampoints>4</teampoints>
                                <medals>gold</medals>
                            </participation>
                        </participations>
                    </round>
                </rounds>
                    <round> <!-- deprecated -->
                        <name>Heats</name>
                        <participation>
                            <teampoints>5.5</teampoints>
                        </participation>
                    </round> <!-- end deprecated -->
            </event>
        </events>
    </teampointsperteam>
    <teampointsperteam>
        <competitionteam>
            <id>2</id>
            <name>Idle AC</name>
            <group>Clubs</group>
            <groupid>1</groupid>
            <info></info>
            <code>IA</code>
            <rank>3</rank>
            <points_total>0</points_total>
            <medals_total></medals_total>
        </competitionteam>
        <events>
        </events>
    </teampointsperteam>
</teampointslist>
)") + notice();
        // Team 2 without results shows points_total 0 and an empty medals_total.
        compareLines(readText(m_dir->filePath(QStringLiteral("teampointslist.xml"))), expected);
        QCOMPARE(m_lines, QStringList({"created teampoints xml", "created teampoints json"}));
        QCOMPARE(fileNames(m_dir->path()), QStringList({"teampointslist.json", "teampointslist.xml",
                                                        "teampointslist_version.json", "teampointslist_version.xml"}));

        const QJsonArray teams = readJson(m_dir->filePath(QStringLiteral("teampointslist.json")))
                                     .first()
                                     .toObject()
                                     .value("teampointslist")
                                     .toArray();
        // The JSON list holds three entries for the two teams written in XML, the third being an
        // empty object.
        QCOMPARE(teams.size(), 3);
        QVERIFY(teams.at(2).toObject().isEmpty());
        const QJsonObject team = teams.first().toObject().value("competitionteam").toObject();
        QCOMPARE(team.keys(), QStringList({"code", "group", "groupid", "id", "info", "medals_total", "name",
                                           "points_total", "rank"}));
        QCOMPARE(team.value("name").toString(), QStringLiteral("Smith & Sons"));
        // points_total is a string in JSON, while rank is a number.
        QCOMPARE(team.value("points_total").toString(), QStringLiteral("9.5"));
        QCOMPARE(team.value("rank").toInt(), 2);
        const QJsonObject event = teams.first().toObject().value("events").toArray().first().toObject();
        QCOMPARE(event.keys(), QStringList({"abbreviation", "id", "info", "name", "rounds", "seqno", "status"}));
        const QJsonArray rounds = event.value("rounds").toArray();
        // The three rounds match the three <round> blocks inside <rounds> in the XML.
        QCOMPARE(rounds.size(), 3);
        const QJsonObject round = rounds.first().toObject();
        // The JSON round carries session_id, which the XML round does not.
        QCOMPARE(round.keys(), QStringList({"abbreviation", "id", "info", "name", "participations", "seqno",
                                            "session_id", "status"}));
        const QJsonObject participation = round.value("participations").toArray().first().toObject();
        QCOMPARE(participation.value("teampoints").toString(), QStringLiteral("2.5"));
        QCOMPARE(participation.value("id").toInt(), 32);
        QVERIFY(teams.at(1).toObject().value("events").toArray().isEmpty());
    }

    // Equal orders come out by id, however the rows lie in the table.
    void teamPointsTiesAreOrderedById()
    {
        QStringList orders;
        for (const char* touched : {"31", "32"}) {
            QCOMPARE(TestDatabase::exec(
                         QStringLiteral("UPDATE participations SET currentorder = 1 WHERE id = %1").arg(touched)),
                     QString());
            generator(true, false)->createTeamPointsList(1, m_dir->path());
            const QString text = readText(m_dir->filePath(QStringLiteral("teampointslist.xml")));
            // With equal orders, participation 31 must come before 32 in both passes.
            QVERIFY(text.indexOf(QStringLiteral("<id>31</id>")) < text.indexOf(QStringLiteral("<id>32</id>")));
            orders << text;
        }
        // Row 31 is set back to order 2 so the tie made here does not carry over into the tests
        // that follow.
        QCOMPARE(TestDatabase::exec(QStringLiteral("UPDATE participations SET currentorder = 2 WHERE id = 31")),
                 QString());
        // Both passes must give byte-identical text, so the tie order does not depend on row
        // position.
        QCOMPARE(orders.at(0), orders.at(1));
    }

    // Directories block both team points documents. Neither document is written and no line is
    // reported, yet both version files are still written. For the menu, by contrast, a blocked
    // document skipped its version file.
    void teamPointsVersionFilesDoNotDependOnTheDocument()
    {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("teampointslist.xml")));
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("teampointslist.json")));
        generator(true, true)->createTeamPointsList(1, m_dir->path());
        QVERIFY(m_lines.isEmpty());
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("teampointslist_version.xml"))).isFile());
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("teampointslist_version.json"))).isFile());
        QDir(m_dir->filePath(QStringLiteral("teampointslist.xml"))).removeRecursively();
        QDir(m_dir->filePath(QStringLiteral("teampointslist.json"))).removeRecursively();
    }

    // Other servers keep numbers in numeric columns: texts are published as the database writes them.
    void numericColumnsKeepTheDatabaseText()
    {
        // Turns the listed columns into numeric types so their text comes back with fixed
        // decimals, e.g. 9.5 stored in numeric(6,2) reads as "9.50".
        const QString numeric = QStringLiteral(
            "ALTER TABLE participations ALTER COLUMN teampoints TYPE numeric(6,2), "
            "ALTER COLUMN teampoints_manual TYPE numeric(6,2); "
            "ALTER TABLE competitionteams ALTER COLUMN teampoints_total TYPE numeric(6,2), "
            "ALTER COLUMN currentorder TYPE numeric(6,2), ALTER COLUMN currentorder_manual TYPE numeric(6,2); "
            "ALTER TABLE eventtypes ALTER COLUMN windtime TYPE numeric(4,1), ALTER COLUMN implement TYPE numeric(5,2), "
            "ALTER COLUMN precision TYPE numeric(6,2), ALTER COLUMN combinedeventsquantity TYPE numeric;");
        const QString original = QStringLiteral(
            "ALTER TABLE participations ALTER COLUMN teampoints TYPE double precision, "
            "ALTER COLUMN teampoints_manual TYPE double precision; "
            "ALTER TABLE competitionteams ALTER COLUMN teampoints_total TYPE double precision, "
            "ALTER COLUMN currentorder TYPE integer, ALTER COLUMN currentorder_manual TYPE integer; "
            "ALTER TABLE eventtypes ALTER COLUMN windtime TYPE integer, ALTER COLUMN implement TYPE double precision, "
            "ALTER COLUMN precision TYPE integer, ALTER COLUMN combinedeventsquantity TYPE integer;");
        QCOMPARE(TestDatabase::exec(numeric), QString());
        // The scope guard puts the original column types back even when a check below fails and
        // returns early, so later tests see the fixture's types again.
        const auto restore = qScopeGuard([&] { TestDatabase::exec(original); });

        generator(true, true)->createTeamPointsList(1, m_dir->path());
        const QStringList lines = readText(m_dir->filePath(QStringLiteral("teampointslist.xml"))).split('\n');
        // Team totals and participation points in the XML carry the database's text "9.50", "2.50"
        // and "3.00".
        QVERIFY(lines.contains(QStringLiteral("            <points_total>9.50</points_total>")));
        QVERIFY(lines.contains(QStringLiteral("            <rank>3</rank>")));
        QVERIFY(lines.contains(QStringLiteral("                                <teampoints>2.50</teampoints>")));
        QVERIFY(lines.contains(QStringLiteral("                                <teampoints>3.00</teampoints>")));
        // The deprecated block's points stay "5.5" at this indentation even with numeric columns.
        QVERIFY(lines.contains(QStringLiteral("                            <teampoints>5.5</teampoints>")));
        const QJsonObject team = readJson(m_dir->filePath(QStringLiteral("teampointslist.json")))
                                     .first()
                                     .toObject()
                                     .value("teampointslist")
                                     .toArray()
                                     .first()
                                     .toObject();
        // JSON carries the same database text for points_total, while rank stays a number.
        QCOMPARE(team.value("competitionteam").toObject().value("points_total").toString(), QStringLiteral("9.50"));
        QCOMPARE(team.value("competitionteam").toObject().value("rank").toInt(), 2);
        const QJsonObject participation = team.value("events")
                                              .toArray()
                                              .first()
                                              .toObject()
                                              .value("rounds")
                                              .toArray()
                                              .first()
                                              .toObject()
                                              .value("participations")
                                              .toArray()
                                              .first()
                                              .toObject();
        QCOMPARE(participation.value("teampoints").toString(), QStringLiteral("2.50"));

        auto gen = generator(true, true);
        QString text;
        QTextStream out(&text);
        QVariantMap eventType;
        eventType = written(gen->eventType(ctx, 4), out);
        out.flush();
        // windtime is printed as the database text "10.0", while implement keeps 7.26.
        QVERIFY(text.contains(QStringLiteral("\n                            <windtime>10.0</windtime>\n")));
        QVERIFY(text.contains(QStringLiteral("\n                            <implement>7.26</implement>\n")));
        QCOMPARE(eventType.value("windtime").toString(), QStringLiteral("10.0"));
        // implement remains a double in the JSON map even from a numeric column.
        QCOMPARE(eventType.value("implement").typeId(), QMetaType::Double);
        // Precision still reaches ctx as the integer 100 from a numeric(6,2) column.
        QCOMPARE(ctx.precision, 100);
        eventType = gen->eventType(ctx, 3).jsonObject();
        // Type 3's combined events quantity reaches ctx as 10 from a plain numeric column.
        QCOMPARE(ctx.combinedEventsQuantity, 10);
    }

    // A competition team section writes id, name and group at 44 spaces of indentation.
    void competitionTeamCarriesTheEntity()
    {
        auto gen = generator(true, true);
        QString text;
        QTextStream out(&text);
        QVariantMap json;
        json = written(gen->competitionTeam(1), out);
        out.flush();
        const QString indent(44, QLatin1Char(' '));
        QCOMPARE(text, indent + "<id>1</id>\n" + indent + "<name>Smith &amp; Sons</name>\n" + indent +
                           "<group>Clubs</group>\n");
        // The JSON name carries the escaped "&amp;" text as well, unlike the menu and team points
        // JSON, which hold plain text.
        QCOMPARE(json.value("name").toString(), QStringLiteral("Smith &amp; Sons"));
        QCOMPARE(json.value("id").toUInt(), 1u);

        json.clear();
        json = written(gen->competitionTeam(3), out);
        // Team 3 does not exist, so its JSON map is empty.
        QVERIFY(json.isEmpty());
    }

    void whatIsHappening()
    {
        // The one-millisecond part shows that milliseconds are dropped from the written time.
        const QDateTime since(QDate(2024, 5, 4), QTime(14, 30, 5, 1));
        const QList<CV_WhatIsHappeningItem> items{{QStringLiteral("result"), QStringLiteral("Jansen & <Co>"), since},
                                                  {QStringLiteral("info"), QStringLiteral("no time"), QDateTime()}};
        // The second item has an invalid QDateTime, which is written as an empty time.
        generator(true, true)->createWhatIsHappening(items, m_dir->path());
        compareLines(readText(m_dir->filePath(QStringLiteral("whatishappening_list.xml"))),
                     declaration() + QStringLiteral(R"(<whatishappening>
    <item>
        <type>result</type>
        <data>Jansen &amp; &lt;Co&gt;</data>
        <time>2024-05-04 14:30:05</time>
    </item>
    <item>
        <type>info</type>
        <data>no time</data>
        <time></time>
    </item>
</whatishappening>
)") + notice());
        const QJsonArray top = readJson(m_dir->filePath(QStringLiteral("whatishappening_list.json")));
        // The feed JSON is a plain array with one object per item, not wrapped in an outer object.
        QCOMPARE(top.size(), 2);
        QCOMPARE(top.at(0).toObject(),
                 QJsonObject({{"data", "Jansen & <Co>"}, {"time", "2024-05-04 14:30:05"}, {"type", "result"}}));
        QCOMPARE(top.at(1).toObject().value("time").toString(), QString());
        // The feed reports its lines as "scenario".
        QCOMPARE(m_lines, QStringList({"created scenario xml", "created scenario json"}));
        QCOMPARE(fileNames(m_dir->path()),
                 QStringList({"whatishappening_list.json", "whatishappening_list.xml", "whatishappening_version.json",
                              "whatishappening_version.xml"}));
    }

    // An empty feed still writes the root element pair, an empty JSON array and version files.
    void emptyWhatIsHappening()
    {
        generator(true, true)->createWhatIsHappening({}, m_dir->path());
        QCOMPARE(readText(m_dir->filePath(QStringLiteral("whatishappening_list.xml"))),
                 declaration() + QStringLiteral("<whatishappening>\n</whatishappening>\n") + notice());
        QCOMPARE(readText(m_dir->filePath(QStringLiteral("whatishappening_list.json"))), QStringLiteral("[\n]\n"));
        // The version file holds the declaration followed by a <timestamp> element, whose value is
        // not compared.
        QVERIFY(readText(m_dir->filePath(QStringLiteral("whatishappening_version.xml")))
                    .startsWith(declaration() + QStringLiteral("<timestamp>")));
    }

    void createAllWritesEveryDocument()
    {
        // One failed file costs its own event only.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("12_list.xml")));
        // A directory named 12_list.xml makes event 12's XML document fail.
        auto gen = generator(true, true);
        gen->createAll(1, m_dir->path(), true);
        // createAll stores the competition it was given.
        QCOMPARE(gen->competitionId(), 1u);

        QStringList expected{"created menu xml", "created menu json"};
        // Builds the expected lines in the database's row order. Each event reports list XML, list
        // JSON, version XML and version JSON.
        QSqlQuery events =
            execQuery(TestDatabase::session(), QStringLiteral("SELECT id FROM events WHERE competition = 1"));
        while (events.next()) {
            const QString id = events.value(0).toString();
            // Event 12 reports neither XML line, because its list file failed and its XML version
            // file was then skipped.
            if (id != QLatin1String("12"))
                expected << "created xml " + id + "_list.xml";
            expected << "created json " + id + "_list.json";
            if (id != QLatin1String("12"))
                expected << "created xml " + id + "_version.xml";
            expected << "created json " + id + "_version.json";
        }
        // After the events come team points and then the feed. createAll with true writes an empty
        // feed.
        expected << "created teampoints xml"
                 << "created teampoints json"
                 << "created scenario xml"
                 << "created scenario json";
        QCOMPARE(m_lines, expected);
        // Only the failing event loses its XML version file; event 13's is still written.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("12_version.xml"))));
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("13_version.xml"))));
        QCOMPARE(readJson(m_dir->filePath(QStringLiteral("whatishappening_list.json"))).size(), 0);
        QDir(m_dir->filePath(QStringLiteral("12_list.xml"))).removeRecursively();
    }

    // An empty folder makes createAll report one message line, which is compared verbatim.
    void createAllRefusesAnEmptyFolder()
    {
        auto gen = generator(true, true);
        gen->createAll(1, QString(), true);
        QCOMPARE(m_lines, QStringList{QStringLiteral("Er is geen folder opgegeven voor het aanmaken van XML")});
        m_lines.clear();
        // Nor do the other writers fall back to the root of a drive.
        gen->createMenu(2, QString());
        gen->createWhatIsHappening({}, QString());
        QVERIFY(m_lines.isEmpty());
    }

    // createAll stores the folder exactly as given, trailing slash included.
    void emptyFolderMeansTheStoredFolder()
    {
        auto gen = generator(false, true);
        gen->createAll(3, m_dir->path() + QLatin1Char('/'), false);
        QCOMPARE(gen->outputFolder(), m_dir->path() + QLatin1Char('/'));
        m_lines.clear();
        // An empty folder now means the stored one, so the feed is written there. XML is off, so
        // only the JSON line is reported.
        gen->createWhatIsHappening({}, QString());
        QCOMPARE(m_lines, QStringList{"created scenario json"});
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("whatishappening_version.json"))));
    }

    void dispatcherPasses()
    {
        // The dispatcher writes XML without a setter call here; JSON is switched on explicitly.
        // Its textCommitted signal relays each line.
        GenerationDispatcher thread(TestDatabase::session());
        thread.setOutputFolder(m_dir->path());
        thread.setJsonEnabled(true);
        QSignalSpy relayed(&thread, &GenerationDispatcher::textCommitted);

        // An empty list of competitions writes nothing, not even a directory.
        thread.onMenuChanged({});
        QVERIFY(QDir(m_dir->path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

        // A menu pass for competition 2 writes both the menu and team points documents and creates
        // the photo-finish image folder.
        thread.onMenuChanged({2});
        QCOMPARE(fileNames(m_dir->path()),
                 QStringList({"menu.json", "menu.xml", "menu_version.json", "menu_version.xml", "teampointslist.json",
                              "teampointslist.xml", "teampointslist_version.json", "teampointslist_version.xml"}));
        QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("photofinishimages"))).isDir());
        // The four lines are the XML and JSON lines of the menu and of team points.
        QCOMPARE(relayed.size(), 4);
        QCOMPARE(relayed.first().first().toString(), QStringLiteral("created menu xml"));

        // An event pass names its event type in the language of the dispatcher's competition.
        thread.setCompetitionId(2);
        thread.onEventsChanged({20});
        QVERIFY(readText(m_dir->filePath(QStringLiteral("20_list.xml")))
                    .contains(QStringLiteral("<name language=\"nl\">1500 meter</name>")));
        thread.setCompetitionId(0);
        thread.onEventsChanged({20});
        QVERIFY(readText(m_dir->filePath(QStringLiteral("20_list.xml")))
                    .contains(QStringLiteral("<name language=\"\"></name>")));

        // A full pass leaves the feed alone.
        thread.onAllChanged({2});
        // onAllChanged writes no feed file, while onWhatIsHappeningChanged with an empty list
        // writes one.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("whatishappening_list.xml"))));
        thread.onWhatIsHappeningChanged({});
        QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("whatishappening_list.json"))));
        QCOMPARE(relayed.last().first().toString(), QStringLiteral("created scenario json"));
        // Removes the directory the dispatcher created, since cleanup expects only files.
        QDir(m_dir->filePath(QStringLiteral("photofinishimages"))).removeRecursively();
    }

    // Last: replaces the fixture. Every document of the demo meeting, with its photo-finish images.
    void demoCompetition()
    {
        const QString error = TestDatabase::reload(QStringLiteral("db/demo.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        auto gen = generator(true, true);
        // The image folder exists before createAll writes into the temporary directory.
        QDir(m_dir->path()).mkdir(QStringLiteral("photofinishimages"));
        gen->createAll(1, m_dir->path(), true);
        const QStringList names = fileNames(m_dir->path());
        for (const char* name : {"menu.xml", "menu.json", "1_list.xml", "6_version.json", "teampointslist.xml",
                                 "whatishappening_list.json"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
        for (const QString& name : names) {
            // Every JSON document except the feed list is a one-element array.
            if (name.endsWith(QLatin1String(".json")) && !name.startsWith(QLatin1String("whatishappening_list")))
                QVERIFY2(readJson(m_dir->filePath(name)).size() == 1, qPrintable(name));
        }
        QVERIFY(!m_lines.isEmpty());

        // An image pass exports the changed image and reports nothing.
        const QString images = m_dir->filePath(QStringLiteral("photofinishimages"));
        // Deletes the folder so the count below sees only what the image pass writes.
        QDir(images).removeRecursively();
        GenerationDispatcher thread(TestDatabase::session());
        thread.setOutputFolder(m_dir->path());
        QSignalSpy relayed(&thread, &GenerationDispatcher::textCommitted);
        // Image 1 exports exactly one file, and the dispatcher relays no line for it.
        thread.onPhotofinishImagesChanged({1});
        QCOMPARE(QDir(images).entryList(QDir::Files).size(), 1);
        QVERIFY(relayed.isEmpty());
        QDir(images).removeRecursively();
    }

private:
    // The event type context the sections are handed, fresh for every test.
    EventTypeContext ctx;

    // Writes a section's XML lines to out and returns its JSON object.
    static QVariantMap written(const DocumentNode& section, QTextStream& out)
    {
        section.writeXml(out);
        out.flush();
        return section.jsonObject();
    }

    // Each writer gets the test's competition (1 by default) and photo-finish paths inside m_dir,
    // and its lines go to m_lines. initialise runs after these settings. A writer used in a single
    // expression lives until the end of that expression.
    std::unique_ptr<CreateXML> generator(bool xml, bool json, uint competitionId = 1)
    {
        auto gen = std::make_unique<CreateXML>(xml, json);
        gen->setCompetitionId(competitionId);
        connect(gen.get(), &CreateXML::textCommitted, this, [this](const QString& line) { m_lines << line; });
        gen->setPhotofinishImageDirectory(m_dir->filePath(QStringLiteral("photofinishimages")));
        gen->setPhotofinishFolderName(QStringLiteral("photofinishimages"));
        gen->initialise(TestDatabase::session());
        return gen;
    }

    // Held by pointer so that init can replace the directory for every test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every line reported by writers from generator(), in order.
    QStringList m_lines;
};

// A Q_OBJECT class defined in a .cpp needs its moc output included. The runner needs no GUI
// application.
QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
