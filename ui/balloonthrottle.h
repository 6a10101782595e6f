#pragma once

#include <QtGlobal>

// Lets a tray balloon through at most once per interval, so that a busy
// competition does not bury the desktop in notifications.
class BalloonThrottle final
{
public:
    static constexpr qint64 defaultIntervalMs = 60 * 1000;

    explicit BalloonThrottle(qint64 intervalMs = defaultIntervalMs) : m_intervalMs(intervalMs) {}

    // True when a balloon may be shown at nowMs (a monotonic clock); taking it
    // starts the next interval.
    bool take(qint64 nowMs)
    {
        if (m_taken && nowMs - m_lastMs < m_intervalMs)
            return false;
        m_taken = true;
        m_lastMs = nowMs;
        return true;
    }

private:
    qint64 m_intervalMs;
    qint64 m_lastMs = 0;
    bool m_taken = false;
};
