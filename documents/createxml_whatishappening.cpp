/*
 * Writes the feed items to whatishappening_list.xml and .json, each item holding its type, its
 * data and its time in feed format, and then writes the version files.
 */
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
    DocumentNode feed = DocumentNode::list(QStringLiteral("whatishappening"), 0);
    // std::as_const keeps the loop over the by-value list from detaching it.
    for (const CV_WhatIsHappeningItem& item : std::as_const(items)) {
        DocumentNode node = DocumentNode::object(QStringLiteral("item"), 4);
        node.add(QStringLiteral("type"), 8, item.type)
            .add(QStringLiteral("data"), 8, item.data)
            .add(QStringLiteral("time"), 8, timeText(TimeField::FeedTime, item.since));
        feed.add(std::move(node));
    }
    if (files.writeXml()) {
        feed.writeXml(files.stream());
        writeMakerNotice(files.stream());
    }
    // The only document whose array holds the items themselves.
    if (files.writeJson())
        files.writeJsonDocument(feed.json().toList());
    if (files.closeXml())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("scenario xml"));
    if (files.closeJson())
        emitCommitted(QT_TR_NOOP("created"), QStringLiteral("scenario json"));
    writeVersionFiles(target, QStringLiteral("whatishappening"), files.writeXml(), files.writeJson());
}
