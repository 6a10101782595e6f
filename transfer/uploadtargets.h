#pragma once

#include "transfer/ftpclient.h"
#include "transfer/ftpsettings.h"
#include "transfer/uploadmirror.h"

#include <QList>
#include <QObject>
#include <QStringList>

class QThread;

// The servers the output folder is mirrored to: one UploadMirror per target,
// each on a thread of its own with its own client, status, resync and
// back-off, so that a slow or broken server never holds back another. Lives
// on the thread of its owner.
class UploadTargets final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UploadTargets)

public:
    explicit UploadTargets(QObject* parent = nullptr);
    ~UploadTargets() override;

    // Each target's snapshot of its folder, taken before a run writes
    // anything, so that everything written from then on counts as new.
    static QList<UploadMirror::Snapshot> snapshotsOf(const QList<FtpSettings>& targets);
    // Starts the targets with an address on their threads, from their snapshots.
    void start(const QList<FtpSettings>& targets, const QList<UploadMirror::Snapshot>& snapshots);
    // Every target gives up what it transfers at once and stops.
    void stop();
    // Stops and waits for the threads to end. Called once.
    void shutdown();
    void onFilesWritten(const QStringList& paths);

    // The targets of the last start.
    qsizetype count() const { return m_targets.size(); }

signals:
    // text is the target's own status text; the owner knows its name.
    void statusChanged(int target, FtpClient::Status status, QString text);
    // A console line, led by the target's name when it has one.
    void textCommitted(QString text);
    // The target's server holds the file now (path relative to the folder).
    void fileUploaded(int target, QString relativePath);

private:
    struct Worker {
        QThread* thread = nullptr;
        UploadMirror* mirror = nullptr;
    };
    Worker& workerFor(int target);
    void stopWorkers(Qt::ConnectionType connection);

    QList<FtpSettings> m_targets;
    QList<Worker> m_workers;
    bool m_shutDown = false;
};
