#pragma once

#include "changes/whatishappeningitem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class CreateXML;
class DatabaseSession;
class PassLoader;
class PassSnapshot;
class WrittenFiles;

// Runs one generation pass per changed competition, event or photo-finish
// image, each with a fresh generator reading through the session, and relays
// the generators' console lines and the files each pass wrote. Lives on the
// engine's thread; its passes run one after another in that thread's loop.
//
// A pass first reads every row it needs (PassSnapshot), then writes. When a
// read fails it writes nothing, says so on the console and is tried again,
// together with the changes that came in meanwhile, until it succeeds.
class GenerationDispatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GenerationDispatcher)

public:
    explicit GenerationDispatcher(DatabaseSession* session, QObject* parent = nullptr);

    // Set at Start, between passes.
    void setOutputFolder(const QString& folder);
    QString outputFolder() const { return m_outputFolder; }

    // At least one format stays on.
    void setXmlEnabled(bool on);
    void setJsonEnabled(bool on);
    bool xmlEnabled() const { return m_xml; }
    bool jsonEnabled() const { return m_json; }

    void setCompetitionId(uint competitionId) { m_competitionId = competitionId; }
    uint competitionId() const { return m_competitionId; }

    // Every document of the competition, with an empty feed: the pass of Start.
    void createAll();

    // Passes whose read failed and wait for their next try.
    bool hasPendingPasses() const;
    // Publishing stopped: the next Start writes everything anyway.
    void dropPendingPasses();
    // Runs the passes whose read failed now instead of at the next retry.
    void retryPending();
    void setRetryInterval(int ms) { m_retryTimer.setInterval(ms); }

    // Files that could not be created, written or put in place, since construction.
    int failedWrites() const { return m_failedWrites; }
    // Rows read one key at a time because no loader read them with their level.
    int lateReads() const { return m_lateReads; }

signals:
    void textCommitted(QString text);
    void filesWritten(QStringList paths);
    // Event files written so far during createAll.
    void eventsWritten(int written, int total);

public slots:
    void onEventsChanged(QSet<uint> eventIds);
    void onMenuChanged(QSet<uint> competitionIds);
    void onPhotofinishImagesChanged(QSet<uint> imageIds);
    void onAllChanged(QSet<uint> competitionIds);
    void onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem> items);

private:
    // Connects and sets up a generator of this pass.
    void prepare(CreateXML& generator, PassSnapshot& snapshot, WrittenFiles& written);
    // The photo-finish folder of this pass; empty (said once) when it must not be used.
    QString photofinishImageDirectory();
    // One console line per file that could not be written; tells the upload what was.
    void report(const WrittenFiles& written);
    // Reads what the pass needs (load), then runs body to write; false when a
    // read failed. A pass of the whole competition or its menu writes nothing
    // once the competition is gone.
    enum class Subject { Competition, Part };
    bool runPass(Subject subject, uint competitionId, const std::function<bool(PassLoader&)>& load,
                 const std::function<void(PassSnapshot&)>& body);
    // A document pass: one generator writes from the rows read.
    bool runDocumentPass(Subject subject, uint competitionId, WrittenFiles& written,
                         const std::function<bool(PassLoader&)>& load, const std::function<void(CreateXML&)>& write);
    void scheduleRetry();
    // Publishing stopped (the session says): the pass ends at its next step,
    // its transaction rolled back, the files it has not finished left as they
    // were, and it is not retried.
    bool stopRequested() const;

    DatabaseSession* m_session;
    QString m_outputFolder;
    bool m_xml = true;
    bool m_json = false;
    uint m_competitionId = 0;
    QSet<uint> m_pendingAll;
    QSet<uint> m_pendingMenus;
    QSet<uint> m_pendingEvents;
    QSet<uint> m_pendingImages;
    QTimer m_retryTimer;
    int m_failedWrites = 0;
    int m_lateReads = 0;
    QString m_photofinishRefusal;
};
