#pragma once

#include "documents/documentnode.h"
#include "output/atomicfile.h"

#include <QString>
#include <QTextStream>
#include <QVariantList>

class WrittenFiles;

// The XML and JSON file of one document while a file writer fills them. A file
// that cannot be opened switches its format off for this document only.
class DocumentFiles final
{
public:
    // Opens the files of the wanted formats and writes the XML declaration;
    // what is committed or fails is recorded in log.
    DocumentFiles(const QString& xmlPath, const QString& jsonPath, bool writeXml, bool writeJson, WrittenFiles* log);
    Q_DISABLE_COPY_MOVE(DocumentFiles)

    bool writeXml() const { return m_writeXml; }
    bool writeJson() const { return m_writeJson; }
    // Attached to the XML file when XML is written.
    QTextStream& stream() { return m_stream; }

    void writeJsonDocument(const QVariantList& list);
    // The document [object], written straight from its description.
    void writeJsonDocument(const DocumentNode& object);
    // The document [{name: [items]}], written item by item so that a long list
    // is never held whole: the same bytes as writeJsonDocument of it all.
    void beginJsonList(const QString& name);
    void appendJsonListItem(const QVariantMap& item);
    void endJsonList();

    // Put the files in place; false (and the format off) when it was not written.
    bool closeXml();
    bool closeJson();

    // The version files: declaration, time stamp and notice; one-element array.
    static bool writeXmlVersion(const QString& path, WrittenFiles* log);
    static bool writeJsonVersion(const QString& path, WrittenFiles* log);

private:
    AtomicFile m_xml;
    AtomicFile m_json;
    bool m_writeXml;
    bool m_writeJson;
    QTextStream m_stream;
    qsizetype m_jsonListItems = 0;
};
