#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The answer of an FTP server to MLSD: one "fact=value;...; name" line per entry.
namespace MlsdListing {

// Sizes of the plain files by name; folders, links and lines that make no
// sense are left out.
QHash<QString, qint64> fileSizes(const QByteArray& listing);

} // namespace MlsdListing
