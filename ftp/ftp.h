#pragma once

#include "ftp/networkaccess.h"

#include <QDateTime>
#include <QFileInfoList>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>

class QTimer;

// Mirrors the output folder to the FTP server while publishing runs: scans
// the folder, hands new and changed files to its NetworkAccess client and
// reports status and console lines. Lives on the upload thread.
class FTP final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FTP)

public:
    explicit FTP(QObject* parent = nullptr);
    ~FTP() override;

    // Written by the front end before it requests a start; read by the slots.
    QString url;
    QString user;
    QString pass;
    QString localDir;
    QString remoteDir;
    bool onlyXml = false;

    // Interval of the periodic scan; takes effect at the next start.
    void setScanInterval(int ms);

    // Records the files of localDir as they are now, to be adopted by the next
    // onStart. A front end calls it after writing the fields and before it
    // writes any document, so that everything written from then on counts as
    // new even if the start request is handled later. Callable from any thread.
    void takeStartSnapshot();

signals:
    void send_message(QString text, QString style);
    void text_committed(QString text);
    void connectToHost(QString url, QString user, QString pass);
    void enqueueUpload(QString localPath, QString remotePath);
    void closeFTP();

public slots:
    void process();
    void onStart();
    void onStop();
    // Files were just written: scan soon instead of at the next tick.
    void onFilesWritten();

private slots:
    void scanAndUpload();
    void onUploadFinished(NetworkAccess::NetworkAccessAction action, int id, bool success, QString message);
    void onStatusChanged(NetworkAccess::FtpStatus status);
    void onFileUploaded(QString localPath, QString remotePath, bool success);

private:
    struct FileState {
        enum State { Known, Queued, Uploaded };
        QString relativePath;
        QDateTime lastModified;
        qint64 size = 0;
        State state = Known;
    };
    using FileStates = QHash<QString, FileState>;

    struct Snapshot {
        QString root;
        bool onlyXml = false;
        FileStates states;
    };

    static QString rootOf(const QString& directory);
    static Snapshot snapshotOf(const QString& root, bool onlyXml);
    static void collectFiles(const QString& directory, QFileInfoList& files, bool allSubdirectories, bool typeFilter);
    static QFileInfoList filesInUploadOrder(const QString& root, bool onlyXml);
    QString relativePath(const QString& localPath) const;

    NetworkAccess* m_client = nullptr;
    QTimer* m_scanTimer = nullptr;
    QTimer* m_soonTimer = nullptr;
    int m_scanIntervalMs = 5000;
    bool m_running = false;
    QString m_root;
    QString m_remoteRoot;
    FileStates m_fileStates;

    // Handed over from the front end's thread by takeStartSnapshot.
    QMutex m_snapshotMutex;
    Snapshot m_preparedSnapshot;
};
