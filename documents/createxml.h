#pragma once

#include "changes/whatishappeningitem.h"
#include "documents/documentnode.h"
#include "documents/eventtypecontext.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class DatabaseSession;
class DocumentFiles;
class PassSnapshot;
class SnapshotRows;
struct RowLookup;
class WrittenFiles;
class QIODevice;
class QTextStream;

// Short-lived generator of the XML and JSON documents of one competition.
// Every section writer describes one database row as one XML element (lines
// at fixed columns) and one JSON object, and takes the same inputs: stream,
// object to fill, row id, writeXml, writeJson.
class CreateXML final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreateXML)

public:
    CreateXML(bool xml, bool json, QObject* parent = nullptr);
    ~CreateXML() override;

    // Reads through session, unless a pass's rows are set.
    void initialise(DatabaseSession* session);
    // Where the files written and the failures are recorded; none by default.
    void setWrittenFiles(WrittenFiles* log) { m_written = log; }
    // The rows of a generation pass; without one, rows are read when asked for.
    void setSnapshot(PassSnapshot* snapshot) { m_snapshot = snapshot; }

    void setCompetitionId(uint competitionId) { m_competitionId = competitionId; }
    uint competitionId() const { return m_competitionId; }
    QString outputFolder() const { return m_outputFolder; }
    void setPhotofinishImageDirectory(const QString& directory) { m_photofinishImageDirectory = directory; }
    QString photofinishImageDirectory() const { return m_photofinishImageDirectory; }
    void setPhotofinishFolderName(const QString& name) { m_photofinishFolderName = name; }
    QString photofinishFolderName() const { return m_photofinishFolderName; }

    // File writers.
    void createAll(uint competitionId, const QString& folder, bool withWhatIsHappening);
    void createMenu(uint competitionId, const QString& folder);
    void createEventFiles(uint eventId, const QString& folder);
    void createCompetitionEventFiles(uint competitionId);
    void createTeamPointsList(uint competitionId, const QString& folder);
    void createWhatIsHappening(QList<CV_WhatIsHappeningItem> items, const QString& folder);

    // Sections of the documents: each describes one row (nothing when it is
    // missing) and is written by the XML and the JSON serializer alike.
    DocumentNode federation(uint id);
    DocumentNode session(uint id);
    DocumentNode event(EventTypeContext& context, uint id);
    DocumentNode menuEvent(EventTypeContext& context, uint id);
    // The fields of an event type; sets the context for the sections after it.
    DocumentNode eventType(EventTypeContext& context, uint id);
    DocumentNode teamPointsPerTeam(uint teamId, uint competitionId);
    DocumentNode teamPointsEvent(uint eventId, uint teamId);
    DocumentNode competitionTeam(uint id);

    // "photofinishimages/<file>" of the newest image of a heat, exported when missing; empty without one.
    QString photofinishImageReference(uint heatId);

    // Event content sections
    DocumentNode round(EventTypeContext& context, uint id);
    DocumentNode heat(const EventTypeContext& context, uint id);
    DocumentNode menuRound(EventTypeContext& context, uint id);
    DocumentNode menuHeat(uint id);
    DocumentNode participation(const EventTypeContext& context, uint id);
    DocumentNode participant(uint id);
    DocumentNode competitor(uint id);
    DocumentNode athlete(uint id);
    DocumentNode result(const EventTypeContext& context, uint id, uint jumpOffIndex);
    DocumentNode penalty(uint id);
    DocumentNode personalBest(const EventTypeContext& context, uint participationId);
    DocumentNode combinedPersonalBest(uint participationId);
    DocumentNode combinedEvents(uint eventId);
    // One discipline of a standing; adds its points to total.
    DocumentNode combinedRoundPoints(uint competitorId, uint roundId, uint& total);

    static void formatMeasurement(double value, int factor, int roundingMode, QString& result, bool allowDNF,
                                  bool translate);
    static void formatTime(double value, int factor, int roundingMode, QString& result, bool translate);

    // Every time of day and time stamp a document shows, as its text: how
    // readers see times is decided here and nowhere else. A time of day is
    // converted with the offset in force on day (today when day is not valid).
    enum class TimeField { TimeOfDay, Moment, SessionDate, SessionTime, CompetitionDate, FeedTime };
    QString timeText(TimeField field, const QVariant& stored, const QDate& day = QDate());
    // Stored "14:30:00.5+02" (time of day, offset ignored, fraction cut off) as local "hh:mm:ss" on day;
    // empty when it does not parse.
    static QString localTimeOfDay(const QString& stored, const QDate& day);
    // Stored "2024-06-01 14:30:00.5+02" (the moment its offset says; without offset in zoneWithoutOffset)
    // as local "hh:mm:ss"; empty when it does not parse.
    static QString localTimeOfMoment(const QString& stored, const QTimeZone& zoneWithoutOffset);
    // The day on which the times of a round (or of a heat's or a participation's round) are converted.
    QDate competitionDay(const RowLookup& lookup, uint id);
    // n of the last line "JO<n>" (any case, n > 0) of a result's info; 0 when there is none.
    static uint jumpOffIndex(const QString& info);
    // Ranking order: non-zero orders ascending, order 0 last, ties by id.
    static bool orderedBefore(uint order, uint id, uint otherOrder, uint otherId);
    // Display units of a measurement: tenths for hand-timed ("MNL", "PHM") results, else the precision.
    static int measurementFactor(const QString& resultType, int precision);
    // The rows of one id (or pair of ids), from the pass's rows.
    SnapshotRows lookup(const RowLookup& lookup, uint id);
    SnapshotRows lookup(const RowLookup& lookup, uint first, uint second);
    // The first column of every row, as unsigned ids.
    QList<uint> lookupIds(const RowLookup& lookup, uint id);
    // A personal best; combinedTotal: the event's own record, unformatted, at column 24.
    DocumentNode record(const EventTypeContext& context, uint participationId, bool combinedTotal);
    // End of event content sections

    // JSON and version files: every JSON file is an indented top-level array.
    static void writeJsonDocument(const QVariantList& list, QIODevice* device);
    static void writeVersionXml(QTextStream& out);
    static void writeVersionJson(QIODevice* device);

    // The lines of the file writers themselves; the sections go through DocumentNode.
    static void writeXmlDeclaration(QTextStream& out);
    static void writeMakerNotice(QTextStream& out);
    static void writeStartTag(QTextStream& out, int column, const QString& tag);
    static void writeEndTag(QTextStream& out, int column, const QString& tag);

    static QString escapeXml(const QString& text);
    static QString escapeXmlAttribute(const QString& text);
    // "&" as "&amp;": the JSON form of the fields that carry the entity.
    static QString withAmpersandEntity(const QString& text);
    // A real in "g" form: six significant digits, no trailing zeros.
    static QString realText(double value);
    // A column as unsigned 32-bit: signed values wrap, NULL is 0.
    static uint unsignedValue(const QVariant& value);
    // A column read as text: NULL (of any type) and a real that is no number ("nan", "inf") are the empty text.
    static QString columnText(const QVariant& value);

