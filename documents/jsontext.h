#pragma once

#include <QByteArray>
#include <QVariantList>

// The indented JSON text of a list of variants, byte for byte as the JSON
// document class writes it, without first building that document.
namespace JsonText {
QByteArray indented(const QVariantList& list);
// One value at a depth of indent levels, as indented() writes it inside a document.
void append(QByteArray& json, const QVariant& value, int indent);
} // namespace JsonText
