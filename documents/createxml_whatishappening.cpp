#include "documents/createxml.h"

#include "documents/documentfiles.h"

#include <QTextStream>

void CreateXML::createWhatIsHappening(QList<CV_WhatIsHappeningItem> items, const QString& folder)
{
    const QString target = targetFolder(folder);
    if (target.isEmpty())
        return;
    DocumentFiles files(target + QLatin1String("/whatishappening_list.xml"),
                        target + QLatin1String("/whatishappening_list.json"), m_xml, m_json, m_written);
    QTextStream& out = files.stream();
    const bool writeXml = files.writeXml();
    if (writeXml)
        writeStartTag(out, 0, QStringLiteral("whatishappening"));
    QVariantList list;
    for (const CV_WhatIsHappeningItem& item : items) {
        const QString time = item.since.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (writeXml) {
            writeStartTag(out, 4, QStringLiteral("item"));
            writeElement(out, 8, QStringLiteral("type"), item.type);
            writeElement(out, 8, QStringLiteral("data"), item.data);
            writeElement(out, 8, QStringLiteral("time"), time);
            writeEndTag(out, 4, QStringLiteral("item"));
        }
        list.append(QVariantMap{
            {QStringLiteral("type"), item.type}, {QStringLiteral("data"), item.data}, {QStringLiteral("time"), time}});
    }
    if (writeXml) {
        writeEndTag(out, 0, QStringLiteral("whatishappening"));
        writeMakerNotice(out);
    }
    // The only document whose array holds the items themselves.
    files.writeJsonDocument(list);
    if (files.closeXml())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("scenario xml"));
    if (files.closeJson())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("scenario json"));
    writeVersionFiles(target, QStringLiteral("whatishappening"), files.writeXml(), files.writeJson());
}
