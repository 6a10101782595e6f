#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class DatabaseSession;
class PassSnapshot;
class WrittenFiles;

// Writes one photo-finish image of the database into the image folder, under a
// readable name built from its event, round and heat.
class PhotofinishExporter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PhotofinishExporter)

public:
    explicit PhotofinishExporter(quint32 id, QObject* parent = nullptr);
    ~PhotofinishExporter() override;

    // Rows are read through session when asked for. Loads the image record.
    void setExecutor(DatabaseSession* session);
    // Reads from a generation pass's rows instead. Loads the image record.
    void setSnapshot(PassSnapshot* snapshot);
    void load();
    // Where the file written, or the failure, is recorded; none by default.
    void setWrittenFiles(WrittenFiles* log) { m_written = log; }

    quint32 id() const { return m_id; }
    quint32 heat() const { return m_heat; }
    QString info() const { return m_info; }
    QString camera() const { return m_camera; }
    QString type() const { return m_type; }
    QDateTime since() const { return m_since; }

    // "event-round-seqno_heatid.ext"; empty when the image has no heat row.
    QString fileName();
    // The newest image of this image's heat (by since); this image when it has no heat.
    quint32 newestImageOfHeat() const;
    // True when the image's file in the directory holds exactly this image.
    bool isCurrentIn(const QString& directory);
    // Replaces the image's file in the directory as a whole; false when nothing was written.
    // While a pass collects its rows, it only asks for the image data.
    bool download(const QString& directory);

    static QString extensionForType(const QString& type);

private:
    QString filePath(const QString& directory);

    quint32 m_id;
    quint32 m_heat = 0;
    QString m_info;
    QString m_camera;
    QString m_type;
    QDateTime m_since;
    PassSnapshot* m_snapshot = nullptr;
    WrittenFiles* m_written = nullptr;
    std::unique_ptr<PassSnapshot> m_ownSnapshot;
    QString m_fileName;
};
