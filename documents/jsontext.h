#pragma once

#include <QByteArray>
#include <QVariantList>

// The indented JSON text of a list of variants, byte for byte as the JSON
// document class writes it, without first building that document.
namespace JsonText {
QByteArray indented(const QVariantList& list);
} // namespace JsonText
