#pragma once

#include <QString>
#include <QStringList>

class WrittenFiles;

// The live results page that reads the JSON documents beside it: index.html
// with its script and style sheet, compiled in and written into the root of
// the output folder.
namespace WebPage {

// The page's files, relative to the output folder.
QStringList fileNames();

// Replaces each file of the page in folder atomically; false when one could not be written.
bool write(const QString& folder, WrittenFiles* log = nullptr);

} // namespace WebPage
