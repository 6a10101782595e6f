/*
 * Qt Test cases that check the XML and JSON sections CreateXML builds from a fixture database,
 * compared line by line with exact indentation or through the helpers in the anonymous namespace.
 * Each test builds a fresh generator, often fills the shared EventTypeContext with eventType
 * before asking for a round, heat, participation or result, and hands the returned node to run,
 * which writes both formats and checks the XML is well-formed. initTestCase loads the fixture
 * once, so every test reads the same rows; the one test that changes a row restores it. Some tests
 * also check photo-finish image files written into a temporary directory.
 */
#include "documents/createxml.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <ctime>
#include <functional>
#include <memory>

namespace {
// Both renderings of one section, taken from the same node so the two formats can be compared side
// by side.
struct Output {
    // Text from writeXml, with the section's own leading indentation and a newline after each
    // line.
    QString xml;
    // Map from jsonObject; tests turn it into a QJsonObject with jsonOf before comparing.
    QVariantMap json;
};

// The machine runs at UTC+1 without daylight saving, so stored times move by one hour.
constexpr char machineZone[] = "XXX-1";

// Splits output into lines for comparisons with mid, first, last and indexOf.
QStringList lines(const QString& text)
{
    // SkipEmptyParts drops the empty piece after the final newline, so last() is the closing tag
    // and not an empty string.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The values of the lines "<tag>value</tag>" that stand exactly at the column.
QStringList valuesAt(const QString& xml, int column, const QString& tag)
{
    // Because the match needs exactly that many spaces, column 28 picks a participation's own <id>
    // but not the deeper participant or athlete ids. A line with an attribute, such as
    // <height_value index="1">, does not match the bare tag. MultilineOption makes ^ and $ work
    // per line, and "." stops at a newline, so each capture stays on one line.
    const QRegularExpression line(QStringLiteral("^ {%1}<%2>(.*)</%2>$").arg(column).arg(tag),
                                  QRegularExpression::MultilineOption);
    // Values come in document order, which lets tests assert sort orders.
    QStringList values;
    for (auto it = line.globalMatch(xml); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

// Returns an empty string when the fragment parses, otherwise the reader's error text.
QString xmlError(const QString& fragment)
{
    // The wrapper root lets a fragment with several top-level elements, such as <combinedevents>
    // followed by <participations>, parse as one document. An empty fragment becomes
    // "<root></root>", which is well-formed, so empty output passes this check.
    QXmlStreamReader reader(QStringLiteral("<root>") + fragment + QStringLiteral("</root>"));
    // The reader reports errors only as it reaches them, so the whole input has to be read before
    // hasError means anything.
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

// QJsonObject::keys() returns keys in sorted order, which is why the expected key lists in the
// tests are alphabetical.
QJsonObject jsonOf(const QVariantMap& map)
{
    return QJsonObject::fromVariantMap(map);
}
} // namespace

// Slots run in declaration order under QTest::qExec; initTestCase runs once first, and init runs
// before each test to reset ctx.
class TestSections : public QObject
{
    Q_OBJECT

private:
    // The event type context the sections are handed, fresh for every test.
    EventTypeContext ctx;
    // Lives for the whole test run and holds the photo-finish image directory, so image files
    // written by one test are still there in later ones.
    QTemporaryDir m_dir;

    // Absolute path of the image directory inside the temporary directory; initTestCase creates it
    // before any test runs.
    QString imageDirectory() const { return m_dir.filePath(QStringLiteral("photofinishimages")); }

    // Builds a generator that is ready to use, with the image settings and session set before the
    // competition is chosen.
    std::unique_ptr<CreateXML> generator() const
    {
        auto generator = std::make_unique<CreateXML>(true, true);
        // The files are written to this absolute directory.
        generator->setPhotofinishImageDirectory(imageDirectory());
        // This folder name becomes the prefix of the path in <photofinishimage>, as in
        // "photofinishimages/100mMen-Heats-1_1000.png".
        generator->setPhotofinishFolderName(QStringLiteral("photofinishimages"));
        // Uses the session opened in initTestCase, whose time zone was set to UTC.
        generator->initialise(TestDatabase::session());
        // Every query for the fixture is scoped to competition 1.
        generator->setCompetitionId(1);
        return generator;
    }

    // Renders one section to both formats and fails the test if the XML is not well-formed.
    static Output run(const DocumentNode& section)
    {
        Output output;
        // The stream writes into output.xml through a buffer, so the string is complete only after
        // the flush below.
        QTextStream out(&output.xml);
        section.writeXml(out);
        output.json = section.jsonObject();
        // Must come before xmlError reads output.xml; without it the check could see a cut-off
        // fragment.
        out.flush();
        const QString error = xmlError(output.xml);
        // qFail records the failure but does not leave the calling test, so the caller's own
        // comparisons still run on the returned output.
        if (!error.isEmpty())
            QTest::qFail(qPrintable(QStringLiteral("not well-formed: ") + error), __FILE__, __LINE__);
        return output;
    }

private slots:
    // A fresh context keeps a field type or relay flag set by one test from leaking into the next.
    void init() { ctx = EventTypeContext(); }

    void initTestCase()
    {
        // Stops the run early with a clear message when no database server is reachable.
        QVERIFY2(TestDatabase::port() > 0, "the test cluster is not running");
        QVERIFY(m_dir.isValid());
        // Image export writes into this directory, so it must exist before any heat is described.
        QVERIFY(QDir().mkpath(imageDirectory()));
        TestDatabase::connectSession();
        // Reload returns an error text, empty on success; the fixture is loaded once for all
        // tests.
        const QString error = TestDatabase::reload(QStringLiteral("tests/sections/fixture.sql"));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Time stamps come back in the server's zone; the offset in the text is not read.
        QVERIFY(execQuery(TestDatabase::session(), QStringLiteral("SET TIME ZONE 'UTC'")).isActive());
    }

    // Heat 1000 as a menu entry: header attributes, texts, times, status and participation count.
    void menuHeat()
    {
        auto g = generator();
        // 1000 is a heat id in the fixture.
        const Output heat = run(g->menuHeat(1000));
        QCOMPARE(heat.xml,
                 QStringLiteral(R"(                            <heat id="1000" seqno="1" attempts="0" heights="0">
                                <info>Lane 1 empty</info>
                                <scheduled>10:05:00</scheduled>
                                <official>10:07:30</official>
                                <status>3</status>
                                <numberofparticipations>3</numberofparticipations>
                            </heat>
)"));
        const QJsonObject json = jsonOf(heat.json);
        // JSON uses the key "height" where the XML has the attribute heights; the comparison pins
        // exactly these nine keys.
        QCOMPARE(json.keys(), QStringList({"attempts", "height", "id", "info", "numberofparticipations", "official",
                                           "scheduled", "seqno", "status"}));
        // The default of -1 tells a missing key apart from a stored 0.
        QCOMPARE(json.value("height").toInt(-1), 0);
        QCOMPARE(json.value("numberofparticipations").toInt(), 3);
        // Shows that the fixture's time is written as 10:05:00 in JSON as well as in XML.
        QCOMPARE(json.value("scheduled").toString(), QStringLiteral("10:05:00"));
    }

    // Round 100 as a menu entry: header fields, the nested heats, the round total, and the
    // session, no-session and discipline cases.
    void menuRound()
    {
        auto g = generator();
        const Output round = run(g->menuRound(ctx, 100));
        const QStringList expected{
            R"(                    <round seqno="1">)",
            R"(                        <id>100</id>)",
            R"(                        <name>Heats</name>)",
            R"(                        <session>Morning &amp; noon</session>)",
            R"(                        <abbreviation>H</abbreviation>)",
            R"(                        <info>Wind &amp; rain</info>)",
            R"(                        <scheduled>10:05:00</scheduled>)",
            R"(                        <official></official>)",
            R"(                        <datescheduled>2024-06-01</datescheduled>)",
            R"(                        <status>2</status>)",
            R"(                        <heats>)",
        };
        const QStringList written = lines(round.xml);
        // Only the head and tail are compared exactly; the heats in between are checked through
        // valuesAt.
        QCOMPARE(written.mid(0, expected.size()), expected);
        QCOMPARE(written.mid(written.size() - 3),
                 QStringList({R"(                        </heats>)",
                              R"(                        <numberofparticipationsround>4</numberofparticipationsround>)",
                              R"(                    </round>)"}));
        // Column 32 is the depth of each heat's own count: 3 in heat 1000 and 0 in heat 1001.
        QCOMPARE(valuesAt(round.xml, 32, "numberofparticipations"), QStringList({"3", "0"}));
        const QJsonObject json = jsonOf(round.json);
        QCOMPARE(json.value("session").toString(), QStringLiteral("Morning & noon"));
        // The round total is 4 while its heats hold 3 + 0, which fits participation 1004 standing
        // in the round without a heat (see the next test).
        QCOMPARE(json.value("numberofparticipationsround").toInt(), 4);
        QCOMPARE(json.value("heats").toArray().size(), 2);
        // An ordinary round has no eventtype element, unlike discipline 141 below.
        QVERIFY(!json.contains("eventtype"));

        // Without a session the round is not in the menu.
        const Output noSession = run(g->menuRound(ctx, 130));
        // Empty output also passes run's well-formedness check, since xmlError accepts an empty
        // fragment.
        QCOMPARE(noSession.xml, QString());
        QVERIFY(noSession.json.isEmpty());

        // A discipline carries its own event type.
        const Output discipline = run(g->menuRound(ctx, 141));
        QVERIFY(lines(discipline.xml).contains(R"(                        <eventtype>)"));
        QVERIFY(lines(discipline.xml).contains(R"(                        </eventtype>)"));
        // The nested event type appears in JSON as an object with its own code.
        QCOMPARE(jsonOf(discipline.json).value("eventtype").toObject().value("code").toString(), QStringLiteral("HJ"));
    }

    // The full round 100 with heats 1000 and 1001, followed by its participations that have no
    // heat.
    void roundWithHeatsAndParticipationsWithoutHeat()
    {
        auto g = generator();
        // Fills ctx with event type 1 first, as the round section is built from that context.
        g->eventType(ctx, 1);
        const Output round = run(g->round(ctx, 100));
        const QStringList expected{
            R"(        <round id="100" combinedTotal="false" seqno="1">)",
            R"(            <name>Heats</name>)",
            R"(            <abbreviation>H</abbreviation>)",
            R"(            <info>Wind &amp; rain</info>)",
            R"(            <scheduled>10:05:00</scheduled>)",
            R"(            <datescheduled>2024-06-01</datescheduled>)",
            R"(            <official></official>)",
            R"(            <status>2</status>)",
            R"(            <heats>)",
            R"(                <heat id="1000" seqno="1" attempts="0" heights="0">)",
        };
        const QStringList written = lines(round.xml);
        QCOMPARE(written.mid(0, expected.size()), expected);
        // Only heat openings at column 16 match, so nested elements that also start with "<heat"
        // are left out.
        QCOMPARE(written.filter(QRegularExpression("^ {16}<heat ")),
                 QStringList({R"(                <heat id="1000" seqno="1" attempts="0" heights="0">)",
                              R"(                <heat id="1001" seqno="2" attempts="0" heights="0">)"}));
        // Locates the end of the heats list so the lines just before and after it can be checked.
        const qsizetype heatsEnd = written.indexOf(R"(            </heats>)");
        QVERIFY(heatsEnd > 0);
        QCOMPARE(written.at(heatsEnd - 1), QStringLiteral(R"(                </heat>)"));
        QCOMPARE(written.at(heatsEnd + 1), QStringLiteral(R"(            <participants_noheats>)"));
        // The participation under participants_noheats sits at column 24 and not 16, the same
        // depth it has inside a heat.
        QCOMPARE(written.at(heatsEnd + 2), QStringLiteral(R"(                        <participation relay="false">)"));
        QCOMPARE(written.mid(written.size() - 2),
                 QStringList({R"(            </participants_noheats>)", R"(        </round>)"}));
        // Column 28 picks participation ids: 1003, 1002, 1001 from heat 1000, then 1004 from the
        // no-heat list; heat 1001 contributes none.
        QCOMPARE(valuesAt(round.xml, 28, "id"), QStringList({"1003", "1002", "1001", "1004"}));
        QVERIFY(xmlError(round.xml).isEmpty());

        const QJsonObject json = jsonOf(round.json);
        QCOMPARE(json.value("combinedTotal"), QJsonValue(false));
        QCOMPARE(json.value("heats").toArray().size(), 2);
        // In JSON the no-heat participations form an array, whose first element is 1004.
        QCOMPARE(json.value("participants_noheats").toArray().at(0).toObject().value("id").toInt(), 1004);
        QCOMPARE(json.value("official").toString(), QString());

        // A fraction does not parse; the offset in the text is not read.
        const Output relay = run(g->round(ctx, 110));
        // Column 12 matches only the round's own time fields, not those of its heats.
        QCOMPARE(valuesAt(relay.xml, 12, "scheduled"), QStringList({""}));
        QCOMPARE(valuesAt(relay.xml, 12, "official"), QStringList({"16:00:00"}));
        QCOMPARE(valuesAt(relay.xml, 12, "datescheduled"), QStringList({""}));
    }

    // Round 142 of a discipline: no heats, and one participation listed outside any heat.
    void disciplineRoundWithoutHeats()
    {
        auto g = generator();
        g->eventType(ctx, 5);
        const Output round = run(g->round(ctx, 142));
        const QStringList written = lines(round.xml);
        // The heats element must appear, even though it stays empty.
        const qsizetype heats = written.indexOf(R"(            <heats>)");
        QVERIFY(heats > 0);
        // No participant row: neither the category block nor a participant, straight on with the info.
        QCOMPARE(written.mid(heats, 5), QStringList({R"(            <heats>)", R"(            </heats>)",
                                                     R"(            <participants_noheats>)",
                                                     R"(                        <participation relay="false">)",
                                                     R"(                            <info></info>)"}));
        const QJsonObject json = jsonOf(round.json);
        // Empty heats become an empty array in JSON, not a missing key.
        QCOMPARE(json.value("heats").toArray(), QJsonArray());
        const QJsonObject participation = json.value("participants_noheats").toArray().at(0).toObject();
        // Unlike the XML checked above, the JSON participation carries the category and an empty
        // participants array.
        QCOMPARE(participation.value("id").toInt(), 1421);
        QCOMPARE(participation.value("category").toObject(),
                 QJsonObject({{"id", 5}, {"name", "Men"}, {"abbreviation", "M"}}));
        QCOMPARE(participation.value("participants").toArray(), QJsonArray());
    }

    // Shows that building a round section can change ctx.fieldType, depending on the event type
    // set before it.
    void roundOfACombinedEventClearsTheFieldType()
    {
        auto g = generator();
        // Even a round that is not found leaves a combined event without field type...
        g->eventType(ctx, 5);
        // Round 999 is not in the fixture; both formats come out empty.
        const Output missing = run(g->round(ctx, 999));
        QCOMPARE(missing.xml, QString());
        QVERIFY(missing.json.isEmpty());
        // Event type 5 had its field type cleared by the round call, even though nothing was
        // written.
        QCOMPARE(ctx.fieldType, QString());
        // ...while any other event keeps its own.
        g->eventType(ctx, 4);
        run(g->round(ctx, 999));
        // For event type 4 the field type set by eventType stays "H" after the same failed round
        // lookup.
        QCOMPARE(ctx.fieldType, QStringLiteral("H"));
    }

    // Heat 1000 of a running event: it links to its image, the image file is rewritten, and the
    // participations are ordered.
    void runningHeatRefersToTheNewestImage()
    {
        // A file of the older image of the heat is already there.
        const QString imageFile = imageDirectory() + QStringLiteral("/100mMen-Heats-1_1000.png");
        {
            QFile older(imageFile);
            QVERIFY(older.open(QIODevice::WriteOnly));
            // Marker bytes, so the test can tell whether the heat replaced the file.
            older.write(QByteArray::fromHex("01"));
        }
        auto g = generator();
        g->eventType(ctx, 1);
        const Output heat = run(g->heat(ctx, 1000));
        const QStringList expected{
            R"(                <heat id="1000" seqno="1" attempts="0" heights="0">)",
            R"(                    <info>Lane 1 empty</info>)",
            R"(                    <scheduled>10:05:00</scheduled>)",
            R"(                    <official>10:07:30</official>)",
            R"(                    <status>3</status>)",
            R"(                    <photofinishimage>photofinishimages/100mMen-Heats-1_1000.png</photofinishimage>)",
            R"(                    <participations>)",
            R"(                        <participation relay="false">)",
        };
        QCOMPARE(lines(heat.xml).mid(0, expected.size()), expected);
        QCOMPARE(lines(heat.xml).last(), QStringLiteral(R"(                </heat>)"));
        // Manual order 1 first, then 2, order 0 last.
        QCOMPARE(valuesAt(heat.xml, 28, "id"), QStringList({"1003", "1002", "1001"}));

        QFile file(imageFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file no longer holds the single byte written above, so describing the heat replaced
        // it.
        QCOMPARE(file.readAll(), QByteArray::fromHex("0203"));

        const QJsonObject json = jsonOf(heat.json);
        QCOMPARE(json.value("photofinishimage").toString(),
                 QStringLiteral("photofinishimages/100mMen-Heats-1_1000.png"));
        // A running event has a zero height count and no heights array in JSON.
        QCOMPARE(json.value("numberofheights").toInt(-1), 0);
        QVERIFY(!json.contains("heights"));
        QList<int> order;
        // Collects participation ids in JSON order so they can be compared with the XML order
        // above.
        for (const QJsonValue& participation : json.value("participations").toArray())
            order << participation.toObject().value("id").toInt();
        QCOMPARE(order, QList<int>({1003, 1002, 1001}));

        // Describing the heat exports the image, whichever formats are written afterwards.
        QVERIFY(QFile::remove(imageFile));
        // Only the section is built here, with no writeXml or jsonObject, yet the file appears;
        // the export happens when the heat node is created.
        g->heat(ctx, 1000);
        QVERIFY(QFile::exists(imageFile));
    }

    // Heat 1300 of event type 4: no image element, no image file, and no heights block.
    void fieldEventHeatHasNoImage()
    {
        auto g = generator();
        g->eventType(ctx, 4);
        const Output heat = run(g->heat(ctx, 1300));
        QVERIFY(!heat.xml.contains("photofinishimage"));
        QVERIFY(!heat.json.contains("photofinishimage"));
        // Confirms no file was written under the name this heat would get.
        QVERIFY(!QFile::exists(imageDirectory() + QStringLiteral("/LongJump-Final-1_1300.png")));
        QVERIFY(!heat.xml.contains("<heights>"));
    }

    // Vertical jump heats 1200 and 1201: heights and jump-off heights in both formats.
    void verticalJumpHeights()
    {
        auto g = generator();
        g->eventType(ctx, 3);
        const Output heat = run(g->heat(ctx, 1200));
        const QStringList expected{
            R"(                <heat id="1200" seqno="1" attempts="3" heights="2">)",
            R"(                    <info></info>)",
            R"(                    <scheduled></scheduled>)",
            R"(                    <official></official>)",
            R"(                    <status>0</status>)",
            R"(                    <heights>)",
            R"(                        <height_value>1.80</height_value>)",
            R"(                        <height_value>1.85</height_value>)",
            R"(                    </heights>)",
            R"(                    <jumpoffheights>)",
            R"(                        <height_value index="1">1.83</height_value>)",
            R"(                    </jumpoffheights>)",
            R"(                    <participations>)",
        };
        QCOMPARE(lines(heat.xml).mid(0, expected.size()), expected);
        const QJsonObject json = jsonOf(heat.json);
        QCOMPARE(json.value("numberofheights").toInt(), 2);
        // The two formats use different shapes: regular heights are objects with one height_value
        // key, and jump-off heights carry index and value.
        QCOMPARE(json.value("heights").toArray(),
                 QJsonArray({QJsonObject{{"height_value", "1.80"}}, QJsonObject{{"height_value", "1.85"}}}));
        QCOMPARE(json.value("jumpoffheights").toArray(), QJsonArray({QJsonObject{{"index", 1}, {"value", "1.83"}}}));

        const Output second = run(g->heat(ctx, 1201));
        // valuesAt with the bare tag skips the indexed jump-off lines, so only the two regular
        // heights are returned.
        QCOMPARE(valuesAt(second.xml, 24, "height_value"), QStringList({"1.80", "1.85"}));
        // In heat 1201 the jump-off heights are 1.80 and 1.83 with indices 1 and 2, so a jump-off
        // height can repeat a regular one.
        QVERIFY(second.xml.contains(R"(                        <height_value index="1">1.80</height_value>
                        <height_value index="2">1.83</height_value>
)"));
    }

    // Participation 1001 written in full, pinning every nested block and all escaping, then
    // checked field by field in JSON.
    void individualParticipation()
    {
        auto g = generator();
        g->eventType(ctx, 1);
        // Event type 1 makes ctx non-relay, so the participation is written with relay="false".
        const Output participation = run(g->participation(ctx, 1001));
        QCOMPARE(participation.xml, QStringLiteral(R"(                        <participation relay="false">
                            <category>
                                <id>5</id>
                                <name>Men</name>
                                <abbreviation>M</abbreviation>
                            </category>
                            <participant>
                                    <id>1</id>
                                    <seqno>1</seqno>
                                    <competitor>
                                        <athlete>
                                            <lastname>Berg</lastname>
                                            <middlename>van den</middlename>
                                            <firstname>Piet</firstname>
                                            <gender>M</gender>
                                            <birthdate>1999-02-03</birthdate>
                                            <id>1</id>
                                            <nationality>Netherlands</nationality>
                                        </athlete>
                                        <id>1</id>
                                        <license>L-001</license>
                                        <bib>101</bib>
                                        <displayname>Piet &amp; Co</displayname>
                                        <team>
                                            <id>1</id>
                                            <name>Fast &amp; Furious AC</name>
                                            <abbreviation>F&amp;F</abbreviation>
                                        </team>
                                        <competitionteam>
                                            <id>1</id>
                                            <name>Team &amp; Co</name>
                                            <group>Clubs</group>
                                        </competitionteam>
                                    </competitor>
                            </participant>
                            <info>PB?</info>
                            <personalbest>
                                <value>10.10</value>
                                <id>1</id>
                                <wind></wind>
                                <date>2023-07-01</date>
                                <alltimeflag>0</alltimeflag>
                                <seasonflag>1</seasonflag>
                                <result_value>10.1</result_value>
                            </personalbest>
                            <id>1001</id>
                            <initialorder>3</initialorder>
                            <currentorder>0</currentorder>
                            <currentorder_round>2</currentorder_round>
                            <currentorder_combinedevent>0</currentorder_combinedevent>
                            <outofcompetition_combinedevent>0</outofcompetition_combinedevent>
                            <qualified>qR</qualified>
                            <points>812</points>
                            <teampoints>2.5</teampoints>
                            <results>
                                <result bestresult="1">
                                    <id>1</id>
                                    <value>10.24</value>
                                    <wind>1.2</wind>
                                    <info></info>
                                    <type></type>
                                    <seqno>1</seqno>
                                    <metavalue></metavalue>
                                    <result_value>10.234</result_value>
                                    <timeperformed>10:06:10</timeperformed>
                                </result>
                                <result bestresult="0">
                                    <id>2</id>
                                    <value>0.124</value>
                                    <wind></wind>
                                    <info>JO1</info>
                                    <type>RCT</type>
                                    <seqno>2</seqno>
                                    <metavalue></metavalue>
                                    <result_value>0.1234</result_value>
                                    <timeperformed></timeperformed>
                                </result>
                            </results>
                            <penalties>
                                <penalty>
                                    <seqno>1</seqno>
                                    <code>W</code>
                                    <info></info>
                                    <roundname>Heats</roundname>
                                    <since></since>
                                </penalty>
                                <penalty>
                                    <seqno>2</seqno>
                                    <code>YC</code>
                                    <info>Lane &lt;1&gt;</info>
                                    <roundname>Heats</roundname>
                                    <since>10:06:00</since>
                                </penalty>
                            </penalties>
                        </participation>
)"));

        const QJsonObject json = jsonOf(participation.json);
        // The JSON has a relay key that the XML carries only as an attribute, and "participants"
        // is an array where the XML has one <participant>.
        QCOMPARE(json.keys(),
                 QStringList({"category", "currentorder", "currentorder_combinedevent", "currentorder_round", "id",
                              "info", "initialorder", "outofcompetition_combinedevent", "participants", "penalties",
                              "personalbest", "points", "qualified", "relay", "results", "teampoints"}));
        QCOMPARE(json.value("relay"), QJsonValue(false));
        QCOMPARE(json.value("qualified").toString(), QStringLiteral("qR"));
        // XML text 812 becomes a JSON number here.
        QCOMPARE(json.value("points").toDouble(), 812.0);
        QCOMPARE(json.value("category").toObject(), QJsonObject({{"id", 5}, {"name", "Men"}, {"abbreviation", "M"}}));
        QCOMPARE(json.value("personalbest").toObject().value("value").toString(), QStringLiteral("10.10"));
        // The default of -1 shows that a stored 0 is present rather than missing.
        QCOMPARE(json.value("personalbest").toObject().value("alltimeflag").toInt(-1), 0);

        const QJsonObject competitor =
            json.value("participants").toArray().at(0).toObject().value("competitor").toObject();
        // The athlete's fields are nested under competitor, matching the XML nesting.
        QCOMPARE(competitor.keys(),
                 QStringList({"athlete", "bib", "competitionteam", "displayname", "id", "license", "team"}));
        QCOMPARE(competitor.value("displayname").toString(), QStringLiteral("Piet & Co"));
        QCOMPARE(competitor.value("team").toObject(),
                 QJsonObject({{"id", 1}, {"name", "Fast &amp; Furious AC"}, {"abbreviation", "F&amp;F"}}));
        QCOMPARE(competitor.value("athlete").toObject().value("birthdate").toString(), QStringLiteral("1999-02-03"));

        const QJsonArray results = json.value("results").toArray();
        QCOMPARE(results.size(), 2);
        const QJsonObject best = results.at(0).toObject();
        // The attribute bestresult="1" becomes JSON true.
        QCOMPARE(best.value("bestresult"), QJsonValue(true));
        QCOMPARE(best.value("result_value").toDouble(), 10.234);
        QCOMPARE(best.value("value").toString(), QStringLiteral("10.24"));
        // A running result has no jumpoff key; only vertical jump results carry one (see
        // verticalJumpResultsWithJumpOffsLast).
        QVERIFY(!best.contains("jumpoff"));
        const QJsonObject penalty = json.value("penalties").toArray().at(1).toObject();
        QCOMPARE(
            penalty,
            QJsonObject(
                {{"seqno", 2}, {"code", "YC"}, {"info", "Lane <1>"}, {"roundname", "Heats"}, {"since", "10:06:00"}}));
    }

    // Participations 1002 and 1003: order fields, manual values, and a competitor without a club.
    void participationOrdersAndManualValues()
    {
        auto g = generator();
        g->eventType(ctx, 1);
        const Output participation = run(g->participation(ctx, 1002));
        // Depths in a participation: its own fields at 28, result and personal-best children at 32
        // and 36, competitor fields at 40, athlete fields at 44.
        QCOMPARE(valuesAt(participation.xml, 28, "initialorder"), QStringList({"1"}));
        QCOMPARE(valuesAt(participation.xml, 28, "currentorder"), QStringList({"2"}));
        QCOMPARE(valuesAt(participation.xml, 28, "qualified"), QStringList({""}));
        QCOMPARE(valuesAt(participation.xml, 28, "points"), QStringList({"815.5"}));
        QCOMPARE(valuesAt(participation.xml, 28, "teampoints"), QStringList({"3"}));
        // Column 36 holds the result's value, here DNS.
        QCOMPARE(valuesAt(participation.xml, 36, "value"), QStringList({"DNS"}));
        // No club: id 0 and empty texts, in XML and JSON.
        QCOMPARE(valuesAt(participation.xml, 40, "license"), QStringList({""}));
        // With no club, team still writes id 0 and empty texts, while competitionteam stays an
        // empty element.
        QVERIFY(participation.xml.contains(R"(                                        <team>
                                            <id>0</id>
                                            <name></name>
                                            <abbreviation></abbreviation>
                                        </team>
                                        <competitionteam>
                                        </competitionteam>
)"));
        QCOMPARE(valuesAt(participation.xml, 44, "nationality"), QStringList({""}));
        const QJsonObject competitor =
            jsonOf(participation.json).value("participants").toArray().at(0).toObject().value("competitor").toObject();
        QCOMPARE(competitor.value("team").toObject(), QJsonObject({{"id", 0}, {"name", ""}, {"abbreviation", ""}}));
        // The empty competitionteam element becomes an empty JSON object.
        QCOMPARE(competitor.value("competitionteam").toObject(), QJsonObject());

        // Participation 1003 has a current order of 1, which is why it comes first in heat 1000.
        const Output manual = run(g->participation(ctx, 1003));
        QCOMPARE(valuesAt(manual.xml, 28, "currentorder"), QStringList({"1"}));
        QCOMPARE(valuesAt(manual.xml, 28, "initialorder"), QStringList({"5"}));
        QCOMPARE(valuesAt(manual.xml, 28, "qualified"), QStringList({"Q"}));
    }

    // Relay participation 1101 with a team name and two runners, then the relay flag being reset.
    void relayParticipationAndTheRelayFlag()
    {
        auto g = generator();
        // Event type 2 sets ctx up for a relay, so participations get relay="true" and a
        // participants list.
        g->eventType(ctx, 2);
        const Output relay = run(g->participation(ctx, 1101));
        const QStringList expected{
            R"(                        <participation relay="true">)",
            R"(                            <teamname>Smith &amp; Sons AC</teamname>)",
            R"(                            <category>)",
            R"(                                <id>5</id>)",
            R"(                                <name>Men</name>)",
            R"(                                <abbreviation>M</abbreviation>)",
            R"(                            </category>)",
            R"(                            <participants>)",
            R"(                                <participant>)",
            R"(                                    <id>11</id>)",
            R"(                                    <seqno>1</seqno>)",
        };
        QCOMPARE(lines(relay.xml).mid(0, expected.size()), expected);
        // Column 36 holds each runner's own id, 11 and 12.
        QCOMPARE(valuesAt(relay.xml, 36, "id"), QStringList({"11", "12"}));
        // Counts closing tags at the runner depth of 32, one per runner.
        QCOMPARE(lines(relay.xml).filter(QRegularExpression("^ {32}</participant>$")).size(), 2);
        QVERIFY(lines(relay.xml).contains(R"(                            </participants>)"));
        const QJsonObject json = jsonOf(relay.json);
        QCOMPARE(json.value("relay"), QJsonValue(true));
        QCOMPARE(json.value("teamname").toString(), QStringLiteral("Smith &amp; Sons AC"));
        QCOMPARE(json.value("participants").toArray().size(), 2);

        // The next event type is not a relay: its participations are individual again.
        g->eventType(ctx, 1);
        QVERIFY(!ctx.relay);
        const Output individual = run(g->participation(ctx, 1004));
        QCOMPARE(lines(individual.xml).first(),
                 QStringLiteral(R"(                        <participation relay="false">)"));
    }

    // Vertical jump participation 1202, where the jump-off results come after the regular ones.
    void verticalJumpResultsWithJumpOffsLast()
    {
        auto g = generator();
        g->eventType(ctx, 3);
        const Output participation = run(g->participation(ctx, 1202));
        // The first column-36 id is the participant's id, so mid(1) leaves result ids only: 20,
        // 21, then jump-offs 23 and 22.
        QCOMPARE(valuesAt(participation.xml, 36, "id").mid(1), QStringList({"20", "21", "23", "22"}));
        // metavalue holds each attempt's height, in the same order as the ids.
        QCOMPARE(valuesAt(participation.xml, 36, "metavalue"), QStringList({"1.80", "1.85", "1.80", "1.83"}));
        QCOMPARE(valuesAt(participation.xml, 36, "value"), QStringList({"0", "X", "0", "0"}));
        // result_value is the numeric height without trailing zeros: 1.80 becomes 1.8.
        QCOMPARE(valuesAt(participation.xml, 36, "result_value"), QStringList({"1.8", "1.85", "1.8", "1.83"}));
        // Only the two jump-off results carry a jumpoff element, numbered 1 and 2.
        QCOMPARE(valuesAt(participation.xml, 36, "jumpoff"), QStringList({"1", "2"}));
        // jumpoff follows timeperformed as the last child of the result.
        QVERIFY(participation.xml.contains(R"(                                    <timeperformed></timeperformed>
                                    <jumpoff>2</jumpoff>
                                </result>
)"));
        const QJsonArray results = jsonOf(participation.json).value("results").toArray();
        // Index 2 is the first jump-off result, with jumpoff 1; regular results have no key at
        // all.
        QCOMPARE(results.at(2).toObject().value("jumpoff").toInt(), 1);
        QVERIFY(!results.at(0).toObject().contains("jumpoff"));

        // A single result section built without a participation; its value is written as "-".
        const Output passed = run(g->result(ctx, 12, 0));
        QCOMPARE(valuesAt(passed.xml, 36, "value"), QStringList({"-"}));
    }

    // Horizontal jump participation 1301: results with wind and time, and a personal best with its
    // wind.
    void horizontalJumpResultsAndRecord()
    {
        auto g = generator();
        g->eventType(ctx, 4);
        const Output participation = run(g->participation(ctx, 1301));
        // Column 36 gives result values, with X for the second attempt.
        QCOMPARE(valuesAt(participation.xml, 36, "value"), QStringList({"7.46", "X"}));
        QCOMPARE(valuesAt(participation.xml, 36, "wind"), QStringList({"1.2", ""}));
        QCOMPARE(valuesAt(participation.xml, 36, "timeperformed"), QStringList({"12:02:00", ""}));
        QVERIFY(participation.xml.contains(R"(<result bestresult="1">)"));
        // Personal best: formatted as a distance, wind 0 written as 0.
        QCOMPARE(valuesAt(participation.xml, 32, "value"), QStringList({"7.50"}));
        QCOMPARE(valuesAt(participation.xml, 32, "wind"), QStringList({"0"}));

        // No reading stays empty, never 0.
        QCOMPARE(TestDatabase::exec(QStringLiteral("UPDATE records SET wind = NULL WHERE id = 2")), QString());
        const Output withoutWind = run(g->participation(ctx, 1301));
        // The row is restored before the value is checked, because a failing QCOMPARE returns at
        // once and would leave the changed fixture for later tests.
        QCOMPARE(TestDatabase::exec(QStringLiteral("UPDATE records SET wind = 0 WHERE id = 2")), QString());
        QCOMPARE(valuesAt(withoutWind.xml, 32, "wind"), QStringList({""}));
    }

    // A combined event discipline round: the personal best shown belongs to the discipline, not
    // the whole event.
    void personalBestOfACombinedEventDiscipline()
    {
        auto g = generator();
        // As in the event document: the decathlon's type, then the discipline round's own type.
        g->eventType(ctx, 5);
        // Round 140 nests its own eventtype inside the round, at column 12.
        const Output round = run(g->round(ctx, 140));
        QVERIFY(round.xml.contains(R"(            <eventtype>)"));
        // Only Decker has a 100m record; his decathlon record (points) is not shown as a time.
        QCOMPARE(valuesAt(round.xml, 32, "value"), QStringList({"10.85"}));
        // Column 32 gives the personal-best record id, 3.
        QCOMPARE(valuesAt(round.xml, 32, "id"), QStringList({"3"}));
        QVERIFY(!round.xml.contains("7850"));
    }

    // Standings of combined event 14: discipline list, ordered participations with points per
    // round, and the case without rounds.
    void combinedEventStandings()
    {
        auto g = generator();
        const Output standings = run(g->combinedEvents(14));
        // Indents used to build the one-line club block below.
        const QString blanks20(20, QLatin1Char(' '));
        const QString blanks24(24, QLatin1Char(' '));
        // Fills %1 in the expected text; in this output, competitor 1411's team, competition team
        // and personal-best opening follow each other on one line, with indents but no line
        // breaks.
        const QString clubLine =
            blanks20 + "<team>" + blanks24 + "<id>1</id>" + blanks24 + "<name>Fast &amp; Furious AC</name>" + blanks24 +
            "<abbreviation>F&amp;F</abbreviation>" + blanks20 + "</team>" + blanks20 + "<competitionteam>" + blanks24 +
            "<id>1</id>" + blanks24 + "<name>Team &amp; Co</name>" + blanks20 + "</competitionteam>" + blanks20 +
            "<personalbest>";
        // The order follows currentorder_combined: 1412 with 812 + 700 = 1512, then 1411 with 850
        // + 790 = 1640, then 1413, which is out of competition with order 0 and a total of 0.
        // Round 3 has no results, so its element is empty.
        QCOMPARE(standings.xml, QStringLiteral(R"(            <combinedevents>
                <roundname seqno="1">100m</roundname>
                <roundabbreviation seqno="1">100m</roundabbreviation>
                <roundname seqno="2">High Jump</roundname>
                <roundabbreviation seqno="2">HJ</roundabbreviation>
                <roundname seqno="3">Shot Put</roundname>
                <roundabbreviation seqno="3">SP</roundabbreviation>
            </combinedevents>
            <participations>
                <participation outofcompetition="0">
                    <id>1412</id>
                    <displayname>Teun Tenner</displayname>
                    <bib>141</bib>
                    <personalbest>
                    </personalbest>
                    <currentorder_combined>1</currentorder_combined>
                    <roundsCombined>
                        <roundCombined seqno="1">
                            <name>100m </name>
                            <points>812</points>
                            <result_value>11.02</result_value>
                        </roundCombined>
                        <roundCombined seqno="2">
                            <name>High Jump</name>
                            <points>700</points>
                            <result_value>1.88</result_value>
                        </roundCombined>
                        <roundCombined seqno="3">
                        </roundCombined>
                        <roundCombined combinedeventstotal="true">
                            <totalpoints>1512</totalpoints>
                        </roundCombined>
                    </roundsCombined>
                </participation>
                <participation outofcompetition="0">
                    <id>1411</id>
                    <displayname>Dirk Decker</displayname>
                    <bib>140</bib>
%1
                        <value>7850</value>
                        <id>4</id>
                        <wind></wind>
                        <date>2023-05-02</date>
                        <alltimeflag>1</alltimeflag>
                        <seasonflag>0</seasonflag>
                        <result_value>7850</result_value>
                    </personalbest>
                    <currentorder_combined>2</currentorder_combined>
                    <roundsCombined>
                        <roundCombined seqno="1">
                            <name>100m </name>
                            <points>850</points>
                            <result_value>10.85</result_value>
                        </roundCombined>
                        <roundCombined seqno="2">
                            <name>High Jump</name>
                            <points>790</points>
                            <result_value>1.95</result_value>
                        </roundCombined>
                        <roundCombined seqno="3">
                        </roundCombined>
                        <roundCombined combinedeventstotal="true">
                            <totalpoints>1640</totalpoints>
                        </roundCombined>
                    </roundsCombined>
                </participation>
                <participation outofcompetition="1">
                    <id>1413</id>
                    <displayname>Zep Zevener</displayname>
                    <bib>142</bib>
                    <personalbest>
                    </personalbest>
                    <currentorder_combined>0</currentorder_combined>
                    <roundsCombined>
                        <roundCombined seqno="1">
                        </roundCombined>
                        <roundCombined seqno="2">
                        </roundCombined>
                        <roundCombined seqno="3">
                        </roundCombined>
                        <roundCombined combinedeventstotal="true">
                            <totalpoints>0</totalpoints>
                        </roundCombined>
                    </roundsCombined>
                </participation>
            </participations>
)")
                                    .arg(clubLine));

        const QJsonObject json = jsonOf(standings.json);
        QCOMPARE(json.value("combinedevents").toArray().at(0).toObject(),
                 QJsonObject({{"seqno", 1}, {"roundname", "100m"}, {"status", 5}, {"abbreviation", "100m"}}));
        const QJsonArray participations = json.value("participations").toArray();
        QCOMPARE(participations.size(), 3);
        const QJsonObject first = participations.at(0).toObject();
        // 1412 has no club, so team and competitionteam are missing from its keys.
        QCOMPARE(first.keys(),
                 QStringList({"bib", "displayname", "id", "outofcompetition", "personalbest", "roundsCombined"}));
        const QJsonArray rounds = first.value("roundsCombined").toArray();
        QCOMPARE(rounds.at(0).toObject(),
                 QJsonObject({{"name", "100m "}, {"points", 812}, {"resuls_value", "11.02"}, {"seqno", 1}}));
        // A round without a result keeps only its seqno.
        QCOMPARE(rounds.at(2).toObject(), QJsonObject({{"seqno", 3}}));
        QCOMPARE(rounds.at(3).toObject(), QJsonObject({{"combinedeventstotal", true}, {"totalpoints", 1512}}));
        const QJsonObject second = participations.at(1).toObject();
        // Unlike the participation section, the standings JSON gives team names without entity
        // escaping.
        QCOMPARE(second.value("team").toObject(),
                 QJsonObject({{"id", 1}, {"name", "Fast & Furious AC"}, {"abbreviation", "F&F"}}));
        QCOMPARE(second.value("competitionteam").toObject(), QJsonObject({{"id", 1}, {"name", "Team & Co"}}));
        QCOMPARE(second.value("personalbest").toObject().value("value").toString(), QStringLiteral("7850"));
        QCOMPARE(second.value("roundsCombined").toArray().at(3).toObject().value("totalpoints").toInt(), 1640);

        // An event without rounds: empty discipline and participation lists.
        const Output none = run(g->combinedEvents(999));
        QCOMPARE(none.xml, QStringLiteral(R"(            <combinedevents>
            </combinedevents>
            <participations>
            </participations>
)"));
        QCOMPARE(jsonOf(none.json), QJsonObject({{"combinedevents", QJsonArray()}, {"participations", QJsonArray()}}));
    }

    // Writes the files for events 10 to 14 and parses each XML and JSON file to the end.
    void eventFilesAreWellFormed()
    {
        QTemporaryDir folder;
        auto g = generator();
        for (uint event : {10u, 11u, 12u, 13u, 14u}) {
            // Writes the files <event>_list.xml and <event>_list.json into the given folder.
            g->createEventFiles(event, folder.path());
            QFile xml(folder.filePath(QStringLiteral("%1_list.xml").arg(event)));
            QVERIFY(xml.open(QIODevice::ReadOnly));
            QXmlStreamReader reader(&xml);
            while (!reader.atEnd())
                reader.readNext();
            // The message names the event, so a failure points to the file that did not parse.
            QVERIFY2(!reader.hasError(), qPrintable(QStringLiteral("%1: %2").arg(event).arg(reader.errorString())));
            QFile json(folder.filePath(QStringLiteral("%1_list.json").arg(event)));
            QVERIFY(json.open(QIODevice::ReadOnly));
            QJsonParseError error;
            // The parsed document is discarded; only the error code matters here.
            QJsonDocument::fromJson(json.readAll(), &error);
            QCOMPARE(error.error, QJsonParseError::NoError);
        }
        // The image directory is shared by all tests, so this file is expected to be there once
        // the event files are written.
        QVERIFY(QFile::exists(imageDirectory() + QStringLiteral("/100mMen-Heats-1_1000.png")));
    }
};

int main(int argc, char** argv)
{
    // Must be set before tzset and before the application starts, so every local-time conversion
    // in the run uses the zone described above.
    qputenv("TZ", machineZone);
    // Makes the C library re-read TZ, which was changed after the process started.
    tzset();
    QCoreApplication app(argc, argv);
    TestSections test;
    // Runs every private slot, passing the command-line options on to Qt Test.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sections.moc"
