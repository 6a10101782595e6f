#include "transfer/ftpclient.h"

#include "transfer/localfile.h"
#include "transfer/mlsdlisting.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// libcurl's global state, set up once for the whole process.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_ALL); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void initCurl()
{
    static const CurlGlobal global;
}

constexpr int maxReconnectDelayMs = 10000;
constexpr int maxLoginRetryDelayMs = 60000;
constexpr long uploadBufferSize = 256 * 1024;
// A folder of ours holds some thousand files, each an MLSD line of less than
// 200 bytes: far beyond any real listing, and a server that streams without
// end cannot take the memory.
constexpr qsizetype maxListingBytes = 16 * 1024 * 1024;
// Tries of a listing that stalls or loses its link before its folder counts as unlisted.
constexpr int maxListingAttempts = 3;

// What a transfer reads from or writes to.
struct Body {
    QFile file;
    QCryptographicHash digest{QCryptographicHash::Sha1};
    QByteArray text;
    bool textOverflowed = false;
};

size_t readBody(char* buffer, size_t size, size_t count, void* data)
{
    auto* body = static_cast<Body*>(data);
    const qint64 read = body->file.read(buffer, qint64(size * count));
    if (read < 0)
        return CURL_READFUNC_ABORT;
    body->digest.addData(QByteArrayView(buffer, read));
    return size_t(read);
}

size_t writeBodyFile(char* data, size_t size, size_t count, void* body)
{
    const qint64 written = static_cast<Body*>(body)->file.write(data, qint64(size * count));
    return written < 0 ? 0 : size_t(written);
}

size_t writeBodyText(char* data, size_t size, size_t count, void* target)
{
    auto* body = static_cast<Body*>(target);
    const size_t length = size * count;
    if (length > size_t(maxListingBytes - body->text.size())) {
        // Fewer bytes taken than given: libcurl ends the transfer.
        body->textOverflowed = true;
        return 0;
    }
    body->text.append(data, qsizetype(length));
    return length;
}

// Failures that mean the link to the server is gone.
bool isConnectionLoss(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_SSH:
        return true;
    default:
        return false;
    }
}

QString curlText(CURLcode code)
{
    // The one text of libcurl that every successful login shows on the console.
    if (code == CURLE_OK)
        return QCoreApplication::translate("NetworkAccess", "No error");
    return QString::fromUtf8(curl_easy_strerror(code));
}

// File names may hold characters that have a meaning in a URL.
QByteArray encodedPath(const QString& path)
{
    return QUrl::toPercentEncoding(path, "/");
}

QString fileNameOf(const QString& remotePath)
{
    return remotePath.mid(remotePath.lastIndexOf(QLatin1Char('/')) + 1);
}

// "-rw-r--r--    1 user     group        1234 Jan  1 12:00 name" lines of an
// SFTP folder listing; the date is three fields, the name all that follows.
QHash<QString, qint64> fileSizesOfLongListing(const QByteArray& listing)
{
    static const QRegularExpression line(
        QStringLiteral("^-\\S*\\s+\\d+\\s+\\S+\\s+\\S+\\s+(\\d+)\\s+\\S+\\s+\\S+\\s+\\S+ (.+)$"));
    QHash<QString, qint64> sizes;
    for (const QByteArray& rawLine : listing.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(rawLine));
        if (match.hasMatch())
            sizes.insert(match.captured(2), match.captured(1).toLongLong());
    }
    return sizes;
}

// A path in an SFTP command; quotes keep spaces inside it.
QByteArray quotedPath(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return '"' + path.toUtf8() + '"';
}

// As OpenSSH shows it: "SHA256:" and the unpadded Base64 of the key's hash.
QString fingerprintOf(const curl_khkey& key)
{
    const QByteArray raw = key.len > 0 ? QByteArray(key.key, qsizetype(key.len)) : QByteArray::fromBase64(key.key);
    return QLatin1String("SHA256:") +
           QString::fromLatin1(
               QCryptographicHash::hash(raw, QCryptographicHash::Sha256).toBase64(QByteArray::OmitTrailingEquals));
}

QString normalisedFingerprint(QString fingerprint)
{
    fingerprint = fingerprint.trimmed();
    while (fingerprint.endsWith(QLatin1Char('=')))
        fingerprint.chop(1);
    if (!fingerprint.isEmpty() && !fingerprint.startsWith(QLatin1String("SHA256:")))
        fingerprint.prepend(QLatin1String("SHA256:"));
    return fingerprint;
}

} // namespace

