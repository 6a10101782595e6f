#include "documents/createxml.h"

#include <QCoreApplication>

#include <cmath>

namespace {
enum RoundingMode { RoundUp = 1, RoundDown = 2, RoundNearest = 3 };

// Beyond 2^53 display units a real no longer holds every whole unit, and the
// parts of a time no longer fit the integers they are printed from.
constexpr double largestExactUnits = 9007199254740992.0;

int decimalsFor(int factor)
{
    switch (factor) {
    case 1:
        return 0;
    case 10:
        return 1;
    case 100:
        return 2;
    default:
        return 3;
    }
}

QString statusText(const char* text, bool translate)
{
    return translate ? QCoreApplication::translate("QObject", text) : QString::fromLatin1(text);
}
} // namespace

void CreateXML::formatMeasurement(double value, int factor, int roundingMode, QString& result, bool allowDNF,
                                  bool translate)
{
    result.clear();
    if (value < -4)
        return;
    if (value == -4) {
        result = statusText(QT_TRANSLATE_NOOP("QObject", "DIS"), translate);
        return;
    }
    if (value == -3) {
        result = statusText(QT_TRANSLATE_NOOP("QObject", "DNS"), translate);
        return;
    }
    if (allowDNF && value == -2) {
        result = statusText(QT_TRANSLATE_NOOP("QObject", "DNF"), translate);
        return;
    }
    if (value == -1) {
        result = QStringLiteral("X");
        return;
    }
    if (value == -2) {
        result = QStringLiteral("-");
        return;
    }
    // Without a precision there is no unit to show the value in; NaN and infinity are no performance.
    if (value == 0 || factor <= 0 || !std::isfinite(value))
        return;

    // Whole millionths first, so that a value stored as 2.05 is not shown as 2.06.
    double scaled = factor * std::trunc((value + 0.0000005) * 1000000) / 1000000;
    const bool negative = scaled < 0;
    scaled = std::fabs(scaled);
    switch (roundingMode) {
    case RoundUp:
        scaled = std::ceil(scaled);
        break;
    case RoundDown:
        scaled = std::floor(scaled);
        break;
    case RoundNearest:
        scaled = std::floor(scaled + 0.5);
        break;
    default:
        break;
    }
    if (scaled > largestExactUnits)
        return;
    result = QString::number(scaled / factor, 'f', decimalsFor(factor));
    if (negative)
        result.prepend(QLatin1Char('-'));
}

void CreateXML::formatTime(double value, int factor, int roundingMode, QString& result, bool translate)
{
    result.clear();
    if (value < -6)
        return;
    const char* status = nullptr;
    if (value == -6)
        status = QT_TRANSLATE_NOOP("QObject", "no reaction time");
    else if (value == -5)
        status = QT_TRANSLATE_NOOP("QObject", "RUP");
    else if (value == -4)
        status = QT_TRANSLATE_NOOP("QObject", "DQ");
    else if (value == -3)
        status = QT_TRANSLATE_NOOP("QObject", "DNS");
    else if (value == -2)
        status = QT_TRANSLATE_NOOP("QObject", "DNF");
    if (status) {
        result = statusText(status, translate);
        return;
    }
    // Hours, minutes and seconds of NaN or infinity do not exist as integers.
    if (value == 0 || factor <= 0 || !std::isfinite(value))
        return;

    double units = std::trunc(value * 1000000) * (factor / 1000000.0);
    const bool negative = units < 0;
    units = std::fabs(units);
    // The tolerance keeps a whole number of units, give or take floating-point noise, where it is.
    switch (roundingMode) {
    case RoundUp:
        units = std::ceil(units - 0.00000005);
        break;
    case RoundDown:
        units = std::floor(units + 0.00000005);
        break;
    case RoundNearest:
        units = std::floor(units + 0.5);
        break;
    default:
        break;
    }
    if (units > largestExactUnits)
        return;
    const qint32 perHour = factor * 3600;
    const qint32 perMinute = factor * 60;
    const double hours = std::floor(units / perHour);
    double rest = std::fmod(units, perHour);
    const double minutes = std::floor(rest / perMinute);
    rest = std::fmod(rest, perMinute);
    const double seconds = std::floor(rest / factor);
    const double fraction = std::fmod(rest, factor);

    const QLatin1Char zero('0');
    if (hours > 0)
        result = QStringLiteral("%1:%2:%3")
                     .arg(qint64(hours))
                     .arg(qint64(minutes), 2, 10, zero)
                     .arg(qint64(seconds), 2, 10, zero);
    else if (minutes > 0)
        result = QStringLiteral("%1:%2").arg(qint64(minutes)).arg(qint64(seconds), 2, 10, zero);
    else
        result = QString::number(qint64(seconds));
    if (factor != 1)
        result += QLatin1Char('.') + QStringLiteral("%1").arg(qint64(fraction), decimalsFor(factor), 10, zero);
    if (negative)
        result.prepend(QLatin1Char('-'));
}
