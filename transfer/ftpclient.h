#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <utility>

#include <curl/curl.h>

class QTimer;

// Asynchronous FTP and SFTP client over libcurl's multi interface, for the one thread
// that owns it. libcurl tells which sockets to watch and when to wake it;
// socket notifiers and a single-shot timer on the thread's event loop drive
// every transfer as soon as its socket is ready. The logged-in connections
// stay in libcurl's cache between transfers until close().
//
// Every upload goes to a hidden temporary name in its target folder and is
// renamed onto its final name once complete, so that readers of the server
// never see a partial file. An address beginning with "sftp://" speaks SFTP;
// the protocols differ only in the few functions that build their URLs,
// commands and listings.
class FtpClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FtpClient)

public:
    enum Status { Unconnected = 0, Connecting = 1, Connected = 2, LoggedIn = 3, LoginDenied = 4, HostKeyRefused = 5 };
    Q_ENUM(Status)

    enum Action { NoAction = 0, Download = 1, Upload = 2, List = 3, Connect = 4 };
    Q_ENUM(Action)

    static constexpr int defaultParallelTransfers = 2;
    static constexpr int maxParallelTransfers = 8;

    // When cancel is set (from any thread), running uploads give up at once,
    // even while libcurl waits inside a call for the server to confirm.
    explicit FtpClient(const std::atomic_bool* cancel = nullptr, QObject* parent = nullptr);
    ~FtpClient() override;

    // Both take effect at the next login.
    void setParallelTransfers(int count);
    // Explicit TLS for control and data; the server's certificate is checked
    // against caFile, or the system's authorities when it is empty.
    void setTls(bool enabled, const QString& caFile);
    // A transfer, listing or login that moves no byte for this long is
    // aborted and retried like one that lost its link; takes effect for the
    // transfers started from then on.
    void setStallSeconds(int seconds);
    // SFTP: log in with keyFile (and its passphrase) when given, else with the
    // password. The server's host key must be in knownHostsFile (the
    // program's own file when empty) or have the SHA256 fingerprint hostKey,
    // which is then written to that file.
    void setSsh(const QString& keyFile, const QString& passphrase, const QString& knownHostsFile,
                const QString& hostKey);
    // The known-hosts file used when none is given.
    static QString defaultKnownHostsFile();

    // The hidden name an upload to remotePath travels under.
    static QString temporaryPathOf(const QString& remotePath);

signals:
    void statusChanged(FtpClient::Status status);
    void progressChanged(qlonglong bytesReceived, qulonglong totalBytesToReceive, qlonglong bytesSent,
                         qulonglong totalBytesToSent);
    void finished(FtpClient::Action action, int id, bool success, QString message);
    void aborted();
    // success is true for a confirmed upload, with the SHA-1 of the bytes
    // sent; false only when the local file could not be opened and the upload
    // was dropped.
    void fileUploadFinished(QString localPath, QString remotePath, bool success, QByteArray sha1);
    // Sizes of the files in a remote folder by name; found is false when the
    // folder could not be listed (missing, or a failure).
    void fileSizesListed(QString remoteDir, bool found, QHash<QString, qint64> sizes);

public slots:
    void connectToHost(QString url, QString username = QString(), QString password = QString());
    void listDirectory(QString url, QString username, QString password, QString remotePath = QString());
    void downloadFiles(QString url, QString username, QString password, QList<std::pair<QString, QString>> filePairs);
    void enqueueUpload(QString localPath, QString remotePath);
    void listFileSizes(QString remoteDir);
    // Aborts what runs, forgets what waits and logs out.
    void close();

private:
    struct Transfer;
    struct SocketWatch;
    struct QueuedUpload {
        QString localPath;
        QString remotePath;
        int id = 0;
    };
    struct Listing {
        QString remotePath;
        bool sizes = false;
        int attempt = 1;
    };

    static int onSocketRequest(CURL* easy, curl_socket_t socket, int what, void* client, void* watch);
    static int onTimerRequest(CURLM* multi, long timeoutMs, void* client);
    static curl_socket_t onOpenSocket(void* client, curlsocktype purpose, curl_sockaddr* address);
    static int onCloseSocket(void* client, curl_socket_t socket);
    void cutConnections();
    static int onHostKey(CURL* easy, const curl_khkey* known, const curl_khkey* found, curl_khmatch match,
                         void* client);
    void watchSocket(curl_socket_t socket, int what, SocketWatch* watch);
    void onSocketReady(curl_socket_t socket, int events);
    void onCurlTimeout();
    void driveTransfers(curl_socket_t socket, int events);

    bool ensureMulti();
    CURL* newHandle(Transfer* transfer, const QByteArray& url);
    void addTransfer(std::unique_ptr<Transfer> transfer);
    void startPendingWork();
    void startPendingUploads();
    void startUpload(const QueuedUpload& upload);
    void startListing(const Listing& listing);
    void startDownload(const QString& localPath, const QString& remotePath);
    void handleDone(std::unique_ptr<Transfer> transfer, CURLcode result);
    void handleLogin(CURLcode result);
    void handleFailure(Transfer& transfer, CURLcode result);
    QString failureText(const Transfer& transfer, CURLcode result) const;
    void abortStalledTransfers();
    void scheduleRetry(int maximumDelayMs);
    void onRetry();
    void removeTransfers();
    void changeStatus(Status status);
    QByteArray urlOf(const QString& remotePath) const;
    QString hostPart() const;
    bool isSftp() const;
    void setSshOptions(CURL* easy);
    QString sftpPathOf(const QString& remotePath) const;
    void addRenameCommands(Transfer& transfer, const QString& temporary, const QString& remotePath);
    QHash<QString, qint64> fileSizesOf(const QByteArray& listing) const;

    const std::atomic_bool* m_cancel = nullptr;
    CURLM* m_multi = nullptr;
    QTimer* m_curlTimer = nullptr;
    QTimer* m_retryTimer = nullptr;
    QTimer* m_stallTimer = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> m_transfers;
    QHash<curl_socket_t, SocketWatch*> m_sockets;
    // Every socket libcurl opened and has not closed yet, idle ones included.
    QSet<curl_socket_t> m_openSockets;

    QList<QueuedUpload> m_uploadQueue;
    // Failed uploads, back in the queue after a pause.
    QList<QueuedUpload> m_retryQueue;
    QSet<QString> m_activeUploads;
    QList<Listing> m_pendingListings;
    QList<std::pair<QString, QString>> m_pendingDownloads;
    int m_nextId = 1;

    QString m_url;
    QString m_username;
    QString m_password;
    int m_parallel = defaultParallelTransfers;
    bool m_tls = false;
    QString m_caFile;
    int m_stallMs = 30000;
    QString m_keyFile;
    QString m_keyPassphrase;
    QString m_knownHostsFile;
    QString m_hostKey;
    // Why the server's host key was refused, for the login's report.
    QString m_hostKeyProblem;

    Status m_status = Unconnected;
    bool m_loggingIn = false;
    bool m_loggedIn = false;
    // Set once the server refused to rename onto an existing file.
    bool m_deleteBeforeRename = false;
    int m_retryDelayMs = 2000;
    // The last login failure reported, so that retries failing alike stay quiet.
    QString m_reportedLoginFailure;
};
