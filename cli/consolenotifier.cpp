/*
 * Writes countdown labels and critical messages to stderr, each as one line with newlines replaced
 * by spaces.
 */
#include "cli/consolenotifier.h"

#include <QTextStream>

namespace {
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}
} // namespace

void ConsoleNotifier::countdownStarted(const QString& label, const QString&, int)
{
    err() << oneLine(label) << Qt::endl;
}

bool ConsoleNotifier::countdownStep(const QString& label, int)
{
    err() << oneLine(label) << Qt::endl;
    // Always returns true, so the countdown is never cancelled from here.
    return true;
}

void ConsoleNotifier::countdownFinished() {}

void ConsoleNotifier::critical(const QString& title, const QString& text)
{
    err() << title << ": " << oneLine(text) << Qt::endl;
}
