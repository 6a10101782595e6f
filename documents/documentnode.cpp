/*
 * Builds a tree of named nodes (values, objects, lists and nameless groups) and writes it as
 * indented XML and as JSON. Attributes are value children marked as such: the XML puts them into
 * the parent's start tag and never as lines, while the JSON keeps them as fields. The XML is
 * written line by line, each node at its own column, with a one-line flag handed down to all
 * descendants. JSON comes two ways with the same keys in the same order: appendJson writes text
 * with sorted keys, json() and jsonObject() build QVariant maps that QMap sorts; in both, a
 * nameless group's fields join the enclosing object and of a repeated key the last wins.
 */
#include "documents/documentnode.h"

#include "documents/createxml.h"
#include "documents/jsontext.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>

DocumentNode DocumentNode::value(const QString& name, int column, const QVariant& value)
{
    DocumentNode node;
    node.m_name = name;
    node.m_column = column;
    node.m_value = value;
    return node;
}

DocumentNode DocumentNode::object(const QString& name, int column)
{
    DocumentNode node;
    node.m_kind = Kind::Object;
    node.m_name = name;
    node.m_column = column;
    return node;
}

// Built from object so name and column are set the same way; only the kind differs.
DocumentNode DocumentNode::list(const QString& name, int column)
{
    DocumentNode node = object(name, column);
    node.m_kind = Kind::List;
    return node;
}

// With no name it gets no tags in the XML, and in JSON its fields go into the enclosing object.
DocumentNode DocumentNode::group()
{
    return object(QString(), 0);
}

DocumentNode& DocumentNode::add(DocumentNode child)
{
    m_children.append(std::move(child));
    return *this;
}

DocumentNode& DocumentNode::add(const QString& name, int column, const QVariant& value)
{
    return add(DocumentNode::value(name, column, value));
}

// Column 0 because an attribute is never written as a line of its own; xmlAttributes puts it into
// the parent's start tag.
DocumentNode& DocumentNode::attribute(const QString& name, const QVariant& value)
{
    DocumentNode node = DocumentNode::value(name, 0, value);
    node.m_isAttribute = true;
    return add(std::move(node));
}

// Booleans become 1/0 when m_booleanAsDigit is set, else true/false; doubles go through
// CreateXML::realText and everything else through QVariant's own text.
QString DocumentNode::xmlText() const
{
    switch (m_value.typeId()) {
    case QMetaType::Bool:
        if (m_booleanAsDigit)
            return m_value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return m_value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
        return CreateXML::realText(m_value.toDouble());
    default:
        return m_value.toString();
    }
}

QString DocumentNode::xmlAttributes() const
{
    QString text;
    for (const DocumentNode& child : m_children)
        if (child.m_isAttribute && child.inXml())
            text += QLatin1Char(' ') + child.m_name + QLatin1String("=\"") +
                    CreateXML::escapeXmlAttribute(child.xmlText()) + QLatin1Char('"');
    return text;
}

void DocumentNode::writeXml(QTextStream& out) const
{
    writeXmlLines(out, false);
}

// Once oneLine is true it stays true for every descendant, so a node on one line writes its whole
// subtree without newlines, keeping the column spaces before each tag.
void DocumentNode::writeXmlLines(QTextStream& out, bool oneLine) const
{
    if (!inXml() || m_isAttribute)
        return;
    oneLine = oneLine || m_xmlOnOneLine;
    const auto line = [&](int column, const QString& markup) {
        out << QString(column, QLatin1Char(' ')) << markup;
        if (!oneLine)
            out << '\n';
    };
    if (m_kind == Kind::Value) {
        line(m_column, QLatin1Char('<') + m_name + xmlAttributes() + QLatin1Char('>') +
                           CreateXML::escapeXml(xmlText()) + QLatin1String("</") + m_name + QLatin1Char('>'));
        return;
    }
    // An unnamed node, or one with m_xmlWrapper off, writes only its children, which keep their
    // own columns.
    const bool tags = !m_name.isEmpty() && m_xmlWrapper;
    const QString note = m_xmlNote.isEmpty() ? QString() : QLatin1String(" <!-- ") + m_xmlNote + QLatin1String(" -->");
    if (tags)
        line(m_column, QLatin1Char('<') + m_name + xmlAttributes() + QLatin1Char('>') + note);
    for (const DocumentNode& child : m_children)
        child.writeXmlLines(out, oneLine);
    // A negative m_endColumn puts the closing tag at the opening tag's column.
    if (tags)
        line(m_endColumn < 0 ? m_column : m_endColumn,
             QLatin1String("</") + m_name + QLatin1Char('>') +
                 (m_xmlNote.isEmpty() ? QString() : QLatin1String(" <!-- end ") + m_xmlNote + QLatin1String(" -->")));
}