// One transfer; its easy handle points back to it through CURLOPT_PRIVATE.
struct FtpClient::Transfer {
    FtpClient* client = nullptr;
    Action action = NoAction;
    int id = 0;
    QString localPath;
    QString remotePath;
    // A listing of names and sizes rather than of names only.
    bool sizes = false;
    int attempt = 1;
    CURL* easy = nullptr;
    curl_slist* commands = nullptr;
    Body body;
    // Bytes moved either way when last seen, and since when.
    qint64 moved = 0;
    QElapsedTimer sinceMoved;
    bool stalled = false;

    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(commands);
    }

    // Notes the bytes moved so far; true once none moved for the client's stall time.
    bool stalledAt(qint64 movedNow)
    {
        if (movedNow != moved) {
            moved = movedNow;
            sinceMoved.start();
        }
        stalled = stalled || sinceMoved.hasExpired(client->m_stallMs);
        return stalled;
    }

    // libcurl calls it about once a second while it works on the transfer,
    // also while it waits inside a call for the server to confirm an upload.
    static int onProgress(void* context, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
    {
        auto* self = static_cast<Transfer*>(context);
        FtpClient* client = self->client;
        if (self->action == Download) {
            // Queued: libcurl must not be re-entered from a slot.
            QMetaObject::invokeMethod(
                client,
                [client, dlTotal, dlNow, ulTotal, ulNow] {
                    emit client->progressChanged(dlNow, qulonglong(dlTotal), ulNow, qulonglong(ulTotal));
                },
                Qt::QueuedConnection);
        }
        const bool cancelled = client->m_cancel && client->m_cancel->load();
        return cancelled || self->stalledAt(qint64(dlNow + ulNow)) ? 1 : 0;
    }
};

// The notifiers of one socket that libcurl asked to watch.
struct FtpClient::SocketWatch {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;

    void retire()
    {
        // Possibly inside one of their own signals: disabled now, deleted later.
        for (QSocketNotifier* notifier : {read, write}) {
            notifier->setEnabled(false);
            notifier->deleteLater();
        }
    }
};

FtpClient::FtpClient(const std::atomic_bool* cancel, QObject* parent) : QObject(parent), m_cancel(cancel)
{
    initCurl();
    m_curlTimer = new QTimer(this);
    m_curlTimer->setSingleShot(true);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    m_stallTimer = new QTimer(this);
    connect(m_curlTimer, &QTimer::timeout, this, &FtpClient::onCurlTimeout);
    connect(m_retryTimer, &QTimer::timeout, this, &FtpClient::onRetry);
    connect(m_stallTimer, &QTimer::timeout, this, &FtpClient::abortStalledTransfers);
    // Connections by signature may name the enumerations with or without the class.
    qRegisterMetaType<Status>();
    qRegisterMetaType<Status>("Status");
    qRegisterMetaType<Action>();
    qRegisterMetaType<Action>("Action");
    qRegisterMetaType<QList<std::pair<QString, QString>>>();
    qRegisterMetaType<QHash<QString, qint64>>();
}

FtpClient::~FtpClient()
{
    cutConnections();
    removeTransfers();
    if (m_multi)
        curl_multi_cleanup(m_multi);
    for (SocketWatch* watch : std::as_const(m_sockets)) {
        watch->retire();
        delete watch;
    }
}

void FtpClient::setParallelTransfers(int count)
{
    m_parallel = std::clamp(count, 1, maxParallelTransfers);
}

void FtpClient::setTls(bool enabled, const QString& caFile)
{
    m_tls = enabled;
    m_caFile = caFile;
}

void FtpClient::setStallSeconds(int seconds)
{
    m_stallMs = std::clamp(seconds, 1, 3600) * 1000;
}

void FtpClient::setSsh(const QString& keyFile, const QString& passphrase, const QString& knownHostsFile,
                       const QString& hostKey)
{
    m_keyFile = keyFile;
    m_keyPassphrase = passphrase;
    m_knownHostsFile = knownHostsFile.isEmpty() ? defaultKnownHostsFile() : knownHostsFile;
    m_hostKey = normalisedFingerprint(hostKey);
}

