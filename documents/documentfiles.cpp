/*
 * DocumentFiles pairs an XML and a JSON AtomicFile for one document. Each file is opened in the
 * constructor only when requested, and the result of that open decides whether later writes
 * happen. A document is written either whole or as a streamed list through beginJsonList,
 * appendJsonListItem and endJsonList. The close methods commit and keep the result, so writeXml()
 * and writeJson() report the committed state afterwards. Static helpers write the version files.
 */
#include "documents/documentfiles.h"

#include "documents/createxml.h"

#include <QBuffer>

DocumentFiles::DocumentFiles(const QString& xmlPath, const QString& jsonPath, bool writeXml, bool writeJson,
                             WrittenFiles* log)
    : m_xml(xmlPath, log), m_json(jsonPath, log)
{
    // A file that fails to open turns its output off without affecting the other output.
    m_writeXml = writeXml && m_xml.open();
    m_writeJson = writeJson && m_json.open();
    if (m_writeXml) {
        m_stream.setDevice(m_xml.device());
        // The declaration goes out at once, so an opened XML file holds at least this.
        CreateXML::writeXmlDeclaration(m_stream);
    }
}

void DocumentFiles::writeJsonDocument(const QVariantList& list)
{
    if (m_writeJson)
        CreateXML::writeJsonDocument(list, m_json.device());
}

void DocumentFiles::writeJsonDocument(const DocumentNode& object)
{
    if (!m_writeJson)
        return;
    // The object sits one level inside a top-level array.
    QByteArray json("[\n    ");
    object.appendJson(json, 1);
    json += "\n]\n";
    m_json.device()->write(json);
}

void DocumentFiles::beginJsonList(const QString& name)
{
    m_jsonListItems = 0;
    if (m_writeJson)
        m_json.device()->write("[\n    {\n        \"" + name.toUtf8() + "\": [\n");
}

void DocumentFiles::appendJsonListItem(const QVariantMap& item)
{
    if (!m_writeJson)
        return;
    // The item alone is "[\n    {...\n    }\n]\n"; in the list it sits two levels deeper.
    QBuffer alone;
    alone.open(QIODevice::WriteOnly);
    CreateXML::writeJsonDocument({item}, &alone);
    const QByteArray text = alone.data();
    // Drops the leading "[\n" and the trailing "\n]\n", leaving "    {...\n    }", and indents
    // each inner line eight more spaces.
    QByteArray nested = text.mid(2, text.size() - 5).replace("\n", "\n        ");
    // Every item but the first is preceded by a comma.
    nested.prepend(m_jsonListItems++ > 0 ? ",\n        " : "        ");
    m_json.device()->write(nested);
}

void DocumentFiles::endJsonList()
{
    // With no items, no newline is needed before the closing bracket.
    if (m_writeJson)
        m_json.device()->write(m_jsonListItems > 0 ? "\n        ]\n    }\n]\n" : "        ]\n    }\n]\n");
}

bool DocumentFiles::closeXml()
{
    if (!m_writeXml)
        return false;
    m_stream.flush();
    // The stream is flushed and detached before commit, so nothing buffered reaches the file
    // afterwards.
    m_stream.setDevice(nullptr);
    // Storing the commit result makes writeXml() false after a failed commit.
    m_writeXml = m_xml.commit();
    return m_writeXml;
}

bool DocumentFiles::closeJson()
{
    if (!m_writeJson)
        return false;
    m_writeJson = m_json.commit();
    return m_writeJson;
}

// Writes the declaration and the version XML to its own atomic file, and returns false if it fails
// to open or commit.
bool DocumentFiles::writeXmlVersion(const QString& path, WrittenFiles* log)
{
    AtomicFile file(path, log);
    if (!file.open())
        return false;
    QTextStream out(file.device());
    CreateXML::writeXmlDeclaration(out);
    CreateXML::writeVersionXml(out);
    out.flush();
    return file.commit();
}

bool DocumentFiles::writeJsonVersion(const QString& path, WrittenFiles* log)
{
    AtomicFile file(path, log);
    if (!file.open())
        return false;
    CreateXML::writeVersionJson(file.device());
    return file.commit();
}
