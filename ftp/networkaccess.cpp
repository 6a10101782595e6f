/*
 * NetworkAccess runs FTP login checks, directory listings, downloads and uploads on one libcurl
 * multi handle, which a 100 ms poll timer drives on the object's own thread. Requests made before
 * login are parked in the pending listing path, the pending downloads and the upload queue, and
 * onLoggedIn starts them once the login check succeeds. Each finished easy handle is mapped back
 * to its action through CURLOPT_PRIVATE and the handle maps; handleDone or handleFailure then
 * frees it and sends the result through queued invocations, so no signal is emitted while the
 * mutex is held. At most two uploads run at once, failed uploads go back to the queue, and a lost
 * connection drops the session and arms a reconnect timer whose delay doubles up to 10 seconds.
 */
#include "ftp/networkaccess.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// libcurl read callback for uploads: it returns how many bytes the QFile delivered, so 0 at end of
// file ends the upload, and a read error aborts the transfer instead of sending a truncated file.
size_t uploadRead(char* buffer, size_t size, size_t count, void* userData)
{
    auto* device = static_cast<QIODevice*>(userData);
    const qint64 read = device->read(buffer, qint64(size * count));
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

// Returning fewer bytes than size * count, including 0 on a write error, makes libcurl fail the
// transfer, which handleFailure then treats as a failed download.
size_t downloadWrite(char* data, size_t size, size_t count, void* userData)
{
    auto* device = static_cast<QIODevice*>(userData);
    const qint64 written = device->write(data, qint64(size * count));
    return written < 0 ? 0 : size_t(written);
}

// Appends each chunk of the name-only listing to the shared buffer; a null buffer returns 0, which
// makes libcurl abort the listing.
size_t listingWrite(char* data, size_t size, size_t count, void* userData)
{
    auto* buffer = static_cast<QByteArray*>(userData);
    if (!buffer)
        return 0;
    buffer->append(data, qsizetype(size * count));
    return size * count;
}

// Returning 0 lets the transfer go on. The totals are cast to unsigned for the signal, and libcurl
// reports 0 while a total is still unknown.
int downloadProgress(void* userData, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
{
    auto* client = static_cast<NetworkAccess*>(userData);
    // Queued: the callback runs inside the poll, under the client's lock.
    QMetaObject::invokeMethod(
        client,
        [client, dlTotal, dlNow, ulTotal, ulNow] {
            emit client->progressChanged(dlNow, qulonglong(dlTotal), ulNow, qulonglong(ulTotal));
        },
        Qt::QueuedConnection);
    return 0;
}

// Failures that mean the link to the server is gone.
bool isConnectionLoss(CURLcode code)
{
    // Any other code, such as refused credentials or a missing remote file, counts as a failure of
    // that one transfer and keeps the session.
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return true;
    default:
        return false;
    }
}

QString curlText(CURLcode code)
{
    return QString::fromUtf8(curl_easy_strerror(code));
}

// File names may hold characters that have a meaning in a URL.
QByteArray encodedPath(const QString& path)
{
    // Keeps '/' unencoded so that path separators survive, e.g. "a b/c#.xml" becomes
    // "a%20b/c%23.xml".
    return QUrl::toPercentEncoding(path, "/");
}

} // namespace

NetworkAccess::NetworkAccess(QObject* parent) : QObject(parent)
{
    // Timers, handle maps and libcurl itself must exist before any slot can run.
    process();
}

NetworkAccess::~NetworkAccess()
{
    // The poll and timeout timers have no parent and are deleted here; the reconnect timer is a
    // child and goes with this object.
    m_pollTimer->stop();
    m_timeoutTimer->stop();
    m_reconnectTimer->stop();
    delete m_pollTimer;
    delete m_timeoutTimer;
    {
        QMutexLocker lock(&m_mutex);
        // Every easy handle is taken out of the multi handle and its file closed before the multi
        // handle is cleaned up.
        for (QMap<CURL*, Transfer>* map : {m_uploads, m_downloads}) {
            for (Transfer& transfer : *map) {
                removeHandle(transfer.easy);
                releaseTransfer(transfer);
            }
        }
        delete m_uploads;
        delete m_downloads;
        removeHandle(m_connectEasy);
        removeHandle(m_listEasy);
        if (m_multi)
            curl_multi_cleanup(m_multi);
        m_multi = nullptr;
    }
    // Pairs with the curl_global_init in process.
    curl_global_cleanup();
}