QString FtpClient::defaultKnownHostsFile()
{
    // Not the user's own OpenSSH file: an accepted key rewrites the whole file.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1String("/known_hosts");
}

QString FtpClient::temporaryPathOf(const QString& remotePath)
{
    const qsizetype slash = remotePath.lastIndexOf(QLatin1Char('/'));
    return remotePath.left(slash + 1) + QLatin1Char('.') + remotePath.mid(slash + 1) + QLatin1String(".part");
}

void FtpClient::connectToHost(QString url, QString username, QString password)
{
    qDebug().nospace().noquote() << "Connecting to host " << url << " with user " << username;
    if (m_loggedIn || m_loggingIn)
        return;
    if (url != m_url)
        m_deleteBeforeRename = false;
    m_url = url;
    m_hostKeyProblem.clear();
    if (isSftp() && m_knownHostsFile.isEmpty())
        m_knownHostsFile = defaultKnownHostsFile();
    m_username = username;
    m_password = password;
    if (!ensureMulti()) {
        qWarning() << "Failed to initialize CURL.";
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->action = Connect;
    transfer->id = m_nextId++;
    // The address may be typed without a scheme; the check must speak FTP like the uploads.
    if (!newHandle(transfer.get(), urlOf(QString()))) {
        qWarning() << "Failed to initialize CURL.";
        return;
    }
    curl_easy_setopt(transfer->easy, CURLOPT_NOBODY, 1L);
    addTransfer(std::move(transfer));
    m_loggingIn = true;
    // A refused login stays shown while it is retried.
    if (m_status != LoginDenied)
        changeStatus(Connecting);
}

void FtpClient::listDirectory(QString url, QString username, QString password, QString remotePath)
{
    m_pendingListings.append(Listing{remotePath, false, 1});
    if (!m_loggedIn && !m_loggingIn)
        connectToHost(url, username, password);
    startPendingWork();
}

void FtpClient::listFileSizes(QString remoteDir)
{
    m_pendingListings.append(Listing{remoteDir, true, 1});
    startPendingWork();
}

void FtpClient::downloadFiles(QString url, QString username, QString password,
                              QList<std::pair<QString, QString>> filePairs)
{
    m_pendingDownloads.append(filePairs);
    if (!m_loggedIn && !m_loggingIn)
        connectToHost(url, username, password);
    startPendingWork();
}

void FtpClient::enqueueUpload(QString localPath, QString remotePath)
{
    if (m_activeUploads.contains(remotePath))
        return;
    for (const QList<QueuedUpload>* queue : {&m_uploadQueue, &m_retryQueue}) {
        for (const QueuedUpload& queued : *queue) {
            if (queued.remotePath == remotePath)
                return;
        }
    }
    m_uploadQueue.append(QueuedUpload{localPath, remotePath, m_nextId++});
    startPendingUploads();
}

void FtpClient::close()
{
    cutConnections();
    const bool busy = std::any_of(m_transfers.begin(), m_transfers.end(),
                                  [](const auto& entry) { return entry.second->action != Connect; });
    removeTransfers();
    m_uploadQueue.clear();
    m_retryQueue.clear();
    m_activeUploads.clear();
    m_pendingListings.clear();
    m_pendingDownloads.clear();
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    for (SocketWatch* watch : std::as_const(m_sockets)) {
        watch->retire();
        delete watch;
    }
    m_sockets.clear();
    m_curlTimer->stop();
    m_retryTimer->stop();
    m_stallTimer->stop();
    m_retryDelayMs = 2000;
    m_loggingIn = false;
    m_loggedIn = false;
    m_reportedLoginFailure.clear();
    changeStatus(Unconnected);
    if (busy)
        emit aborted();
}

int FtpClient::onSocketRequest(CURL* easy, curl_socket_t socket, int what, void* client, void* watch)
{
    Q_UNUSED(easy)
    static_cast<FtpClient*>(client)->watchSocket(socket, what, static_cast<SocketWatch*>(watch));
    return 0;
}

int FtpClient::onTimerRequest(CURLM* multi, long timeoutMs, void* client)
{
    Q_UNUSED(multi)
    QTimer* timer = static_cast<FtpClient*>(client)->m_curlTimer;
    // Never acted on inside the callback: libcurl must not be re-entered.
    if (timeoutMs < 0)
        timer->stop();
    else
        timer->start(int(std::min<long>(timeoutMs, 24L * 3600 * 1000)));
    return 0;
}

void FtpClient::watchSocket(curl_socket_t socket, int what, SocketWatch* watch)
{
    if (what == CURL_POLL_REMOVE) {
        if (watch) {
            m_sockets.remove(socket);
            watch->retire();
            delete watch;
        }
        return;
    }
    if (!watch) {
        watch = new SocketWatch;
        watch->read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        watch->write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        connect(watch->read, &QSocketNotifier::activated, this,
                [this, socket] { onSocketReady(socket, CURL_CSELECT_IN); });
        connect(watch->write, &QSocketNotifier::activated, this,
                [this, socket] { onSocketReady(socket, CURL_CSELECT_OUT); });
        curl_multi_assign(m_multi, socket, watch);
        m_sockets.insert(socket, watch);
    }
    watch->read->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    watch->write->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
}

void FtpClient::onSocketReady(curl_socket_t socket, int events)
{
    driveTransfers(socket, events);
}

void FtpClient::onCurlTimeout()
{
    driveTransfers(CURL_SOCKET_TIMEOUT, 0);
}

void FtpClient::driveTransfers(curl_socket_t socket, int events)
{
    if (!m_multi)
        return;
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    // libcurl 7.88 may not report the socket of an FTP data connection that
    // it opened while handling another step (a fast answer to EPSV on a
    // reused connection); that transfer then waits for its time-out. Having
    // every transfer's sockets reported again after each step keeps them all
    // watched.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    curl_multi_socket_all(m_multi, &running);
#pragma GCC diagnostic pop

    // Taken out of the multi handle first: a slot reached from the handling
    // may close the client.
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        Transfer* context = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &context);
        const auto found = m_transfers.find(easy);
        if (found == m_transfers.end() || found->second.get() != context)
            continue;
        curl_multi_remove_handle(m_multi, easy);
        done.emplace_back(std::move(found->second), result);
        m_transfers.erase(found);
    }
    for (auto& [transfer, result] : done)
        handleDone(std::move(transfer), result);
    startPendingWork();
}

