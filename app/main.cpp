/*
 * Starts the windowed program. It answers informational options first, then sets up diagnostics
 * and the dialog notifier, and lends a Publisher to the main window while the event loop runs.
 */
#include "publishing/diagnostics.h"
#include "publishing/publisher.h"
#include "ui/dialognotifier.h"
#include "ui/mainwindow.h"
#include "ui/windowcommandline.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // A non-negative code means the command line was fully handled.
    if (const int code = WindowCommandLine::printInformation(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Chronvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Feedsmith"));
    QCoreApplication::setApplicationVersion(QString::number(FEEDSMITH_VERSION));
    setUpDiagnostics(QCoreApplication::arguments().contains(QStringLiteral("--verbose")));
    DialogNotifier notifier;
    UserNotifier::install(&notifier);

    int code = 0;
    {
        Publisher publisher;
        MainWindow window;
        window.setPublisher(&publisher);
        window.applySavedLanguage();
        window.show();
        code = QApplication::exec();
        // Closing the window has already stopped publishing.
        publisher.shutdown();
    }
    // Cleared before notifier is destroyed, so current() falls back to the console.
    UserNotifier::install(nullptr);
    return code;
}
