#pragma once

#include "changes/whatishappeningitem.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTimeZone>

// The "what is happening" feed as the change monitor polls it: the whole feed,
// newest first, whenever an entry newer than the last announced one exists.
class WhatIsHappeningFeed final
{
public:
    // Takes the entries already in the table as announced.
    void skipExisting(const QSqlDatabase& db, bool* linkLost);
    // Empty when nothing new was written (or on failure).
    QList<CV_WhatIsHappeningItem> poll(const QSqlDatabase& db, bool* linkLost);

    // Microseconds since the epoch of a server timestamp text ("2024-05-01 14:00:00.123456+02");
    // a text without offset is read in zoneWithoutOffset. False when it is no timestamp (or needs an invalid zone).
    static bool parseServerTime(const QString& text, const QTimeZone& zoneWithoutOffset, qint64* micros);

private:
    bool newestTime(const QSqlDatabase& db, bool* linkLost, qint64* micros);
    bool entryTime(const QSqlDatabase& db, const QString& text, bool* linkLost, qint64* micros);
    QString withEventAndRound(const QSqlDatabase& db, const QString& type, const QString& data, bool* linkLost);

    bool m_anyAnnounced = false;
    qint64 m_newestAnnounced = 0; // microseconds since the epoch
    QTimeZone m_serverZone;
};