bool FtpClient::ensureMulti()
{
    if (m_multi)
        return true;
    m_multi = curl_multi_init();
    if (!m_multi)
        return false;
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &FtpClient::onSocketRequest);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &FtpClient::onTimerRequest);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    // The uploads, and the login check, a listing or a download beside them.
    curl_multi_setopt(m_multi, CURLMOPT_MAXCONNECTS, long(m_parallel + 1));
    return true;
}

CURL* FtpClient::newHandle(Transfer* transfer, const QByteArray& url)
{
    CURL* easy = curl_easy_init();
    if (!easy)
        return nullptr;
    transfer->easy = easy;
    const QByteArray credentials = QStringLiteral("%1:%2").arg(m_username, m_password).toUtf8();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_USERPWD, credentials.constData());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Data connections go to the server's own address, whatever its PASV answer names.
    curl_easy_setopt(easy, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    // A server that keeps silent stalls the transfer as well.
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_stallMs / 1000));
    transfer->client = this;
    transfer->sinceMoved.start();
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer);
    if (isSftp()) {
        setSshOptions(easy);
    } else if (m_tls) {
        curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        // Under TLS 1.3 the server sends session tickets after the handshake.
        // libcurl 7.88 closes an upload's data connection with them unread, so
        // the kernel resets it and the server may drop the upload's last
        // bytes. TLS 1.2 sends nothing after the handshake.
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2 | CURL_SSLVERSION_MAX_TLSv1_2));
        if (!m_caFile.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(m_caFile).constData());
    }
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &FtpClient::onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &FtpClient::onCloseSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer);
    return easy;
}

curl_socket_t FtpClient::onOpenSocket(void* client, curlsocktype, curl_sockaddr* address)
{
    const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
    if (socket != CURL_SOCKET_BAD)
        static_cast<FtpClient*>(client)->m_openSockets.insert(socket);
    return socket;
}

int FtpClient::onCloseSocket(void* client, curl_socket_t socket)
{
    static_cast<FtpClient*>(client)->m_openSockets.remove(socket);
    return ::close(socket);
}

void FtpClient::cutConnections()
{
    // libcurl says goodbye to the server on each connection it closes, and
    // over SFTP waits for the answer without a time limit: a stalled server
    // would hold Stop. Connections cut short fail at once instead.
    for (const curl_socket_t socket : std::as_const(m_openSockets))
        ::shutdown(socket, SHUT_RDWR);
}

