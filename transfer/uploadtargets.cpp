/*
 * Keeps one UploadMirror per target index, each moved to a thread of its own that is created on
 * first use, and relays the mirrors' signals tagged with their index. start queues onStart on each
 * enabled target's thread with its settings and snapshot. stop and shutdown set each mirror's stop
 * flag directly before queuing onStop, so running transfers give up without waiting for the
 * thread's event loop. shutdown then ends the threads and waits for them.
 */
#include "transfer/uploadtargets.h"

#include "transfer/uploadmirror.h"

#include <QThread>

namespace {
QString named(const FtpSettings& target, const QString& text)
{
    // A target named "Main" turns "Connected" into "Main: Connected". An unnamed target leaves the
    // text unchanged.
    return target.name.isEmpty() ? text : QStringLiteral("%1: %2").arg(target.name, text);
}
} // namespace

UploadTargets::UploadTargets(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<FtpSettings>();
}

UploadTargets::~UploadTargets()
{
    shutdown();
}

UploadTargets::Worker& UploadTargets::workerFor(int target)
{
    // Creates every missing worker up to the index, so a first start whose only enabled target is
    // 2 also starts threads for 0 and 1.
    while (m_workers.size() <= target) {
        Worker worker;
        worker.thread = new QThread;
        worker.mirror = new UploadMirror;
        worker.mirror->moveToThread(worker.thread);
        const int index = int(m_workers.size());
        connect(worker.thread, &QThread::started, worker.mirror, &UploadMirror::process);
        // Once a thread has ended, its mirror and the thread object go through deleteLater, so
        // shutdown only drops the pointers.
        connect(worker.thread, &QThread::finished, worker.mirror, &QObject::deleteLater);
        connect(worker.thread, &QThread::finished, worker.thread, &QObject::deleteLater);
        connect(
            worker.mirror, &UploadMirror::statusChanged, this,
            [this, index](FtpClient::Status status, const QString& text) { emit statusChanged(index, status, text); });
        connect(worker.mirror, &UploadMirror::textCommitted, this,
                [this, index](const QString& text) { emit textCommitted(named(m_targets.value(index), text)); });
        connect(worker.mirror, &UploadMirror::fileUploaded, this,
                [this, index](const QString& relativePath) { emit fileUploaded(index, relativePath); });
        worker.thread->start(QThread::InheritPriority);
        m_workers.append(worker);
    }
    return m_workers[target];
}

QList<UploadMirror::Snapshot> UploadTargets::snapshotsOf(const QList<FtpSettings>& targets)
{
    QList<UploadMirror::Snapshot> snapshots;
    for (const FtpSettings& target : targets)
        snapshots.append(target.enabled() ? UploadMirror::snapshotOf(target) : UploadMirror::Snapshot());
    return snapshots;
}

void UploadTargets::start(const QList<FtpSettings>& targets, const QList<UploadMirror::Snapshot>& snapshots)
{
    if (m_shutDown)
        return;
    m_targets = targets;
    for (int index = 0; index < targets.size(); ++index) {
        const FtpSettings target = targets.at(index);
        if (!target.enabled())
            continue;
        UploadMirror* mirror = workerFor(index).mirror;
        // A missing snapshot becomes an empty one. onStart then finds that its root does not match
        // and snapshots the folder itself.
        const UploadMirror::Snapshot snapshot = snapshots.value(index);
        QMetaObject::invokeMethod(
            mirror, [mirror, target, snapshot] { mirror->onStart(target, snapshot); }, Qt::QueuedConnection);
    }
}

void UploadTargets::stop()
{
    stopWorkers(Qt::QueuedConnection);
}

void UploadTargets::stopWorkers(Qt::ConnectionType connection)
{
    for (const Worker& worker : std::as_const(m_workers)) {
        worker.mirror->requestStop();
        QMetaObject::invokeMethod(worker.mirror, &UploadMirror::onStop, connection);
    }
}

void UploadTargets::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // Each worker has stopped before its thread ends.
    stopWorkers(Qt::BlockingQueuedConnection);
    for (const Worker& worker : std::as_const(m_workers)) {
        worker.thread->requestInterruption();
        worker.thread->quit();
    }
    // All threads are told to quit before any is waited on, so they wind down side by side.
    for (const Worker& worker : std::as_const(m_workers))
        worker.thread->wait();
    m_workers.clear();
}

void UploadTargets::onFilesWritten(const QStringList& paths)
{
    for (const Worker& worker : std::as_const(m_workers))
        QMetaObject::invokeMethod(worker.mirror, [mirror = worker.mirror, paths] { mirror->onFilesWritten(paths); });
}
