#pragma once

#include "output/outputfolderlock.h"
#include "publishing/publishsettings.h"
#include "transfer/uploadmirror.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

class Engine;
class UploadTargets;
class QThread;

// Publishing, for both front ends. Its engine, on a thread of its own, owns the
// database session, the change monitor and the generation passes; the upload
// worker has a thread of its own too. Publisher lives on the GUI thread, never
// waits for either, and reports by signals. shutdown() ends the threads.
class Publisher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Publisher)

public:
    // The state of the link the status line speaks of (the FTP server's, or
    // the database's when that changes); only the window gives it colours.
    enum class LinkState { Down, Connecting, Up };
    Q_ENUM(LinkState)

    explicit Publisher(QObject* parent = nullptr);
    ~Publisher() override;

    // Checks and locks the output folder, then connects the database, checks
    // that the competition exists, writes every document once and keeps them
    // current (and uploaded) until stop(). Answered by startFinished.
    void start(const PublishSettings& settings);
    // The same checks, then every document once, without keeping them
    // current. Answered by writeOnceFinished.
    void writeOnce(const PublishSettings& settings);
    // Uploads and ticks stop; the documents stay as they are.
    void stop();
    // Stops, then ends the threads. Called once, before the application object goes.
    void shutdown();

    // From start until stop or a failed start.
    bool isRunning() const { return m_running; }
    PublishSettings settings() const { return m_settings; }

signals:
    // ok: every document was written once and changes are followed; otherwise
    // nothing runs and error says why in one line.
    void startFinished(bool ok, QString error);
    // written: every file was written; error: why the run could not begin.
    void writeOnceFinished(bool written, QString error);
    // A line for the console, without its time stamp.
    void consoleLine(QString text);
    // The status line: the link's state and the text to show (an upload
    // target's led by its name).
    void statusLine(Publisher::LinkState state, QString text);
    // One upload target's own state and text; target indexes
    // PublishSettings::uploadTargets().
    void uploadStatus(int target, Publisher::LinkState state, QString text);
    void filesWritten(QStringList paths);
    // The link to the database is gone; the session tries again in secondsLeft
    // seconds (10 down to 0, then again from 10 while it stays gone).
    void databaseLinkLost(int secondsLeft);
    void databaseLinkRestored();
    // Event files written during the full generation of Start.
    void progress(int done, int total);
    // A generation pass has read the database and written its documents.
    void databaseRead(QDateTime when);
    // The FTP server confirmed a file (path relative to the output folder).
    void uploaded(QString relativePath, QDateTime when);
    // Files written but not yet confirmed by every server; 0 without uploads.
    void filesWaiting(int count);

private:
    enum class Mode { Publish, Once };

    bool checkFolder(const PublishSettings& settings, PublishSettings* wanted, QString* error);
    void begin(Mode mode, const PublishSettings& settings);
    void finish(bool ok, const QString& error);
    void onPrepared(int run, bool ok, const QString& error);
    void onFullPassDone(int run, bool written);
    void emitConsoleLine(const QString& text);
    void onFilesWritten(const QStringList& paths);
    void onFileUploaded(int target, const QString& relativePath);
    void stopRunning();

    PublishSettings m_settings;
    // Held from start until stop.
    OutputFolderLock m_folderLock;
    Mode m_mode = Mode::Publish;
    bool m_running = false;
    // The engine has connected and checked the competition for this run.
    bool m_prepared = false;
    bool m_shutDown = false;
    // Answers of the engine for an earlier run are late and ignored.
    int m_run = 0;
    QList<UploadMirror::Snapshot> m_uploadSnapshots;
    QThread* m_engineThread = nullptr;
    Engine* m_engine = nullptr;
    UploadTargets* m_uploads = nullptr;
    // Files written and the targets that have not confirmed them yet.
    QHash<QString, QSet<int>> m_waiting;
};
