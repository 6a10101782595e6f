#pragma once

#include "session/usernotifier.h"

// Writes the countdown and messages to stderr, for the headless publisher.
class ConsoleNotifier final : public UserNotifier
{
public:
    void countdownStarted(const QString& label, const QString& cancelText, int maximum) override;
    bool countdownStep(const QString& label, int value) override;
    void countdownFinished() override;
    void critical(const QString& title, const QString& text) override;
};
