#pragma once

#include "output/outputfolderlock.h"
#include "publishing/publishsettings.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

class UploadTargets;
class QThread;
class UpdateDatabaseContentThread;
class XMLThread;

// Publishing, for both front ends: owns the change monitor, the generation
// dispatcher, the upload thread and its worker, wires them and runs them.
// start() writes every document once and keeps them current (and uploaded)
// until stop(); shutdown() ends the threads. Lives on the GUI thread.
class Publisher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Publisher)

public:
    // The state of the link the status line speaks of (the FTP server's, or
    // the database's when that changes).
    enum class LinkState { Down, Connecting, Up };
    Q_ENUM(LinkState)

    explicit Publisher(QObject* parent = nullptr);
    ~Publisher() override;

    // Checks and locks the output folder, connects the database and checks that
    // the competition exists; on failure returns false with a one-line reason
    // and starts nothing.
    bool prepare(const PublishSettings& settings, QString* error);
    // Writes every document of the competition once, without keeping them
    // current; false when a file could not be written.
    bool writeOnce();
    // prepare, then the full generation, the uploads and the monitor's ticks.
    bool start(const PublishSettings& settings, QString* error);
    // Uploads and ticks stop; the documents stay as they are.
    void stop();
    // Stops, then ends the threads in their order. Called once, before the
    // application object goes.
    void shutdown();

    bool isRunning() const { return m_running; }
    PublishSettings settings() const { return m_settings; }

    UpdateDatabaseContentThread* monitor() const { return m_monitor; }
    XMLThread* dispatcher() const { return m_xmlThread; }

signals:
    // A line for the console, without its time stamp.
    void consoleLine(QString text);
    // The status line: the link's state and the text to show.
    void statusLine(Publisher::LinkState state, QString text);
    void filesWritten(QStringList paths);
    // The session lost its link to the database, or has it again.
    void databaseStateChanged(bool connected, QString text);
    // Event files written during the full generation of Start.
    void progress(int done, int total);
    // A generation pass has read the database and written its documents.
    void databaseRead(QDateTime when);
    // The FTP server confirmed a file (path relative to the output folder).
    void uploaded(QString relativePath, QDateTime when);
    // Files written but not yet confirmed by every server; 0 without uploads.
    void filesWaiting(int count);

private:
    static bool competitionExists(uint competitionId, QString* error);
    void emitConsoleLine(const QString& text);
    void generateAll();
    void writeWebPage();
    void onFilesWritten(const QStringList& paths);
    void onFileUploaded(int target, const QString& relativePath);
    void stopRunning();

    PublishSettings m_settings;
    // Held from prepare until stop.
    OutputFolderLock m_folderLock;
    bool m_running = false;
    bool m_shutDown = false;
    UploadTargets* m_uploads = nullptr;
    UpdateDatabaseContentThread* m_monitor = nullptr;
    XMLThread* m_xmlThread = nullptr;
    // Files written and the targets that have not confirmed them yet.
    QHash<QString, QSet<int>> m_waiting;
};