signals:
    void textCommitted(QString text);
    // Progress of createCompetitionEventFiles: events written so far, of the total.
    void eventsWritten(int written, int total);

private:
    // The same, worked out once per text and day for this generator (at most one
    // per second of the day): the time zone look-up costs more than a whole result.
    QString rememberedLocalTimeOfDay(const QString& stored, const QDate& day);
    // The zone of the server's texts without offset; UTC when it names none that is known here.
    QTimeZone serverTimeZone();
    // The main files of a writer go into folder, or the stored output folder when it is empty.
    QString targetFolder(const QString& folder) const;
    void emitCommitted(const char* phrase, const QString& label);
    // Header, categories and event type of both event forms; an empty group when the event is not found.
    DocumentNode eventHeader(EventTypeContext& context, uint id, bool menuForm);
    // Writes one event's document into its two files.
    void writeEventDocument(DocumentFiles& files, uint eventId);
    void writeVersionFiles(const QString& folder, const QString& baseName, bool writeXml, bool writeJson);

    DatabaseSession* m_session = nullptr;
    PassSnapshot* m_snapshot = nullptr;
    WrittenFiles* m_written = nullptr;
    std::unique_ptr<PassSnapshot> m_ownSnapshot;
    uint m_competitionId = 0;
    QString m_outputFolder;
    bool m_json = false;
    bool m_xml = true;
    QString m_photofinishImageDirectory;
    QHash<QPair<QString, qint64>, QString> m_localTimesOfDay;
    QTimeZone m_serverZone;
    QString m_photofinishFolderName;
};
