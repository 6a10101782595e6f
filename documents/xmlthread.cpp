#include "documents/xmlthread.h"

#include "documents/createxml.h"
#include "output/outputfolder.h"
#include "output/writtenfiles.h"
#include "photofinish/photofinishimagedownloader.h"
#include "session/databasesession.h"

#include <QDebug>
#include <QDir>

XMLThread::XMLThread(QObject* parent) : QThread(parent) {}

void XMLThread::run()
{
    exec();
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

void XMLThread::prepare(CreateXML& generator)
{
    connect(&generator, &CreateXML::text_committed, this, &XMLThread::onTextCommited);
    generator.setPhotofinishImageDirectory(OutputFolder::photofinishImageDirectory(m_outputFolder));
    generator.setPhotofinishFolderName(OutputFolder::photofinishFolderName);
    generator.initialise();
}

void XMLThread::report(const WrittenFiles& written)
{
    const QList<WrittenFiles::Failure> failures = written.failures();
    for (const WrittenFiles::Failure& failure : failures)
        emit text_committed(tr("cannot write %1: %2").arg(QDir::toNativeSeparators(failure.path), failure.reason));
    m_failedWrites += failures.size();
    if (!written.paths().isEmpty())
        emit files_written(written.paths());
}

void XMLThread::onTextCommited(QString text)
{
    emit text_committed(text);
}

void XMLThread::createAll()
{
    WrittenFiles written;
    CreateXML generator(m_xml, m_json, this);
    prepare(generator);
    connect(&generator, &CreateXML::events_written, this, &XMLThread::events_written);
    generator.createAll(m_competitionId, m_outputFolder, true);
    report(written);
}

void XMLThread::onEventsChanged(QSet<uint> eventIds)
{
    qDebug() << "EventsChanged";
    WrittenFiles written;
    for (const uint eventId : std::as_const(eventIds)) {
        CreateXML generator(m_xml, m_json, this);
        prepare(generator);
        generator.setCompetitionId(m_competitionId);
        generator.createEventFiles(eventId, m_outputFolder);
    }
    report(written);
}

void XMLThread::onMenuChanged(QSet<uint> competitionIds)
{
    qDebug() << "MenuChanged";
    WrittenFiles written;
    for (const uint competitionId : std::as_const(competitionIds)) {
        CreateXML generator(m_xml, m_json, this);
        prepare(generator);
        generator.setCompetitionId(competitionId);
        generator.createMenu(competitionId, m_outputFolder);
        generator.createTeamPointsList(competitionId, m_outputFolder);
    }
    report(written);
}

void XMLThread::onPhotofinishImagesChanged(QSet<uint> imageIds)
{
    qDebug() << "PhotofinishImagesChanged";
    const QString directory = OutputFolder::photofinishImageDirectory(m_outputFolder);
    if (directory.isEmpty())
        return;
    WrittenFiles written;
    // A heat's file holds its newest image, whichever image of the heat changed and in whatever order.
    QSet<uint> newestImages;
    for (const uint imageId : std::as_const(imageIds)) {
        PhotofinishImageDownloader image(imageId, this);
        image.setExecutor(DatabaseSession::instance());
        newestImages.insert(image.newestImageOfHeat());
    }
    for (const uint imageId : std::as_const(newestImages)) {
        PhotofinishImageDownloader downloader(imageId, this);
        downloader.setExecutor(DatabaseSession::instance());
        downloader.download(directory);
    }
    report(written);
}

void XMLThread::onAllChanged(QSet<uint> competitionIds)
{
    qDebug() << "AllChanged";
    WrittenFiles written;
    for (const uint competitionId : std::as_const(competitionIds)) {
        CreateXML generator(m_xml, m_json, this);
        prepare(generator);
        generator.setCompetitionId(competitionId);
        generator.createAll(competitionId, m_outputFolder, false);
    }
    report(written);
}

void XMLThread::onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem> items)
{
    qDebug() << "WhatIsHappeningChanged";
    WrittenFiles written;
    CreateXML generator(m_xml, m_json, this);
    prepare(generator);
    generator.createWhatIsHappening(items, m_outputFolder);
    report(written);
}
