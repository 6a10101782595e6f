/*
 * Resolves the photo-finish image subfolder of an output folder and classifies what a path names
 * without following a final symbolic link. photofinishImageDirectory asks entryKind first: it
 * creates the subfolder when missing, accepts an existing folder, and refuses a link or
 * non-folder, filling refusal with a one-line reason.
 */
#include "output/outputfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

QString OutputFolder::photofinishImageDirectory(const QString& folder, QString* refusal)
{
    if (folder.isEmpty())
        return {};
    const QString directory = folder + QDir::separator() + photofinishFolderName;
    QString reason;
    switch (entryKind(directory)) {
    case EntryKind::Missing:
        QDir(folder).mkdir(photofinishFolderName);
        return directory;
    case EntryKind::Directory:
        return directory;
    case EntryKind::SymbolicLink:
        // A planted link would have the images written wherever it points.
        reason = QCoreApplication::translate("OutputFolder",
                                             "%1 is a symbolic link: no photo-finish images are written through it");
        break;
    case EntryKind::File:
    case EntryKind::Special:
        reason = QCoreApplication::translate("OutputFolder", "%1 is not a folder: no photo-finish images are written");
        break;
    }
    if (refusal)
        *refusal = reason.arg(QDir::toNativeSeparators(directory));
    return {};
}

OutputFolder::EntryKind OutputFolder::entryKind(const QString& path)
{
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    // Checked before exists(), which follows the link: a dangling link would otherwise be reported
    // as Missing.
    if (info.isSymLink() || info.isJunction())
        return EntryKind::SymbolicLink;
    if (!info.exists())
        return EntryKind::Missing;
    return info.isDir() ? EntryKind::Directory : info.isFile() ? EntryKind::File : EntryKind::Special;
#else
    struct stat status;
    // lstat examines the link itself rather than its target; any failure, not only a missing
    // entry, counts as Missing.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return EntryKind::Missing;
    if (S_ISLNK(status.st_mode))
        return EntryKind::SymbolicLink;
    if (S_ISDIR(status.st_mode))
        return EntryKind::Directory;
    return S_ISREG(status.st_mode) ? EntryKind::File : EntryKind::Special;
#endif
}
