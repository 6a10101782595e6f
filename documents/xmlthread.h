#pragma once

#include "changes/whatishappeningitem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

class CreateXML;
class WrittenFiles;

// Runs one generation pass per changed competition, event or photo-finish
// image, each with a fresh generator, and relays the generators' console
// lines and the files each pass wrote. Lives and works on the GUI thread.
class XMLThread final : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(XMLThread)

public:
    explicit XMLThread(QObject* parent = nullptr);

    // Set at Start, between passes.
    void setOutputFolder(const QString& folder) { m_outputFolder = folder; }
    QString outputFolder() const { return m_outputFolder; }

    // At least one format stays on.
    void setXmlEnabled(bool on);
    void setJsonEnabled(bool on);
    bool xmlEnabled() const { return m_xml; }
    bool jsonEnabled() const { return m_json; }

    void setCompetitionId(uint competitionId) { m_competitionId = competitionId; }
    uint competitionId() const { return m_competitionId; }

    // Every document of the competition, with an empty feed: the pass of Start.
    void createAll();

    // Files that could not be created, written or put in place, since construction.
    int failedWrites() const { return m_failedWrites; }

signals:
    void text_committed(QString text);
    void files_written(QStringList paths);
    // Event files written so far during createAll.
    void events_written(int written, int total);

public slots:
    void onTextCommited(QString text);
    void onEventsChanged(QSet<uint> eventIds);
    void onMenuChanged(QSet<uint> competitionIds);
    void onPhotofinishImagesChanged(QSet<uint> imageIds);
    void onAllChanged(QSet<uint> competitionIds);
    void onWhatIsHappeningChanged(QList<CV_WhatIsHappeningItem> items);

protected:
    void run() override;

private:
    // Connects and sets up a generator of this pass.
    void prepare(CreateXML& generator);
    // One console line per file that could not be written; tells the upload what was.
    void report(const WrittenFiles& written);

    QString m_outputFolder;
    bool m_xml = true;
    bool m_json = false;
    uint m_competitionId = 0;
    int m_failedWrites = 0;
};
