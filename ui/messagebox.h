#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The window's message boxes. A test answers the next box in advance with
// setNextAnswer, so that no modal box ever waits for a click it cannot give.
class MessageBox final
{
public:
    static QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text);
    static QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text);
    static QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton);

    // The next box is not shown and returns this answer (NoButton: show it).
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // Title and text of the last box asked for, shown or answered in advance.
    static QString lastTitle();
    static QString lastText();

private:
    static QMessageBox::StandardButton ask(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton);
};
