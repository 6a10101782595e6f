#include "photofinish/photofinishexporter.h"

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

using PhotofinishLookups::ChecksumColumn;
using PhotofinishLookups::DataColumn;
using PhotofinishLookups::FileNamePartsColumn;
using PhotofinishLookups::ImageColumn;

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

PhotofinishExporter::PhotofinishExporter(quint32 id, QObject* parent) : QObject(parent), m_id(id) {}

PhotofinishExporter::~PhotofinishExporter() = default;

void PhotofinishExporter::setExecutor(DatabaseSession* session)
{
    m_ownSnapshot = std::make_unique<PassSnapshot>(session);
    m_snapshot = m_ownSnapshot.get();
    load();
}

void PhotofinishExporter::setSnapshot(PassSnapshot* snapshot)
{
    m_snapshot = snapshot;
    load();
}

void PhotofinishExporter::load()
{
    if (!m_snapshot)
        return;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::image, m_id);
    if (!query.next())
        return;
    m_heat = query.value(ImageColumn::Heat).toUInt();
    m_info = query.value(ImageColumn::Info).toString();
    m_camera = query.value(ImageColumn::Camera).toString();
    m_type = query.value(ImageColumn::Type).toString();
    m_since = localSince(query.value(ImageColumn::Since).toString());
}

QString PhotofinishExporter::extensionForType(const QString& type)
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

QString PhotofinishExporter::fileName()
{
    if (!m_fileName.isEmpty() || m_id == 0 || !m_snapshot)
        return m_fileName;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::fileNameParts, m_id);
    if (!query.next())
        return m_fileName;
    // Names are cut so that the file name, with the ids that keep it unique,
    // stays well inside the 255 bytes of the common file systems.
    const QString event =
        query.value(FileNamePartsColumn::EventName).toString().remove(nonAlphanumeric()).left(maximumNamePart);
    const QString round =
        query.value(FileNamePartsColumn::RoundName).toString().remove(nonAlphanumeric()).left(maximumNamePart);
    m_fileName = QStringLiteral("%1-%2-%3_%4.%5")
                     .arg(event, round)
                     .arg(query.value(FileNamePartsColumn::HeatSeqno).toUInt())
                     .arg(query.value(FileNamePartsColumn::Heat).toUInt())
                     .arg(extensionForType(m_type));
    return m_fileName;
}

quint32 PhotofinishExporter::newestImageOfHeat() const
{
    if (!m_snapshot || m_heat == 0)
        return m_id;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::newestImageOfHeat, m_heat);
    return query.next() ? query.value(IdColumn::Id).toUInt() : m_id;
}

QString PhotofinishExporter::filePath(const QString& directory)
{
    return QDir(directory).absolutePath() + QDir::separator() + fileName();
}

bool PhotofinishExporter::isCurrentIn(const QString& directory)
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
    if (!query.next())
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    const QString stored = query.value(ChecksumColumn::Md5).toString();
    return stored.isEmpty() ? file.size() == 0 : QString::fromLatin1(hash.result().toHex()) == stored;
}

bool PhotofinishExporter::download(const QString& directory)
{
    if (!m_snapshot || fileName().isEmpty())
        return false;
    SnapshotRows query = m_snapshot->rows(PhotofinishLookups::data, m_id);
    // A failed read must not wipe out an image written earlier.
    if (m_snapshot->failed())
        return false;
    const QByteArray data = query.next() ? query.value(DataColumn::ImageData).toByteArray() : QByteArray();
    // Replaced as a whole: the uploader never sees a half-written image.
    return AtomicFile::write(filePath(directory), data, m_written);
}
