/*
 * Writes documents for a competition from the database on its own thread, whose run starts an
 * event loop for the queued work. Each change slot turns ids into passes: runPass reads a
 * PassSnapshot, running the body repeatedly while missing rows are loaded and then once more after
 * sealing. Generators built while the snapshot is collecting have XML and JSON output off, so only
 * the final run writes. A pass whose read failed is kept in a pending set, merged into the next
 * call of its slot, and retried by a single-shot five-second timer. Failed writes and refusals are
 * sent as text and counted in m_failedWrites.
 */
#include "documents/xmlthread.h"

#include "documents/createxml.h"
#include "documents/documentlookups.h"
#include "output/outputfolder.h"
#include "output/writtenfiles.h"
#include "photofinish/photofinishimagedownloader.h"
#include "session/databasesession.h"
#include "session/passsnapshot.h"

#include <QDebug>
#include <QDir>

#include <memory>

XMLThread::XMLThread(QObject* parent) : QThread(parent)
{
    // One shot per scheduling, so a retry happens only when scheduleRetry starts the timer again.
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(5000);
    connect(&m_retryTimer, &QTimer::timeout, this, &XMLThread::retryPending);
}

// Only starts an event loop; all the work happens in the slots.
void XMLThread::run()
{
    exec();
}

void XMLThread::setOutputFolder(const QString& folder)
{
    // Clearing the refusal lets a refusal for the new folder be reported again.
    m_outputFolder = folder;
    m_photofinishRefusal.clear();
}

// XML can only be switched off while JSON is on, so at least one format always stays on; JSON must
// be enabled before XML is disabled, or the disable is ignored.
void XMLThread::setXmlEnabled(bool on)
{
    if (on || m_json)
        m_xml = on;
}

void XMLThread::setJsonEnabled(bool on)
{
    // Switching JSON off turns XML back on.
    m_json = on;
    if (!on)
        m_xml = true;
}

// Must be called before the generator writes: the photofinish directory, folder name and snapshot
// are set, and initialise comes last.
void XMLThread::prepare(CreateXML& generator, PassSnapshot& snapshot)
{
    connect(&generator, &CreateXML::text_committed, this, &XMLThread::onTextCommited);
    generator.setPhotofinishImageDirectory(photofinishImageDirectory());
    generator.setPhotofinishFolderName(OutputFolder::photofinishFolderName);
    generator.setSnapshot(&snapshot);
    generator.initialise();
}

// Asking for the directory may refuse it; an empty directory is returned then.
QString XMLThread::photofinishImageDirectory()
{
    QString refusal;
    const QString directory = OutputFolder::photofinishImageDirectory(m_outputFolder, &refusal);
    // Said once, not at every pass; the images it keeps out count as files not written.
    if (refusal != m_photofinishRefusal && !refusal.isEmpty()) {
        emit text_committed(refusal);
        ++m_failedWrites;
    }
    m_photofinishRefusal = refusal;
    return directory;
}

void XMLThread::report(const WrittenFiles& written)
{
    // Every failure is reported with its native path and counted; paths that were written are
    // announced together in one signal.
    const QList<WrittenFiles::Failure> failures = written.failures();
    for (const WrittenFiles::Failure& failure : failures)
        emit text_committed(tr("cannot write %1: %2").arg(QDir::toNativeSeparators(failure.path), failure.reason));
    m_failedWrites += failures.size();
    if (!written.paths().isEmpty())
        emit files_written(written.paths());
}

// Returns false only when reading the database failed; a competition that no longer exists returns
// true so it is not retried.
bool XMLThread::runPass(Subject subject, uint competitionId, const std::function<void(PassSnapshot&)>& body)
{
    const bool wholeCompetition = subject == Subject::Competition;
    std::unique_ptr<PassSnapshot> snapshot;
    // A link that broke since the last statement and is back at once costs no retry.
    for (int attempt = 0; attempt < 2 && (!snapshot || snapshot->reconnected()); ++attempt) {
        snapshot = std::make_unique<PassSnapshot>(DatabaseSession::instance());
        snapshot->setFamilies(DocumentLookups::families());
        if (!snapshot->begin())
            continue;
        do {
            // Requesting the competition row each round puts it in the snapshot for the existence
            // check after sealing.
            if (wholeCompetition)
                snapshot->rows(DocumentLookups::competition, competitionId);
            // The body is rerun as long as loadMissing reports that it loaded more rows.
            body(*snapshot);
        } while (snapshot->loadMissing());
        snapshot->seal();
    }
    if (snapshot->failed()) {
        emit text_committed(
            tr("nothing written: reading the database failed (%1); trying again").arg(snapshot->error()));
        return false;
    }
    if (wholeCompetition && snapshot->rows(DocumentLookups::competition, competitionId).size() == 0) {
        emit text_committed(tr("nothing written: competition %1 no longer exists").arg(competitionId));
        return true;
    }
    // The final run on the sealed snapshot is the one that writes.
    body(*snapshot);
    return true;
}

bool XMLThread::runDocumentPass(Subject subject, uint competitionId, const std::function<void(CreateXML&)>& write)
{
    // Each run of the body gets a fresh generator on the same snapshot.
    return runPass(subject, competitionId, [&](PassSnapshot& snapshot) {
        const bool collecting = snapshot.mode() == PassSnapshot::Mode::Collecting;
        CreateXML generator(m_xml && !collecting, m_json && !collecting, this);
        prepare(generator, snapshot);
        generator.setCompetitionId(competitionId);
        // events_written is connected only in the writing run, so collecting runs never emit it.
        if (!collecting)
            connect(&generator, &CreateXML::events_written, this, &XMLThread::events_written);
        write(generator);
    });
}

