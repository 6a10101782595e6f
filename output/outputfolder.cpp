#include "output/outputfolder.h"

#include <QDir>

QString OutputFolder::photofinishImageDirectory(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QString directory = folder + QDir::separator() + photofinishFolderName;
    if (!QDir(directory).exists())
        QDir(folder).mkdir(photofinishFolderName);
    return directory;
}
