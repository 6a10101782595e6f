#pragma once

#include <QFile>
#include <QString>

// Files of the output folder as the upload reads them.
namespace LocalFile {

// Opens path for reading only when it is a regular file: a symbolic link is
// not followed, and a FIFO or device is never waited on.
bool openRegular(QFile& file, const QString& path);

} // namespace LocalFile
