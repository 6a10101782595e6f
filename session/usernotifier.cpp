#include "session/usernotifier.h"

namespace {
UserNotifier* installed = nullptr;
}

UserNotifier* UserNotifier::current()
{
    return installed;
}

void UserNotifier::install(UserNotifier* notifier)
{
    installed = notifier;
}
