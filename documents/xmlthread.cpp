#include "documents/xmlthread.h"

#include "app/databasesession.h"
#include "documents/createxml.h"
#include "photofinish/photofinishimagedownloader.h"

#include <QDebug>
#include <QDir>
#include <QMutexLocker>

namespace {
const QString photofinishFolderName = QStringLiteral("photofinishimages");
}

XMLThread::XMLThread(QObject* parent) : QThread(parent) {}

void XMLThread::run()
{
    exec();
}

void XMLThread::setOutputFolder(const QString& folder)
{
    QMutexLocker locker(&m_mutex);
    m_outputFolder = folder;
}

QString XMLThread::outputFolder() const
{
    QMutexLocker locker(&m_mutex);
    return m_outputFolder;
}

void XMLThread::setXmlEnabled(bool on)
{
    if (on || m_json)
        m_xml = on;
}

void XMLThread::setJsonEnabled(bool on)
{
    m_json = on;
    if (!on)
        m_xml = true;
}

QString XMLThread::photofinishImageDirectory()
{
    const QString folder = outputFolder();
    // Without an output folder there is nowhere to put images (never at the root of a drive).
    if (folder.isEmpty())
        return {};
    const QString directory = folder + QDir::separator() + photofinishFolderName;
    if (!QDir(directory).exists())
        QDir(outputFolder()).mkdir(photofinishFolderName);
    return directory;
}

void XMLThread::prepare(CreateXML& generator)
{
    connect(&generator, &CreateXML::text_committed, this, &XMLThread::onTextCommited);
    generator.setPhotofinishImageDirectory(photofinishImageDirectory());
    generator.setPhotofinishFolderName(photofinishFolderName);
    generator.initialise();
}

void XMLThread::onTextCommited(QString text)
{
    emit text_committed(text);
}

void XMLThread::onEventsChanged(QSet<uint> eventIds)
{
    qDebug() << "EventsChanged";
    for (const uint eventId : std::as_const(eventIds)) {
        CreateXML generator(m_xml, m_json, this);
        prepare(generator);
        generator.setCompetitionId(m_competitionId);
        generator.createEventFiles(eventId, outputFolder());
    }
}

void XMLThread::onMenuChanged(QSet<uint> competitionIds)
{
    qDebug() << "MenuChanged";
    for (const uint competitionId : std::as_const(competitionIds)) {
        CreateXML generator(m_xml, m_json, this);
        prepare(generator);
        generator.setCompetitionId(competitionId);
        generator.createMenu(competitionId, outputFolder());
        generator.createTeamPointsList(competitionId, outputFolder());
    }
}

void XMLThread::onPhotofinishImagesChanged(QSet<uint> imageIds)
{
    qDebug() << "PhotofinishImagesChanged";
    // A heat's file holds its newest image, whichever image of the heat changed and in whatever order.
    QSet<uint> newestImages;
    for (const uint imageId : std::as_const(imageIds)) {
        PhotofinishImageDownloader image(imageId, this);
        image.setExecutor(DatabaseSession::instance());
        newestImages.insert(image.newestImageOfHeat());
    }
    for (const uint imageId : std::as_const(newestImages)) {
        const QString directory = photofinishImageDirectory();
        if (directory.isEmpty())
            return;
        PhotofinishImageDownloader downloader(imageId, this);
        downloader.setExecutor(DatabaseSession::instance());
        downloader.download(directory);
    }
}

void XMLThread::onAllChanged(QSet<uint> competitionIds)
{
    qDebug() << "AllChanged";
    for (const uint competitionId : std::as_const(competitionIds)) {
        CreateXML generator(m_xml, m_json, this);
        prepare(generator);
        generator.setCompetitionId(competitionId);
        generator.createAll(competitionId, outputFolder(), false);
    }
}

void XMLThread::onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem> items)
{
    qDebug() << "WhatIsHappeningChanged";
    CreateXML generator(m_xml, m_json, this);
    prepare(generator);
    generator.createWhatIsHappening(items, outputFolder());
}
