/*
 * Holds the shared helpers of the document generator: XML text escaping, removal of non-finite
 * reals before JSON output, column conversions and the fixed lines of each file. A CreateXML reads
 * rows through a PassSnapshot, either one set from outside or one it creates from the session in
 * initialise, so setSnapshot must come first for a shared pass. createAll fixes the output folder
 * and runs the menu, event, team-points and optional what-is-happening writers in that order,
 * stopping after the events when the session asks to stop.
 */
#include "documents/createxml.h"

#include "documents/documentfiles.h"
#include "documents/jsontext.h"
#include "photofinish/photofinishexporter.h"
#include "photofinish/photofinishlookups.h"
#include "session/databasesession.h"
#include "session/passsnapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QTextStream>

#include <cmath>

namespace {

const char makerNotice[] = "<!-- Published by Feedsmith, Chronvale live results. -->";

// Characters XML 1.0 allows: tab, line feed, carriage return, U+0020 and up
// except the surrogates (kept only as pairs) and U+FFFE/U+FFFF.
bool allowedInXml(char32_t c)
{
    // Below U+0020 only tab, line feed and carriage return pass; from U+0020 up, everything passes
    // except U+FFFE and U+FFFF, since the caller sorts out surrogates.
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    return c != 0xFFFE && c != 0xFFFF;
}

QString escaped(const QString& text, bool attribute)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid pair is copied whole; a lone surrogate falls to the next test and is dropped, as
        // is any other disallowed character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
            continue;
        }
        if (c.isSurrogate() || !allowedInXml(c.unicode()))
            continue;
        // A reader turns a raw carriage return into a line feed, and in an
        // attribute every line break and tab into a blank: references keep them.
        switch (c.unicode()) {
        // Example: "a<b\r" in element text becomes "a&lt;b&#13;", and "x\ty" in an attribute
        // becomes "x&#9;y".
        case '\r':
            result += QLatin1String("&#13;");
            break;
        case '\n':
            if (attribute)
                result += QLatin1String("&#10;");
            else
                result += c;
            break;
        case '\t':
            if (attribute)
                result += QLatin1String("&#9;");
            else
                result += c;
            break;
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        case '"':
            if (attribute)
                result += QLatin1String("&quot;");
            else
                result += c;
            break;
        default:
            result += c;
        }
    }
    return result;
}

bool isNonFinite(const QVariant& value)
{
    const int type = value.typeId();
    // Only variants typed as double or float count, so the string "nan" is not caught here.
    return (type == QMetaType::Double || type == QMetaType::Float) && !std::isfinite(value.toDouble());
}

bool holdsNonFinite(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList:
        // constData reads the list in place, so the check copies nothing; withoutNonFinite runs
        // only when this finds something.
        for (const QVariant& item : *static_cast<const QVariantList*>(value.constData()))
            if (holdsNonFinite(item))
                return true;
        return false;
    case QMetaType::QVariantMap:
        for (const QVariant& item : *static_cast<const QVariantMap*>(value.constData()))
            if (holdsNonFinite(item))
                return true;
        return false;
    default:
        return isNonFinite(value);
    }
}

// NaN and infinity would become null in JSON; as in the XML they get the empty text.
QVariant withoutNonFinite(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QVariantList: {
        QVariantList list = value.toList();
        for (QVariant& item : list)
            item = withoutNonFinite(item);
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map = value.toMap();
        for (QVariant& item : map)
            item = withoutNonFinite(item);
        return map;
    }
    default:
        // The value is replaced by an empty string, so the JSON shows "" rather than null.
        return isNonFinite(value) ? QVariant(QString()) : value;
    }
}

} // namespace

CreateXML::CreateXML(bool xml, bool json, QObject* parent) : QObject(parent), m_json(json), m_xml(xml) {}

CreateXML::~CreateXML() = default;

void CreateXML::initialise(DatabaseSession* session)
{
    m_session = session;
    // A snapshot given by setSnapshot before this call is kept; otherwise this object creates and
    // owns one that reads through the session.
    if (!m_snapshot) {
        m_ownSnapshot = std::make_unique<PassSnapshot>(m_session);
        m_snapshot = m_ownSnapshot.get();
    }
}

QString CreateXML::targetFolder(const QString& folder) const
{
    return folder.isEmpty() ? m_outputFolder : folder;
}

void CreateXML::emitCommitted(const char* phrase, const QString& label)
{
    emit textCommitted(QStringLiteral("%1 %2").arg(tr(phrase), label));
}

SnapshotRows CreateXML::lookup(const RowLookup& lookup, uint id)
{
    return m_snapshot->rows(lookup, id);
}

SnapshotRows CreateXML::lookup(const RowLookup& lookup, uint first, uint second)
{
    return m_snapshot->rows(lookup, first, second);
}

QList<uint> CreateXML::lookupIds(const RowLookup& lookup, uint id)
{
    QList<uint> ids;
    SnapshotRows rows = m_snapshot->rows(lookup, id);
    while (rows.next())
        ids << unsignedValue(rows.value(IdColumn::Id));
    return ids;
}