void FtpClient::addTransfer(std::unique_ptr<Transfer> transfer)
{
    CURL* easy = transfer->easy;
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        qWarning() << "Failed to add easy handle to multi.";
        return;
    }
    m_transfers.emplace(easy, std::move(transfer));
    // libcurl is not called for a transfer whose sockets stay quiet.
    if (!m_stallTimer->isActive())
        m_stallTimer->start(std::min(1000, m_stallMs / 2));
}

void FtpClient::abortStalledTransfers()
{
    std::vector<std::unique_ptr<Transfer>> stalled;
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        curl_off_t sent = 0;
        curl_off_t received = 0;
        curl_easy_getinfo(it->first, CURLINFO_SIZE_UPLOAD_T, &sent);
        curl_easy_getinfo(it->first, CURLINFO_SIZE_DOWNLOAD_T, &received);
        if (!it->second->stalledAt(qint64(sent + received))) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(m_multi, it->first);
        stalled.push_back(std::move(it->second));
        it = m_transfers.erase(it);
    }
    if (m_transfers.empty())
        m_stallTimer->stop();
    for (std::unique_ptr<Transfer>& transfer : stalled)
        handleDone(std::move(transfer), CURLE_OPERATION_TIMEDOUT);
    if (!stalled.empty())
        startPendingWork();
}

void FtpClient::startPendingWork()
{
    if (!m_loggedIn || !m_multi)
        return;
    // One listing or download at a time beside the uploads, so that every
    // transfer finds a connection of its own and libcurl never queues one.
    const auto other = [](const auto& entry) { return entry.second->action != Upload; };
    while (!std::any_of(m_transfers.begin(), m_transfers.end(), other) &&
           !(m_pendingListings.isEmpty() && m_pendingDownloads.isEmpty())) {
        if (!m_pendingListings.isEmpty()) {
            startListing(m_pendingListings.takeFirst());
        } else {
            const auto [localPath, remotePath] = m_pendingDownloads.takeFirst();
            startDownload(localPath, remotePath);
        }
    }
    startPendingUploads();
}

void FtpClient::startPendingUploads()
{
    if (!m_loggedIn || !m_multi)
        return;
    while (!m_uploadQueue.isEmpty() && m_activeUploads.size() < m_parallel)
        startUpload(m_uploadQueue.takeFirst());
}

void FtpClient::startUpload(const QueuedUpload& upload)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->action = Upload;
    transfer->id = upload.id;
    transfer->localPath = upload.localPath;
    transfer->remotePath = upload.remotePath;
    // A line break in a name would end the rename command early.
    const bool nameUsable =
        !upload.remotePath.contains(QLatin1Char('\n')) && !upload.remotePath.contains(QLatin1Char('\r'));
    const QString temporary = temporaryPathOf(upload.remotePath);
    if (!nameUsable || !LocalFile::openRegular(transfer->body.file, upload.localPath) ||
        !newHandle(transfer.get(), urlOf(temporary))) {
        // Dropped; the owner learns it so that the file's next change is uploaded.
        const QString localPath = upload.localPath;
        const QString remotePath = upload.remotePath;
        QMetaObject::invokeMethod(
            this, [this, localPath, remotePath] { emit fileUploadFinished(localPath, remotePath, false, {}); },
            Qt::QueuedConnection);
        return;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, readBody);
    curl_easy_setopt(easy, CURLOPT_READDATA, &transfer->body);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(transfer->body.file.size()));
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, uploadBufferSize);
    // The remote directory and the folders of the tree may not exist yet.
    curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    addRenameCommands(*transfer, temporary, upload.remotePath);
    curl_easy_setopt(easy, CURLOPT_POSTQUOTE, transfer->commands);
    m_activeUploads.insert(upload.remotePath);
    addTransfer(std::move(transfer));
}