bool XMLThread::hasPendingPasses() const
{
    // True while any kind of pass is waiting for a retry.
    return !m_pendingAll.isEmpty() || !m_pendingMenus.isEmpty() || !m_pendingEvents.isEmpty() ||
           !m_pendingImages.isEmpty();
}

void XMLThread::dropPendingPasses()
{
    m_pendingAll.clear();
    m_pendingMenus.clear();
    m_pendingEvents.clear();
    m_pendingImages.clear();
    // Stopping the timer keeps a dropped pass from being retried.
    m_retryTimer.stop();
}

void XMLThread::scheduleRetry()
{
    // A running timer is not restarted, so repeated failures do not push the retry later.
    if (hasPendingPasses() && !m_retryTimer.isActive())
        m_retryTimer.start();
}

void XMLThread::retryPending()
{
    // An empty set is enough, since each slot merges in its own pending ids.
    if (!m_pendingAll.isEmpty())
        onAllChanged({});
    if (!m_pendingMenus.isEmpty())
        onMenuChanged({});
    if (!m_pendingEvents.isEmpty())
        onEventsChanged({});
    if (!m_pendingImages.isEmpty())
        onPhotofinishImagesChanged({});
}

void XMLThread::onTextCommited(QString text)
{
    emit text_committed(text);
}

void XMLThread::createAll()
{
    WrittenFiles written;
    const QString folder = m_outputFolder;
    // An empty folder skips the database pass and creates nothing pending.
    if (folder.isEmpty()) {
        // Says that there is no folder, and reads nothing.
        CreateXML generator(m_xml, m_json, this);
        PassSnapshot noRows(DatabaseSession::instance());
        prepare(generator, noRows);
        generator.createAll(m_competitionId, folder, true);
        return;
    }
    if (!runDocumentPass(Subject::Competition, m_competitionId,
                         [&](CreateXML& generator) { generator.createAll(m_competitionId, folder, true); })) {
        // The retry goes through onAllChanged, which calls createAll with false as its last
        // argument.
        m_pendingAll.insert(m_competitionId);
        scheduleRetry();
    }
    report(written);
}

void XMLThread::onEventsChanged(QSet<uint> eventIds)
{
    qDebug() << "EventsChanged";
    // Pending events are merged and cleared first; only the events that fail again become pending.
    eventIds.unite(m_pendingEvents);
    m_pendingEvents.clear();
    WrittenFiles written;
    for (const uint eventId : std::as_const(eventIds)) {
        if (!runDocumentPass(Subject::Part, m_competitionId,
                             [&](CreateXML& generator) { generator.createEventFiles(eventId, m_outputFolder); }))
            m_pendingEvents.insert(eventId);
    }
    scheduleRetry();
    report(written);
}

void XMLThread::onMenuChanged(QSet<uint> competitionIds)
{
    qDebug() << "MenuChanged";
    // Menu and team points list are written in one pass, so both are retried together.
    competitionIds.unite(m_pendingMenus);
    m_pendingMenus.clear();
    WrittenFiles written;
    for (const uint competitionId : std::as_const(competitionIds)) {
        if (!runDocumentPass(Subject::Competition, competitionId, [&](CreateXML& generator) {
                generator.createMenu(competitionId, m_outputFolder);
                generator.createTeamPointsList(competitionId, m_outputFolder);
            }))
            m_pendingMenus.insert(competitionId);
    }
    scheduleRetry();
    report(written);
}

void XMLThread::onPhotofinishImagesChanged(QSet<uint> imageIds)
{
    qDebug() << "PhotofinishImagesChanged";
    const QString directory = photofinishImageDirectory();
    // Without a directory the slot returns before merging, so pending image ids are kept
    // untouched.
    if (directory.isEmpty())
        return;
    imageIds.unite(m_pendingImages);
    m_pendingImages.clear();
    WrittenFiles written;
    const bool read = runPass(Subject::Part, m_competitionId, [&](PassSnapshot& snapshot) {
        // A heat's file holds its newest image, whichever image of the heat changed and in whatever order.
        QSet<uint> newestImages;
        for (const uint imageId : std::as_const(imageIds)) {
            PhotofinishImageDownloader image(imageId, this);
            image.setSnapshot(&snapshot);
            // Several changed images of one heat collapse into a single download of its newest
            // image.
            newestImages.insert(image.newestImageOfHeat());
        }
        for (const uint imageId : std::as_const(newestImages)) {
            PhotofinishImageDownloader downloader(imageId, this);
            downloader.setSnapshot(&snapshot);
            downloader.download(directory);
        }
    });
    // A failed read makes the whole merged set pending again.
    if (!read)
        m_pendingImages = imageIds;
    scheduleRetry();
    report(written);
}

void XMLThread::onAllChanged(QSet<uint> competitionIds)
{
    qDebug() << "AllChanged";
    // Pending competitions are merged and cleared first; only competitions that fail again become
    // pending.
    competitionIds.unite(m_pendingAll);
    m_pendingAll.clear();
    WrittenFiles written;
    for (const uint competitionId : std::as_const(competitionIds)) {
        if (!runDocumentPass(Subject::Competition, competitionId,
                             [&](CreateXML& generator) { generator.createAll(competitionId, m_outputFolder, false); }))
            m_pendingAll.insert(competitionId);
    }
    scheduleRetry();
    report(written);
}

// Uses no database pass, so nothing is kept pending or retried when writing fails.
void XMLThread::onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem> items)
{
    qDebug() << "WhatIsHappeningChanged";
    WrittenFiles written;
    CreateXML generator(m_xml, m_json, this);
    PassSnapshot noRows(DatabaseSession::instance());
    prepare(generator, noRows);
    generator.createWhatIsHappening(items, m_outputFolder);
    report(written);
}
