#pragma once

#include <QString>

// What the last event type section leaves behind for the sections written
// after it: handed explicitly from section to section within one event. Every
// event starts from these defaults, so that an event without an event type
// takes nothing from the event written before it.
struct EventTypeContext {
    bool relay = false;
    int precision = 1;
    int combinedEventsQuantity = 0;
    // "V" vertical jump, "H" horizontal jump or throw, " " or "" running.
    QString fieldType = QStringLiteral(" ");
};
