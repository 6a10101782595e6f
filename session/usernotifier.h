#pragma once

#include <QString>

// What the core must ask of or tell a person. The window shows dialogs; the
// headless publisher writes to stderr. Only used from the GUI thread.
class UserNotifier
{
public:
    virtual ~UserNotifier() = default;

    // The lost-connection countdown: shown with its first label, updated once
    // per second. countdownStep returns false when the person asked to close
    // the program.
    virtual void countdownStarted(const QString& label, const QString& cancelText, int maximum) = 0;
    virtual bool countdownStep(const QString& label, int value) = 0;
    virtual void countdownFinished() = 0;

    virtual void critical(const QString& title, const QString& text) = 0;

    // The notifier each program installs at start; null until then, and then
    // nothing is shown.
    static UserNotifier* current();
    static void install(UserNotifier* notifier);
};
