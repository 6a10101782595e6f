#include "transfer/uploadmirror.h"

#include "output/outputfolder.h"
#include "transfer/localfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Newest first; at equal times a document before its "_version" companion.
// Times count in whole seconds: a version file is written just after its
// document and must still reach the server after it. Each file's time is
// read once, as each reading converts it to local time.
void sortForUpload(QFileInfoList& files)
{
    struct Key {
        qint64 time;
        bool version;
        QString path;
        qsizetype index;
    };
    std::vector<Key> keys;
    keys.reserve(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QFileInfo& file = files.at(i);
        keys.push_back(Key{file.lastModified().toSecsSinceEpoch(), file.fileName().contains(QLatin1String("_version")),
                           file.filePath(), i});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.time != b.time)
            return a.time > b.time;
        if (a.version != b.version)
            return !a.version;
        return a.path < b.path;
    });
    QFileInfoList sorted;
    sorted.reserve(files.size());
    for (const Key& key : keys)
        sorted.append(files.at(key.index));
    files = sorted;
}

// A plain file or folder. A symbolic link may lead out of the output folder
// or round in a loop, and a FIFO, socket or device would hold the upload.
bool isPlainEntry(const QFileInfo& entry)
{
    return !entry.isSymLink() && !entry.isJunction() && (entry.isFile() || entry.isDir());
}

QByteArray sha1Of(const QString& path)
{
    QFile file;
    QCryptographicHash digest(QCryptographicHash::Sha1);
    if (!LocalFile::openRegular(file, path) || !digest.addData(&file))
        return QByteArray();
    return digest.result();
}

} // namespace

UploadMirror::UploadMirror(QObject* parent) : QObject(parent) {}

UploadMirror::~UploadMirror()
{
    m_running = false;
    if (m_scanTimer)
        m_scanTimer->stop();
    emit closeClient();
    delete m_client;
    delete m_scanTimer;
}

UploadMirror::Snapshot UploadMirror::snapshotOf(const FtpSettings& settings)
{
    return snapshotOf(rootOf(settings.localDir), settings.onlyXml);
}

void UploadMirror::process()
{
    m_client = new FtpClient(&m_stopRequested);
    m_scanTimer = new QTimer;
    // Gathers the files of one generation pass into one scan.
    m_soonTimer = new QTimer(this);
    m_soonTimer->setSingleShot(true);
    m_soonTimer->setInterval(200);
    connect(m_scanTimer, &QTimer::timeout, this, &UploadMirror::scanAndUpload);
    connect(m_soonTimer, &QTimer::timeout, this, &UploadMirror::scanAndUpload);
    connect(m_client, &FtpClient::finished, this, &UploadMirror::onUploadFinished);
    connect(m_client, &FtpClient::fileUploadFinished, this, &UploadMirror::onFileUploaded);
    connect(m_client, &FtpClient::statusChanged, this, &UploadMirror::onStatusChanged);
    connect(m_client, &FtpClient::fileSizesListed, this, &UploadMirror::onFileSizesListed);
    connect(this, &UploadMirror::connectToHost, m_client, &FtpClient::connectToHost);
    connect(this, &UploadMirror::enqueueUpload, m_client, &FtpClient::enqueueUpload);
    connect(this, &UploadMirror::closeClient, m_client, &FtpClient::close);
}

void UploadMirror::onStart(const FtpSettings& settings)
{
    onStart(settings, Snapshot());
}

void UploadMirror::onStart(const FtpSettings& settings, const UploadMirror::Snapshot& prepared)
{
    if (m_running)
        return;
    m_running = true;
    m_stopRequested = false;
    m_settings = settings;
    const QString previousRoot = std::exchange(m_root, rootOf(settings.localDir));
    const FileStates previous = std::exchange(m_fileStates, FileStates());
    m_remoteRoot = settings.remoteDir;
    while (m_remoteRoot.endsWith(QLatin1Char('/')))
        m_remoteRoot.chop(1);
    m_scanTimer->start(settings.scanMs);
    m_client->setParallelTransfers(settings.parallel);
    m_client->setTls(settings.tls, settings.caFile);
    m_client->setStallSeconds(settings.stallSeconds);
    m_client->setSsh(settings.keyFile, settings.keyPassphrase, settings.knownHostsFile, settings.hostKey);
    emit connectToHost(settings.address, settings.user, settings.password);

    if (m_root.isEmpty())
        return;
    const bool usable = prepared.root == m_root && prepared.onlyXml == settings.onlyXml;
    m_fileStates = usable ? prepared.states : snapshotOf(m_root, settings.onlyXml).states;
    // A stop aborts the uploads in flight and empties the client's queue: what
    // was handed over but never confirmed is still to be uploaded.
    if (previousRoot == m_root) {
        for (const FileState& state : previous) {
            if (state.state == FileState::Queued)
                m_fileStates.remove(state.relativePath);
        }
        for (const QString& version : m_versionGate.held())
            m_fileStates.remove(version);
    }
    m_versionGate.clear();
    resync();
}

