#include "ui/dialognotifier.h"

#include "ui/messagebox.h"

#include <QProgressBar>

DialogNotifier::~DialogNotifier()
{
    delete m_dialog;
}

void DialogNotifier::countdownStarted(const QString& label, const QString& cancelText, int maximum)
{
    delete m_dialog;
    m_dialog = new QProgressDialog(label, cancelText, 0, maximum);
    auto* bar = new QProgressBar(m_dialog);
    bar->setRange(0, maximum);
    bar->setTextVisible(false);
    m_dialog->setBar(bar);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    // The last step must not reset the dialog: that would forget a pressed button.
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setValue(0);
    m_dialog->show();
}

bool DialogNotifier::countdownStep(const QString& label, int value)
{
    if (!m_dialog)
        return true;
    m_dialog->setLabelText(label);
    // Setting the value of a modal dialog lets pending events through: it is
    // painted and its button can be pressed.
    m_dialog->setValue(value);
    return !m_dialog->wasCanceled();
}

void DialogNotifier::countdownFinished()
{
    delete m_dialog;
}

void DialogNotifier::critical(const QString& title, const QString& text)
{
    MessageBox::critical(nullptr, title, text);
}
