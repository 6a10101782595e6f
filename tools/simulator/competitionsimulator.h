#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QString>

// Plays a competition as the competition-management product does: every change
// is one transaction that writes the row and appends the log row the product
// appends for it (table, table_id, parent_id, timestamp). Marks fit the
// discipline and the category, combined-event points follow the marks, and a
// heat, round or event goes from scheduled to in progress to official and
// stays there.
class CompetitionSimulator final
{
public:
    struct Change {
        bool ok = false;
        QString description; // what was done, or why it failed
        uint eventId = 0;    // the event whose documents it touches; 0 for feed entries
    };

    // The statuses the product gives heats, rounds and events.
    static constexpr int scheduled = 0;
    static constexpr int inProgress = 3;
    static constexpr int official = 5;

    CompetitionSimulator(const QSqlDatabase& db, uint competitionId, quint32 seed);

    // Reads the heats and participations of the competition; false with a message when there is nothing to play.
    bool load(QString* error);

    // One change picked at random, weighted like a live meeting: mostly results.
    Change step();

    Change enterResult();
    Change swapLanes();
    // Moves one heat on: in progress once it has results, official once every athlete has had a go.
    Change changeStatus();
    Change addPhotofinishImage();
    Change addWhatIsHappening();
    // Gives the next scheduled round without heats one heat with the athletes of the round before.
    Change seedNextRound();

    // A plausible mark in seconds or metres for a discipline (international code, "100m", "HJ", ...), drawn
    // from the range of a club meeting; the field type and distance stand in for an unknown code.
    static double markRange(const QString& code, bool women, const QString& fieldType, int distance, double* upper);
    // Combined-event points of a mark by the scoring tables' formula; 0 for an unknown discipline.
    static int combinedPoints(const QString& code, bool women, double mark);

private:
    struct Heat {
        uint id;
        uint round;
        uint event;
        QString eventName;
        QString code; // international code of the discipline
        QString fieldType;
        bool women;
        bool combined;
        bool running;
        bool vertical;
        bool windMeasured;
        int distance;
        QList<uint> participations;
    };

    const Heat& randomHeat(bool withParticipations);
    // Heats whose round is not official yet; empty when the competition is over.
    QList<const Heat*> openHeats(bool withParticipations);
    int statusOf(const QString& table, uint id);
    // Sets a status and logs it; the round and event follow their heats and rounds.
    bool setStatus(const QString& table, uint id, uint parent, int status);
    bool followHeats(const Heat& heat);
    double mark(const Heat& heat);
    // Recomputes the ranking of a round from its best results, as the product does after each result.
    bool reorderRound(const Heat& heat);
    bool updatePoints(const Heat& heat, uint participation);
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
