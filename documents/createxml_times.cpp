/*
 * Turns stored time values into display text according to the field kind. Times of day are read as
 * a UTC clock, converted to local time and cached per text and day. Moments are parsed by the
 * feed's server time parser, first with a default zone and then with the server's zone. The server
 * zone is looked up once and cached, falling back to UTC.
 */
#include "documents/createxml.h"

#include "changes/whatishappeningfeed.h"
#include "documents/documentlookups.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

QString CreateXML::timeText(TimeField field, const QVariant& stored, const QDate& day)
{
    switch (field) {
    case TimeField::TimeOfDay:
        return rememberedLocalTimeOfDay(stored.toString(), day);
    case TimeField::Moment: {
        const QString text = stored.toString();
        // The server zone is tried only when the first parse gave nothing for non-empty text.
        const QString local = localTimeOfMoment(text, QTimeZone());
        return local.isEmpty() && !text.isEmpty() ? localTimeOfMoment(text, serverTimeZone()) : local;
    }
    case TimeField::SessionDate:
        return stored.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    case TimeField::SessionTime:
        return stored.toDateTime().time().toString(QStringLiteral("hh:mm:ss"));
    case TimeField::CompetitionDate:
        return stored.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    case TimeField::FeedTime:
        return stored.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // Reached only for a value outside the listed cases.
    return QString();
}

QString CreateXML::localTimeOfDay(const QString& stored, const QDate& day)
{
    // Readers rely on the clock of a stored time of day being UTC, whatever offset the server added to it.
    static const QRegularExpression timeOfDay(
        QStringLiteral("^(\\d{2}):(\\d{2}):(\\d{2})(\\.\\d+)?([+-]\\d{2}(:?\\d{2}){0,2})?$"));
    const QRegularExpressionMatch match = timeOfDay.match(stored);
    if (!match.hasMatch())
        return QString();
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Text such as "25:00:00" passes the pattern but makes an invalid QTime, so it gives empty
    // text.
    if (!time.isValid())
        return QString();
    // Without a valid day the current date is used, so the daylight saving offset is that of
    // today.
    const QDateTime utc(day.isValid() ? day : QDate::currentDate(), time, Qt::UTC);
    return utc.toLocalTime().toString(QStringLiteral("hh:mm:ss"));
}

QString CreateXML::rememberedLocalTimeOfDay(const QString& stored, const QDate& day)
{
    // Results are cached per text and day, empty ones included, for the lifetime of this object.
    const QPair<QString, qint64> key(stored, day.toJulianDay());
    auto found = m_localTimesOfDay.constFind(key);
    if (found == m_localTimesOfDay.cend())
        found = m_localTimesOfDay.insert(key, localTimeOfDay(stored, day));
    return found.value();
}

QString CreateXML::localTimeOfMoment(const QString& stored, const QTimeZone& zoneWithoutOffset)
{
    qint64 micros = 0;
    if (!WhatIsHappeningFeed::parseServerTime(stored, zoneWithoutOffset, &micros))
        return QString();
    // Whole seconds: a fraction is cut off, also before the epoch.
    const qint64 seconds = micros / 1000000 - (micros % 1000000 < 0 ? 1 : 0);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).toString(QStringLiteral("hh:mm:ss"));
}

QTimeZone CreateXML::serverTimeZone()
{
    // After the first call the zone is always valid, with UTC as the fallback, so the lookup runs
    // at most once.
    if (m_serverZone.isValid())
        return m_serverZone;
    SnapshotRows row = lookup(DocumentLookups::serverTimeZone, 0);
    if (row.next())
        m_serverZone = QTimeZone(row.value(0).toString().toUtf8());
    if (!m_serverZone.isValid())
        m_serverZone = QTimeZone::utc();
    return m_serverZone;
}

QDate CreateXML::competitionDay(const RowLookup& dayLookup, uint id)
{
    SnapshotRows row = lookup(dayLookup, id);
    // Reads the day from the first column. With no row the result is an invalid date, which
    // localTimeOfDay replaces with today.
    return row.next() ? row.value(0).toDate() : QDate();
}
