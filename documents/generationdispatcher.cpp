/*
 * Turns change notifications into generation passes. Each slot merges the ids it receives with the
 * ids still pending from a failed pass and clears that pending set. It then runs one pass per id
 * and puts back any id whose pass returns false. runPass reads everything into a PassSnapshot
 * first and only then calls the write step; runDocumentPass adds a fresh CreateXML for that step.
 * A single-shot timer calls retryPending, which reruns each non-empty pending set. Every slot
 * collects its files in one WrittenFiles and ends with report, so one slot gives at most one
 * filesWritten signal.
 */
#include "documents/generationdispatcher.h"

#include "documents/createxml.h"
#include "documents/documentlookups.h"
#include "documents/passloader.h"
#include "output/outputfolder.h"
#include "output/writtenfiles.h"
#include "photofinish/photofinishexporter.h"
#include "session/databasesession.h"
#include "session/passsnapshot.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

#include <memory>

GenerationDispatcher::GenerationDispatcher(DatabaseSession* session, QObject* parent)
    : QObject(parent), m_session(session), m_retryTimer(this)
{
    // Single shot: scheduleRetry starts it only while passes are pending. The 5000 ms default can
    // be changed with setRetryInterval.
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(5000);
    connect(&m_retryTimer, &QTimer::timeout, this, &GenerationDispatcher::retryPending);
}

void GenerationDispatcher::setOutputFolder(const QString& folder)
{
    m_outputFolder = folder;
    // Clearing the remembered refusal makes the next photofinishImageDirectory call report a
    // refusal for the new folder, even when the text is the same as before.
    m_photofinishRefusal.clear();
}

void GenerationDispatcher::setXmlEnabled(bool on)
{
    // Example: with m_json false, setXmlEnabled(false) leaves m_xml true. Turning XML on always
    // takes effect.
    if (on || m_json)
        m_xml = on;
}

void GenerationDispatcher::setJsonEnabled(bool on)
{
    m_json = on;
    // Turning JSON off forces XML back on, so the two can never both be off.
    if (!on)
        m_xml = true;
}

void GenerationDispatcher::prepare(CreateXML& generator, PassSnapshot& snapshot, WrittenFiles& written)
{
    // The generator records its files in the slot's WrittenFiles and its console lines reach this
    // dispatcher's textCommitted, so report sees what every pass of the slot wrote.
    generator.setWrittenFiles(&written);
    connect(&generator, &CreateXML::textCommitted, this, &GenerationDispatcher::textCommitted);
    generator.setPhotofinishImageDirectory(photofinishImageDirectory());
    generator.setPhotofinishFolderName(OutputFolder::photofinishFolderName);
    generator.setSnapshot(&snapshot);
    generator.initialise(m_session);
}

QString GenerationDispatcher::photofinishImageDirectory()
{
    QString refusal;
    const QString directory = OutputFolder::photofinishImageDirectory(m_outputFolder, &refusal);
    // Said once, not at every pass; the images it keeps out count as files not written.
    if (refusal != m_photofinishRefusal && !refusal.isEmpty()) {
        emit textCommitted(refusal);
        // Each distinct refusal counts once in failedWrites. Repeating the same refusal adds
        // nothing.
        ++m_failedWrites;
    }
    m_photofinishRefusal = refusal;
    return directory;
}

void GenerationDispatcher::report(const WrittenFiles& written)
{
    // Each failure gives one console line with the path in native separators, and all of them are
    // added to m_failedWrites.
    const QList<WrittenFiles::Failure> failures = written.failures();
    for (const WrittenFiles::Failure& failure : failures)
        emit textCommitted(QCoreApplication::translate("XMLThread", "cannot write %1: %2")
                               .arg(QDir::toNativeSeparators(failure.path), failure.reason));
    m_failedWrites += failures.size();
    if (!written.paths().isEmpty())
        emit filesWritten(written.paths());
}

