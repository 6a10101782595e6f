#include "tools/simulator/competitionsimulator.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {
// A 16x8 grey gradient: enough for an image file that opens.
const char* const finishImage =
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAICAAAAADVHSBLAAAAQklEQVR42mNgEFAwcAhIKGiYsGDDgQsPPjBwSGhYeERkVHTMWLHjxI0XPzAUMKA"
    "p4GBAUyDAgKZAggFNgQIDmgINABB4PgEZFibbAAAAAElFTkSuQmCC";

QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

QString decimal(double value, int places)
{
    return QString::number(value, 'f', places);
}
} // namespace

CompetitionSimulator::CompetitionSimulator(const QSqlDatabase& db, uint competitionId, quint32 seed)
    : m_db(db), m_competitionId(competitionId), m_random(seed), m_host(QSysInfo::machineHostName())
{
}

bool CompetitionSimulator::load(QString* error)
{
    QSqlQuery competition(m_db);
    if (!competition.exec(QStringLiteral("SELECT id FROM competitions WHERE id = %1").arg(m_competitionId)) ||
        !competition.next()) {
        *error = competition.lastError().isValid() ? competition.lastError().text()
                                                   : QStringLiteral("there is no competition %1").arg(m_competitionId);
        return false;
    }
    // A combined event's round plays the discipline's type.
    QSqlQuery heats(m_db);
    heats.exec(QStringLiteral("SELECT h.id, r.id, e.id, e.name, COALESCE(et.fieldtype, ' '), COALESCE(et.windmode, 0), "
                              "COALESCE(et.distance, 0) FROM heats h JOIN rounds r ON h.round = r.id "
                              "JOIN events e ON r.event = e.id LEFT JOIN eventtypes et ON et.id = "
                              "CASE WHEN r.combinedeventtype > 0 THEN r.combinedeventtype ELSE e.type END "
                              "WHERE e.competition = %1 ORDER BY h.id")
                   .arg(m_competitionId));
    QHash<uint, int> heatIndex;
    while (heats.next()) {
        heatIndex.insert(heats.value(0).toUInt(), m_heats.size());
        m_heats.append(Heat{heats.value(0).toUInt(),
                            heats.value(1).toUInt(),
                            heats.value(2).toUInt(),
                            heats.value(3).toString(),
                            heats.value(4).toString().trimmed().isEmpty(),
                            heats.value(4).toString() == QLatin1String("V"),
                            heats.value(5).toInt() > 0,
                            heats.value(6).toInt(),
                            {}});
    }
    if (m_heats.isEmpty()) {
        *error = QStringLiteral("competition %1 has no heats to play").arg(m_competitionId);
        return false;
    }
    QSqlQuery participations(m_db);
    participations.exec(QStringLiteral("SELECT pa.id, pa.heat FROM participations pa JOIN rounds r ON pa.round = r.id "
                                       "JOIN events e ON r.event = e.id WHERE e.competition = %1 ORDER BY pa.id")
                            .arg(m_competitionId));
    while (participations.next()) {
        const auto index = heatIndex.constFind(participations.value(1).toUInt());
        if (index != heatIndex.constEnd())
            m_heats[*index].participations.append(participations.value(0).toUInt());
    }
    return true;
}

CompetitionSimulator::Change CompetitionSimulator::step()
{
    const int pick = m_random.bounded(100);
    if (pick < 45)
        return enterResult();
    if (pick < 55)
        return swapLanes();
    if (pick < 70)
        return changeStatus();
    if (pick < 85)
        return addPhotofinishImage();
    return addWhatIsHappening();
}

CompetitionSimulator::Change CompetitionSimulator::enterResult()
{
    const Heat& heat = randomHeat(true);
    if (heat.participations.isEmpty())
        return changeStatus();
    const uint participation = heat.participations.at(m_random.bounded(int(heat.participations.size())));
    double value = 0;
    double bar = 0;
    if (heat.running)
        value = heat.distance > 0 ? heat.distance / (7.0 + 2.6 * m_random.generateDouble())
                                  : 10.0 + 50.0 * m_random.generateDouble();
    else if (heat.vertical)
        value = bar = 1.50 + 0.05 * m_random.bounded(16);
    else if (heat.windMeasured)
        value = 5.0 + 3.0 * m_random.generateDouble(); // a jump
    else
        value = 8.0 + 10.0 * m_random.generateDouble(); // a throw
    value = std::round(value * 100) / 100;
    const double wind = heat.windMeasured ? std::round(-20 + 45 * m_random.generateDouble()) / 10 : -9.0;

    m_db.transaction();
    uint resultId = 0;
    if (!exec(QStringLiteral("INSERT INTO results (participation, seqno, value, metavalue, wind, type, info, "
                             "timeperformed) VALUES (%1, (SELECT COALESCE(MAX(seqno), 0) + 1 FROM results "
                             "WHERE participation = %1), %2, %3, %4, '', '', CURRENT_TIME) RETURNING id")
                  .arg(participation)
                  .arg(decimal(value, 2), decimal(bar, 2), decimal(wind, 1)),
              &resultId) ||
        !appendLog(QStringLiteral("results"), resultId, participation, QStringLiteral("I")) || !reorderRound(heat))
        return fail();
    return commit(QStringLiteral("result %1 for participation %2 in %3: %4")
                      .arg(resultId)
                      .arg(participation)
                      .arg(heat.eventName, decimal(value, 2)),
                  heat.event);
}

