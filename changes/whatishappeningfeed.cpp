/*
 * Returns the whole whatishappening feed, newest first, whenever its newest entry time passes the
 * last one announced, which is kept in microseconds. poll checks that time first, and only then
 * reads every entry, expanding photo-finish data and turning each time text into local time. Texts
 * without an offset are read in the server's zone, which is fetched once with SHOW TimeZone. Every
 * query goes through monitorQuery, so after a lost link nothing is returned and nothing advances.
 */
#include "changes/whatishappeningfeed.h"

#include "changes/monitorquery.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {
const QString newestEntry = QStringLiteral("SELECT since::text FROM whatishappening ORDER BY since DESC LIMIT 1");
const QString allEntries = QStringLiteral("SELECT type, data, since::text FROM whatishappening ORDER BY since DESC");
const QString heatRoundEvent = QStringLiteral(
    "SELECT heats.round, rounds.event FROM heats, rounds WHERE heats.round = rounds.id AND heats.id = %1");

// The comparison ignores case; only these four types have their heat id expanded by
// withEventAndRound.
bool isPhotoFinishType(const QString& type)
{
    const QString lower = type.toLower();
    return lower == QLatin1String("lensgate next event") || lower == QLatin1String("lensgate results") ||
           lower == QLatin1String("sightline next event") || lower == QLatin1String("sightline results");
}

// Division rounded toward negative infinity, so times before the epoch round like later ones:
// floorDiv(-1, 1000) is -1 where plain division gives 0.
qint64 floorDiv(qint64 value, qint64 divisor)
{
    return value / divisor - ((value % divisor) < 0 ? 1 : 0);
}
} // namespace

bool WhatIsHappeningFeed::parseServerTime(const QString& text, const QTimeZone& zoneWithoutOffset, qint64* micros)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d\d)-(\d\d)[ T](\d\d):(\d\d):(\d\d)(?:\.(\d+))?(?:(Z)|([+-])(\d\d)(?::?(\d\d))?(?::?(\d\d))?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    // The fraction becomes microseconds: ".123" pads to 123000, ".1234567" is cut to 123456, and a
    // missing fraction gives 0.
    const qint64 fraction = match.captured(7).left(6).leftJustified(6, QLatin1Char('0')).toLongLong();

    qint64 wallMs = 0;
    // An explicit Z or offset wins over zoneWithoutOffset: for "14:00:00+02" the offset is 7200 s,
    // so 14:00 read as UTC minus two hours gives 12:00 UTC.
    if (match.hasCaptured(8) || match.hasCaptured(9)) {
        const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        const int offset =
            sign * (match.captured(10).toInt() * 3600 + match.captured(11).toInt() * 60 + match.captured(12).toInt());
        wallMs = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() - qint64(offset) * 1000;
    } else {
        // entryTime's first call passes a default QTimeZone, so a text without offset only
        // succeeds on the second call, in the server's zone.
        const QDateTime wall(date, time, zoneWithoutOffset);
        if (!wall.isValid())
            return false;
        wallMs = wall.toMSecsSinceEpoch();
    }
    *micros = wallMs * 1000 + fraction;
    return true;
}

void WhatIsHappeningFeed::skipExisting(const QSqlDatabase& db, bool* linkLost)
{
    qint64 micros = 0;
    // The newest time is kept only when it was read and the link held; otherwise m_anyAnnounced
    // stays false and the first poll returns the whole feed.
    if (newestTime(db, linkLost, &micros) && !*linkLost) {
        m_newestAnnounced = micros;
        m_anyAnnounced = true;
    }
}