bool GenerationDispatcher::runPass(Subject subject, uint competitionId, const std::function<bool(PassLoader&)>& load,
                                   const std::function<void(PassSnapshot&)>& body)
{
    const bool wholeCompetition = subject == Subject::Competition;
    const QString photofinishDirectory = photofinishImageDirectory();
    std::unique_ptr<PassSnapshot> snapshot;
    // A link that broke since the last statement and is back at once costs no retry.
    for (int attempt = 0; attempt < 2 && (!snapshot || snapshot->reconnected()); ++attempt) {
        // Each attempt builds a new snapshot and loader. Example: if the first snapshot
        // reconnected, a second one is made; if that one reconnected too, the loop still stops
        // after two attempts and the second result is used.
        snapshot = std::make_unique<PassSnapshot>(m_session);
        PassLoader loader(*snapshot, competitionId, photofinishDirectory);
        // load runs only when begin succeeded, and its return value is ignored. Whether the read
        // worked is read from snapshot->failed() instead.
        if (snapshot->begin())
            load(loader);
    }
    // Stopped: the snapshot, ended unfinished, rolls its transaction back.
    if (stopRequested())
        return false;
    // Returning false makes the caller keep the id pending, so the retry timer tries it again.
    if (snapshot->failed()) {
        emit textCommitted(
            QCoreApplication::translate("XMLThread", "nothing written: reading the database failed (%1); trying again")
                .arg(snapshot->error()));
        return false;
    }
    // Only Competition passes check this. Returning true keeps a deleted competition out of the
    // pending sets, so it is not retried again and again.
    if (wholeCompetition && snapshot->rows(DocumentLookups::competition, competitionId).size() == 0) {
        emit textCommitted(QCoreApplication::translate("XMLThread", "nothing written: competition %1 no longer exists")
                               .arg(competitionId));
        snapshot->finish();
        return true;
    }
    body(*snapshot);
    // Counted after the body, because late reads happen while the write step runs.
    m_lateReads += snapshot->lateReads();
    // Late reads ran inside the transaction too; ending it can only fail with the link.
    snapshot->finish();
    // Cut short: not everything was written.
    return !stopRequested();
}

bool GenerationDispatcher::runDocumentPass(Subject subject, uint competitionId, WrittenFiles& written,
                                           const std::function<bool(PassLoader&)>& load,
                                           const std::function<void(CreateXML&)>& write)
{
    return runPass(subject, competitionId, load, [&](PassSnapshot& snapshot) {
        // A new generator for each pass, destroyed when the body returns, so no state carries over
        // from one id to the next.
        CreateXML generator(m_xml, m_json, this);
        prepare(generator, snapshot, written);
        generator.setCompetitionId(competitionId);
        // eventsWritten is relayed only from document passes. Image passes never connect it.
        connect(&generator, &CreateXML::eventsWritten, this, &GenerationDispatcher::eventsWritten);
        write(generator);
    });
}

bool GenerationDispatcher::hasPendingPasses() const
{
    return !m_pendingAll.isEmpty() || !m_pendingMenus.isEmpty() || !m_pendingEvents.isEmpty() ||
           !m_pendingImages.isEmpty();
}

void GenerationDispatcher::dropPendingPasses()
{
    m_pendingAll.clear();
    m_pendingMenus.clear();
    m_pendingEvents.clear();
    m_pendingImages.clear();
    // Stopping the timer along with clearing the sets means no retry fires for passes that were
    // dropped.
    m_retryTimer.stop();
}

bool GenerationDispatcher::stopRequested() const
{
    return m_session->stopRequested();
}

void GenerationDispatcher::scheduleRetry()
{
    // An active timer is not restarted, so changes arriving during the wait do not push the retry
    // further back.
    if (hasPendingPasses() && !m_retryTimer.isActive())
        m_retryTimer.start();
}

void GenerationDispatcher::retryPending()
{
    // Each slot is passed an empty set and unites it with its pending set, so only the pending ids
    // run.
    if (!m_pendingAll.isEmpty())
        onAllChanged({});
    if (!m_pendingMenus.isEmpty())
        onMenuChanged({});
    if (!m_pendingEvents.isEmpty())
        onEventsChanged({});
    if (!m_pendingImages.isEmpty())
        onPhotofinishImagesChanged({});
}

void GenerationDispatcher::createAll()
{
    WrittenFiles written;
    const QString folder = m_outputFolder;
    if (folder.isEmpty()) {
        // Says that there is no folder, and reads nothing.
        CreateXML generator(m_xml, m_json, this);
        // This snapshot is never begun. It only satisfies prepare, and the generator is expected
        // to read no rows.
        PassSnapshot noRows(m_session);
        prepare(generator, noRows, written);
        generator.createAll(m_competitionId, folder, true);
        return;
    }
    // If this fails, the id goes into m_pendingAll and is retried by onAllChanged, which passes
    // false instead of true as createAll's last argument.
    if (!runDocumentPass(
            Subject::Competition, m_competitionId, written, [](PassLoader& loader) { return loader.loadCompetition(); },
            [&](CreateXML& generator) { generator.createAll(m_competitionId, folder, true); })) {
        m_pendingAll.insert(m_competitionId);
        scheduleRetry();
    }
    report(written);
}