void UploadMirror::resync()
{
    m_resyncFolders.clear();
    for (const FileState& state : std::as_const(m_fileStates))
        m_resyncFolders.insert(remoteFolderOf(state.relativePath));
    for (const QString& folder : std::as_const(m_resyncFolders))
        m_client->listFileSizes(folder);
}

void UploadMirror::onFileSizesListed(QString remoteDir, bool found, QHash<QString, qint64> sizes)
{
    // A folder that could not be listed counts as empty: all of it is uploaded.
    Q_UNUSED(found)
    if (!m_running || !m_resyncFolders.remove(remoteDir))
        return;
    // What was there at Start and is missing on the server or differs from it.
    QFileInfoList files;
    for (const FileState& state : std::as_const(m_fileStates)) {
        if (state.state != FileState::Known || remoteFolderOf(state.relativePath) != remoteDir)
            continue;
        const QFileInfo file(m_root + QLatin1Char('/') + state.relativePath);
        if (sizes.value(file.fileName(), -1) != file.size())
            files.append(file);
    }
    sortForUpload(files);
    handOver(files);
}

void UploadMirror::requestStop()
{
    m_stopRequested = true;
}

void UploadMirror::onStop()
{
    m_running = false;
    m_scanTimer->stop();
    m_soonTimer->stop();
    m_resyncFolders.clear();
    emit closeClient();
}

void UploadMirror::onFilesWritten(const QStringList& paths)
{
    Q_UNUSED(paths)
    if (m_running && !m_soonTimer->isActive())
        m_soonTimer->start();
}

void UploadMirror::scanAndUpload()
{
    if (!m_running || m_root.isEmpty())
        return;
    QFileInfoList changed;
    for (const QFileInfo& file : filesInUploadOrder(m_root, m_settings.onlyXml)) {
        if (changedSinceHandedOver(file, relativePath(file.filePath())))
            changed.append(file);
    }
    handOver(changed);
}

bool UploadMirror::changedSinceHandedOver(const QFileInfo& file, const QString& relativePath)
{
    const auto found = m_fileStates.find(relativePath);
    if (found == m_fileStates.end())
        return true;
    if (found->state == FileState::Queued)
        return false;
    const QDateTime modified = file.lastModified();
    if (found->lastModified == modified && found->size == file.size())
        return false;
    // Rewritten with the bytes the server has already.
    if (!found->confirmedDigest.isEmpty() && sha1Of(file.filePath()) == found->confirmedDigest) {
        found->lastModified = modified;
        found->size = file.size();
        return false;
    }
    return true;
}

void UploadMirror::handOver(const QFileInfoList& files)
{
    QSet<QString> batch;
    for (const QFileInfo& file : files)
        batch.insert(relativePath(file.filePath()));
    const auto exists = [this, &batch](const QString& path) {
        return batch.contains(path) || m_fileStates.contains(path) || QFile::exists(m_root + QLatin1Char('/') + path);
    };
    for (const QFileInfo& file : files) {
        const QString relative = relativePath(file.filePath());
        const QString document = VersionGate::documentOf(relative, exists);
        if (!document.isEmpty() &&
            (batch.contains(document) || m_fileStates.value(document).state == FileState::Queued)) {
            // Forgotten until it goes, so that its release (or the next scan) sends it.
            m_fileStates.remove(relative);
            m_versionGate.hold(relative, document);
            continue;
        }
        upload(file, relative);
    }
}

void UploadMirror::upload(const QFileInfo& file, const QString& relativePath)
{
    // What was handed over, so that a later rewrite is seen as a change.
    FileState& state = m_fileStates[relativePath];
    state.relativePath = relativePath;
    state.lastModified = file.lastModified();
    state.size = file.size();
    state.state = FileState::Queued;
    emit enqueueUpload(file.filePath(), remotePathOf(relativePath));
}

void UploadMirror::onUploadFinished(FtpClient::Action action, int id, bool success, QString message)
{
    Q_UNUSED(id)
    // The translations know these texts under the class's former name.
    QString text;
    if (action == FtpClient::Upload)
        text = success ? QCoreApplication::translate("FTP", "Upload finished: %1")
                       : QCoreApplication::translate("FTP", "Upload failed: %1");
    else if (action == FtpClient::Connect)
        text = success ? QCoreApplication::translate("FTP", "Connect to host finished: %1")
                       : QCoreApplication::translate("FTP", "Connect to host failed: %1");
    else if (action == FtpClient::List && !success)
        text = QCoreApplication::translate("FTP", "Listing abandoned: %1");
    else
        return;
    emit textCommitted(text.arg(message));
}

