#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// One entry of the "what is happening" feed.
struct CV_WhatIsHappeningItem {
    QString type;
    QString data;
    QDateTime since; // the entry's time plus 1 ms, local time
};

Q_DECLARE_METATYPE(CV_WhatIsHappeningItem)