QVariant DocumentNode::jsonValue() const
{
    // A node marked for it gives its value as text through CreateXML::withAmpersandEntity,
    // whatever the value's type.
    if (m_jsonAmpersandEntity)
        return CreateXML::withAmpersandEntity(m_value.toString());
    // NaN and infinity would become null in JSON; as in the XML they get the empty text.
    if (m_value.typeId() == QMetaType::Double && !std::isfinite(m_value.toDouble()))
        return QString();
    return m_value;
}

void DocumentNode::collectJsonFields(QList<const DocumentNode*>& fields) const
{
    for (const DocumentNode& child : m_children) {
        if (!child.inJson())
            continue;
        if (child.m_kind == Kind::Object && child.m_name.isEmpty())
            child.collectJsonFields(fields);
        else
            fields.append(&child);
    }
}

void DocumentNode::appendJson(QByteArray& json, int indent) const
{
    const auto appendIndent = [&json](int level) { json.append(4 * level, ' '); };
    switch (m_kind) {
    case Kind::Value:
        JsonText::append(json, this->json(), indent);
        return;
    case Kind::List: {
        json += "[\n";
        // The last item shown in the JSON is found first so that it alone gets no comma: with
        // items a, b and c where b is left out of the JSON, the output is a followed by a comma,
        // then c without one.
        const DocumentNode* last = nullptr;
        for (const DocumentNode& item : m_children)
            if (item.inJson())
                last = &item;
        for (const DocumentNode& item : m_children) {
            if (!item.inJson())
                continue;
            appendIndent(indent + 1);
            item.appendJson(json, indent + 1);
            json += &item == last ? "\n" : ",\n";
        }
        appendIndent(indent);
        json += ']';
        return;
    }
    case Kind::Object:
        break;
    }
    QList<const DocumentNode*> fields;
    collectJsonFields(fields);
    // In key order; of a key given twice the last one counts, as in a map.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const DocumentNode* a, const DocumentNode* b) { return a->jsonKey() < b->jsonKey(); });
    // Walking back and removing the earlier of two equal neighbours keeps the last one given: keys
    // b, a, b' sort stably to a, b, b', and b is removed.
    for (qsizetype i = fields.size() - 1; i > 0; --i)
        if (fields.at(i - 1)->jsonKey() == fields.at(i)->jsonKey())
            fields.removeAt(i - 1);
    json += "{\n";
    for (qsizetype i = 0; i < fields.size(); ++i) {
        appendIndent(indent + 1);
        JsonText::append(json, fields.at(i)->jsonKey(), indent + 1);
        json += ": ";
        fields.at(i)->appendJson(json, indent + 1);
        json += i + 1 < fields.size() ? ",\n" : "\n";
    }
    appendIndent(indent);
    json += '}';
}

QVariant DocumentNode::json() const
{
    switch (m_kind) {
    case Kind::Object:
        return jsonObject();
    case Kind::List: {
        QVariantList items;
        items.reserve(m_children.size());
        for (const DocumentNode& item : m_children)
            if (item.inJson())
                items.append(item.json());
        return items;
    }
    case Kind::Value:
        break;
    }
    if (m_jsonValueKey.isEmpty())
        return jsonValue();
    // A value whose readers get it as an object with its attributes beside it.
    QVariantMap object;
    for (const DocumentNode& child : m_children)
        if (child.inJson())
            object.insert(child.jsonKey(), child.json());
    // Inserted after the children, so the value wins over a child with the same key.
    object.insert(m_jsonValueKey, jsonValue());
    return object;
}

QVariantMap DocumentNode::jsonObject() const
{
    QVariantMap object;
    // Children are inserted in order, so of a repeated key, one a group brings included, the later
    // one wins, as in appendJson.
    for (const DocumentNode& child : m_children) {
        if (!child.inJson())
            continue;
        // A group adds its fields to the object it stands in.
        if (child.m_kind == Kind::Object && child.m_name.isEmpty())
            object.insert(child.jsonObject());
        else
            object.insert(child.jsonKey(), child.json());
    }
    return object;
}
