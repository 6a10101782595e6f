#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QString>

// Turns the log rows of one tick into the events, competitions and photo-finish
// images of the published competition that must be written again. Lives for one
// tick; its lookups run on the monitor's connection.
class ChangeClassifier final
{
public:
    ChangeClassifier(const QSqlDatabase& db, int competitionId, bool* linkLost);

    void classify(const QString& table, uint tableId, uint parentId);
    // Maps the collected parents onto events and competitions; call once, after the last row.
    void resolve();

    const QSet<uint>& eventIDs() const { return m_eventIDs; }
    const QSet<uint>& competitionIDs() const { return m_competitionIDs; }
    const QSet<uint>& photofinishImageIDs() const { return m_photofinishImageIDs; }
    bool fullRefresh() const { return m_fullRefresh; }

private:
    bool eventIsPublished(uint eventId);
    bool roundIsPublished(uint roundId);
    // Runs a mapping statement over one set; returns the matching rows' column 0.
    QSet<uint> published(const QString& statement, const QSet<uint>& ids, int competitionColumn);

    QSqlDatabase m_db;
    int m_competitionId;
    bool* m_linkLost;

    QSet<uint> m_eventIDs;
    QSet<uint> m_competitionIDs;
    QSet<uint> m_photofinishImageIDs;
    QSet<uint> m_participationIDs;
    QSet<uint> m_roundIDs;
    QSet<uint> m_athleteIDs;
    QSet<uint> m_competitorIDs;
    bool m_fullRefresh = false;
};
