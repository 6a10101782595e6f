/*
 * Provides test helpers for the change monitor. ChangeRecorder turns each monitor signal into one
 * line of text, and appendLog writes rows into the log table that the monitor polls. A test
 * appends rows, lets the monitor tick, and compares take() with the expected lines. The comparison
 * can be exact because record() sorts the ids, so the iteration order of a QSet never matters.
 */
#pragma once

#include "changes/changemonitor.h"
#include "support/testdatabase.h"

#include <QObject>
#include <QStringList>

#include <algorithm>

// Records what a monitor announces, in order, as "signal:sorted ids".
class ChangeRecorder final : public QObject
{
public:
    // Each connection uses this as its context, so all of them are dropped when the recorder is
    // destroyed. The feed signal carries items rather than ids, so only its count goes into the
    // text, and the items themselves are kept in feeds.
    explicit ChangeRecorder(ChangeMonitor* monitor)
    {
        connect(monitor, &ChangeMonitor::photofinishImagesChanged, this,
                [this](const QSet<uint>& ids) { record(QStringLiteral("photofinishimages"), ids); });
        connect(monitor, &ChangeMonitor::menuChanged, this,
                [this](const QSet<uint>& ids) { record(QStringLiteral("menu"), ids); });
        connect(monitor, &ChangeMonitor::eventsChanged, this,
                [this](const QSet<uint>& ids) { record(QStringLiteral("events"), ids); });
        connect(monitor, &ChangeMonitor::allChanged, this,
                [this](const QSet<uint>& ids) { record(QStringLiteral("all"), ids); });
        connect(monitor, &ChangeMonitor::whatIsHappeningChanged, this,
                [this](const QList<CV_WhatIsHappeningItem>& items) {
                    feeds << items;
                    emitted << QStringLiteral("whatishappening:%1").arg(items.size());
                });
    }

    // Returns everything recorded since the last call and empties the list, so each check sees
    // only what the ticks since then announced.
    QStringList take()
    {
        QStringList taken = emitted;
        emitted.clear();
        return taken;
    }

    // Public so that a test can watch its size during a nested tick without consuming it.
    QStringList emitted;
    // Holds one entry per feed announcement, in order; take() leaves it untouched.
    QList<QList<CV_WhatIsHappeningItem>> feeds;

private:
    void record(const QString& name, const QSet<uint>& ids)
    {
        // Ids {11, 10} become "events:10,11"; an empty set gives "events:" with nothing after the
        // colon.
        QList<uint> sorted(ids.begin(), ids.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList texts;
        for (uint id : sorted)
            texts << QString::number(id);
        emitted << name + QLatin1Char(':') + texts.join(QLatin1Char(','));
    }
};

// Appends log rows as the competition-management product does; each row is
// "table,table_id,parent_id", stamped by the server unless a time is given.
inline QString appendLog(const QStringList& rows, const QString& timestamp = QStringLiteral("clock_timestamp()"))
{
    QStringList values;
    for (const QString& row : rows) {
        // Each row needs at least three comma-separated parts. Only the table name is quoted, so
        // the ids must be numeric text. For example, "results,1,5000" with the default time gives
        // ('results', 1, 5000, clock_timestamp()).
        const QStringList parts = row.split(QLatin1Char(','));
        values << QStringLiteral("('%1', %2, %3, %4)").arg(parts.at(0), parts.at(1), parts.at(2), timestamp);
    }
    // All rows go into one INSERT. With now() they share one transaction timestamp, while
    // clock_timestamp() stamps each row separately. Callers compare the returned text with an
    // empty string to mean success.
    return TestDatabase::exec(
        QStringLiteral("INSERT INTO log (\"table\", table_id, parent_id, \"timestamp\") VALUES ") +
        values.join(QStringLiteral(", ")));
}