CompetitionSimulator::Change CompetitionSimulator::swapLanes()
{
    QList<const Heat*> candidates;
    for (const Heat& heat : std::as_const(m_heats)) {
        if (heat.running && heat.participations.size() >= 2)
            candidates.append(&heat);
    }
    if (candidates.isEmpty())
        return changeStatus();
    const Heat& heat = *candidates.at(m_random.bounded(int(candidates.size())));
    const int first = m_random.bounded(int(heat.participations.size()));
    const int second = (first + 1 + m_random.bounded(int(heat.participations.size()) - 1)) % heat.participations.size();
    const uint a = heat.participations.at(first);
    const uint b = heat.participations.at(second);

    m_db.transaction();
    if (!exec(QStringLiteral("UPDATE participations SET laneorder = CASE id WHEN %1 THEN "
                             "(SELECT laneorder FROM participations WHERE id = %2) ELSE "
                             "(SELECT laneorder FROM participations WHERE id = %1) END WHERE id IN (%1, %2)")
                  .arg(a)
                  .arg(b)) ||
        !appendLog(QStringLiteral("participations"), a, heat.event, QStringLiteral("U")) ||
        !appendLog(QStringLiteral("participations"), b, heat.event, QStringLiteral("U")))
        return fail();
    return commit(QStringLiteral("lanes of participations %1 and %2 swapped in %3").arg(a).arg(b).arg(heat.eventName),
                  heat.event);
}

CompetitionSimulator::Change CompetitionSimulator::changeStatus()
{
    const Heat& heat = randomHeat(false);
    struct Target {
        const char* table;
        uint id;
        uint parent;
    };
    const Target targets[] = {
        {"heats", heat.id, heat.round}, {"rounds", heat.round, heat.event}, {"events", heat.event, m_competitionId}};
    const Target& target = targets[m_random.bounded(3)];
    const QString table = QString::fromLatin1(target.table);

    m_db.transaction();
    uint status = 0;
    if (!exec(QStringLiteral("UPDATE %1 SET status = (COALESCE(status, 0) + 1) % 6 WHERE id = %2 RETURNING status")
                  .arg(table)
                  .arg(target.id),
              &status) ||
        !appendLog(table, target.id, target.parent, QStringLiteral("U")))
        return fail();
    return commit(QStringLiteral("%1 %2 of %3: status %4")
                      .arg(table, QString::number(target.id), heat.eventName, QString::number(status)),
                  heat.event);
}

CompetitionSimulator::Change CompetitionSimulator::addPhotofinishImage()
{
    QList<const Heat*> running;
    for (const Heat& heat : std::as_const(m_heats)) {
        if (heat.running)
            running.append(&heat);
    }
    const Heat& heat = running.isEmpty() ? randomHeat(false) : *running.at(m_random.bounded(int(running.size())));

    m_db.transaction();
    uint imageId = 0;
    if (!exec(QStringLiteral("INSERT INTO photofinishimages (heat, info, camera, type, since, imagedata) VALUES "
                             "(%1, 'Finish', 'Finishcamera 1', 'PNG', now(), decode('%2', 'base64')) RETURNING id")
                  .arg(heat.id)
                  .arg(QLatin1String(finishImage)),
              &imageId) ||
        !appendLog(QStringLiteral("photofinishimages"), imageId, heat.id, QStringLiteral("I")))
        return fail();
    return commit(
        QStringLiteral("photo-finish image %1 of heat %2 in %3").arg(imageId).arg(heat.id).arg(heat.eventName),
        heat.event);
}

