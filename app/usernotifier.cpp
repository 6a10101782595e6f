/*
 * Holds one globally installed notifier, falling back to a console notifier whenever none is
 * installed.
 */
#include "app/usernotifier.h"

#include "app/consolenotifier.h"

namespace {
UserNotifier* installed = nullptr;
}

UserNotifier* UserNotifier::current()
{
    static ConsoleNotifier console;
    return installed ? installed : &console;
}

void UserNotifier::install(UserNotifier* notifier)
{
    installed = notifier;
}
