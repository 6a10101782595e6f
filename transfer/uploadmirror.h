#pragma once

#include "transfer/ftpclient.h"
#include "transfer/ftpsettings.h"
#include "transfer/versiongate.h"

#include <QDateTime>
#include <QFileInfoList>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>

class QTimer;

// Mirrors the output folder to the FTP server while publishing runs: at Start
// uploads what the server lacks or holds in another size, then scans the
// folder, hands new and changed files to its FtpClient (a rewrite with the
// bytes last confirmed is skipped) and reports the link's status and console
// lines. Lives on the upload thread.
class UploadMirror final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UploadMirror)

public:
    explicit UploadMirror(QObject* parent = nullptr);
    ~UploadMirror() override;

    struct FileState {
        enum State { Known, Queued, Uploaded };
        QString relativePath;
        QDateTime lastModified;
        qint64 size = 0;
        State state = Known;
        // SHA-1 of the bytes last confirmed on the server in this run.
        QByteArray confirmedDigest;
    };
    using FileStates = QHash<QString, FileState>;

    // The files of a local folder as they were at one moment.
    struct Snapshot {
        QString root;
        bool onlyXml = false;
        FileStates states;
    };

    // Taken by a front end before it writes any document and handed to
    // onStart, so that everything written from then on counts as new even if
    // the start request is handled later. Callable from any thread.
    static Snapshot snapshotOf(const FtpSettings& settings);

    // On the upload thread (a queued call). Without a snapshot of
    // settings.localDir, the folder is taken as it is now.
    void onStart(const FtpSettings& settings);
    void onStart(const FtpSettings& settings, const UploadMirror::Snapshot& prepared);

    // Callable from any thread, before a queued onStop: running transfers
    // give up at once, even while the upload thread waits inside libcurl.
    void requestStop();

signals:
    // The link to the server changed; text is the status line to show.
    void statusChanged(FtpClient::Status status, QString text);
    void textCommitted(QString text);
    // The server holds the file now (path relative to the local folder).
    void fileUploaded(QString relativePath);
    void connectToHost(QString url, QString user, QString pass);
    void enqueueUpload(QString localPath, QString remotePath);
    void closeClient();

public slots:
    void process();
    void onStop();
    // Files were just written: scan soon instead of at the next tick.
    void onFilesWritten(const QStringList& paths = {});

private slots:
    void scanAndUpload();
    void onUploadFinished(FtpClient::Action action, int id, bool success, QString message);
    void onStatusChanged(FtpClient::Status status);
    void onFileUploaded(QString localPath, QString remotePath, bool success, QByteArray sha1);
    void onFileSizesListed(QString remoteDir, bool found, QHash<QString, qint64> sizes);

private:
    static QString rootOf(const QString& directory);
    static Snapshot snapshotOf(const QString& root, bool onlyXml);
    static void collectFiles(const QString& directory, QFileInfoList& files, bool allSubdirectories, bool typeFilter);
    static QFileInfoList filesInUploadOrder(const QString& root, bool onlyXml);
    QString relativePath(const QString& localPath) const;
    QString remotePathOf(const QString& relativePath) const;
    QString remoteFolderOf(const QString& relativePath) const;
    void resync();
    bool changedSinceHandedOver(const QFileInfo& file, const QString& relativePath);
    // Uploads the files in their order, a version file only once the server has its document.
    void handOver(const QFileInfoList& files);
    void upload(const QFileInfo& file, const QString& relativePath);

    std::atomic_bool m_stopRequested{false};
    FtpClient* m_client = nullptr;
    QTimer* m_scanTimer = nullptr;
    QTimer* m_soonTimer = nullptr;
    FtpSettings m_settings;
    bool m_running = false;
    QString m_root;
    QString m_remoteRoot;
    FileStates m_fileStates;
    VersionGate m_versionGate;
    // Remote folders whose listing the resync at Start still waits for.
    QSet<QString> m_resyncFolders;
};
