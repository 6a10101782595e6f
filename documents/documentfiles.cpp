#include "documents/documentfiles.h"

#include "documents/createxml.h"

DocumentFiles::DocumentFiles(const QString& xmlPath, const QString& jsonPath, bool writeXml, bool writeJson)
    : m_xml(xmlPath), m_json(jsonPath)
{
    m_writeXml = writeXml && m_xml.open();
    m_writeJson = writeJson && m_json.open();
    if (m_writeXml) {
        m_stream.setDevice(m_xml.device());
        CreateXML::writeXmlDeclaration(m_stream);
    }
}

void DocumentFiles::writeJsonDocument(const QVariantList& list)
{
    if (m_writeJson)
        CreateXML::writeJsonDocument(list, m_json.device());
}

bool DocumentFiles::closeXml()
{
    if (!m_writeXml)
        return false;
    m_stream.flush();
    m_stream.setDevice(nullptr);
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

bool DocumentFiles::writeXmlVersion(const QString& path)
{
    AtomicFile file(path);
    if (!file.open())
        return false;
    QTextStream out(file.device());
    CreateXML::writeXmlDeclaration(out);
    CreateXML::writeVersionXml(out);
    out.flush();
    return file.commit();
}

bool DocumentFiles::writeJsonVersion(const QString& path)
{
    AtomicFile file(path);
    if (!file.open())
        return false;
    CreateXML::writeVersionJson(file.device());
    return file.commit();
}
