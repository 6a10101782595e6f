#pragma once

#include <QString>

// The layout of the output folder that the writers, the upload and the front
// ends share.
namespace OutputFolder {

// The subfolder of the photo-finish images, also the prefix of their references.
inline const QString photofinishFolderName = QStringLiteral("photofinishimages");

// <folder>/photofinishimages, created when missing; empty without a folder
// (images never go to the root of a drive).
QString photofinishImageDirectory(const QString& folder);

} // namespace OutputFolder
