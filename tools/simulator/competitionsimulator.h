#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QString>

// Plays a competition as the competition-management product does: every change
// is one transaction that writes the row and appends the log row the product
// appends for it (table, table_id, parent_id, timestamp).
class CompetitionSimulator final
{
public:
    struct Change {
        bool ok = false;
        QString description; // what was done, or why it failed
        uint eventId = 0;    // the event whose documents it touches; 0 for feed entries
    };

    CompetitionSimulator(const QSqlDatabase& db, uint competitionId, quint32 seed);

    // Reads the heats and participations of the competition; false with a message when there is nothing to play.
    bool load(QString* error);

    // One change picked at random, weighted like a live meeting: mostly results.
    Change step();

    Change enterResult();
    Change swapLanes();
    Change changeStatus();
    Change addPhotofinishImage();
    Change addWhatIsHappening();

private:
    struct Heat {
        uint id;
        uint round;
        uint event;
        QString eventName;
        bool running;
        bool vertical;
        bool windMeasured;
        int distance;
        QList<uint> participations;
    };

    const Heat& randomHeat(bool withParticipations);
    // Recomputes the ranking of a round from its best results, as the product does after each result.
    bool reorderRound(const Heat& heat);
    bool appendLog(const QString& table, uint tableId, uint parentId, const QString& type);
    bool exec(const QString& statement, uint* returnedId = nullptr);
    Change commit(const QString& description, uint eventId);
    Change fail();

    QSqlDatabase m_db;
    uint m_competitionId;
    QRandomGenerator m_random;
    QString m_host;
    QList<Heat> m_heats;
    QString m_error;
};
