#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

// Readers poll the small version files and read a document only when its
// version changed, so the server must hold the new document before the new
// version file. A changed version file waits here until the upload of its
// document is confirmed.
class VersionGate final
{
public:
    // The document a version file announces, by the names the writers give them
    // ("menu_version.xml": "menu.xml", "12_version.json": "12_list.json"), among
    // the files that exist; empty for any other file or a missing document.
    static QString documentOf(const QString& path, const std::function<bool(const QString&)>& exists);

    void hold(const QString& versionPath, const QString& documentPath);
    // The version file that waited for this document (it waits no longer), or empty.
    QString release(const QString& documentPath);
    QStringList held() const;
    void clear();

private:
    // Document to the version file waiting for it.
    QHash<QString, QString> m_waiting;
};
