#pragma once

#include <QString>

namespace ConsoleText {

// A console line shows names and messages taken from the database, the file
// system and the servers: control characters and line separators in them are
// shown as escapes ("\n", "\x1b", "\u2028") so that one line stays one line
// and cannot drive a terminal.
QString escaped(const QString& text);

} // namespace ConsoleText
