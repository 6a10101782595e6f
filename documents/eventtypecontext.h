#pragma once

#include <QString>

// What the last event type section of a pass leaves behind for the sections
// written after it: handed explicitly from section to section and from one
// event to the next, so that an event without an event type of its own keeps
// the previous one's.
struct EventTypeContext {
    bool relay = false;
    int precision = 1;
    int combinedEventsQuantity = 0;
    // "V" vertical jump, "H" horizontal jump or throw, " " or "" running.
    QString fieldType = QStringLiteral(" ");
};