void UploadMirror::onStatusChanged(FtpClient::Status status)
{
    QString word;
    switch (status) {
    case FtpClient::Unconnected:
        word = QStringLiteral("unconnected");
        break;
    case FtpClient::Connecting:
        word = QStringLiteral("connecting");
        break;
    case FtpClient::Connected:
        word = QStringLiteral("connected");
        break;
    case FtpClient::LoggedIn:
        word = QStringLiteral("logged in");
        break;
    case FtpClient::LoginDenied:
        word = QStringLiteral("login denied");
        break;
    case FtpClient::HostKeyRefused:
        word = QStringLiteral("host key refused");
        break;
    }
    emit statusChanged(status, QStringLiteral("FTP status: %1").arg(word));
}

void UploadMirror::onFileUploaded(QString localPath, QString remotePath, bool success, QByteArray sha1)
{
    Q_UNUSED(remotePath)
    const QString relative = relativePath(localPath);
    const auto found = m_fileStates.find(relative);
    if (!success) {
        qDebug() << "Failed to upload file:" << localPath;
        // Dropped by the client (unreadable or gone): its next change is uploaded.
        if (found != m_fileStates.end() && found->state == FileState::Queued)
            found->state = FileState::Known;
        return;
    }
    // The time handed over stays: a rewrite during the upload is still a change.
    if (found != m_fileStates.end()) {
        found->state = FileState::Uploaded;
        found->confirmedDigest = sha1;
    }
    qDebug() << "Uploaded successfully:" << relative;
    // Translated under the class's former name, as above.
    emit textCommitted(QStringLiteral("%1: %2").arg(QCoreApplication::translate("FTP", "Uploaded OK"), relative));
    emit fileUploaded(relative);
    // The version file that waited for this document goes now, unless the
    // document was rewritten meanwhile: then the next scan sends both again.
    // After a stop it keeps waiting, so that the next start sends it.
    if (!m_running)
        return;
    const QString version = m_versionGate.release(relative);
    if (!version.isEmpty() && found != m_fileStates.end() && !changedSinceHandedOver(QFileInfo(localPath), relative)) {
        const QFileInfo file(m_root + QLatin1Char('/') + version);
        if (file.exists() && changedSinceHandedOver(file, version))
            upload(file, version);
    }
}

QString UploadMirror::rootOf(const QString& directory)
{
    if (directory.isEmpty())
        return QString();
    return QDir::cleanPath(QDir(directory).absolutePath());
}

UploadMirror::Snapshot UploadMirror::snapshotOf(const QString& root, bool onlyXml)
{
    Snapshot snapshot;
    snapshot.root = root;
    snapshot.onlyXml = onlyXml;
    if (root.isEmpty())
        return snapshot;
    const QFileInfoList files = filesInUploadOrder(root, onlyXml);
    for (const QFileInfo& file : files) {
        const QString relative = file.filePath().mid(root.length() + 1);
        snapshot.states.insert(relative, FileState{relative, file.lastModified(), file.size(), FileState::Known, {}});
    }
    return snapshot;
}

void UploadMirror::collectFiles(const QString& directory, QFileInfoList& files, bool allSubdirectories, bool typeFilter)
{
    // Hidden entries are left out: writers use them for files still being written.
    const QFileInfoList entries =
        QDir(directory).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        if (!isPlainEntry(entry))
            continue;
        if (entry.isDir()) {
            if (allSubdirectories || entry.fileName() == OutputFolder::photofinishFolderName)
                collectFiles(entry.filePath(), files, true, false);
        } else if (!typeFilter) {
            files.append(entry);
        } else {
            const QString suffix = entry.suffix().toLower();
            if (suffix == QLatin1String("xml") || suffix == QLatin1String("json") ||
                entry.path().endsWith(OutputFolder::photofinishFolderName))
                files.append(entry);
        }
    }
}

QFileInfoList UploadMirror::filesInUploadOrder(const QString& root, bool onlyXml)
{
    QFileInfoList files;
    collectFiles(root, files, !onlyXml, onlyXml);
    sortForUpload(files);
    return files;
}

QString UploadMirror::relativePath(const QString& localPath) const
{
    if (!localPath.startsWith(m_root + QLatin1Char('/')))
        return localPath;
    return localPath.mid(m_root.length() + 1);
}

QString UploadMirror::remotePathOf(const QString& relativePath) const
{
    return m_remoteRoot + QLatin1Char('/') + relativePath;
}

QString UploadMirror::remoteFolderOf(const QString& relativePath) const
{
    const QString remotePath = remotePathOf(relativePath);
    return remotePath.left(remotePath.lastIndexOf(QLatin1Char('/')) + 1);
}