CompetitionSimulator::Change CompetitionSimulator::addWhatIsHappening()
{
    const Heat& heat = randomHeat(false);
    QString type;
    QString data;
    switch (m_random.bounded(3)) {
    case 0:
        type = QStringLiteral("Lensgate Results");
        data = QStringLiteral("%1;%2").arg(heat.id).arg(heat.eventName);
        break;
    case 1:
        type = QStringLiteral("sightline next event");
        data = QStringLiteral("%1;%2").arg(heat.id).arg(heat.eventName);
        break;
    default:
        type = QStringLiteral("announcement");
        data = QStringLiteral("%1: call room open").arg(heat.eventName);
        break;
    }

    m_db.transaction();
    uint entryId = 0;
    if (!exec(QStringLiteral("INSERT INTO whatishappening (type, data, since) VALUES (%1, %2, now()) RETURNING id")
                  .arg(quoted(type), quoted(data)),
              &entryId) ||
        !appendLog(QStringLiteral("whatishappening"), entryId, 0, QStringLiteral("I")))
        return fail();
    return commit(QStringLiteral("what is happening %1: %2 %3").arg(entryId).arg(type, data), 0);
}

const CompetitionSimulator::Heat& CompetitionSimulator::randomHeat(bool withParticipations)
{
    if (withParticipations) {
        QList<const Heat*> filled;
        for (const Heat& heat : std::as_const(m_heats)) {
            if (!heat.participations.isEmpty())
                filled.append(&heat);
        }
        if (!filled.isEmpty())
            return *filled.at(m_random.bounded(int(filled.size())));
    }
    return m_heats.at(m_random.bounded(int(m_heats.size())));
}

bool CompetitionSimulator::reorderRound(const Heat& heat)
{
    QSqlQuery rows(m_db);
    if (!rows.exec(QStringLiteral("SELECT pa.id, pa.currentorder, pa.bestresult, r.id, r.value FROM participations pa "
                                  "LEFT JOIN results r ON r.participation = pa.id AND r.value > 0 "
                                  "AND COALESCE(r.type, '') <> 'RCT' WHERE pa.round = %1")
                       .arg(heat.round))) {
        m_error = rows.lastError().text();
        return false;
    }
    struct Standing {
        uint participation;
        int order;
        uint bestResult;
        uint newBest = 0;
        double best = 0;
    };
    QList<Standing> standings;
    QHash<uint, int> index;
    while (rows.next()) {
        const uint participation = rows.value(0).toUInt();
        if (!index.contains(participation)) {
            index.insert(participation, standings.size());
            standings.append(Standing{participation, rows.value(1).toInt(), rows.value(2).toUInt()});
        }
        Standing& standing = standings[index.value(participation)];
        const double value = rows.value(4).toDouble();
        if (rows.value(3).isNull())
            continue;
        if (standing.newBest == 0 || (heat.running ? value < standing.best : value > standing.best)) {
            standing.best = value;
            standing.newBest = rows.value(3).toUInt();
        }
    }
    std::stable_sort(standings.begin(), standings.end(), [&heat](const Standing& a, const Standing& b) {
        if ((a.newBest == 0) != (b.newBest == 0))
            return a.newBest != 0;
        return heat.running ? a.best < b.best : a.best > b.best;
    });
    for (int i = 0; i < standings.size(); ++i) {
        const Standing& standing = standings.at(i);
        const int order = standing.newBest == 0 ? 0 : i + 1;
        if (order == standing.order && standing.newBest == standing.bestResult)
            continue;
        if (!exec(QStringLiteral("UPDATE participations SET currentorder = %1, bestresult = %2 WHERE id = %3")
                      .arg(order)
                      .arg(standing.newBest)
                      .arg(standing.participation)) ||
            !appendLog(QStringLiteral("participations"), standing.participation, heat.event, QStringLiteral("U")))
            return false;
    }
    return true;
}

bool CompetitionSimulator::appendLog(const QString& table, uint tableId, uint parentId, const QString& type)
{
    return exec(QStringLiteral("INSERT INTO log (\"table\", table_id, host, userprofile_id, \"timestamp\", type, "
                               "parent_id, deleted) VALUES (%1, %2, %3, 0, clock_timestamp(), %4, %5, false)")
                    .arg(quoted(table))
                    .arg(tableId)
                    .arg(quoted(m_host), quoted(type))
                    .arg(parentId));
}

bool CompetitionSimulator::exec(const QString& statement, uint* returnedId)
{
    QSqlQuery query(m_db);
    if (!query.exec(statement)) {
        m_error = query.lastError().text();
        return false;
    }
    if (returnedId) {
        if (!query.next()) {
            m_error = QStringLiteral("no row came back from: %1").arg(statement);
            return false;
        }
        *returnedId = query.value(0).toUInt();
    }
    return true;
}

CompetitionSimulator::Change CompetitionSimulator::commit(const QString& description, uint eventId)
{
    if (!m_db.commit()) {
        m_error = m_db.lastError().text();
        return fail();
    }
    return Change{true, description, eventId};
}

CompetitionSimulator::Change CompetitionSimulator::fail()
{
    m_db.rollback();
    return Change{false, m_error, 0};
}