void FtpClient::startListing(const Listing& listing)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->action = List;
    transfer->id = m_nextId++;
    transfer->remotePath = listing.remotePath;
    transfer->sizes = listing.sizes;
    transfer->attempt = listing.attempt;
    // A folder's URL ends with a separator.
    QByteArray url;
    if (listing.sizes) {
        const QString folder =
            listing.remotePath.endsWith(QLatin1Char('/')) ? listing.remotePath : listing.remotePath + QLatin1Char('/');
        url = urlOf(folder);
    } else {
        url = (isSftp() ? QByteArray("sftp://") : QByteArray("ftp://")) + hostPart().toUtf8() +
              encodedPath(listing.remotePath);
    }
    if (!newHandle(transfer.get(), url)) {
        qWarning() << "Failed to initialize CURL.";
        return;
    }
    CURL* easy = transfer->easy;
    // SFTP lists a folder with the sizes anyway.
    if (!listing.sizes)
        curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 1L);
    else if (!isSftp())
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBodyText);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    addTransfer(std::move(transfer));
}

void FtpClient::startDownload(const QString& localPath, const QString& remotePath)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->action = Download;
    transfer->localPath = localPath;
    transfer->remotePath = remotePath;
    transfer->body.file.setFileName(localPath);
    if (!transfer->body.file.open(QIODevice::WriteOnly)) {
        qWarning() << "Failed to open file:" << localPath;
        return;
    }
    const QByteArray url =
        (isSftp() ? QByteArray("sftp://") : QByteArray("ftp://")) + hostPart().toUtf8() + encodedPath(remotePath);
    if (!newHandle(transfer.get(), url)) {
        qWarning() << "Failed to init easy handle.";
        return;
    }
    transfer->id = m_nextId++;
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBodyFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    addTransfer(std::move(transfer));
}

void FtpClient::handleDone(std::unique_ptr<Transfer> transfer, CURLcode result)
{
    // Given up from inside libcurl (the wait for an upload's confirmation).
    if (transfer->stalled && result == CURLE_ABORTED_BY_CALLBACK)
        result = CURLE_OPERATION_TIMEDOUT;
    if (transfer->action == Connect) {
        handleLogin(result);
        return;
    }
    if (result != CURLE_OK) {
        handleFailure(*transfer, result);
        return;
    }
    switch (transfer->action) {
    case Upload:
        m_activeUploads.remove(transfer->remotePath);
        emit fileUploadFinished(transfer->localPath, transfer->remotePath, true, transfer->body.digest.result());
        break;
    case List:
        if (transfer->sizes)
            emit fileSizesListed(transfer->remotePath, true, fileSizesOf(transfer->body.text));
        else
            emit finished(List, transfer->id, true, QString::fromUtf8(transfer->body.text));
        break;
    case Download:
        transfer->body.file.close();
        // The translations know this text under the class's former name.
        emit finished(Download, transfer->id, true, QCoreApplication::translate("NetworkAccess", "Download complete"));
        break;
    default:
        break;
    }
}

void FtpClient::handleLogin(CURLcode result)
{
    m_loggingIn = false;
    if (result == CURLE_OK) {
        qDebug() << "Is connected";
        m_loggedIn = true;
        m_retryDelayMs = 2000;
        m_retryTimer->stop();
        m_uploadQueue.append(std::exchange(m_retryQueue, {}));
        m_reportedLoginFailure.clear();
        changeStatus(Connected);
        changeStatus(LoggedIn);
        emit finished(Connect, m_nextId, true, curlText(CURLE_OK));
        return;
    }
    qDebug() << "Transaction failed:" << int(result) << " - " << curl_easy_strerror(result);
    const bool denied = result == CURLE_LOGIN_DENIED;
    const bool keyRefused = result == CURLE_PEER_FAILED_VERIFICATION && !m_hostKeyProblem.isEmpty();
    changeStatus(denied ? LoginDenied : keyRefused ? HostKeyRefused : Unconnected);
    scheduleRetry(isConnectionLoss(result) ? maxReconnectDelayMs : maxLoginRetryDelayMs);
    // Reported when it changes, not at every retry.
    const QString text = keyRefused ? m_hostKeyProblem : curlText(result);
    if (text == m_reportedLoginFailure)
        return;
    m_reportedLoginFailure = text;
    emit finished(Connect, m_nextId, false, text);
}

