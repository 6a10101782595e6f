#include "documents/createxml.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

QString CreateXML::timeText(TimeField field, const QVariant& stored)
{
    switch (field) {
    case TimeField::TimeOfDay:
        return rememberedLocalTimeOfDay(stored.toString());
    case TimeField::Moment:
        return localTimeOfMoment(stored.toString());
    case TimeField::SessionDate:
        return stored.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    case TimeField::SessionTime:
        return stored.toDateTime().time().toString(QStringLiteral("hh:mm:ss"));
    case TimeField::CompetitionDate:
        return stored.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
    case TimeField::FeedTime:
        return stored.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return QString();
}

QString CreateXML::localTimeOfDay(const QString& stored)
{
    const QString text = stored.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('-'), 0, 0);
    const QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
    if (!time.isValid())
        return QString();
    return QDateTime(QDate::currentDate(), time, Qt::UTC).toLocalTime().toString(QStringLiteral("hh:mm:ss"));
}

QString CreateXML::rememberedLocalTimeOfDay(const QString& stored)
{
    auto found = m_localTimesOfDay.constFind(stored);
    if (found == m_localTimesOfDay.cend())
        found = m_localTimesOfDay.insert(stored, localTimeOfDay(stored));
    return found.value();
}

QString CreateXML::localTimeOfMoment(const QString& stored)
{
    static const QRegularExpression moment(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}) (\\d{2}:\\d{2}:\\d{2})(\\.\\d+)?([+-]\\d{2}(:\\d{2}){0,2})?$"));
    const QRegularExpressionMatch match = moment.match(stored);
    if (!match.hasMatch())
        return QString();
    const QDateTime utc(QDate::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd")),
                        QTime::fromString(match.captured(2), QStringLiteral("hh:mm:ss")), Qt::UTC);
    return utc.isValid() ? utc.toLocalTime().toString(QStringLiteral("hh:mm:ss")) : QString();
}