void CreateXML::writeVersionFiles(const QString& folder, const QString& baseName, bool writeXml, bool writeJson)
{
    if (writeXml)
        DocumentFiles::writeXmlVersion(folder + QLatin1Char('/') + baseName + QLatin1String("_version.xml"), m_written);
    if (writeJson)
        DocumentFiles::writeJsonVersion(folder + QLatin1Char('/') + baseName + QLatin1String("_version.json"),
                                        m_written);
}

void CreateXML::createAll(uint competitionId, const QString& folder, bool withWhatIsHappening)
{
    if (folder.isEmpty()) {
        emit textCommitted(tr("Er is geen folder opgegeven voor het aanmaken van XML"));
        return;
    }
    m_competitionId = competitionId;
    m_outputFolder = folder;
    // Backslashes become forward slashes, matching the "/" the writers use to join paths.
    m_outputFolder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    createMenu(competitionId, m_outputFolder);
    createCompetitionEventFiles(competitionId);
    // A stop requested during the event files skips the team-points and what-is-happening files;
    // the menu and event files already written stay.
    if (m_session && m_session->stopRequested())
        return;
    createTeamPointsList(competitionId, m_outputFolder);
    if (withWhatIsHappening)
        createWhatIsHappening({}, folder);
}

void CreateXML::writeJsonDocument(const QVariantList& list, QIODevice* device)
{
    if (!device || !device->isWritable())
        return;
    // The list is rebuilt only when a non-finite real is found; otherwise it is written as given.
    const QVariantList finite = holdsNonFinite(list) ? withoutNonFinite(list).toList() : list;
    device->write(JsonText::indented(finite));
}

void CreateXML::writeVersionXml(QTextStream& out)
{
    // The timestamp is in milliseconds since the epoch, taken at the moment of writing.
    out << "<timestamp>" << QDateTime::currentMSecsSinceEpoch() << "</timestamp>\n";
    writeMakerNotice(out);
}

void CreateXML::writeVersionJson(QIODevice* device)
{
    if (!device || !device->isWritable())
        return;
    QVariantMap version;
    version.insert(QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch());
    writeJsonDocument({version}, device);
}

void CreateXML::writeXmlDeclaration(QTextStream& out)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void CreateXML::writeMakerNotice(QTextStream& out)
{
    out << makerNotice;
}

void CreateXML::writeStartTag(QTextStream& out, int column, const QString& tag)
{
    // column is the number of leading spaces: column 2 with tag "event" gives "  <event>" and a
    // line feed.
    out << QString(column, QLatin1Char(' ')) << '<' << tag << ">\n";
}

void CreateXML::writeEndTag(QTextStream& out, int column, const QString& tag)
{
    out << QString(column, QLatin1Char(' ')) << "</" << tag << ">\n";
}

QString CreateXML::escapeXml(const QString& text)
{
    return escaped(text, false);
}

QString CreateXML::escapeXmlAttribute(const QString& text)
{
    return escaped(text, true);
}

QString CreateXML::withAmpersandEntity(const QString& text)
{
    QString result = text;
    // Only "&" is changed: "A&B" becomes "A&amp;B", while "<" stays as it is.
    return result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
}

// Example: 12.3456789 gives "12.3457", and 1234567 gives "1.23457e+06".
QString CreateXML::realText(double value)
{
    // NaN and infinity are no number a reader could parse: written as a missing value.
    return std::isfinite(value) ? QString::number(value, 'g', 6) : QString();
}

uint CreateXML::unsignedValue(const QVariant& value)
{
    bool whole = false;
    // A whole number, or a text that parses as one, is cast directly, so -1 becomes 4294967295.
    const qlonglong number = value.toLongLong(&whole);
    if (whole)
        return static_cast<uint>(number);
    // A numeric column read as its text ("3.00"), rounded as the toolkit rounds a real.
    return static_cast<uint>(qRound64(value.toDouble()));
}

QString CreateXML::columnText(const QVariant& value)
{
    return value.isNull() || isNonFinite(value) ? QString() : value.toString();
}

QString CreateXML::photofinishImageReference(uint heatId)
{
    // Without an image directory, no image is looked up or exported.
    if (m_photofinishImageDirectory.isEmpty())
        return QString();
    SnapshotRows newest = lookup(PhotofinishLookups::newestImageOfHeat, heatId);
    if (!newest.next())
        return QString();
    // The exporter shares the written-files log and the pass's rows, so its look-ups and file
    // records go to the same places as this generator's.
    PhotofinishExporter image(unsignedValue(newest.value(IdColumn::Id)), this);
    image.setWrittenFiles(m_written);
    image.setSnapshot(m_snapshot);
    const QString fileName = image.fileName();
    if (fileName.isEmpty())
        return QString();
    // The name carries no image id, so an existing file may still hold an older image of the heat.
    if (!image.isCurrentIn(m_photofinishImageDirectory))
        image.download(m_photofinishImageDirectory);
    // The existence test runs after any download, so a failed export yields no reference rather
    // than one to a missing file.
    if (!QFileInfo::exists(m_photofinishImageDirectory + QDir::separator() + fileName))
        return QString();
    // The reference is joined with "/" whatever platform separator the check above used.
    return m_photofinishFolderName + QLatin1Char('/') + fileName;
}
