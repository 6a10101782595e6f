#pragma once

#include <QString>

// The layout of the output folder that the writers, the upload and the front
// ends share.
namespace OutputFolder {

// The subfolder of the photo-finish images, also the prefix of their references.
inline const QString photofinishFolderName = QStringLiteral("photofinishimages");

// <folder>/photofinishimages, created when missing; empty without a folder
// (images never go to the root of a drive). Also empty when the subfolder is a
// symbolic link or not a folder: images are never written through it, and
// refusal (when given) says why in one line.
QString photofinishImageDirectory(const QString& folder, QString* refusal = nullptr);

// What a path names, without following a symbolic link at its end and
// without opening it (a FIFO or a device is never opened to find out).
enum class EntryKind {
    Missing,
    File,
    Directory,
    SymbolicLink,
    // FIFO, socket or device
    Special,
};
EntryKind entryKind(const QString& path);

} // namespace OutputFolder
