#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class PassSnapshot;
struct RowLookup;
struct SetRead;

// Knows what each kind of generation pass reads, and reads it level by level
// before anything is written: the keys of one level (the rounds of the events,
// then their heats, then their participations, ...) come from the rows of the
// level before, read by column name. The levels of all branches that are due
// (the event files' participations beside the team points' rounds) are read
// together, with one statement per group of lookups
// (PassSnapshot::loadRequested). The writers then run once, from memory.
//
// A level may read a little more than the documents show (the heights of a
// heat that is no vertical jump); a row that no level read is read late, on
// its own (PassSnapshot::lateReads), as the image data of a photo-finish file
// that is not current yet.
class PassLoader final
{
public:
    // Images are read only with a photo-finish folder to export them to.
    PassLoader(PassSnapshot& snapshot, uint competitionId, const QString& photofinishDirectory);

    // Every document of the competition: menu, event files, team points.
    bool loadCompetition();
    // The menu and the team points, which a menu change rewrites together.
    bool loadMenu();
    // The files of one event.
    bool loadEvent(uint eventId);
    // Photo-finish images that changed, and the newest image of each one's heat.
    bool loadPhotofinishImages(const QSet<uint>& imageIds);

private:
    struct Forms {
        bool menu = false;
        bool files = false;
    };
    void competition(Forms forms);
    void events(const QSet<uint>& eventIds, Forms forms);
    void eventTypes(const QSet<uint>& typeIds);
    void rounds(const QSet<uint>& roundIds, Forms forms);
    void heats(const QSet<uint>& heatIds, Forms forms, const QSet<uint>& withoutHeat);
    void participations(const QSet<uint>& participationIds);
    void records(const QSet<uint>& participationIds);
    void recordsOf(const QSet<uint>& participationIds);
    void combinedEvents(const QSet<uint>& eventIds);
    void teamPoints();
    // The image data only where the file must be written: always, or when it is not current.
    enum class Data { Always, WhereStale };
    void images(const QSet<uint>& imageIds, Data data);

    void request(const RowLookup& lookup, const QSet<uint>& keys);
    void request(const SetRead& read, const QSet<uint>& keys);
    // What to do once the keys requested so far are read.
    void then(std::function<void()> step);
    // Reads level after level until no step is left.
    bool run();

    PassSnapshot& m_snapshot;
    uint m_competitionId;
    QString m_photofinishDirectory;
    QList<std::function<void()>> m_steps;
};
