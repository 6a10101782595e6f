/*
 * Checks the shared document-writing conventions against exact expected text. It covers
 * CreateXML's number and escaping rules, and how one DocumentNode description serializes both to
 * indented XML lines and to a JSON object. It also covers the FormatException helpers that make
 * the two formats differ and the item-by-item JSON list of DocumentFiles. The remaining checks are
 * JsonText against QJsonDocument output, AtomicFile's replace-on-commit, GenerationDispatcher's
 * format switches and OutputFolder's photofinish directory. Most checks are data-driven: a `_data`
 * slot adds named rows and its partner slot fetches and compares them, each building its own
 * buffers or temporary directory.
 */
#include "documents/createxml.h"
#include "documents/documentfiles.h"
#include "documents/formatexceptions.h"
#include "documents/generationdispatcher.h"
#include "documents/jsontext.h"
#include "output/atomicfile.h"
#include "output/outputfolder.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Registers DocumentNode with the meta-type system so it can be a QTest column;
// formatExceptions_data relies on this for its `section` column.
Q_DECLARE_METATYPE(DocumentNode)

namespace {
// A section holding one field, so that a field's JSON key shows.
DocumentNode holding(DocumentNode field)
{
    // The wrapper is named "s" at indent 0, so expected XML reads "<s>\n", the field's lines at
    // the field's own indent, then "</s>\n".
    return DocumentNode::object(QStringLiteral("s"), 0).add(std::move(field));
}

// QJsonObject keeps its keys in sorted order and Compact drops all whitespace, so expected JSON
// strings list keys alphabetically with no spaces.
QByteArray compactJson(const QVariantMap& object)
{
    return QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Compact);
}
} // namespace