void GenerationDispatcher::onEventsChanged(QSet<uint> eventIds)
{
    qDebug() << "EventsChanged";
    // The pending set is taken over and emptied; each id whose pass fails is inserted back one by
    // one.
    eventIds.unite(m_pendingEvents);
    m_pendingEvents.clear();
    WrittenFiles written;
    for (const uint eventId : std::as_const(eventIds)) {
        // On stop, the ids not yet reached are dropped. A pass cut short by the stop returns
        // false, so its id goes back to pending.
        if (stopRequested())
            break;
        if (!runDocumentPass(
                Subject::Part, m_competitionId, written, [&](PassLoader& loader) { return loader.loadEvent(eventId); },
                [&](CreateXML& generator) { generator.createEventFiles(eventId, m_outputFolder); }))
            m_pendingEvents.insert(eventId);
    }
    scheduleRetry();
    report(written);
}

void GenerationDispatcher::onMenuChanged(QSet<uint> competitionIds)
{
    qDebug() << "MenuChanged";
    competitionIds.unite(m_pendingMenus);
    m_pendingMenus.clear();
    WrittenFiles written;
    for (const uint competitionId : std::as_const(competitionIds)) {
        if (stopRequested())
            break;
        if (!runDocumentPass(
                Subject::Competition, competitionId, written, [](PassLoader& loader) { return loader.loadMenu(); },
                [&](CreateXML& generator) {
                // The menu and the team points list are written from the same snapshot within one
                // pass.
                generator.createMenu(competitionId, m_outputFolder);
                generator.createTeamPointsList(competitionId, m_outputFolder);
            }))
            m_pendingMenus.insert(competitionId);
    }
    scheduleRetry();
    report(written);
}

void GenerationDispatcher::onPhotofinishImagesChanged(QSet<uint> imageIds)
{
    qDebug() << "PhotofinishImagesChanged";
    const QString directory = photofinishImageDirectory();
    // Without a usable folder nothing is read. The ids passed in are dropped, m_pendingImages
    // stays as it was, and the refusal has already been reported.
    if (directory.isEmpty())
        return;
    imageIds.unite(m_pendingImages);
    m_pendingImages.clear();
    WrittenFiles written;
    // All the images are loaded in one pass, so one failed read makes the whole set fail together.
    const auto load = [&](PassLoader& loader) { return loader.loadPhotofinishImages(imageIds); };
    const bool read = runPass(Subject::Part, m_competitionId, load, [&](PassSnapshot& snapshot) {
        // A heat's file holds its newest image, whichever image of the heat changed and in whatever order.
        QSet<uint> newestImages;
        for (const uint imageId : std::as_const(imageIds)) {
            if (stopRequested())
                return;
            PhotofinishExporter image(imageId, this);
            image.setWrittenFiles(&written);
            image.setSnapshot(&snapshot);
            // Two changed images of the same heat give the same newest image, and the set keeps it
            // only once, so that heat is downloaded once.
            newestImages.insert(image.newestImageOfHeat());
        }
        for (const uint imageId : std::as_const(newestImages)) {
            if (stopRequested())
                return;
            PhotofinishExporter downloader(imageId, this);
            downloader.setWrittenFiles(&written);
            downloader.setSnapshot(&snapshot);
            downloader.download(directory);
        }
    });
    if (!read)
        m_pendingImages = imageIds;
    scheduleRetry();
    report(written);
}

void GenerationDispatcher::onAllChanged(QSet<uint> competitionIds)
{
    qDebug() << "AllChanged";
    competitionIds.unite(m_pendingAll);
    m_pendingAll.clear();
    WrittenFiles written;
    for (const uint competitionId : std::as_const(competitionIds)) {
        if (stopRequested())
            break;
        if (!runDocumentPass(
                Subject::Competition, competitionId, written, [](PassLoader& loader) { return loader.loadCompetition(); },
                [&](CreateXML& generator) { generator.createAll(competitionId, m_outputFolder, false); }))
            m_pendingAll.insert(competitionId);
    }
    scheduleRetry();
    report(written);
}

void GenerationDispatcher::onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem> items)
{
    qDebug() << "WhatIsHappeningChanged";
    if (stopRequested())
        return;
    WrittenFiles written;
    CreateXML generator(m_xml, m_json, this);
    // The items arrive with the signal, so the generator gets an empty snapshot. No pass runs, and
    // nothing is made pending or retried.
    PassSnapshot noRows(m_session);
    prepare(generator, noRows, written);
    generator.createWhatIsHappening(items, m_outputFolder);
    report(written);
}