void NetworkAccess::process()
{
    m_pollTimer = new QTimer;
    m_timeoutTimer = new QTimer;
    m_timeoutTimer->setSingleShot(true);
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    m_uploads = new QMap<CURL*, Transfer>;
    m_downloads = new QMap<CURL*, Transfer>;
    connect(m_pollTimer, &QTimer::timeout, this, &NetworkAccess::onPoll);
    connect(m_timeoutTimer, &QTimer::timeout, this, &NetworkAccess::onTimeout);
    connect(m_reconnectTimer, &QTimer::timeout, this, &NetworkAccess::onReconnect);
    // Must run before any curl_easy_init or curl_multi_init.
    curl_global_init(CURL_GLOBAL_ALL);
    // Connections by signature may name the enumerations with or without the class.
    qRegisterMetaType<FtpStatus>();
    qRegisterMetaType<FtpStatus>("FtpStatus");
    qRegisterMetaType<NetworkAccessAction>();
    qRegisterMetaType<NetworkAccessAction>("NetworkAccessAction");
    // Lets the file-pair lists of downloadFiles cross queued connections.
    qRegisterMetaType<QList<std::pair<QString, QString>>>();
}

void NetworkAccess::connectToHost(QString url, QString username, QString password)
{
    qDebug().nospace().noquote() << "Connecting to host " << url << " with user " << username;
    QMutexLocker lock(&m_mutex);
    // A second call while a session exists or is being set up changes nothing, not even the stored
    // credentials.
    if (m_loggedIn || m_connecting || m_connectEasy)
        return;
    m_url = url;
    m_username = username;
    m_password = password;

    CURL* easy = curl_easy_init();
    if (!easy || !ensureMulti()) {
        qWarning() << "Failed to initialize CURL.";
        if (easy)
            curl_easy_cleanup(easy);
        return;
    }
    m_connecting = true;
    // The address may be typed without a scheme; the check must speak FTP like the uploads.
    const QByteArray loginUrl = QStringLiteral("ftp://%1/").arg(hostPart()).toUtf8();
    const QByteArray credentials = userPassword();
    curl_easy_setopt(easy, CURLOPT_URL, loginUrl.constData());
    curl_easy_setopt(easy, CURLOPT_USERPWD, credentials.constData());
    // No file is transferred, so success only means that the server accepted the login.
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 0L);
    // onPoll reads this back to find the handle that finished.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, easy);
    curl_multi_add_handle(m_multi, easy);
    m_connectEasy = easy;

    const bool changed = changeStatus(Connecting);
    // A timeout of 0 or less means that the login check may take as long as it needs.
    if (m_timeoutMs > 0)
        m_timeoutTimer->start(m_timeoutMs);
    m_pollTimer->start(100);
    // The mutex is released before emitting, so a directly connected slot that calls back into
    // this object does not block on it.
    lock.unlock();
    if (changed)
        emit statusChanged(Connecting);
}

void NetworkAccess::listDirectory(QString url, QString username, QString password, QString remotePath)
{
    // Only the latest listing request is kept: a second one before login replaces the first path.
    if (!m_loggedIn) {
        if (!m_connecting)
            connectToHost(url, username, password);
        QMutexLocker lock(&m_mutex);
        m_pendingListPath = remotePath;
        m_listPending = true;
        return;
    }
    QMutexLocker lock(&m_mutex);
    if (m_listEasy) {
        // One listing at a time: they share the listing buffer.
        m_pendingListPath = remotePath;
        m_listPending = true;
        return;
    }
    startListing(remotePath);
}

void NetworkAccess::downloadFiles(QString url, QString username, QString password,
                                  QList<std::pair<QString, QString>> filePairs)
{
    // Downloads requested before login replace any list that is already waiting instead of adding
    // to it.
    if (!m_loggedIn) {
        if (!m_connecting)
            connectToHost(url, username, password);
        QMutexLocker lock(&m_mutex);
        m_pendingDownloads = filePairs;
        return;
    }
    QMutexLocker lock(&m_mutex);
    startDownloads(filePairs);
}

