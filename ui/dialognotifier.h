#pragma once

#include "session/usernotifier.h"

#include <QPointer>
#include <QProgressDialog>

// The window's way of telling the person: the lost-connection countdown as a
// modal progress dialog, messages as message boxes.
class DialogNotifier final : public UserNotifier
{
public:
    DialogNotifier() = default;
    ~DialogNotifier() override;
    Q_DISABLE_COPY_MOVE(DialogNotifier)

    void countdownStarted(const QString& label, const QString& cancelText, int maximum) override;
    bool countdownStep(const QString& label, int value) override;
    void countdownFinished() override;
    void critical(const QString& title, const QString& text) override;

    // The countdown dialog while it is shown, for tests.
    QProgressDialog* countdownDialog() const { return m_dialog; }

private:
    QPointer<QProgressDialog> m_dialog;
};
