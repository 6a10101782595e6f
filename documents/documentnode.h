#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class QTextStream;

// One field of a document, described once: an element (or an attribute) in
// the XML and a key in the JSON. A document is a tree of them, and the two
// serializers below walk the same tree. Where the formats differ, the node
// carries a declared exception; those are set up in formatexceptions.cpp only.
class DocumentNode final
{
public:
    enum class Kind { Value, Object, List };
    enum Format { Xml = 1, Json = 2, Both = Xml | Json };

    // <name>value</name> at a column; the JSON key name holds the value.
    static DocumentNode value(const QString& name, int column, const QVariant& value);
    // <name> at a column, its fields, </name> at the same column.
    static DocumentNode object(const QString& name, int column);
    // A list of items: <name> and </name> at a column around the items.
    static DocumentNode list(const QString& name, int column);
    // An object without element lines of its own: the fields of a row, or
    // nothing when the row is missing (its JSON form is still an object).
    static DocumentNode group();

    // Adds a field, an item of a list, or an attribute (in the XML on the
    // start tag, in order; in the JSON a key like any other).
    DocumentNode& add(DocumentNode child);
    DocumentNode& add(const QString& name, int column, const QVariant& value);
    DocumentNode& attribute(const QString& name, const QVariant& value);

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    const QVariant& data() const { return m_value; }
    const QList<DocumentNode>& children() const { return m_children; }
    bool isEmpty() const { return m_children.isEmpty(); }

    // The XML lines of the node (nothing for a JSON-only node).
    void writeXml(QTextStream& out) const;
    // The JSON value of the node: a map, a list or a plain value.
    QVariant json() const;
    // The fields of an object as a JSON map.
    QVariantMap jsonObject() const;
    // The JSON text of the node at a depth of indent levels, byte for byte as
    // JsonText writes json(), without building that value first.
    void appendJson(QByteArray& json, int indent) const;

    // Text of a value in the XML: numbers in decimal, reals in "g" form,
    // booleans as true/false (or 1/0 where declared).
    QString xmlText() const;

private:
    friend class FormatException;

    void writeXmlLines(QTextStream& out, bool oneLine) const;
    QString xmlAttributes() const;
    QString jsonKey() const { return m_jsonKey.isEmpty() ? m_name : m_jsonKey; }
    QVariant jsonValue() const;
    // The JSON keys of an object, its groups' keys included, in key order.
    void collectJsonFields(QList<const DocumentNode*>& fields) const;
    bool inXml() const { return m_formats & Xml; }
    bool inJson() const { return m_formats & Json; }

    Kind m_kind = Kind::Value;
    QString m_name;
    int m_column = 0;
    QVariant m_value;
    QList<DocumentNode> m_children;
    bool m_isAttribute = false;

    // Declared exceptions (FormatException):
    int m_formats = Both;
    QString m_jsonKey;
    int m_endColumn = -1;
    bool m_booleanAsDigit = false;
    bool m_jsonAmpersandEntity = false;
    bool m_xmlOnOneLine = false;
    bool m_xmlWrapper = true;
    QString m_jsonValueKey;
    QString m_xmlNote;
};
