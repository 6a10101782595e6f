/*
 * Builds the DocumentNodes whose XML and JSON forms differ. Each one starts as an ordinary node
 * from DocumentNode's public factories, and then the private exception fields are set, which this
 * class can reach as a friend. Most functions return a fresh node. closeAt and onOneLine change a
 * node in place. withoutXmlWrapper and categoryWithoutParticipant take a node by value and return
 * it marked. The fields have these effects: m_jsonKey renames the key, m_formats keeps a node to
 * one format, m_isAttribute or attribute() puts a value on the start tag, and m_jsonValueKey wraps
 * the value in a JSON object.
 */
#include "documents/formatexceptions.h"

DocumentNode FormatException::eventId(uint id, int column)
{
    DocumentNode node = DocumentNode::value(QStringLiteral("ID"), column, id);
    node.m_jsonKey = QStringLiteral("id");
    return node;
}

DocumentNode FormatException::sessionDate(const QString& date)
{
    // The column is fixed here at 16, so the session date lands at that column whatever node the
    // caller adds it to.
    DocumentNode node = DocumentNode::value(QStringLiteral("date"), 16, date);
    node.m_jsonKey = QStringLiteral("data");
    return node;
}

DocumentNode FormatException::disciplineResult(const QString& text)
{
    DocumentNode node = DocumentNode::value(QStringLiteral("result_value"), 28, text);
    node.m_jsonKey = QStringLiteral("resuls_value");
    return node;
}

DocumentNode FormatException::heightsCount(uint count)
{
    // Column 0 is passed because, as an attribute, the value goes on its parent's start tag rather
    // than on a line of its own.
    DocumentNode node = DocumentNode::value(QStringLiteral("heights"), 0, count);
    node.m_isAttribute = true;
    node.m_jsonKey = QStringLiteral("numberofheights");
    return node;
}

DocumentNode FormatException::summaryHeights()
{
    // The value is 0u, an unsigned integer like heightsCount's count, so both forms write it as
    // the number 0.
    DocumentNode node = DocumentNode::value(QStringLiteral("heights"), 0, 0u);
    node.m_isAttribute = true;
    node.m_jsonKey = QStringLiteral("height");
    return node;
}

DocumentNode FormatException::height(const QString& text)
{
    DocumentNode node = DocumentNode::value(QStringLiteral("height_value"), 24, text);
    node.m_jsonValueKey = QStringLiteral("height_value");
    return node;
}

DocumentNode FormatException::jumpOffHeight(uint index, const QString& text)
{
    DocumentNode node = DocumentNode::value(QStringLiteral("height_value"), 24, text);
    // Attributes also become JSON keys, so the index sits beside the "value" key and gives the
    // {index, value} object. A plain height has no attribute and gets only its one key.
    node.attribute(QStringLiteral("index"), index);
    node.m_jsonValueKey = QStringLiteral("value");
    return node;
}

DocumentNode FormatException::translated(const QString& name, const QString& text, const QString& language)
{
    DocumentNode node = DocumentNode::value(name, 28, text);
    node.attribute(QStringLiteral("language"), language);
    return node;
}

DocumentNode FormatException::withEntityInJson(const QString& name, int column, const QString& text)
{
    DocumentNode node = DocumentNode::value(name, column, text);
    node.m_jsonAmpersandEntity = true;
    return node;
}

DocumentNode FormatException::digitFlag(const QString& name, bool on)
{
    // m_booleanAsDigit changes only the XML text to 1/0. The JSON still gets the bool itself.
    DocumentNode node = DocumentNode::value(name, 0, on);
    node.m_isAttribute = true;
    node.m_booleanAsDigit = true;
    return node;
}

DocumentNode FormatException::discipline(uint seqno, const QString& name, const QString& abbreviation, uint status)
{
    DocumentNode roundName = DocumentNode::value(QStringLiteral("roundname"), 16, name);
    roundName.attribute(QStringLiteral("seqno"), seqno);
    DocumentNode roundAbbreviation = DocumentNode::value(QStringLiteral("roundabbreviation"), 16, abbreviation);
    roundAbbreviation.attribute(QStringLiteral("seqno"), seqno);
    roundAbbreviation.m_jsonKey = QStringLiteral("abbreviation");
    // seqno reaches the XML only as the attribute on the two elements above. As its own key it is
    // JSON-only, and status is JSON-only as well.
    DocumentNode seqnoKey = DocumentNode::value(QStringLiteral("seqno"), 0, seqno);
    seqnoKey.m_formats = DocumentNode::Json;
    DocumentNode statusKey = DocumentNode::value(QStringLiteral("status"), 0, status);
    statusKey.m_formats = DocumentNode::Json;
    // The group has no element lines, so the XML shows just the roundname and roundabbreviation
    // lines. The JSON gets a single object holding all four keys.
    DocumentNode node = DocumentNode::group();
    node.add(std::move(roundName)).add(std::move(roundAbbreviation)).add(std::move(seqnoKey)).add(std::move(statusKey));
    return node;
}

DocumentNode FormatException::combinedTotalRound()
{
    DocumentNode id = DocumentNode::value(QStringLiteral("id"), 0, QStringLiteral("0"));
    id.m_isAttribute = true;
    id.m_formats = DocumentNode::Xml;
    DocumentNode node = DocumentNode::object(QStringLiteral("round"), 8);
    // The attributes go on the start tag in the order they were added: id first (XML-only), then
    // combinedTotal, written as true in the XML.
    node.add(std::move(id)).attribute(QStringLiteral("combinedTotal"), true);
    return node;
}

void FormatException::closeAt(DocumentNode& node, int column)
{
    // Only the end tag's column is set. The start tag keeps the column the node was created with.
    node.m_endColumn = column;
}

void FormatException::onOneLine(DocumentNode& node)
{
    node.m_xmlOnOneLine = true;
}

DocumentNode FormatException::withoutXmlWrapper(DocumentNode list)
{
    list.m_xmlWrapper = false;
    return list;
}

DocumentNode FormatException::categoryWithoutParticipant(DocumentNode category)
{
    category.m_formats = DocumentNode::Json;
    return category;
}

DocumentNode FormatException::standingOrder(uint order)
{
    DocumentNode node = DocumentNode::value(QStringLiteral("currentorder_combined"), 20, order);
    node.m_formats = DocumentNode::Xml;
    return node;
}

DocumentNode FormatException::roundSession(uint session)
{
    DocumentNode node = DocumentNode::value(QStringLiteral("session_id"), 24, session);
    node.m_formats = DocumentNode::Json;
    return node;
}

DocumentNode FormatException::deprecatedRound(const QString& name, double teamPoints)
{
    // The columns step by four per level: round at 20, name and participation at 24, teampoints at
    // 28. m_xmlNote is set on the round node only.
    DocumentNode participation = DocumentNode::object(QStringLiteral("participation"), 24);
    participation.add(QStringLiteral("teampoints"), 28, teamPoints);
    DocumentNode node = DocumentNode::object(QStringLiteral("round"), 20);
    node.add(QStringLiteral("name"), 24, name).add(std::move(participation));
    node.m_xmlNote = QStringLiteral("deprecated");
    node.m_formats = DocumentNode::Xml;
    return node;
}
