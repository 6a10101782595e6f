/*
 * Writes JSON text by hand in the layout QJsonDocument's Indented form uses: four spaces per
 * level, "key": value, and one member per line. appendValue chooses by the variant's type.
 * Strings, integers, booleans, lists and maps are written directly. Null and every other type go
 * to appendConverted, which lets QJsonDocument format the single value and cuts it out of a
 * one-element array. indented writes a whole top-level list followed by a newline; append writes
 * one value at a given depth for callers that build the text piece by piece.
 */
#include "documents/jsontext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QVariantMap>

namespace {
void appendValue(QByteArray& json, const QVariant& value, int indent);

void appendIndent(QByteArray& json, int indent)
{
    // Four spaces per level. Example: indent 2 gives 8 spaces.
    json.append(4 * indent, ' ');
}

char hexDigit(uint digit)
{
    // Lower-case digits for 0 to 15; example: 10 gives 'a' and 15 gives 'f'. Callers mask or shift
    // the value into that range first.
    return char(digit < 10 ? '0' + digit : 'a' + digit - 10);
}

void appendString(QByteArray& json, const QString& text)
{
    json += '"';
    const char16_t* cursor = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = cursor + text.size();
    while (cursor != end) {
        const char16_t unit = *cursor;
        // ASCII is handled one unit at a time below. Anything from 0x80 up is copied as runs of
        // UTF-8.
        if (unit >= 0x80) {
            // A run of other characters: as UTF-8, a lone surrogate escaped.
            const char16_t* start = cursor;
            // The run stops at a surrogate so that pairs and lone halves are handled separately
            // below.
            while (cursor != end && *cursor >= 0x80 && !QChar::isSurrogate(*cursor))
                ++cursor;
            if (cursor != start) {
                json += QStringView(start, cursor).toUtf8();
                continue;
            }
            // A valid high/low pair becomes one four-byte UTF-8 character.
            if (QChar::isHighSurrogate(unit) && cursor + 1 != end && QChar::isLowSurrogate(cursor[1])) {
                json += QStringView(cursor, 2).toUtf8();
                cursor += 2;
                continue;
            }
            json += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                json += hexDigit((unit >> shift) & 0xf);
            ++cursor;
            continue;
        }
        ++cursor;
        switch (unit) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\b':
            json += "\\b";
            break;
        case '\f':
            json += "\\f";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            if (unit < 0x20) {
                json += "\\u00";
                json += hexDigit(unit >> 4);
                json += hexDigit(unit & 0xf);
            } else {
                // Printable ASCII, '/' included, is copied unchanged.
                json += char(unit);
            }
        }
    }
    json += '"';
}

void appendList(QByteArray& json, const QVariantList& list, int indent)
{
    json += "[\n";
    for (qsizetype index = 0; index < list.size(); ++index) {
        appendIndent(json, indent + 1);
        appendValue(json, list.at(index), indent + 1);
        // A comma after every item but the last. An empty list at indent 0 comes out as "[\n]".
        json += index + 1 < list.size() ? ",\n" : "\n";
    }
    appendIndent(json, indent);
    json += ']';
}

void appendMap(QByteArray& json, const QVariantMap& map, int indent)
{
    json += "{\n";
    // QVariantMap iterates in sorted key order, so the keys come out sorted.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        appendIndent(json, indent + 1);
        appendString(json, it.key());
        json += ": ";
        appendValue(json, it.value(), indent + 1);
        json += std::next(it) != map.cend() ? ",\n" : "\n";
    }
    appendIndent(json, indent);
    json += '}';
}

// Any other value as the document class converts and writes it.
void appendConverted(QByteArray& json, const QVariant& value, int indent)
{
    // Wrapping the value in an array lets QJsonDocument format any value, including a bare null or
    // number, as the document class does.
    const QByteArray alone = QJsonDocument(QJsonArray::fromVariantList({value})).toJson(QJsonDocument::Indented);
    // "[\n    value\n]\n", the value's further lines one level deep.
    QByteArray text = alone.mid(6, alone.size() - 9);
    // Moves the further lines from depth 1 to the given depth. Example: at indent 3 each of them
    // gains 8 spaces.
    json += text.replace("\n", "\n" + QByteArray(4 * (indent - 1), ' '));
}

void appendValue(QByteArray& json, const QVariant& value, int indent)
{
    // Null is checked first, so a null variant goes to QJsonDocument whatever its type.
    if (value.isNull()) {
        appendConverted(json, value, indent);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        appendString(json, *static_cast<const QString*>(value.constData()));
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // Int, UInt and LongLong are written in decimal through toLongLong. Other numeric types,
        // such as double, take the default branch.
        json += QByteArray::number(value.toLongLong());
        return;
    case QMetaType::Bool:
        json += value.toBool() ? "true" : "false";
        return;
    case QMetaType::QVariantList:
        appendList(json, *static_cast<const QVariantList*>(value.constData()), indent);
        return;
    case QMetaType::QVariantMap:
        appendMap(json, *static_cast<const QVariantMap*>(value.constData()), indent);
        return;
    default:
        appendConverted(json, value, indent);
    }
}
} // namespace

namespace JsonText {

QByteArray indented(const QVariantList& list)
{
    QByteArray json;
    appendList(json, list, 0);
    // The final newline matches the trailing newline that QJsonDocument's Indented output ends
    // with.
    json += '\n';
    return json;
}

void append(QByteArray& json, const QVariant& value, int indent)
{
    appendValue(json, value, indent);
}

} // namespace JsonText
