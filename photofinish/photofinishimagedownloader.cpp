#include "photofinish/photofinishimagedownloader.h"

#include "output/atomicfile.h"
#include "output/outputfolder.h"
#include "photofinish/photofinishlookups.h"
#include "session/databasesession.h"
#include "session/passsnapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QVariant>

namespace {
constexpr int maximumNamePart = 64;

const QRegularExpression& nonAlphanumeric()
{
    static const QRegularExpression expression(QStringLiteral("[^a-zA-Z0-9]"));
    return expression;
}

// "12:34:56.7891+02" -> 12:34:56.789 UTC today, as local time.
QDateTime localSince(QString text)
{
    text = text.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('-'), 0, 0);
    // Milliseconds as three digits; the database drops trailing zeros ("56.5" is 56.500).
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        text = (text + QLatin1String("00")).left(dot + 4);
    QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss.zzz"));
    if (!time.isValid())
        time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        return QDateTime();
    return QDateTime(QDate::currentDate(), time, Qt::UTC).toLocalTime();
}
} // namespace

PhotofinishImageDownloader::PhotofinishImageDownloader(quint32 id, QObject* parent) : QObject(parent), m_id(id) {}

PhotofinishImageDownloader::~PhotofinishImageDownloader() = default;

void PhotofinishImageDownloader::setExecutor(DatabaseSession* session)
{
    m_ownSnapshot = std::make_unique<PassSnapshot>(session ? session : DatabaseSession::instance());
    m_snapshot = m_ownSnapshot.get();
    load();
}

void PhotofinishImageDownloader::setSnapshot(PassSnapshot* snapshot)
{
    m_snapshot = snapshot;
    load();
}

void PhotofinishImageDownloader::load()
{
    if (!m_snapshot)
        return;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::image, m_id);
    if (!query.next())
        return;
    m_heat = query.value(0).toUInt();
    m_info = query.value(1).toString();
    m_camera = query.value(2).toString();
    m_type = query.value(3).toString();
    m_since = localSince(query.value(4).toString());
}

QString PhotofinishImageDownloader::extensionForType(const QString& type)
{
    const QString upper = type.toUpper();
    if (upper == QLatin1String("JPG") || upper == QLatin1String("JPEG") || upper == QLatin1String("JPE") ||
        upper == QLatin1String("JFIF"))
        return QStringLiteral("jpg");
    if (upper == QLatin1String("BMP") || upper == QLatin1String("DIB"))
        return QStringLiteral("bmp");
    if (upper == QLatin1String("GIF"))
        return QStringLiteral("gif");
    if (upper == QLatin1String("TIFF") || upper == QLatin1String("TIF"))
        return QStringLiteral("tiff");
    return QStringLiteral("png");
}

QString PhotofinishImageDownloader::fileName()
{
    if (!m_fileName.isEmpty() || m_id == 0 || !m_snapshot)
        return m_fileName;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::fileNameParts, m_id);
    if (!query.next())
        return m_fileName;
    // Names are cut so that the file name, with the ids that keep it unique,
    // stays well inside the 255 bytes of the common file systems.
    const QString event = query.value(0).toString().remove(nonAlphanumeric()).left(maximumNamePart);
    const QString round = query.value(1).toString().remove(nonAlphanumeric()).left(maximumNamePart);
    m_fileName = QStringLiteral("%1-%2-%3_%4.%5")
                     .arg(event, round)
                     .arg(query.value(2).toUInt())
                     .arg(query.value(3).toUInt())
                     .arg(extensionForType(m_type));
    return m_fileName;
}

quint32 PhotofinishImageDownloader::newestImageOfHeat() const
{
    if (!m_snapshot || m_heat == 0)
        return m_id;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::newestImageOfHeat, m_heat);
    return query.next() ? query.value(0).toUInt() : m_id;
}

QString PhotofinishImageDownloader::filePath(const QString& directory)
{
    return QDir(directory).absolutePath() + QDir::separator() + fileName();
}

bool PhotofinishImageDownloader::isCurrentIn(const QString& directory)
{
    if (!m_snapshot || fileName().isEmpty())
        return false;
    // A FIFO or device in its place is never opened: reading it could block for ever.
    if (OutputFolder::entryKind(filePath(directory)) != OutputFolder::EntryKind::File)
        return false;
    QFile file(filePath(directory));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::checksum, m_id);
    // Until the checksum is read, nothing asks for the image data.
    if (query.isPending())
        return true;
    if (!query.next())
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    const QString stored = query.value(0).toString();
    return stored.isEmpty() ? file.size() == 0 : QString::fromLatin1(hash.result().toHex()) == stored;
}

bool PhotofinishImageDownloader::download(const QString& directory)
{
    if (!m_snapshot || fileName().isEmpty())
        return false;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::data, m_id);
    // A failed read must not wipe out an image written earlier.
    if (m_snapshot->failed() || m_snapshot->mode() == PassSnapshot::Mode::Collecting)
        return false;
    const QByteArray data = query.next() ? query.value(0).toByteArray() : QByteArray();
    // Replaced as a whole: the uploader never sees a half-written image.
    return AtomicFile::write(filePath(directory), data);
}