void FtpClient::handleFailure(Transfer& transfer, CURLcode result)
{
    qDebug() << "Transaction failed:" << int(result) << " - " << curl_easy_strerror(result);
    bool retryAtOnce = false;
    bool listingRetried = false;
    switch (transfer.action) {
    case Upload: {
        // Retried with its id, after a pause unless the failure taught how to succeed.
        m_activeUploads.remove(transfer.remotePath);
        // The server keeps an existing file from being replaced by a rename.
        retryAtOnce = result == CURLE_QUOTE_ERROR && !m_deleteBeforeRename;
        if (retryAtOnce)
            m_deleteBeforeRename = true;
        (retryAtOnce ? m_uploadQueue : m_retryQueue)
            .append(QueuedUpload{transfer.localPath, transfer.remotePath, transfer.id});
        break;
    }
    case Download:
        // A partial download is not kept.
        transfer.body.file.close();
        QFile::remove(transfer.localPath);
        break;
    case List:
        // Behind the other folders' listings, once the link is back.
        listingRetried =
            isConnectionLoss(result) && !transfer.body.textOverflowed && transfer.attempt < maxListingAttempts;
        if (listingRetried)
            m_pendingListings.append(Listing{transfer.remotePath, transfer.sizes, transfer.attempt + 1});
        break;
    default:
        break;
    }

    if (isConnectionLoss(result) && m_loggedIn) {
        m_loggedIn = false;
        changeStatus(Unconnected);
        scheduleRetry(maxReconnectDelayMs);
    } else if (transfer.action == Upload && !retryAtOnce) {
        // Nothing else may come to restart the queue: retry after a pause.
        scheduleRetry(maxReconnectDelayMs);
    }
    if (listingRetried)
        return;
    const QString text = failureText(transfer, result);
    if (transfer.action != List || !transfer.sizes) {
        emit finished(transfer.action, transfer.id, false, text);
        return;
    }
    // A folder that is missing goes unsaid; a listing given up is worth a line.
    if (transfer.body.textOverflowed || isConnectionLoss(result))
        emit finished(List, transfer.id, false, text);
    emit fileSizesListed(transfer.remotePath, false, {});
}

QString FtpClient::failureText(const Transfer& transfer, CURLcode result) const
{
    if (transfer.body.textOverflowed)
        return QStringLiteral("%1 is longer than %2 MB").arg(transfer.remotePath).arg(maxListingBytes / (1024 * 1024));
    if (transfer.stalled)
        return QStringLiteral("%1: no byte moved for %2 s").arg(transfer.remotePath).arg(m_stallMs / 1000);
    return curlText(result);
}

void FtpClient::scheduleRetry(int maximumDelayMs)
{
    if (m_retryTimer->isActive())
        return;
    m_retryTimer->start(std::min(m_retryDelayMs, maximumDelayMs));
    m_retryDelayMs = std::min(2 * m_retryDelayMs, maxLoginRetryDelayMs);
}

void FtpClient::onRetry()
{
    m_uploadQueue.append(std::exchange(m_retryQueue, {}));
    if (m_loggedIn) {
        startPendingUploads();
        return;
    }
    if (m_loggingIn)
        return;
    qDebug() << "Attempting reconnect...";
    connectToHost(m_url, m_username, m_password);
}

void FtpClient::removeTransfers()
{
    for (auto& [easy, transfer] : m_transfers) {
        if (m_multi)
            curl_multi_remove_handle(m_multi, easy);
    }
    m_transfers.clear();
}

void FtpClient::changeStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

QByteArray FtpClient::urlOf(const QString& remotePath) const
{
    if (isSftp()) {
        // A relative path lies in the login folder, which the URL calls "~".
        const QString path = sftpPathOf(remotePath);
        QByteArray url =
            "sftp://" + hostPart().toUtf8() + (path.startsWith(QLatin1Char('/')) ? "" : "/~/") + encodedPath(path);
        // A folder's URL ends with a separator.
        if ((remotePath.isEmpty() || remotePath.endsWith(QLatin1Char('/'))) && !url.endsWith('/'))
            url += '/';
        return url;
    }
    return QStringLiteral("ftp://%1/").arg(hostPart()).toUtf8() + encodedPath(remotePath);
}