void NetworkAccess::enqueueUpload(QString localPath, QString remotePath)
{
    QMutexLocker lock(&m_mutex);
    // A remote path already uploading or queued is ignored, so repeated change notices for one
    // file lead to one upload.
    if (m_activeUploads.contains(remotePath))
        return;
    for (const Transfer& queued : std::as_const(m_uploadQueue)) {
        if (queued.remotePath == remotePath)
            return;
    }
    Transfer transfer;
    transfer.remotePath = remotePath;
    transfer.localPath = localPath;
    transfer.id = m_nextId.fetchAndAddRelaxed(1);
    m_uploadQueue.append(transfer);
    // Before login the transfer waits in the queue until onLoggedIn starts it.
    if (m_loggedIn)
        startPendingUploads();
}

void NetworkAccess::close()
{
    QMutexLocker lock(&m_mutex);
    // While busy, abort does the work and also empties the upload queue; an idle close keeps
    // queued uploads for the next session.
    if (m_busy) {
        lock.unlock();
        abort();
        return;
    }
    // Without a session there is nothing to reconnect to.
    m_reconnectTimer->stop();
    m_pollTimer->stop();
    m_timeoutTimer->stop();
    removeHandle(m_connectEasy);
    m_connectEasy = nullptr;
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    m_connecting = false;
    m_loggedIn = false;
    m_listing = false;
    m_uploading = false;
    m_downloading = false;
    const bool changed = changeStatus(Unconnected);
    lock.unlock();
    if (changed)
        emit statusChanged(Unconnected);
}

void NetworkAccess::onTimeout()
{
    // The single-shot timer fired because a login check or listing did not finish in time;
    // everything in flight is dropped.
    emit timedOut();
    abort();
}

void NetworkAccess::onPoll()
{
    QMutexLocker lock(&m_mutex);
    if (!m_multi)
        return;
    // A finished upload's slot is refilled at once, and the next transfer is
    // set going in this tick instead of idling until the next one.
    bool refilled = true;
    while (refilled) {
        int running = 0;
        // On a multi error the timer keeps running, so the next tick tries again.
        if (curl_multi_perform(m_multi, &running) != CURLM_OK)
            return;
        refilled = false;
        int left = 0;
        // Drains every message pending after this round, because several handles can finish
        // together.
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            // The message dies with the handle: take what it says first.
            CURL* easy = message->easy_handle;
            const CURLcode result = message->data.result;
            void* context = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &context);
            refilled = handleDone(static_cast<CURL*>(context), result) || refilled;
        }
    }

    // Polling continues while any upload or download remains in the maps.
    if (!m_uploads->isEmpty() || !m_downloads->isEmpty())
        return;
    // Clearing m_busy here lets a later close tear down the session without going through abort.
    if (!m_connecting && !m_listing) {
        m_pollTimer->stop();
        m_timeoutTimer->stop();
        m_busy = false;
    }
}

void NetworkAccess::onReconnect()
{
    if (m_loggedIn) {
        // Still logged in: the timer was a pause before retrying failed uploads.
        QMutexLocker lock(&m_mutex);
        startPendingUploads();
        return;
    }
    if (m_connecting)
        return;
    qDebug() << "Attempting reconnect...";
    connectToHost(m_url, m_username, m_password);
    // The next pause doubles up to a cap, e.g. 3000 ms becomes 6000 ms and then 10000 ms.
    m_reconnectDelayMs = std::min(2 * m_reconnectDelayMs, 10000);
    // Re-armed after each attempt, so attempts repeat while no login succeeds; the first firing
    // after login takes the branch above.
    m_reconnectTimer->start(m_reconnectDelayMs);
}

bool NetworkAccess::ensureMulti()
{
    if (m_multi)
        return true;
    m_multi = curl_multi_init();
    if (!m_multi)
        return false;
    // libcurl then holds extra handles back until a connection frees up, so at most 2 talk to the
    // one server at once.
    curl_multi_setopt(m_multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, 4L);
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, 2L);
    return true;
}

