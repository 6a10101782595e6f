#pragma once

#include <QAtomicInt>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <utility>

#include <curl/curl.h>

class QFile;
class QTimer;

// Asynchronous FTP client over libcurl's multi interface. Every libcurl call
// happens on the thread that owns the object, driven by a 100 ms poll timer.
class NetworkAccess final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NetworkAccess)

public:
    enum FtpStatus { Unconnected = 0, Connecting = 1, Connected = 2, LoggedIn = 3 };
    Q_ENUM(FtpStatus)

    enum NetworkAccessAction { NoAction = 0, Download = 1, Upload = 2, List = 3, Connect = 4 };
    Q_ENUM(NetworkAccessAction)

    // One upload or download.
    struct Transfer {
        QString remotePath;
        QString localPath;
        CURL* easy = nullptr;
        QFile* file = nullptr;
        int id = 0;
    };

    explicit NetworkAccess(QObject* parent = nullptr);
    ~NetworkAccess() override;

signals:
    void statusChanged(NetworkAccess::FtpStatus status);
    void progressChanged(qlonglong bytesReceived, qulonglong totalBytesToReceive, qlonglong bytesSent,
                         qulonglong totalBytesToSent);
    void finished(NetworkAccess::NetworkAccessAction action, int id, bool success, QString message);
    void aborted();
    void timedOut();
    // success is true for a confirmed upload; false only when the local file
    // could not be opened and the upload was dropped.
    void fileUploadFinished(QString localPath, QString remotePath, bool success);

public slots:
    void process();
    void connectToHost(QString url, QString username = QString(), QString password = QString());
    void listDirectory(QString url, QString username, QString password, QString remotePath = QString());
    void downloadFiles(QString url, QString username, QString password, QList<std::pair<QString, QString>> filePairs);
    void enqueueUpload(QString localPath, QString remotePath);
    void close();

private slots:
    void onTimeout();
    void onPoll();
    void onReconnect();

private:
    bool ensureMulti();
    // Both return whether an upload was started.
    bool startPendingUploads();
    bool startUpload(Transfer transfer);
    void startListing(const QString& remotePath);
    void startDownloads(const QList<std::pair<QString, QString>>& filePairs);
    NetworkAccessAction actionOf(CURL* easy) const;
    // Returns whether the freed slot went to the next upload.
    bool handleDone(CURL* easy, CURLcode result);
    void handleFailure(CURL* easy, NetworkAccessAction action, CURLcode result);
    void onLoggedIn();
    void removeHandle(CURL* easy);
    static void releaseTransfer(Transfer& transfer);
    void abort();
    bool changeStatus(FtpStatus status);
    void emitFinished(NetworkAccessAction action, int id, bool success, const QString& message);
    QByteArray userPassword() const;
    QString hostPart() const;

    QMutex m_mutex;
    CURLM* m_multi = nullptr;
    QList<Transfer> m_uploadQueue;
    QSet<QString> m_activeUploads;
    QString m_pendingListPath;
    bool m_listPending = false;
    QMap<CURL*, Transfer>* m_uploads = nullptr;
    QMap<CURL*, Transfer>* m_downloads = nullptr;
    QList<std::pair<QString, QString>> m_pendingDownloads;
    QString m_url;
    QString m_username;
    QString m_password;
    QByteArray m_listBuffer;
    QTimer* m_pollTimer = nullptr;
    QTimer* m_timeoutTimer = nullptr;
    int m_timeoutMs = 0;
    QTimer* m_reconnectTimer = nullptr;
    int m_reconnectDelayMs = 2000;
    FtpStatus m_status = Unconnected;
    std::atomic_bool m_busy{false};
    std::atomic_bool m_connecting{false};
    std::atomic_bool m_loggedIn{false};
    std::atomic_bool m_listing{false};
    std::atomic_bool m_uploading{false};
    std::atomic_bool m_downloading{false};
    QAtomicInt m_nextId{1};
    // The login check and the listing in flight: with the two maps they tell
    // every completed handle's kind.
    CURL* m_connectEasy = nullptr;
    CURL* m_listEasy = nullptr;
};
