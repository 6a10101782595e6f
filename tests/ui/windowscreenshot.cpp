// Takes the README's picture of the window: finds the server through the
// discovery responder, presses Start with the console open, waits until the
// FTP server has every file when one is given, and saves the window.
//   feedsmith-window-screenshot --screenshot FILE --out DIR [--ftp HOST:PORT --ftp-user U --ftp-password P]
// Run it under Xvfb with FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1.
#include "publishing/publisher.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>

namespace {
// Polls every 50 ms for up to 15 seconds and then tests once more, so a condition that turns true
// just as time runs out still counts.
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
    const QCommandLineOption ftp(QStringLiteral("ftp"), QStringLiteral("FTP server on loopback."),
                                 QStringLiteral("address"));
    const QCommandLineOption ftpUser(QStringLiteral("ftp-user"), QStringLiteral("FTP user."), QStringLiteral("user"));
    const QCommandLineOption ftpPassword(QStringLiteral("ftp-password"), QStringLiteral("FTP password."),
                                         QStringLiteral("password"));
    parser.addOptions({screenshot, out, ftp, ftpUser, ftpPassword});
    parser.process(app);
    // Both options are required. The FTP options are optional.
    if (!parser.isSet(screenshot) || !parser.isSet(out)) {
        err << "usage: feedsmith-window-screenshot --screenshot FILE --out DIR" << Qt::endl;
        // Returns 2 for a usage error and 1 when the run itself fails.
        return 2;
    }
    // Stops before any window exists if no discovery target is set.
    if (qEnvironmentVariable("FEEDSMITH_DISCOVERY_TARGETS").isEmpty()) {
        err << "set FEEDSMITH_DISCOVERY_TARGETS=127.0.0.1: the window must not broadcast" << Qt::endl;
        return 2;
    }
    // The person's own settings stay untouched.
    QTemporaryDir settingsDir;
    // Runs before the window is built, so the window starts from empty settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());

    Publisher publisher;
    MainWindow window;
    window.setPublisher(&publisher);
    window.applySavedLanguage();
    window.show();

    auto* servers = window.findChild<QComboBox*>(QStringLiteral("cmbServers"));
    auto* competitions = window.findChild<QComboBox*>(QStringLiteral("cmbCompetitions"));
    // Discovery fills the server list and then the competitions. The shot needs both.
    if (!waitFor([&] { return servers->count() > 0 && competitions->count() > 0; })) {
        err << "no server with competitions answered" << Qt::endl;
        return 1;
    }
    window.findChild<QLineEdit*>(QStringLiteral("txtDirectory"))->setText(parser.value(out));
    window.findChild<QCheckBox*>(QStringLiteral("chkJSON"))->setChecked(true);
    // Without --ftp, parser.value gives an empty string, so the FTP fields stay empty.
    window.findChild<QLineEdit*>(QStringLiteral("txtAdress"))->setText(parser.value(ftp));
    window.findChild<QLineEdit*>(QStringLiteral("txtUsername"))->setText(parser.value(ftpUser));
    window.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(parser.value(ftpPassword));
    // Opens the console before Start, so its output is in the picture.
    window.findChild<QPushButton*>(QStringLiteral("btnShowDetail"))->click();
    window.findChild<QPushButton*>(QStringLiteral("btnConnect"))->click();
    // Taller than its start size, so that the picture shows a good part of the console.
    window.resize(window.width(), 720);
    if (parser.isSet(ftp)) {
        auto* uploaded = window.findChild<QLabel*>(QStringLiteral("lblLastUpload"));
        auto* waiting = window.findChild<QLabel*>(QStringLiteral("lblFilesWaiting"));
        // Done when the last-upload label no longer ends in "-" and the waiting count ends in "
        // 0". A timeout is only reported, and the picture is still taken.
        if (!waitFor([&] { return !uploaded->text().endsWith(QLatin1Char('-')) && waiting->text().endsWith(QLatin1String(" 0")); }))
            err << "the uploads did not finish" << Qt::endl;
    }
    // Gives the enlarged window and its console a second to repaint.
    QTest::qWait(1000);

    // Grabs the window by its native id from the screen it is on.
    const QPixmap picture = window.screen()->grabWindow(window.winId());
    if (picture.isNull() || !picture.save(parser.value(screenshot), "PNG")) {
        err << "cannot save " << parser.value(screenshot) << Qt::endl;
        return 1;
    }
    // Presses the same button a second time before exit.
    window.findChild<QPushButton*>(QStringLiteral("btnConnect"))->click();
    return 0;
}