// Caller holds the mutex. Returns true when at least one upload started, which tells onPoll to run
// another round.
bool NetworkAccess::startPendingUploads()
{
    if (!m_loggedIn || !m_multi)
        return false;
    bool started = false;
    // Takes transfers from the front of the queue until two are active, so uploads start in the
    // order they were queued.
    while (!m_uploadQueue.isEmpty() && m_activeUploads.size() < 2)
        started = startUpload(m_uploadQueue.takeFirst()) || started;
    if (!m_activeUploads.isEmpty()) {
        m_uploading = true;
        m_busy = true;
        if (!m_pollTimer->isActive())
            m_pollTimer->start(100);
    }
    return started;
}

bool NetworkAccess::startUpload(Transfer transfer)
{
    // The file belongs to the transfer until releaseTransfer closes and deletes it.
    auto* file = new QFile(transfer.localPath);
    CURL* easy = nullptr;
    if (file->open(QIODevice::ReadOnly))
        easy = curl_easy_init();
    if (!easy) {
        // Dropped; the owner learns it so that the file's next change is uploaded.
        delete file;
        QMetaObject::invokeMethod(
            this, [this, transfer] { emit fileUploadFinished(transfer.localPath, transfer.remotePath, false); },
            Qt::QueuedConnection);
        return false;
    }
    transfer.easy = easy;
    transfer.file = file;

    const QByteArray url = QStringLiteral("ftp://%1/").arg(hostPart()).toUtf8() + encodedPath(transfer.remotePath);
    const QByteArray credentials = userPassword();
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_USERPWD, credentials.constData());
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, uploadRead);
    curl_easy_setopt(easy, CURLOPT_READDATA, static_cast<QIODevice*>(file));
    // Tells the server the size in advance, so the upload ends after exactly that many bytes.
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(file->size()));
    // The remote directory and the folders of the tree may not exist yet.
    curl_easy_setopt(easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, easy);
    curl_multi_add_handle(m_multi, easy);

    // The map and the path set change together; enqueueUpload relies on the set to refuse
    // duplicates.
    m_uploads->insert(easy, transfer);
    m_activeUploads.insert(transfer.remotePath);
    return true;
}

void NetworkAccess::startListing(const QString& remotePath)
{
    CURL* easy = curl_easy_init();
    if (!easy || !ensureMulti()) {
        qWarning() << "Failed to initialize CURL.";
        if (easy)
            curl_easy_cleanup(easy);
        return;
    }
    const QByteArray url = QStringLiteral("ftp://%1").arg(hostPart()).toUtf8() + encodedPath(remotePath);
    const QByteArray credentials = userPassword();
    m_listBuffer.clear();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_USERPWD, credentials.constData());
    curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, listingWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &m_listBuffer);
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, easy);
    curl_multi_add_handle(m_multi, easy);
    m_listEasy = easy;

    // The listing has no id of its own; its finished signal later reports the counter's value at
    // that time.
    m_nextId.fetchAndAddRelaxed(1);
    if (m_timeoutMs > 0)
        m_timeoutTimer->start(m_timeoutMs);
    m_busy = true;
    m_listing = true;
    m_pollTimer->start(100);
}

// Caller holds the mutex. A pair whose file cannot be opened or whose handle cannot be made is
// skipped with a warning, and the others still start; an empty list starts nothing.
void NetworkAccess::startDownloads(const QList<std::pair<QString, QString>>& filePairs)
{
    if (!ensureMulti()) {
        qWarning() << "Failed to initialize CURL.";
        return;
    }
    const QByteArray credentials = userPassword();
    for (const auto& [localPath, remotePath] : filePairs) {
        auto* file = new QFile(localPath);
        // WriteOnly truncates any existing local file before the first byte arrives.
        if (!file->open(QIODevice::WriteOnly)) {
            qWarning() << "Failed to open file:" << localPath;
            delete file;
            continue;
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            qWarning() << "Failed to init easy handle.";
            file->close();
            delete file;
            continue;
        }
        const QByteArray url = QStringLiteral("ftp://%1").arg(hostPart()).toUtf8() + encodedPath(remotePath);
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_USERPWD, credentials.constData());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, downloadWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<QIODevice*>(file));
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, downloadProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
        // Verbose output would show the PASS command.
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, easy);
        // A handle that cannot join the multi handle is freed at once together with its file, so
        // nothing is left in the maps.
        if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
            qWarning() << "Failed to add easy handle to multi.";
            file->close();
            delete file;
            curl_easy_cleanup(easy);
            continue;
        }
        Transfer transfer;
        transfer.remotePath = remotePath;
        transfer.localPath = localPath;
        transfer.easy = easy;
        transfer.file = file;
        transfer.id = m_nextId.fetchAndAddRelaxed(1);
        m_downloads->insert(easy, transfer);
    }
    if (!m_downloads->isEmpty()) {
        m_busy = true;
        m_downloading = true;
        m_pollTimer->start(100);
    }
}

