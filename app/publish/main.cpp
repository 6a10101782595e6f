#include "cli/consolenotifier.h"
#include "cli/headlesspublisher.h"
#include "cli/publishoptions.h"
#include "publishing/diagnostics.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2];
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Chronvale"));
    QCoreApplication::setApplicationName(QStringLiteral("Feedsmith"));
    QCoreApplication::setApplicationVersion(QString::number(FEEDSMITH_VERSION));
    QTextStream err(stderr);

    PublishOptions options;
    QString error;
    switch (options.parse(QCoreApplication::arguments().mid(1), &error)) {
    case PublishOptions::Outcome::UsageError:
        err << "feedsmith-publish: " << error << "\n"
            << "Try --help." << Qt::endl;
        return 2;
    case PublishOptions::Outcome::Help:
        QTextStream(stdout) << PublishOptions::usage();
        return 0;
    case PublishOptions::Outcome::Version:
        QTextStream(stdout) << PublishOptions::version();
        return 0;
    case PublishOptions::Outcome::Run:
        break;
    }
    for (const QString& warning : std::as_const(options.warnings))
        err << "feedsmith-publish: " << warning << Qt::endl;
    setUpDiagnostics(options.verbose);

    ConsoleNotifier console;
    UserNotifier::install(&console);
    HeadlessPublisher publisher(options);
    if (!publisher.prepare(&error)) {
        err << "feedsmith-publish: " << withoutCredentials(error) << Qt::endl;
        return 1;
    }

    if (options.once)
        return publisher.run();

    // SIGINT and SIGTERM end the event loop through a socket pair, so the
    // shutdown runs outside the signal handler. With --once there is no loop
    // to read it: there the signals keep their default and end the program at once.
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe);
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &publisher, [&] {
        char byte;
        [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
        publisher.stop();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    // A second signal, while a long first pass keeps the loop from reading the first, ends the program at once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    return publisher.run();
}