QList<CV_WhatIsHappeningItem> WhatIsHappeningFeed::poll(const QSqlDatabase& db, bool* linkLost)
{
    qint64 newestMicros = 0;
    if (!newestTime(db, linkLost, &newestMicros))
        return {};
    // Before anything is announced every entry counts as new; after that, an equal newest time
    // means nothing new.
    if (m_anyAnnounced && newestMicros <= m_newestAnnounced)
        return {};

    QList<CV_WhatIsHappeningItem> items;
    qint64 announced = newestMicros;
    QSqlQuery entries = monitorQuery(db, allEntries, linkLost);
    while (entries.next()) {
        const QString type = entries.value(0).toString();
        const QString data = withEventAndRound(db, type, entries.value(1).toString(), linkLost);
        qint64 micros = 0;
        QDateTime since;
        // since rounds half up to the millisecond and adds 1 ms: 1,000,000,500 µs gives 1,000,001
        // ms, then 1,000,002; an unreadable time leaves since null.
        if (entryTime(db, entries.value(2).toString(), linkLost, &micros)) {
            announced = std::max(announced, micros);
            // The true moment in local time, whatever zone the server writes its texts in;
            // rounded to the millisecond as the ISO conversion of the text does.
            since = QDateTime::fromMSecsSinceEpoch(floorDiv(micros + 500, 1000) + 1, Qt::LocalTime);
        }
        if (!type.isEmpty())
            items.append(CV_WhatIsHappeningItem{type, data, since});
    }
    // On a lost link or failed read, nothing is returned and m_newestAnnounced stays, so the next
    // poll reads the same entries again.
    if (*linkLost || !entries.isActive())
        return {};
    m_newestAnnounced = announced;
    m_anyAnnounced = true;
    return items;
}

bool WhatIsHappeningFeed::newestTime(const QSqlDatabase& db, bool* linkLost, qint64* micros)
{
    QSqlQuery newest = monitorQuery(db, newestEntry, linkLost);
    if (!newest.next())
        return false;
    if (entryTime(db, newest.value(0).toString(), linkLost, micros))
        return true;
    // Entries without a time (or 'infinity') sort first; they must not hide the newest real one.
    QSqlQuery entries = monitorQuery(db, allEntries, linkLost);
    bool found = false;
    while (entries.next()) {
        qint64 entry = 0;
        if (entryTime(db, entries.value(2).toString(), linkLost, &entry)) {
            *micros = found ? std::max(*micros, entry) : entry;
            found = true;
        }
    }
    return found;
}

bool WhatIsHappeningFeed::entryTime(const QSqlDatabase& db, const QString& text, bool* linkLost, qint64* micros)
{
    if (parseServerTime(text, QTimeZone(), micros))
        return true;
    // Only a column without time zone gives a text without offset: it holds the server's wall clock.
    if (!m_serverZone.isValid()) {
        QSqlQuery zone = monitorQuery(db, QStringLiteral("SHOW TimeZone"), linkLost);
        // The zone is asked for once and cached; a name QTimeZone does not know, or no answer,
        // falls back to UTC from then on.
        m_serverZone = zone.next() ? QTimeZone(zone.value(0).toString().toUtf8()) : QTimeZone();
        if (!m_serverZone.isValid())
            m_serverZone = QTimeZone::utc();
    }
    return parseServerTime(text, m_serverZone, micros);
}

QString WhatIsHappeningFeed::withEventAndRound(const QSqlDatabase& db, const QString& type, const QString& data,
                                               bool* linkLost)
{
    if (!isPhotoFinishType(type))
        return data;
    const uint heatId = data.split(QLatin1Char(';')).first().toUInt();
    if (heatId == 0)
        return data;
    QSqlQuery heat = monitorQuery(db, heatRoundEvent.arg(heatId), linkLost);
    if (!heat.next())
        return data;
    const uint round = heat.value(0).toUInt();
    const uint event = heat.value(1).toUInt();
    if (round == 0)
        return data;
    // The heat id is the first ';' field (non-numeric gives 0, data unchanged); data "42;x" with
    // round 7 and event 3 becomes "3;7;42;x".
    return QStringLiteral("%3;%2;%1").arg(data, QString::number(round), QString::number(event));
}
