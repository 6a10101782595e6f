#pragma once

#include "publishing/publishsettings.h"

#include <QStringList>

// Publishing of the bench cluster's competition into a folder, both formats,
// from the arguments "PROGRAM PORT COMPETITION FOLDER ...", polling every pollMs.
inline PublishSettings benchSettings(const QStringList& args, int pollMs)
{
    PublishSettings settings;
    settings.dbHost = QStringLiteral("127.0.0.1");
    settings.dbPort = args.at(1).toInt();
    settings.dbUser = QStringLiteral("velodrix");
    settings.dbPassword = QStringLiteral("velodrix");
    settings.competitionId = args.at(2).toUInt();
    settings.outputFolder = args.at(3);
    settings.xml = true;
    settings.json = true;
    settings.pollMs = pollMs;
    return settings;
}