// Identifies a finished handle by comparing it with the login and listing handles and then with
// the keys of the transfer maps; an unknown handle gives NoAction.
NetworkAccess::NetworkAccessAction NetworkAccess::actionOf(CURL* easy) const
{
    if (easy && easy == m_connectEasy)
        return Connect;
    if (easy && easy == m_listEasy)
        return List;
    if (m_uploads->contains(easy))
        return Upload;
    if (m_downloads->contains(easy))
        return Download;
    return NoAction;
}

// Returns true only when an upload finished and another one started in its place.
bool NetworkAccess::handleDone(CURL* easy, CURLcode result)
{
    const NetworkAccessAction action = actionOf(easy);
    if (result != CURLE_OK) {
        handleFailure(easy, action, result);
        return false;
    }
    switch (action) {
    case Connect:
        m_connectEasy = nullptr;
        m_loggedIn = true;
        m_connecting = false;
        qDebug() << "Is connected";
        removeHandle(easy);
        // Queued because onLoggedIn takes the mutex itself, which onPoll still holds here.
        QMetaObject::invokeMethod(this, &NetworkAccess::onLoggedIn, Qt::QueuedConnection);
        break;
    case List: {
        m_listEasy = nullptr;
        m_listing = false;
        removeHandle(easy);
        const QString listing = QString::fromUtf8(m_listBuffer);
        m_listBuffer.clear();
        // The buffer is converted and cleared before a queued listing can refill it.
        emitFinished(List, m_nextId.loadRelaxed(), true, listing);
        if (m_listPending) {
            m_listPending = false;
            startListing(std::exchange(m_pendingListPath, QString()));
        }
        break;
    }
    case Upload: {
        Transfer transfer = m_uploads->take(easy);
        m_activeUploads.remove(transfer.remotePath);
        releaseTransfer(transfer);
        removeHandle(easy);
        QMetaObject::invokeMethod(
            this, [this, transfer] { emit fileUploadFinished(transfer.localPath, transfer.remotePath, true); },
            Qt::QueuedConnection);
        // The freed slot goes to the next queued upload at once.
        return startPendingUploads();
    }
    case Download: {
        Transfer transfer = m_downloads->take(easy);
        releaseTransfer(transfer);
        removeHandle(easy);
        emitFinished(Download, transfer.id, true, tr("Download complete"));
        break;
    }
    case NoAction:
        removeHandle(easy);
        break;
    }
    return false;
}

void NetworkAccess::handleFailure(CURL* easy, NetworkAccessAction action, CURLcode result)
{
    qDebug() << "Transaction failed:" << int(result) << " - " << curl_easy_strerror(result);
    // Login checks and listings report the counter's current value; transfers report their own id
    // below.
    int id = m_nextId.loadRelaxed();
    switch (action) {
    case Connect:
        m_connectEasy = nullptr;
        break;
    case List:
        m_listEasy = nullptr;
        m_listing = false;
        m_listBuffer.clear();
        break;
    case Upload: {
        // Retried: back to the end of the queue, with its id.
        Transfer transfer = m_uploads->take(easy);
        m_activeUploads.remove(transfer.remotePath);
        releaseTransfer(transfer);
        // The handle is freed below, and startUpload gives the retried transfer a new one.
        transfer.easy = nullptr;
        id = transfer.id;
        m_uploadQueue.append(transfer);
        break;
    }
    case Download: {
        // A partial download is not kept.
        Transfer transfer = m_downloads->take(easy);
        releaseTransfer(transfer);
        QFile::remove(transfer.localPath);
        id = transfer.id;
        break;
    }
    case NoAction:
        break;
    }
    removeHandle(easy);

    // A login check in flight decides about the link on its own.
    if (isConnectionLoss(result) && (action == Connect || !m_connectEasy)) {
        m_loggedIn = false;
        m_connecting = false;
        // The signal is queued because the mutex is still held by onPoll.
        if (changeStatus(Unconnected))
            QMetaObject::invokeMethod(
                this, [this] { emit statusChanged(Unconnected); }, Qt::QueuedConnection);
        if (!m_reconnectTimer->isActive())
            m_reconnectTimer->start(m_reconnectDelayMs);
    } else if (action == Upload && m_loggedIn && !m_reconnectTimer->isActive()) {
        // Nothing else may come to restart the queue: retry after a pause.
        m_reconnectTimer->start(m_reconnectDelayMs);
    }
    emitFinished(action, id, false, curlText(result));
}

