/*
 * Matches version files to their documents by name. It also remembers, per document, the version
 * file that waits for that document's upload.
 */
#include "transfer/versiongate.h"

namespace {
const QString versionXml = QStringLiteral("_version.xml");
const QString versionJson = QStringLiteral("_version.json");
} // namespace

QString VersionGate::documentOf(const QString& path, const std::function<bool(const QString&)>& exists)
{
    // A path ending in neither suffix is tested against ".json" below and yields empty.
    const QString& ending = path.endsWith(versionXml) ? versionXml : versionJson;
    if (!path.endsWith(ending))
        return QString();
    const QString stem = path.chopped(ending.size());
    const QString suffix = ending.mid(ending.indexOf(QLatin1Char('.')));
    // Event and feed documents carry "_list" where their version files say "_version".
    for (const QString& document : {stem + QStringLiteral("_list") + suffix, stem + suffix}) {
        if (exists(document))
            return document;
    }
    return QString();
}

void VersionGate::hold(const QString& versionPath, const QString& documentPath)
{
    // Inserting replaces, so each document holds at most one waiting version file: the latest.
    m_waiting.insert(documentPath, versionPath);
}

QString VersionGate::release(const QString& documentPath)
{
    return m_waiting.take(documentPath);
}

QStringList VersionGate::held() const
{
    return m_waiting.values();
}

void VersionGate::clear()
{
    m_waiting.clear();
}