// FTP: the address without its scheme (a folder in it stays). SFTP: host and port only.
QString FtpClient::hostPart() const
{
    QString host = m_url.trimmed();
    if (isSftp())
        return host.mid(7).section(QLatin1Char('/'), 0, 0);
    if (host.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        host.remove(0, 6);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

bool FtpClient::isSftp() const
{
    return m_url.trimmed().startsWith(QLatin1String("sftp://"), Qt::CaseInsensitive);
}

void FtpClient::setSshOptions(CURL* easy)
{
    if (m_keyFile.isEmpty()) {
        curl_easy_setopt(easy, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
    } else {
        curl_easy_setopt(easy, CURLOPT_SSH_AUTH_TYPES, long(CURLSSH_AUTH_PUBLICKEY));
        curl_easy_setopt(easy, CURLOPT_SSH_PRIVATE_KEYFILE, QFile::encodeName(m_keyFile).constData());
        curl_easy_setopt(easy, CURLOPT_KEYPASSWD, m_keyPassphrase.toUtf8().constData());
    }
    // libcurl 7.88 closes an SFTP upload and runs its rename commands in a
    // loop that waits for the socket as long as the transfer's time limit
    // allows: without a limit it polls without waiting, spinning the CPU the
    // server needs. A limit far beyond any upload lets it wait.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 24L * 3600 * 1000);
    QDir().mkpath(QFileInfo(m_knownHostsFile).path());
    curl_easy_setopt(easy, CURLOPT_SSH_KNOWNHOSTS, QFile::encodeName(m_knownHostsFile).constData());
    curl_easy_setopt(easy, CURLOPT_SSH_KEYFUNCTION, &FtpClient::onHostKey);
    curl_easy_setopt(easy, CURLOPT_SSH_KEYDATA, this);
}

int FtpClient::onHostKey(CURL*, const curl_khkey* known, const curl_khkey* found, curl_khmatch match, void* client)
{
    Q_UNUSED(known)
    auto* self = static_cast<FtpClient*>(client);
    if (match == CURLKHMATCH_OK)
        return CURLKHSTAT_FINE;
    const QString fingerprint = fingerprintOf(*found);
    if (!self->m_hostKey.isEmpty() && fingerprint == self->m_hostKey)
        return match == CURLKHMATCH_MISSING ? CURLKHSTAT_FINE_ADD_TO_FILE : CURLKHSTAT_FINE_REPLACE;
    const QString file = QDir::toNativeSeparators(self->m_knownHostsFile);
    if (match == CURLKHMATCH_MISMATCH)
        self->m_hostKeyProblem = tr("host key of %1 has changed, refused: the server shows %2, %3 holds another")
                                     .arg(self->hostPart(), fingerprint, file);
    else
        self->m_hostKeyProblem = tr("host key of %1 is unknown, refused: the server shows %2; accept it as host "
                                    "key or add it to %3")
                                     .arg(self->hostPart(), fingerprint, file);
    return CURLKHSTAT_REJECT;
}

// Where a remote path lies on an SFTP server. "sftp://host/srv/feed" names
// the folder /srv/feed, "sftp://host/~/feed" the login folder's "feed" and
// "sftp://host" the login folder; paths in the login folder are relative.
QString FtpClient::sftpPathOf(const QString& remotePath) const
{
    QString base = m_url.trimmed().mid(7).section(QLatin1Char('/'), 1);
    const bool relative = base.isEmpty() || base.startsWith(QLatin1Char('~'));
    if (base.startsWith(QLatin1Char('~')))
        base.remove(0, 1);
    QString path = QDir::cleanPath(base + QLatin1Char('/') + remotePath);
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return relative ? path : QLatin1Char('/') + path;
}

// Commands run once the temporary file is complete, replacing the target.
void FtpClient::addRenameCommands(Transfer& transfer, const QString& temporary, const QString& remotePath)
{
    const auto add = [&transfer](const QByteArray& command) {
        transfer.commands = curl_slist_append(transfer.commands, command.constData());
    };
    if (isSftp()) {
        // SFTP version 3 renames onto free names only; a reader may miss the
        // file between the two commands.
        const QByteArray target = quotedPath(sftpPathOf(remotePath));
        add("*rm " + target);
        add("rename " + quotedPath(sftpPathOf(temporary)) + ' ' + target);
        return;
    }
    // Run in the target folder.
    const QString name = fileNameOf(remotePath);
    if (m_deleteBeforeRename)
        add(("*DELE " + name).toUtf8());
    add(("RNFR " + fileNameOf(temporary)).toUtf8());
    add(("RNTO " + name).toUtf8());
}

QHash<QString, qint64> FtpClient::fileSizesOf(const QByteArray& listing) const
{
    return isSftp() ? fileSizesOfLongListing(listing) : MlsdListing::fileSizes(listing);
}