void NetworkAccess::onLoggedIn()
{
    if (!m_loggedIn)
        return;
    // Connected is emitted before LoggedIn, so listeners see both steps in order.
    const bool connectedChanged = changeStatus(Connected);
    if (connectedChanged)
        emit statusChanged(Connected);
    if (changeStatus(LoggedIn))
        emit statusChanged(LoggedIn);
    {
        QMutexLocker lock(&m_mutex);
        if (m_listPending && !m_listEasy) {
            m_listPending = false;
            startListing(std::exchange(m_pendingListPath, QString()));
        }
        // Work requested before the login starts now.
        startDownloads(std::exchange(m_pendingDownloads, {}));
        startPendingUploads();
    }
    // Emitted directly, since the mutex was released when the block above ended.
    emit finished(Connect, m_nextId.loadRelaxed(), true, curlText(CURLE_OK));
}

// Takes the handle out of the multi handle before freeing it; a null handle is ignored.
void NetworkAccess::removeHandle(CURL* easy)
{
    if (!easy)
        return;
    if (m_multi)
        curl_multi_remove_handle(m_multi, easy);
    curl_easy_cleanup(easy);
}

// Closes and deletes the transfer's file once; the cleared pointer makes a second call do nothing.
void NetworkAccess::releaseTransfer(Transfer& transfer)
{
    if (!transfer.file)
        return;
    transfer.file->close();
    delete transfer.file;
    transfer.file = nullptr;
}

void NetworkAccess::abort()
{
    QMutexLocker lock(&m_mutex);
    // Does nothing unless a transfer, listing or login check is in flight.
    if (!m_busy)
        return;
    m_pollTimer->stop();
    m_timeoutTimer->stop();
    m_reconnectTimer->stop();
    for (QMap<CURL*, Transfer>* map : {m_uploads, m_downloads}) {
        for (Transfer& transfer : *map) {
            removeHandle(transfer.easy);
            releaseTransfer(transfer);
        }
        map->clear();
    }
    removeHandle(m_connectEasy);
    removeHandle(m_listEasy);
    m_connectEasy = nullptr;
    m_listEasy = nullptr;
    m_listBuffer.clear();
    if (m_multi)
        curl_multi_cleanup(m_multi);
    m_multi = nullptr;
    m_busy = false;
    m_connecting = false;
    m_loggedIn = false;
    m_listing = false;
    m_uploading = false;
    m_downloading = false;
    // Unlike a failed upload, an aborted one is not retried: the queue is emptied and no per-file
    // result is sent.
    m_uploadQueue.clear();
    m_activeUploads.clear();
    const bool changed = changeStatus(Unconnected);
    lock.unlock();
    if (changed)
        emit statusChanged(Unconnected);
    emit aborted();
}

// Reports whether the status changed, so callers emit statusChanged only once and only after
// unlocking.
bool NetworkAccess::changeStatus(FtpStatus status)
{
    if (m_status == status)
        return false;
    m_status = status;
    return true;
}

// Queued because every caller holds the mutex.
void NetworkAccess::emitFinished(NetworkAccessAction action, int id, bool success, const QString& message)
{
    QMetaObject::invokeMethod(
        this, [this, action, id, success, message] { emit finished(action, id, success, message); },
        Qt::QueuedConnection);
}

// Builds the "user:password" form that CURLOPT_USERPWD expects.
QByteArray NetworkAccess::userPassword() const
{
    return QStringLiteral("%1:%2").arg(m_username, m_password).toUtf8();
}

QString NetworkAccess::hostPart() const
{
    QString host = m_url.trimmed();
    if (host.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive))
        host.remove(0, 6);
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}
