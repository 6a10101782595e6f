// Takes the README's picture of the window: finds the server through the
// discovery responder, presses Start with the console open and saves the window.
//   feedsmith-window-screenshot --screenshot FILE --out DIR
// Run it under Xvfb with FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1.
#include "publishing/publisher.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>

namespace {
bool waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(15000);
    while (!condition() && !deadline.hasExpired())
        QTest::qWait(50);
    return condition();
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser parser;
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("PNG file to write."),
                                        QStringLiteral("file"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Output folder of the documents."),
                                 QStringLiteral("dir"));
    parser.addOptions({screenshot, out});
    parser.process(app);
    if (!parser.isSet(screenshot) || !parser.isSet(out)) {
        err << "usage: feedsmith-window-screenshot --screenshot FILE --out DIR" << Qt::endl;
        return 2;
    }
    if (qEnvironmentVariable("FEEDSMITH_DISCOVERY_TARGETS").isEmpty()) {
        err << "set FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1: the window must not broadcast" << Qt::endl;
        return 2;
    }
    // The person's own settings stay untouched.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    Publisher publisher;
    MainWindow window;
    window.setPublisher(&publisher);
    window.applySavedLanguage();
    window.show();

    auto* servers = window.findChild<QComboBox*>(QStringLiteral("cmbServers"));
    auto* competitions = window.findChild<QComboBox*>(QStringLiteral("cmbCompetitions"));
    if (!waitFor([&] { return servers->count() > 0 && competitions->count() > 0; })) {
        err << "no server with competitions answered" << Qt::endl;
        return 1;
    }
    window.findChild<QLineEdit*>(QStringLiteral("txtDirectory"))->setText(parser.value(out));
    window.findChild<QCheckBox*>(QStringLiteral("chkJSON"))->setChecked(true);
    window.findChild<QPushButton*>(QStringLiteral("btnShowDetail"))->click();
    window.findChild<QPushButton*>(QStringLiteral("btnConnect"))->click();
    // Taller than its start size, so that the picture shows a good part of the console.
    window.resize(window.width(), 720);
    QTest::qWait(1000);

    const QPixmap picture = window.screen()->grabWindow(window.winId());
    if (picture.isNull() || !picture.save(parser.value(screenshot), "PNG")) {
        err << "cannot save " << parser.value(screenshot) << Qt::endl;
        return 1;
    }
    window.findChild<QPushButton*>(QStringLiteral("btnConnect"))->click();
    return 0;
}
