#pragma once

#include <QByteArray>
#include <QVariant>

// Values as the database driver gives them, packed into bytes so that a pass
// can hold all its rows: a number costs its width, a text its UTF-8 bytes.
// Reading one back gives the same type, value and NULL as the driver's.
namespace PackedCells {
void append(QByteArray& bytes, const QVariant& value);
// Reads the value at cursor and moves cursor past it.
QVariant read(const char*& cursor);
void skip(const char*& cursor);
} // namespace PackedCells
