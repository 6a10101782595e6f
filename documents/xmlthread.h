#pragma once

#include "changes/whatishappeningitem.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>

class CreateXML;

// Runs one generation pass per changed competition, event or photo-finish
// image, each with a fresh generator, and relays the generators' console lines.
class XMLThread final : public QThread
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(XMLThread)

public:
    explicit XMLThread(QObject* parent = nullptr);

    void setOutputFolder(const QString& folder);
    QString outputFolder() const;

    // At least one format stays on.
    void setXmlEnabled(bool on);
    void setJsonEnabled(bool on);
    bool xmlEnabled() const { return m_xml; }
    bool jsonEnabled() const { return m_json; }

    void setCompetitionId(uint competitionId) { m_competitionId = competitionId; }
    uint competitionId() const { return m_competitionId; }

    // <output folder>/photofinishimages, created when missing.
    QString photofinishImageDirectory();

signals:
    void text_committed(QString text);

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

    QString m_outputFolder;
    mutable QMutex m_mutex;
    bool m_xml = true;
    bool m_json = false;
    uint m_competitionId = 0;
};
