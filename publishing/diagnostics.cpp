#include "publishing/diagnostics.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {
const QString mask = QStringLiteral("***");

// Guards the hidden passwords: lines come from every thread.
QMutex secretsMutex;
// Longest first, so that no part of a longer password is left beside a shorter one's mask.
QStringList hiddenSecrets;
QtMessageHandler nextHandler = nullptr;

void redactingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    nextHandler(type, context, withoutSecrets(message));
}
} // namespace

void setUpDiagnostics(bool verbose)
{
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("*.debug=true\nqt.*.debug=false")
                                             : QStringLiteral("*.debug=false"));
    if (!nextHandler)
        nextHandler = qInstallMessageHandler(redactingHandler);
}

void hideInDiagnostics(const QString& secret)
{
    if (secret.isEmpty())
        return;
    const QMutexLocker locker(&secretsMutex);
    if (hiddenSecrets.contains(secret))
        return;
    hiddenSecrets.append(secret);
    std::stable_sort(hiddenSecrets.begin(), hiddenSecrets.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString withoutCredentials(QString text)
{
    // The password of "scheme://user:password@host", or of "user:password@host" as typed into an address field.
    static const QRegularExpression credentials(
        QStringLiteral("(^|[\\s\"'(<=])((?:[A-Za-z][A-Za-z0-9+.-]*://)?[^\\s/:@\"']*):\\S*@"));
    return text.replace(credentials, QStringLiteral("\\1\\2:") + mask + QLatin1Char('@'));
}

QString withoutSecrets(QString text)
{
    text = withoutCredentials(text);
    const QMutexLocker locker(&secretsMutex);
    for (const QString& secret : std::as_const(hiddenSecrets))
        text.replace(secret, mask);
    return text;
}
