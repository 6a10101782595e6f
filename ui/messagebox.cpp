/*
 * Every box goes through ask, which records its title and text and then either returns an answer
 * set in advance or shows a modal QMessageBox. The answer set in advance lives in file-level state
 * shared by all callers and serves only one box, so a test sets it again before each box it
 * expects.
 */
#include "ui/messagebox.h"

namespace {
QMessageBox::StandardButton nextAnswer = QMessageBox::NoButton;
QString lastBoxTitle;
QString lastBoxText;
} // namespace

QMessageBox::StandardButton MessageBox::information(QWidget* parent, const QString& title, const QString& text)
{
    return ask(QMessageBox::Information, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton MessageBox::critical(QWidget* parent, const QString& title, const QString& text)
{
    return ask(QMessageBox::Critical, parent, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton MessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return ask(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    nextAnswer = answer;
}

QString MessageBox::lastTitle()
{
    return lastBoxTitle;
}

QString MessageBox::lastText()
{
    return lastBoxText;
}

QMessageBox::StandardButton MessageBox::ask(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                            const QString& text, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    // Recorded before the early return, so lastTitle and lastText also report a box that was
    // answered in advance.
    lastBoxTitle = title;
    lastBoxText = text;
    if (nextAnswer != QMessageBox::NoButton) {
        const QMessageBox::StandardButton answer = nextAnswer;
        // Reset before returning, so a second box in the same step is shown unless the test sets
        // an answer again.
        nextAnswer = QMessageBox::NoButton;
        return answer;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    // Texts may carry what a server or the database said: never markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // exec returns the clicked standard button as an int, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