// The shared line writing, JSON form, atomic files and the dispatcher's switches.
class TestDocumentConventions : public QObject
{
    Q_OBJECT

private slots:
    // Rows pin a general format with at most six significant digits: 0.1234567 rounds to
    // "0.123457", 0.1+0.2 loses its binary noise as "0.3", 1000000 switches to "1e+06", and NaN or
    // either infinity gives the empty string.
    void realText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("hundredths") << 7.26 << "7.26";
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("six digits") << 0.1234567 << "0.123457";
        QTest::newRow("million") << 1000000.0 << "1e+06";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("NaN") << std::nan("") << "";
        QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "";
    }
    void realText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(CreateXML::realText(value), text);
    }

    // Each row gives a value and the whole line written for an element named "name" at indent 4.
    // In content, & < > become entities and an existing entity is escaped again. Quotes stay, as
    // do tab and non-ASCII. CR becomes &#13; while LF is kept, and other control characters and a
    // lone surrogate are dropped.
    void elementLines_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << "Jansen"
                               << "    <name>Jansen</name>\n";
        QTest::newRow("markup") << "A & B <c>"
                                << "    <name>A &amp; B &lt;c&gt;</name>\n";
        QTest::newRow("entity escaped once") << "Smith &amp; Sons"
                                             << "    <name>Smith &amp;amp; Sons</name>\n";
        QTest::newRow("quote in content") << "say \"hi\""
                                          << "    <name>say \"hi\"</name>\n";
        // The literal is split because a hex escape swallows every following hex digit; without
        // the breaks "\x01b" would be one character and the letters b and c would vanish from the
        // input.
        QTest::newRow("control characters dropped") << QString("a\x01"
                                                               "b\x1f"
                                                               "c\td")
                                                    << "    <name>abc\td</name>\n";
        QTest::newRow("empty") << ""
                               << "    <name></name>\n";
        QTest::newRow("non-ASCII kept") << QString::fromUtf8("Zoë 😀") << QString::fromUtf8("    <name>Zoë 😀</name>\n");
        QTest::newRow("carriage return as a reference") << "a\r\nb\rc"
                                                        << "    <name>a&#13;\nb&#13;c</name>\n";
        QTest::newRow("lone surrogate dropped") << QString(QChar(0xD800)) + "x"
                                                << "    <name>x</name>\n";
    }
    void elementLines()
    {
        QFETCH(QString, value);
        QFETCH(QString, line);
        QString text;
        QTextStream out(&text);
        // Builds a single value node and writes it; its indent of 4 produces the four leading
        // spaces in the expected line.
        DocumentNode::value(QStringLiteral("name"), 4, value).writeXml(out);
        // QTextStream buffers its output, so without flushing the string could still be empty or
        // partial at the comparison.
        out.flush();
        QCOMPARE(text, line);
    }

    // Checks that a full uint and a millisecond-sized qint64 print as plain digits, and that
    // attributes come out in the order added with a bool as "true". Attribute values escape quote,
    // <, & and also CR, LF and tab as character references, unlike element content. The translated
    // field keeps its own 28-space indent inside a round at indent 8.
    void numbersAttributesAndMarkup()
    {
        QString text;
        QTextStream out(&text);
        DocumentNode::value(QStringLiteral("a"), 0, uint(4294967295u)).writeXml(out);
        DocumentNode::value(QStringLiteral("b"), 2, qint64(1714816800123)).writeXml(out);
        DocumentNode::value(QStringLiteral("c"), 2, 7.26).writeXml(out);
        DocumentNode round = DocumentNode::object(QStringLiteral("round"), 8);
        round.attribute(QStringLiteral("id"), QStringLiteral("0"))
            .attribute(QStringLiteral("combinedTotal"), true)
            .add(FormatException::translated(QStringLiteral("name"), QStringLiteral("x"),
                                             QStringLiteral("a\"<&\r\n\t")));
        round.writeXml(out);
        out.flush();
        QCOMPARE(text, QStringLiteral(
                           "<a>4294967295</a>\n"
                           "  <b>1714816800123</b>\n"
                           "  <c>7.26</c>\n"
                           "        <round id=\"0\" combinedTotal=\"true\">\n"
                           "                            <name language=\"a&quot;&lt;&amp;&#13;&#10;&#9;\">x</name>\n"
                           "        </round>\n"));
        // Every ampersand is replaced, not just the first.
        QCOMPARE(CreateXML::withAmpersandEntity(QStringLiteral("A & B & C")), QStringLiteral("A &amp; B &amp; C"));
        // unsignedValue converts loosely: -1 wraps to 4294967295, an invalid QVariant gives 0,
        // true gives 1 and the text "3.00" gives 3.
        QCOMPARE(CreateXML::unsignedValue(QVariant(-1)), 4294967295u);
        QCOMPARE(CreateXML::unsignedValue(QVariant()), 0u);
        QCOMPARE(CreateXML::unsignedValue(QVariant(true)), 1u);
        QCOMPARE(CreateXML::unsignedValue(QVariant(QStringLiteral("3.00"))), 3u);
    }

    // A field described once comes out of both serializers alike.
    void oneDescriptionTwoFormats()
    {
        DocumentNode round = DocumentNode::object(QStringLiteral("round"), 8);
        round.attribute(QStringLiteral("id"), 3u)
            .attribute(QStringLiteral("combinedTotal"), false)
            .add(QStringLiteral("name"), 12, QStringLiteral("A & B"))
            .add(QStringLiteral("points"), 12, 7.5)
            .add(DocumentNode::list(QStringLiteral("heats"), 12).add(DocumentNode::group()))
            .add(DocumentNode::group().add(QStringLiteral("info"), 12, QString()));
        // In XML the list with one empty group writes just its opening and closing tags, the group
        // writes no tag of its own, and the empty QString still produces an open and close pair.
        // In JSON the attribute id becomes the number 3 and the empty text becomes "".
        QString xml;
        QTextStream out(&xml);
        round.writeXml(out);
        out.flush();
        QCOMPARE(xml, QStringLiteral("        <round id=\"3\" combinedTotal=\"false\">\n"
                                     "            <name>A &amp; B</name>\n"
                                     "            <points>7.5</points>\n"
                                     "            <heats>\n"
                                     "            </heats>\n"
                                     "            <info></info>\n"
                                     "        </round>\n"));
        // A missing row (an empty group) is an empty object in a list; a group's fields join its parent.
        QCOMPARE(compactJson(round.jsonObject()),
                 QByteArray(R"({"combinedTotal":false,"heats":[{}],"id":3,"info":"","name":"A & B","points":7.5})"));
    }

    // Each declared difference between the formats, as the readers of each format know it.
    void formatExceptions_data()
    {
        QTest::addColumn<DocumentNode>("section");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QByteArray>("json");
        // The lambda turns each JSON literal into a QByteArray so it matches the column type
        // compared against compactJson.
        const auto row = [](const char* name, const DocumentNode& section, const QString& xml, const char* json) {
            QTest::newRow(name) << section << xml << QByteArray(json);
        };
        // The XML element is "ID" at the given indent 4, while the JSON key is lower-case "id".
        row("event id", holding(FormatException::eventId(7, 4)), "<s>\n    <ID>7</ID>\n</s>\n", R"({"id":7})");
        row("session date", holding(FormatException::sessionDate("2024-05-04")),
            "<s>\n                <date>2024-05-04</date>\n</s>\n", R"({"data":"2024-05-04"})");
        row("discipline result", holding(FormatException::disciplineResult("11.02")),
            "<s>\n                            <result_value>11.02</result_value>\n</s>\n",
            R"({"resuls_value":"11.02"})");
        // The count becomes an attribute of the section in XML but a separate numeric key in JSON.
        row("heights count", holding(FormatException::heightsCount(2)), "<s heights=\"2\">\n</s>\n",
            R"({"numberofheights":2})");
        row("summary heights", holding(FormatException::summaryHeights()), "<s heights=\"0\">\n</s>\n",
            R"({"height":0})");
        row("height", holding(DocumentNode::list("heights", 20).add(FormatException::height("1.80"))),
            "<s>\n                    <heights>\n                        <height_value>1.80</height_value>\n"
            "                    </heights>\n</s>\n",
            R"({"heights":[{"height_value":"1.80"}]})");
        // In XML the index is an attribute on height_value; in JSON each list item is an object
        // with separate index and value keys.
        row("jump-off height",
            holding(DocumentNode::list("jumpoffheights", 20).add(FormatException::jumpOffHeight(1, "1.83"))),
            "<s>\n                    <jumpoffheights>\n"
            "                        <height_value index=\"1\">1.83</height_value>\n"
            "                    </jumpoffheights>\n</s>\n",
            R"({"jumpoffheights":[{"index":1,"value":"1.83"}]})");
        row("translated", holding(FormatException::translated("name", "Kogel", "nl")),
            "<s>\n                            <name language=\"nl\">Kogel</name>\n</s>\n", R"({"name":"Kogel"})");
        // XML escapes the ampersand once, as any content; JSON carries the same entity form as the
        // value.
        row("entity in JSON", holding(FormatException::withEntityInJson("name", 4, "A & B")),
            "<s>\n    <name>A &amp; B</name>\n</s>\n", R"({"name":"A &amp; B"})");
        // A true flag is the digit "1" as an XML attribute and a JSON boolean.
        row("digit flag", holding(FormatException::digitFlag("bestresult", true)), "<s bestresult=\"1\">\n</s>\n",
            R"({"bestresult":true})");
        // XML writes two elements each with a seqno attribute and no status; JSON flattens name,
        // abbreviation, seqno and status into the holding object.
        row("discipline", holding(FormatException::discipline(1, "100m", "100", 5)),
            "<s>\n                <roundname seqno=\"1\">100m</roundname>\n"
            "                <roundabbreviation seqno=\"1\">100</roundabbreviation>\n</s>\n",
            R"({"abbreviation":"100","roundname":"100m","seqno":1,"status":5})");
        // XML writes id="0" alongside combinedTotal, while JSON holds only combinedTotal under
        // "round".
        row("combined total round", holding(FormatException::combinedTotalRound()),
            "<s>\n        <round id=\"0\" combinedTotal=\"true\">\n        </round>\n</s>\n",
            R"({"round":{"combinedTotal":true}})");
        // closeAt moves only the closing tag: the element opens at indent 4 but closes at indent
        // 16; JSON is unaffected.
        DocumentNode closing = DocumentNode::object("eventtype", 4);
        FormatException::closeAt(closing, 16);
        row("closes elsewhere", holding(closing), "<s>\n    <eventtype>\n                </eventtype>\n</s>\n",
            R"({"eventtype":{}})");
        DocumentNode club = DocumentNode::object("team", 20).add("id", 24, 1u);
        // onOneLine drops the newlines after the opening tag and the inner element, but still
        // writes each line's indent spaces, so the closing tag runs straight into the parent's
        // "</s>".
        FormatException::onOneLine(club);
        row("one line", holding(club),
            "<s>\n                    <team>                        <id>1</id>"
            "                    </team></s>\n",
            R"({"team":{"id":1}})");
        // The list's own tag is omitted from XML and its items appear at their own indent; JSON
        // keeps the list as an array.
        row("no XML wrapper",
            holding(FormatException::withoutXmlWrapper(
                DocumentNode::list("participants", 28).add(DocumentNode::object("participant", 28)))),
            "<s>\n                            <participant>\n                            </participant>\n</s>\n",
            R"({"participants":[{}]})");
        // The category leaves nothing in XML but appears normally in JSON.
        row("category without participant",
            holding(
                FormatException::categoryWithoutParticipant(DocumentNode::object("category", 28).add("id", 32, 2u))),
            "<s>\n</s>\n", R"({"category":{"id":2}})");
        // These last helpers are one-sided: standingOrder and deprecatedRound write only XML (the
        // latter between deprecated comments), and roundSession writes only JSON.
        row("standing order", holding(FormatException::standingOrder(3)),
            "<s>\n                    <currentorder_combined>3</currentorder_combined>\n</s>\n", "{}");
        row("round session", holding(FormatException::roundSession(4)), "<s>\n</s>\n", R"({"session_id":4})");
        row("deprecated round", holding(FormatException::deprecatedRound("Final", 5.5)),
            "<s>\n                    <round> <!-- deprecated -->\n                        <name>Final</name>\n"
            "                        <participation>\n                            <teampoints>5.5</teampoints>\n"
            "                        </participation>\n                    </round> <!-- end deprecated -->\n</s>\n",
            "{}");
    }
    void formatExceptions()
    {
        QFETCH(DocumentNode, section);
        QString xml;
        QTextStream out(&xml);
        section.writeXml(out);
        out.flush();
        // QTEST compares against the column of that name in the current row.
        QTEST(xml, "xml");
        QTEST(compactJson(section.jsonObject()), "json");
    }

    // writeJsonDocument wraps the objects in a top-level array, indents by four spaces per level,
    // sorts keys, ends with a newline and writes the text "A &amp; B" unchanged.
    void jsonDocumentIsSortedIndentedArray()
    {
        QVariantMap object;
        object.insert(QStringLiteral("seqno"), 3u);
        object.insert(QStringLiteral("name"), QStringLiteral("A &amp; B"));
        object.insert(QStringLiteral("abbreviation"), QStringLiteral("AB"));
        object.insert(QStringLiteral("implement"), 7.26);
        object.insert(QStringLiteral("combinedTotal"), false);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CreateXML::writeJsonDocument({object}, &buffer);
        QCOMPARE(buffer.data(), QByteArray("[\n"
                                           "    {\n"
                                           "        \"abbreviation\": \"AB\",\n"
                                           "        \"combinedTotal\": false,\n"
                                           "        \"implement\": 7.26,\n"
                                           "        \"name\": \"A &amp; B\",\n"
                                           "        \"seqno\": 3\n"
                                           "    }\n"
                                           "]\n"));

        // NaN and infinity, however deep, as the empty text; null stays null.
        const double nan = std::nan("");
        QVariantMap nested{{QStringLiteral("points"), nan}, {QStringLiteral("none"), QVariant()}};
        QVariantMap outer{{QStringLiteral("list"), QVariantList{nested, std::numeric_limits<double>::infinity(), 1.5}}};
        QBuffer nonFinite;
        nonFinite.open(QIODevice::WriteOnly);
        CreateXML::writeJsonDocument({outer}, &nonFinite);
        // The output is parsed and re-serialized compactly so the check looks only at values, not
        // at indentation.
        QCOMPARE(QJsonDocument::fromJson(nonFinite.data()).toJson(QJsonDocument::Compact),
                 QByteArray(R"([{"list":[{"none":null,"points":""},"",1.5]}])"));
    }

    // A long list goes out item by item: the bytes must be those of the whole document.
    void jsonListItemByItemIsTheWholeDocument_data()
    {
        // Rows cover no items at all, one empty object, and items with nesting, escapes, a
        // negative number, NaN and null.
        QTest::addColumn<QVariantList>("items");
        QTest::newRow("no items") << QVariantList{};
        QTest::newRow("empty item") << QVariantList{QVariantMap{}};
        QTest::newRow("nested, escaped, non-finite")
            << QVariantList{QVariantMap{{"name", "Zoë \"Z\"\n\t\\"},
                                        {"events", QVariantList{QVariantMap{{"id", 3}, {"points", 2.5}}, QVariantList{},
                                                                QVariantMap{}}}},
                            QVariantMap{{"points", std::nan("")}, {"rank", -1}, {"none", QVariant()}}};
    }
    // The streamed file must equal, byte for byte, writeJsonDocument of a single object whose
    // "list" key holds all items.
    void jsonListItemByItemIsTheWholeDocument()
    {
        QFETCH(QVariantList, items);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("list.json"));
        {
            // The calls run in the order begin, items, end, closeJson; closeJson reports whether
            // the file was completed, and files is destroyed before the file is read back.
            DocumentFiles files(dir.filePath(QStringLiteral("list.xml")), path, false, true, nullptr);
            files.beginJsonList(QStringLiteral("list"));
            for (const QVariant& item : std::as_const(items))
                files.appendJsonListItem(item.toMap());
            files.endJsonList();
            QVERIFY(files.closeJson());
        }
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QBuffer whole;
        whole.open(QIODevice::WriteOnly);
        CreateXML::writeJsonDocument({QVariantMap{{QStringLiteral("list"), items}}}, &whole);
        QCOMPARE(written.readAll(), whole.data());
    }

    // Each row puts a value through JsonText::indented and demands exactly QJsonDocument's
    // indented output, covering escapes, surrogates, number forms, typed nulls, non-JSON types and
    // nested containers.
    void jsonTextIsTheDocumentClassText_data()
    {
        QTest::addColumn<QVariant>("value");
        // A single 0xD800 code unit is a high surrogate with no partner.
        const QString loneSurrogate(QChar(0xd800));
        const QList<QPair<const char*, QVariant>> values{
            {"text", QStringLiteral("plain")},
            {"escapes", QStringLiteral("\"\\\b\f\n\r\t\x01\x1f\x7f/")},
            {"non-ASCII", QStringLiteral("Zoë Øre – 東京 😀")},
            {"lone surrogate", QStringLiteral("a") + loneSurrogate + QStringLiteral("b")},
            {"empty and null text", QVariantList{QString(), QStringLiteral("")}},
            {"integers", QVariantList{0, -7, 4294967295u, std::numeric_limits<qint64>::max()}},
            {"reals", QVariantList{7.26, 5.0, -0.0, 0.1 + 0.2, 1e20, 1e-7, 123456789.125}},
            {"booleans", QVariantList{true, false}},
            {"nulls", QVariantList{QVariant(), QVariant(QMetaType::fromType<double>()),
                                   QVariant(QMetaType::fromType<QString>())}},
            {"other types", QVariantList{QDate(2024, 6, 1), QStringList{"a", "b"}, QByteArray("x y")}},
            {"nesting", QVariantMap{{"b", QVariantList{}},
                                    {"a", QVariantMap{}},
                                    {"c", QVariantList{QVariantMap{{"d", QVariantList{1, QStringList{"e"}}}}}}}},
        };
        for (const auto& [name, value] : values)
            QTest::newRow(name) << value;
    }
    void jsonTextIsTheDocumentClassText()
    {
        QFETCH(QVariant, value);
        // The value is tested both as an array element and as an object member, since each
        // position is written through a different path.
        const QVariantList list{value, QVariantMap{{QStringLiteral("key"), value}}};
        QCOMPARE(JsonText::indented(list), QJsonDocument(QJsonArray::fromVariantList(list)).toJson());
    }

    // Neither writer may fail on a null device, and a read-only device must leave its data
    // untouched.
    void nothingGoesToAnUnwritableDevice()
    {
        CreateXML::writeJsonDocument({QVariantMap()}, nullptr);
        CreateXML::writeVersionJson(nullptr);
        QByteArray data("kept");
        QBuffer readOnly(&data);
        readOnly.open(QIODevice::ReadOnly);
        CreateXML::writeJsonDocument({QVariantMap()}, &readOnly);
        CreateXML::writeVersionJson(&readOnly);
        QCOMPARE(data, QByteArray("kept"));
    }

    void versionContent()
    {
        // Taken before writing, so a correct timestamp in milliseconds since the epoch can only be
        // at least this value.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        QBuffer json;
        json.open(QIODevice::WriteOnly);
        CreateXML::writeVersionJson(&json);
        // The version JSON is an array of exactly one object whose only key is "timestamp".
        const QJsonArray array = QJsonDocument::fromJson(json.data()).array();
        QCOMPARE(array.size(), 1);
        const QJsonObject version = array.first().toObject();
        QCOMPARE(version.keys(), QStringList{QStringLiteral("timestamp")});
        QVERIFY(version.value(QStringLiteral("timestamp")).toInteger() >= before);

        QString text;
        QTextStream out(&text);
        CreateXML::writeVersionXml(out);
        out.flush();
        // Anchored at both ends: the XML must be exactly a timestamp element, a newline and one
        // comment line with nothing after it.
        static const QRegularExpression form(QStringLiteral("^<timestamp>(\\d+)</timestamp>\n<!--[^\n]*-->$"));
        const QRegularExpressionMatch match = form.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QVERIFY(match.captured(1).toLongLong() >= before);
    }

    // Until commit, writes go somewhere that leaves the target unchanged and is invisible to a
    // scan of non-hidden files. Committing replaces the content, while destroying an uncommitted
    // file keeps the old content and leaves no file behind even among hidden entries.
    void atomicFileReplacesWithoutLeavingTemporaries()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("menu.xml"));
        QVERIFY(AtomicFile::write(path, "old"));
        {
            // The target already holds "old" from the static write, so the reader check below can
            // tell old from new.
            AtomicFile file(path);
            QVERIFY(file.open());
            file.device()->write("new");
            // Readers still see the old content until the commit.
            QCOMPARE(readAll(path), QByteArray("old"));
            // Whatever the temporary file is, the upload scan (no hidden entries) does not see it.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("menu.xml")});
            QVERIFY(file.commit());
        }
        QCOMPARE(readAll(path), QByteArray("new"));
        {
            AtomicFile dropped(path);
            QVERIFY(dropped.open());
            dropped.device()->write("never");
        }
        QCOMPARE(readAll(path), QByteArray("new"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("menu.xml")});
    }

    // write must fail when the path is a directory, when its parent directory is missing, or when
    // the existing file is read-only, and in the last case the old content must survive.
    void atomicFileRefusesWhatCannotBeWritten()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.xml")));
        QVERIFY(!AtomicFile::write(dir.filePath(QStringLiteral("taken.xml")), "x"));
        QVERIFY(!AtomicFile::write(dir.filePath(QStringLiteral("missing/menu.xml")), "x"));
        const QString readOnly = dir.filePath(QStringLiteral("readonly.xml"));
        QVERIFY(AtomicFile::write(readOnly, "old"));
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
        // Some accounts can write regardless of permission bits, which would make the refusal
        // untestable, so the test skips then.
        if (QFileInfo(readOnly).isWritable())
            QSKIP("running with rights that ignore file permissions");
        QVERIFY(!AtomicFile::write(readOnly, "new"));
        QCOMPARE(readAll(readOnly), QByteArray("old"));
    }

    // Columns give the starting xml and json states, which setter is called with which value, and
    // the expected states after; the rows show that at least one format always stays enabled.
    void switchesKeepOneFormatOn_data()
    {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<bool>("json");
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("xmlAfter");
        QTest::addColumn<bool>("jsonAfter");
        QTest::newRow("xml off with json off stays on") << true << false << "xml" << false << true << false;
        QTest::newRow("xml off with json on") << true << true << "xml" << false << false << true;
        QTest::newRow("xml on") << false << true << "xml" << true << true << true;
        QTest::newRow("json off turns xml on") << false << true << "json" << false << true << false;
        QTest::newRow("json on") << true << false << "json" << true << true << true;
    }
    void switchesKeepOneFormatOn()
    {
        QFETCH(bool, xml);
        QFETCH(bool, json);
        QFETCH(QString, call);
        QFETCH(bool, on);
        // A fresh dispatcher starts with XML on and JSON off, as the next two checks require.
        GenerationDispatcher thread(nullptr);
        QVERIFY(thread.xmlEnabled());
        QVERIFY(!thread.jsonEnabled());
        // JSON is set first so that turning XML off during setup is not refused: for the row
        // starting with xml false and json true, reversing these calls would leave XML on.
        thread.setJsonEnabled(json);
        thread.setXmlEnabled(xml);
        // Confirms the setup reached the row's starting state before the call under test.
        QCOMPARE(thread.xmlEnabled(), xml);
        if (call == QLatin1String("xml"))
            thread.setXmlEnabled(on);
        else
            thread.setJsonEnabled(on);
        QTEST(thread.xmlEnabled(), "xmlAfter");
        QTEST(thread.jsonEnabled(), "jsonAfter");
    }

    // An empty base gives an empty path. Otherwise the result is base, separator and
    // "photofinishimages", created when missing and created again with the same path after being
    // removed.
    void photofinishDirectoryIsCreatedWhenMissing()
    {
        QTemporaryDir dir;
        QVERIFY(OutputFolder::photofinishImageDirectory(QString()).isEmpty());
        const QString directory = OutputFolder::photofinishImageDirectory(dir.path());
        QCOMPARE(directory, dir.path() + QDir::separator() + QStringLiteral("photofinishimages"));
        QVERIFY(QFileInfo(directory).isDir());
        QVERIFY(QDir(directory).removeRecursively());
        QCOMPARE(OutputFolder::photofinishImageDirectory(dir.path()), directory);
        QVERIFY(QFileInfo(directory).isDir());
    }

private:
    // Gives an empty array when the file cannot be opened, so a missing file compares as empty
    // content.
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Runs the tests under a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestDocumentConventions)
#include "tst_documentconventions.moc"
