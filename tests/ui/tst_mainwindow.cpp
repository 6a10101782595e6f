/*
 * Drives the main window through its widgets' object names and checks texts, validation, stored
 * settings, server discovery, publishing, the tray and language switching. initTestCase redirects
 * user settings to a temporary folder, picks two free loopback UDP ports for discovery and hands
 * them to the window through environment variables, and reloads a test database. init clears the
 * stored settings before each test, so every window starts as on a first start. Tests that need a
 * discovered server start a responder process on those ports before building the window, and
 * cleanup kills it. Publishing tests attach a Publisher with setPublisher before clicking Start
 * and wait on its startFinished signal.
 */
#include "changes/changemonitor.h"
#include "documents/generationdispatcher.h"
#include "ftptestserver.h"
#include "output/outputfolderlock.h"
#include "publishing/publisher.h"
#include "session/databasesession.h"
#include "support/testdatabase.h"
#include "ui/aboutdialog.h"
#include "ui/balloonthrottle.h"
#include "ui/mainwindow.h"
#include "ui/messagebox.h"
#include "ui/passwordstore.h"
#include "ui/targetsdialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

namespace {
// Binding to port 0 lets the system pick an unused loopback port. The socket closes when the
// function returns, which frees the number for the window and the responder.
quint16 freeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress::LocalHost, 0);
    return socket.localPort();
}

// Finds a child by object name and stops the whole run with qFatal if it is missing, so callers
// never handle a null pointer.
template <typename T> T* widget(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// Opens the same native user-scope store the window writes. After initTestCase's setPath it lives
// inside m_settingsDir, so tests can seed values before a window is built and inspect them after
// it is gone.
QSettings storedSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chronvale"),
                     QStringLiteral("Feedsmith"));
}
} // namespace

// Each slot builds its own window. Shared state is limited to the settings folder, the two
// discovery ports and at most one running responder.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aboutDialog();
    void widgetTexts_data();
    void widgetTexts();
    void validation_data();
    void validation();
    void settingsReadBack();
    void passwordWithoutSecretStore();
    void passwordsArriveLater();
    void targetListKept();
    void twoTargetsFromTheEditor();
    void formatBoxesKeepOneChecked();
    void webPageTicksJson();
    void serverSelection_data();
    void serverSelection();
    void startAndStop();
    void serverByHand();
    void layoutKeepsStill();
    void closeWhilePublishingStops();
    void closeDuringFullPass();
    void startRefused_data();
    void startRefused();
    void statusAreaFollowsUploads();
    void consoleGrowsAndSizeIsKept();
    void statusAndConsoleLines();
    void minimise_data();
    void minimise();
    void balloonThrottle();
    void languageSwitch();
    void firstStartLanguage_data();
    void firstStartLanguage();
    void countdownDialog();
    void outageWhilePublishing();

private:
    // The loopback responder answering the window's request; waits until it listens.
    void startResponder(const QStringList& arguments);
    // Returns a window that has already found the responder's server, so competitions can be read
    // from the test database.
    std::unique_ptr<MainWindow> discoveredWindow();

    // Holds the settings files for the whole run; it must stay valid until the last test has
    // finished.
    QTemporaryDir m_settingsDir;
    // Port the window sends discovery requests to and the responder listens on; chosen in
    // initTestCase.
    quint16 m_requestPort = 0;
    // Port the responder replies to and the window listens on.
    quint16 m_answerPort = 0;
    // Null while no responder runs; cleanup kills and resets it after each test.
    std::unique_ptr<QProcess> m_responder;
};

// The order matters: test mode and the settings path must be set before any QSettings or window
// exists, and the ports must be in the environment before a window reads them.
void TestMainWindow::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    // Discovery must already be limited to loopback by the environment the suite runs in;
    // otherwise the test stops here.
    QCOMPARE(qEnvironmentVariable("FEEDSMITH_DISCOVERY_TARGETS"), QStringLiteral("127.0.0.1"));
    // Two separate free ports, so a request and its answer never share a socket.
    m_requestPort = freeUdpPort();
    m_answerPort = freeUdpPort();
    qputenv("FEEDSMITH_DISCOVERY_REQUEST_PORT", QByteArray::number(m_requestPort));
    qputenv("FEEDSMITH_DISCOVERY_ANSWER_PORT", QByteArray::number(m_answerPort));
    // No desktop secret store here: the passwords go to the settings file.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    // A running test database is a precondition; port() is zero when none is available.
    QVERIFY(TestDatabase::port() > 0);
    // reload returns an empty string on success and an error text otherwise, so the error is shown
    // if the comparison fails.
    QCOMPARE(TestDatabase::reload(QStringLiteral("tests/ui/competitions.sql")), QString());
}

// Starting from empty settings makes each test behave as a first start unless it seeds values
// itself.
void TestMainWindow::init()
{
    storedSettings().clear();
}

// Killing and waiting keeps an old responder from answering the next test's window. startAndStop
// also calls this directly to free the ports.
void TestMainWindow::cleanup()
{
    if (m_responder) {
        m_responder->kill();
        m_responder->waitForFinished();
        m_responder.reset();
    }
}

void TestMainWindow::startResponder(const QStringList& arguments)
{
    m_responder = std::make_unique<QProcess>();
    // The responder path is a compile-time macro. It listens on the request port, answers on the
    // reply port, and the caller's arguments are appended to choose what it announces.
    m_responder->start(QStringLiteral(FEEDSMITH_RESPONDER),
                       QStringList{QStringLiteral("--port"), QString::number(m_requestPort),
                                   QStringLiteral("--reply-port"), QString::number(m_answerPort)} +
                           arguments);
    QVERIFY(m_responder->waitForStarted());
    QByteArray output;
    // A read may return only part of the output, so the text is accumulated until "listening"
    // appears. QTRY_VERIFY retries for its default five seconds before failing.
    QTRY_VERIFY((output += m_responder->readAllStandardOutput()).contains("listening"));
}

std::unique_ptr<MainWindow> TestMainWindow::discoveredWindow()
{
    // Announces a server named "Testserver" whose database port is the test cluster's, so the
    // window can read its competitions.
    startResponder({QStringLiteral("--name"), QStringLiteral("Testserver"), QStringLiteral("--db-port"),
                    QString::number(TestDatabase::port())});
    auto window = std::make_unique<MainWindow>();
    auto* servers = widget<QComboBox>(window.get(), "cmbServers");
    // QTRY_COMPARE returns from the enclosing function on failure, and a bare return cannot appear
    // in a function returning a pointer. The immediately called lambda absorbs it; the test is
    // still marked failed.
    [&] { QTRY_COMPARE(servers->count(), 1); }();
    return window;
}

// Each row gives an object name, its expected Dutch text and a resource icon path. An empty icon
// means the icon is not checked; an empty text means the widget shows no text.
void TestMainWindow::widgetTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("icon");

    QTest::newRow("directory") << "lblDirectory"
                               << "Naar map:"
                               << "";
    QTest::newRow("address") << "lblAdress"
                             << "Adres:"
                             << "";
    QTest::newRow("user") << "lblUsername"
                          << "Gebruikersnaam:"
                          << "";
    QTest::newRow("password") << "lblPassword"
                              << "Wachtwoord:"
                              << "";
    QTest::newRow("remote dir") << "lblRemoteDir"
                                << "Netwerkmap:"
                                << "";
    QTest::newRow("only xml") << "lblOnlyXML"
                              << "Alleen XML/JSON/fotofinish:"
                              << "";
    QTest::newRow("only xml box") << "chkOnlyXML"
                                  << ""
                                  << "";
    QTest::newRow("server") << "lblServer"
                            << "Server:"
                            << "";
    QTest::newRow("competition") << "lblCompetition"
                                 << "Competitie:"
                                 << "";
    QTest::newRow("xml") << "chkXML"
                         << "XML"
                         << "";
    QTest::newRow("json") << "chkJSON"
                          << "JSON"
                          << "";
    QTest::newRow("web page") << "chkWeb"
                              << "Webpagina met live uitslagen (leest de JSON)"
                              << "";
    QTest::newRow("browse") << "btnBrowseDirectory"
                            << ""
                            << ":/icons/open";
    QTest::newRow("connect") << "btnConnect"
                             << "Start"
                             << ":/icons/play";
    QTest::newRow("details") << "btnShowDetail"
                             << "Toon details"
                             << ":/icons/detail";
    QTest::newRow("clear") << "btnClearConsole"
                           << ""
                           << ":/icons/clean";
    QTest::newRow("about") << "btnAbout"
                           << "Over"
                           << ":/icons/help";
    QTest::newRow("about qt") << "btnAboutQt"
                              << "Qt"
                              << ":/icons/qt";
    QTest::newRow("by hand") << "chkManualServer"
                             << "Met de hand"
                             << "";
    QTest::newRow("minimise") << "btnMinimize"
                              << "Minimaliseren"
                              << ":/icons/minimize";
    QTest::newRow("close") << "btnClose"
                           << "Afsluiten"
                           << ":/icons/cancel";
    // Headings: a rich-text document whose one paragraph is the text in bold.
    QTest::newRow("step 1") << "lblStep1"
                            << "Stap 1) Kies een directory voor het aanmaken van bestanden."
                            << "";
    QTest::newRow("step 2") << "lblStep2"
                            << "Stap 2) Geef een server op om de files naar te uploaden"
                            << "";
    QTest::newRow("step 3") << "lblStep3"
                            << "Stap 3) Geef aan welke wedstrijd u wilt aanmaken."
                            << "";
}

// Every row also checks the window title and the language menu title, so a default language other
// than Dutch fails each row.
void TestMainWindow::widgetTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, icon);

    MainWindow window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Feedsmith"));
    QCOMPARE(widget<QMenu>(&window, "menuLanguage")->title(), QStringLiteral("Taal"));
    QWidget* found = widget<QWidget>(&window, qPrintable(name));
    if (auto* label = qobject_cast<QLabel*>(found)) {
        if (name.startsWith(QLatin1String("lblStep"))) {
            // Step headings are HTML. The plain text is compared after parsing, and the raw markup
            // is checked for a bold span wrapping exactly that text.
            QVERIFY(Qt::mightBeRichText(label->text()));
            QCOMPARE(QTextDocumentFragment::fromHtml(label->text()).toPlainText(), text);
            QVERIFY2(label->text().contains(QLatin1String("font-weight:600;\">") + text + QLatin1String("</span></p>")),
                     qPrintable(label->text()));
        } else {
            QCOMPARE(label->text(), text);
        }
    } else {
        // Anything that is not a label must be a button; a row naming another widget type fails
        // here.
        auto* button = qobject_cast<QAbstractButton*>(found);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        // Every button says what it does, also one with an icon only.
        QVERIFY2(!button->toolTip().isEmpty() || !button->text().isEmpty(), qPrintable(name));
        if (!icon.isEmpty()) {
            // A button with an icon needs a tooltip. btnShowDetail is exempt because it carries
            // the text "Toon details".
            QVERIFY2(!button->toolTip().isEmpty() || name == QLatin1String("btnShowDetail"), qPrintable(name));
            // QIcon has no equality, so both icons are rendered at 16 pixels and the images are
            // compared.
            const QImage expected = QIcon(icon).pixmap(16).toImage();
            QVERIFY(!expected.isNull());
            QCOMPARE(button->icon().pixmap(16).toImage(), expected);
        }
    }
}

// The expected message lists each missing item on its own line ending in a newline: directory,
// user name, password, server, competition. The last two come from noServer whenever no responder
// answers.
void TestMainWindow::validation_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("responder");
    QTest::addColumn<QString>("message");

    const QString noServer = QStringLiteral("Er is geen server gekozen.\nEr is geen competitie gekozen.\n");
    // With an FTP address given, user name and password become required. In the row below, with no
    // address, only the directory is asked for.
    QTest::newRow("everything missing") << ""
                                        << "ftp.invalid"
                                        << ""
                                        << "" << QStringList()
                                        << "Er is geen directory opgegeven.\nEr is geen gebruikersnaam opgegeven.\n"
                                           "Er is geen wachtwoord opgegeven.\n" +
                                               noServer;
    QTest::newRow("no upload, no directory") << ""
                                             << ""
                                             << ""
                                             << "" << QStringList() << "Er is geen directory opgegeven.\n" + noServer;
    QTest::newRow("password missing") << "/tmp/out"
                                      << "ftp.invalid"
                                      << "user"
                                      << "" << QStringList() << "Er is geen wachtwoord opgegeven.\n" + noServer;
    QTest::newRow("user missing") << "/tmp/out"
                                  << "ftp.invalid"
                                  << ""
                                  << "secret" << QStringList() << "Er is geen gebruikersnaam opgegeven.\n" + noServer;
    // A typed folder must be a full path, and a folder.
    QTest::newRow("relative folder") << "out"
                                     << ""
                                     << ""
                                     << "" << QStringList() << "De map moet een volledig pad zijn: out\n" + noServer;
    QTest::newRow("a file for a folder") << "/etc/hostname"
                                         << ""
                                         << ""
                                         << "" << QStringList()
                                         << "/etc/hostname is een bestand, geen map\n" + noServer;
    // The server answers but its database cannot be read (nothing on 5432).
    QTest::newRow("server without competitions")
        << "/tmp/out"
        << ""
        << ""
        << "" << QStringList{QStringLiteral("--record"), QStringLiteral("Oud;velodrix;velodrix;x")}
        << "Er is geen competitie gekozen.\n";
}

void TestMainWindow::validation()
{
    QFETCH(QString, directory);
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QStringList, responder);
    QFETCH(QString, message);

    // The responder is started before the window is built, so it is already listening when the
    // window asks.
    if (!responder.isEmpty())
        startResponder(responder);
    Publisher publisher;
    MainWindow window;
    if (!responder.isEmpty())
        QTRY_COMPARE(widget<QComboBox>(&window, "cmbServers")->count(), 1);
    window.setPublisher(&publisher);
    widget<QLineEdit>(&window, "txtDirectory")->setText(directory);
    widget<QLineEdit>(&window, "txtAdress")->setText(address);
    widget<QLineEdit>(&window, "txtUsername")->setText(user);
    widget<QLineEdit>(&window, "txtPassword")->setText(password);
    auto* connectButton = widget<QPushButton>(&window, "btnConnect");
    // Start stays disabled until the stored passwords have been read (see passwordsArriveLater),
    // so the test waits for it.
    QTRY_VERIFY(connectButton->isEnabled());

    // MessageBox's test hook answers the next box with Ok and records its title and text, so no
    // modal box blocks the click.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    connectButton->click();
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Niet ingevuld"));
    QCOMPARE(MessageBox::lastText(), message);
    // The next click is a Start again.
    QVERIFY(!connectButton->isChecked());
    QCOMPARE(connectButton->text(), QStringLiteral("Start"));
    QVERIFY(widget<QLineEdit>(&window, "txtAdress")->isEnabled());
    QVERIFY(!publisher.isRunning());
}

void TestMainWindow::settingsReadBack()
{
    {
        QSettings settings = storedSettings();
        settings.setValue(QStringLiteral("FTP/adress"), QStringLiteral("ftp.invalid"));
        settings.setValue(QStringLiteral("FTP/remotedir"), QStringLiteral("live"));
        settings.setValue(QStringLiteral("FTP/username"), QStringLiteral("uploader"));
        settings.setValue(QStringLiteral("FTP/password"), QStringLiteral("secret"));
        settings.setValue(QStringLiteral("FTP/onlyxml"), true);
        settings.setValue(QStringLiteral("Local/directory"), QStringLiteral("/srv/feeds"));
        settings.setValue(QStringLiteral("Local/xml"), false);
        settings.setValue(QStringLiteral("Local/json"), false);
        settings.setValue(QStringLiteral("Local/web"), false);
    }
    MainWindow window;
    QCOMPARE(widget<QLineEdit>(&window, "txtAdress")->text(), QStringLiteral("ftp.invalid"));
    QCOMPARE(widget<QLineEdit>(&window, "txtRemoteDir")->text(), QStringLiteral("live"));
    QCOMPARE(widget<QLineEdit>(&window, "txtUsername")->text(), QStringLiteral("uploader"));
    // The password arrives later than the other fields, hence the retrying compare.
    QTRY_COMPARE(widget<QLineEdit>(&window, "txtPassword")->text(), QStringLiteral("secret"));
    QVERIFY(widget<QCheckBox>(&window, "chkOnlyXML")->isChecked());
    QCOMPARE(widget<QLineEdit>(&window, "txtDirectory")->text(), QStringLiteral("/srv/feeds"));
    // Neither format stored: XML is forced on.
    QVERIFY(widget<QCheckBox>(&window, "chkXML")->isChecked());
    QVERIFY(!widget<QCheckBox>(&window, "chkJSON")->isChecked());
    QVERIFY(!widget<QCheckBox>(&window, "chkWeb")->isChecked());
}

void TestMainWindow::passwordWithoutSecretStore()
{
    // No session bus, so no secret store: the settings file keeps the password.
    const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("XDG_RUNTIME_DIR");
    QSettings settings = storedSettings();
    PasswordStore store(&settings);
    // Separators such as ';', '=' and ',' must survive the round trip through the settings file
    // unchanged.
    store.write(QStringLiteral("geheim;=,"));
    QVERIFY(!store.usesSecretStore());
    QCOMPARE(settings.value(QStringLiteral("FTP/password")).toString(), QStringLiteral("geheim;=,"));
    // A file written before with the usual mode is tightened, and stays so when rewritten.
    const auto ownerOnly = [&settings] {
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther;
        const QFileDevice::Permissions mode = QFile::permissions(settings.fileName());
        return mode.testFlag(QFileDevice::ReadOwner) && !(mode & others);
    };
    // Widening the mode imitates a settings file created earlier with the usual permissions.
    QVERIFY(QFile::setPermissions(settings.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther));
    QVERIFY(!ownerOnly());
    {
        // Building a window rewrites the file, and by then the mode must be owner-only again.
        MainWindow window;
        QTRY_COMPARE(widget<QLineEdit>(&window, "txtPassword")->text(), QStringLiteral("geheim;=,"));
        QVERIFY(ownerOnly());
    }
    store.write(QStringLiteral("anders"));
    QVERIFY(ownerOnly());
    // A first start creates the file owner-only before anything is in it.
    QVERIFY(QFile::remove(settings.fileName()));
    {
        MainWindow window;
        QVERIFY(ownerOnly());
    }
    // The variables are restored only if they had a value. initTestCase already unset them, so
    // they normally stay unset.
    if (!bus.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
    if (!runtime.isEmpty())
        qputenv("XDG_RUNTIME_DIR", runtime);
}

// The stored passwords fill their fields when the store answers; Start waits
// for the answers instead of going without them.
void TestMainWindow::passwordsArriveLater()
{
    {
        QSettings settings = storedSettings();
        settings.setValue(QStringLiteral("FTP/password"), QStringLiteral("ftp secret"));
        // A manual server pointing at the test cluster lets competitions be read, but only once
        // its password has arrived.
        settings.setValue(QStringLiteral("VXServer/manual"), true);
        settings.setValue(QStringLiteral("VXServer/host"), QStringLiteral("127.0.0.1"));
        settings.setValue(QStringLiteral("VXServer/port"), TestDatabase::port());
        settings.setValue(QStringLiteral("VXServer/user"), QStringLiteral("velodrix"));
        settings.setValue(QStringLiteral("VXServer/password"), QStringLiteral("velodrix"));
        settings.setValue(QStringLiteral("VXServer/monitoruser"), QStringLiteral("postgres"));
        settings.setValue(QStringLiteral("VXServer/monitorpassword"), QStringLiteral("monitor secret"));
    }
    // The first pass leaves the field untouched; the second types a password before the stored one
    // arrives, and the typed one must win.
    for (const bool typed : {false, true}) {
        MainWindow window;
        auto* start = widget<QPushButton>(&window, "btnConnect");
        auto* ftpPassword = widget<QLineEdit>(&window, "txtPassword");
        // Before the store answers, Start and the targets editor are disabled and every password
        // field is empty.
        QVERIFY(!start->isEnabled());
        QVERIFY(!widget<QPushButton>(&window, "btnTargets")->isEnabled());
        QCOMPARE(ftpPassword->text(), QString());
        QCOMPARE(widget<QLineEdit>(&window, "txtServerPassword")->text(), QString());
        QCOMPARE(widget<QComboBox>(&window, "cmbCompetitions")->count(), 0);
        if (typed)
            ftpPassword->setText(QStringLiteral("typed meanwhile"));

        QTRY_VERIFY(start->isEnabled());
        QVERIFY(widget<QPushButton>(&window, "btnTargets")->isEnabled());
        QCOMPARE(ftpPassword->text(), typed ? QStringLiteral("typed meanwhile") : QStringLiteral("ftp secret"));
        QCOMPARE(widget<QLineEdit>(&window, "txtServerPassword")->text(), QStringLiteral("velodrix"));
        QCOMPARE(widget<QLineEdit>(&window, "txtMonitorPassword")->text(), QStringLiteral("monitor secret"));
        // The server given by hand is asked with the password read, and only then.
        QCOMPARE(widget<QComboBox>(&window, "cmbCompetitions")->count(), 2);
        // An empty console shows that no attempt was made with a missing password, since such an
        // attempt would have logged a failure.
        QCOMPARE(widget<QTextEdit>(&window, "txtConsole")->toPlainText(), QString());
    }
}

namespace {
// Waits for the targets button, which is enabled once passwords are read, opens the editor and
// returns it, or stops the run if no visible dialog appears. The lambda absorbs the QTRY return,
// as in discoveredWindow.
TargetsDialog* openTargets(MainWindow* window)
{
    auto* button = widget<QPushButton>(window, "btnTargets");
    [&] { QTRY_VERIFY(button->isEnabled()); }();
    button->click();
    auto* dialog = window->findChild<TargetsDialog*>();
    if (!dialog || !dialog->isVisible())
        qFatal("no targets dialog");
    return dialog;
}

// Add creates a new entry and makes it current, so the field edits below apply to that new target.
// The user name is the test FTP server's.
void addTarget(TargetsDialog* dialog, const QString& name, const QString& address, const QString& password)
{
    widget<QPushButton>(dialog, "btnAddTarget")->click();
    widget<QLineEdit>(dialog, "txtTargetName")->setText(name);
    widget<QLineEdit>(dialog, "txtTargetAddress")->setText(address);
    widget<QLineEdit>(dialog, "txtTargetUser")->setText(QString::fromLatin1(FtpTestServer::user));
    widget<QLineEdit>(dialog, "txtTargetPassword")->setText(password);
}
} // namespace

// The further targets: checked in the editor, kept in a settings group each
// with the password beside (no secret store here), read back per target.
void TestMainWindow::targetListKept()
{
    {
        MainWindow window;
        TargetsDialog* dialog = openTargets(&window);
        addTarget(dialog, QStringLiteral("web"), QStringLiteral("ftp.invalid"), QStringLiteral("web secret"));
        // TLS is set while "web" is the current entry, so it applies to that target.
        widget<QCheckBox>(dialog, "chkTargetTls")->setChecked(true);
        addTarget(dialog, QStringLiteral("venue-2"), QStringLiteral("sftp://127.0.0.1:1/live"),
                  QStringLiteral("venue secret"));
        // The host key, key file and passphrase belong to venue-2, which is current after the
        // second addTarget.
        widget<QLineEdit>(dialog, "txtTargetHostKey")->setText(QStringLiteral("SHA256:abc"));
        widget<QLineEdit>(dialog, "txtTargetKeyFile")->setText(QStringLiteral("/etc/feedsmith/venue.key"));
        widget<QLineEdit>(dialog, "txtTargetKeyPassphrase")->setText(QStringLiteral("key words"));

        // Refused until every target has a usable, unique name and an address.
        const QList<std::pair<QString, QString>> refused{
            {QStringLiteral(""), QStringLiteral("Server 2: een naam bestaat uit letters, cijfers, \"-\" en \"_\"")},
            {QStringLiteral("venue 2"),
             QStringLiteral("Server 2: een naam bestaat uit letters, cijfers, \"-\" en \"_\"")},
            {QStringLiteral("WEB"), QStringLiteral("De naam WEB is twee keer gegeven")},
        };
        auto* name = widget<QLineEdit>(dialog, "txtTargetName");
        auto* problem = widget<QLabel>(dialog, "lblTargetProblem");
        // A refused accept() keeps the dialog open and puts the reason in lblTargetProblem.
        for (const auto& [given, message] : refused) {
            name->setText(given);
            dialog->accept();
            QVERIFY(dialog->isVisible());
            QCOMPARE(problem->text(), message);
        }
        name->setText(QStringLiteral("venue-2"));
        auto* address = widget<QLineEdit>(dialog, "txtTargetAddress");
        // With a valid name in place, an empty address is the next thing refused.
        address->clear();
        dialog->accept();
        QCOMPARE(problem->text(), QStringLiteral("Server venue-2: er is geen adres opgegeven"));
        address->setText(QStringLiteral("sftp://127.0.0.1:1/live"));
        dialog->accept();
        QVERIFY(!dialog->isVisible());
        // The button text carries the number of extra targets.
        QCOMPARE(widget<QPushButton>(&window, "btnTargets")->text(), QStringLiteral("Meer servers (2)..."));
    }
    // Read after the window has been destroyed, so everything the window wrote is on disk.
    QSettings settings = storedSettings();
    QCOMPARE(settings.value(QStringLiteral("FTP/targets")).toStringList(),
             (QStringList{QStringLiteral("web"), QStringLiteral("venue-2")}));
    QCOMPARE(settings.value(QStringLiteral("Target_web/adress")).toString(), QStringLiteral("ftp.invalid"));
    QVERIFY(settings.value(QStringLiteral("Target_web/tls")).toBool());
    QCOMPARE(settings.value(QStringLiteral("Target_venue-2/hostkey")).toString(), QStringLiteral("SHA256:abc"));
    QCOMPARE(settings.value(QStringLiteral("Target_venue-2/password")).toString(), QStringLiteral("venue secret"));
    QCOMPARE(settings.value(QStringLiteral("Target_venue-2/keypassphrase")).toString(), QStringLiteral("key words"));
    // A target without a key passphrase gets no key for it at all.
    QVERIFY(!settings.contains(QStringLiteral("Target_web/keypassphrase")));

    MainWindow next;
    TargetsDialog* dialog = openTargets(&next);
    auto* list = widget<QListWidget>(dialog, "lstTargets");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("venue-2 (sftp://127.0.0.1:1/live)"));
    const QStringList passwords{QStringLiteral("web secret"), QStringLiteral("venue secret")};
    // Each target's password is loaded when its row becomes current.
    for (int row = 0; row < 2; ++row) {
        list->setCurrentRow(row);
        QCOMPARE(widget<QLineEdit>(dialog, "txtTargetPassword")->text(), passwords.at(row));
    }
    QCOMPARE(widget<QLineEdit>(dialog, "txtTargetKeyPassphrase")->text(), QStringLiteral("key words"));

    // A removed target leaves nothing behind.
    list->setCurrentRow(0);
    widget<QPushButton>(dialog, "btnRemoveTarget")->click();
    dialog->accept();
    // sync() picks up what the dialog just wrote through another QSettings object.
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("FTP/targets")).toStringList(), QStringList{QStringLiteral("venue-2")});
    // Removing a target drops its whole settings group, not only its name from the list.
    QVERIFY(!settings.childGroups().contains(QStringLiteral("Target_web")));
    QCOMPARE(widget<QPushButton>(&next, "btnTargets")->text(), QStringLiteral("Meer servers (1)..."));
}

// Two targets, the second from the editor: both receive the files, each
// with its own status line; a second server that is down shows so on its
// own line while the first stays green.
void TestMainWindow::twoTargetsFromTheEditor()
{
    FtpTestServer first;
    FtpTestServer second;
    QVERIFY(first.start());
    QVERIFY(second.start());
    QTemporaryDir out;
    Publisher publisher;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);
    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path());
    widget<QLineEdit>(window.get(), "txtAdress")->setText(first.address());
    widget<QLineEdit>(window.get(), "txtUsername")->setText(QString::fromLatin1(FtpTestServer::user));
    widget<QLineEdit>(window.get(), "txtPassword")->setText(QString::fromLatin1(FtpTestServer::password));
    TargetsDialog* dialog = openTargets(window.get());
    addTarget(dialog, QStringLiteral("venue"), second.address(), QString::fromLatin1(FtpTestServer::password));
    dialog->accept();
    // Start needs a competition, so the test waits until the discovered server's first competition
    // is selected.
    QTRY_COMPARE(widget<QComboBox>(window.get(), "cmbCompetitions")->currentText(), QStringLiteral("Voorjaarsmeeting"));

    auto* connectButton = widget<QPushButton>(window.get(), "btnConnect");
    QSignalSpy started(&publisher, &Publisher::startFinished);
    QSignalSpy statusLines(&publisher, &Publisher::statusLine);
    connectButton->click();
    // The targets editor is locked while publishing.
    QVERIFY(!widget<QPushButton>(window.get(), "btnTargets")->isEnabled());
    QVERIFY(started.wait(30000));
    QVERIFY2(started.first().at(0).toBool(), qPrintable(started.first().at(1).toString()));
    QTRY_VERIFY_WITH_TIMEOUT(first.hasFile(QStringLiteral("menu.xml")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(second.hasFile(QStringLiteral("menu.xml")), 20000);
    // Both servers must end up with identical content, not just a file of the same name.
    QTRY_COMPARE_WITH_TIMEOUT(second.file(QStringLiteral("menu.xml")), first.file(QStringLiteral("menu.xml")), 20000);

    auto* firstLine = widget<QLabel>(window.get(), "lblUploadStatus0");
    auto* secondLine = widget<QLabel>(window.get(), "lblUploadStatus1");
    // Plain text format keeps server-supplied text from being read as markup.
    QCOMPARE(firstLine->textFormat(), Qt::PlainText);
    // The first line is labelled by the main address, a further target by its name, and each line
    // is joined to its status by an em dash.
    QTRY_COMPARE(firstLine->text(), first.address() + QStringLiteral(" \u2014 FTP status: logged in"));
    QTRY_COMPARE(secondLine->text(), QStringLiteral("venue \u2014 FTP status: logged in"));
    QVERIFY(firstLine->styleSheet().contains(QLatin1String("green")));
    QVERIFY(secondLine->styleSheet().contains(QLatin1String("green")));
    // The one status line of the headless publisher names the target.
    QVERIFY(std::any_of(statusLines.cbegin(), statusLines.cend(), [](const QList<QVariant>& line) {
        return line.at(1).toString() == QLatin1String("venue: FTP status: logged in");
    }));
    connectButton->click();
    QVERIFY(!publisher.isRunning());

    // Stopping the second server before the next Start makes its line report the failure while the
    // first stays up.
    second.stop();
    started.clear();
    connectButton->click();
    QVERIFY(started.wait(30000));
    // Start made the lines afresh.
    firstLine = widget<QLabel>(window.get(), "lblUploadStatus0");
    secondLine = widget<QLabel>(window.get(), "lblUploadStatus1");
    // The wait is longer because noticing a dead server can take time.
    QTRY_COMPARE_WITH_TIMEOUT(secondLine->text(), QStringLiteral("venue \u2014 FTP status: unconnected"), 20000);
    QVERIFY(secondLine->styleSheet().contains(QLatin1String("red")));
    QTRY_COMPARE(firstLine->text(), first.address() + QStringLiteral(" \u2014 FTP status: logged in"));
    QVERIFY(firstLine->styleSheet().contains(QLatin1String("green")));
    connectButton->click();
}

// Checks three cases: XML can be unchecked while JSON is on; unchecking JSON when XML is off turns
// XML back on; unchecking XML on its own is refused.
void TestMainWindow::formatBoxesKeepOneChecked()
{
    MainWindow window;
    auto* xml = widget<QCheckBox>(&window, "chkXML");
    auto* json = widget<QCheckBox>(&window, "chkJSON");
    json->setChecked(true);
    xml->setChecked(false);
    QVERIFY(!xml->isChecked());
    json->setChecked(false);
    QVERIFY(xml->isChecked());
    xml->setChecked(false);
    QVERIFY(xml->isChecked());
}

// The page reads the JSON documents: the window keeps JSON on while it is ticked, and says so.
void TestMainWindow::webPageTicksJson()
{
    MainWindow window;
    auto* json = widget<QCheckBox>(&window, "chkJSON");
    auto* web = widget<QCheckBox>(&window, "chkWeb");
    auto* console = widget<QTextEdit>(&window, "txtConsole");
    // JSON starts unchecked on a first start, so ticking the web page is what turns it on.
    QVERIFY(!json->isChecked());
    web->setChecked(true);
    QVERIFY(json->isChecked());
    QVERIFY2(console->toPlainText().endsWith(QStringLiteral("JSON aangezet: de webpagina leest de JSON-bestanden")),
             qPrintable(console->toPlainText()));
    // Unchecking JSON turns the web page off. With neither format left, XML is forced on, as in
    // formatBoxesKeepOneChecked.
    json->setChecked(false);
    QVERIFY(!web->isChecked());
    QVERIFY(widget<QCheckBox>(&window, "chkXML")->isChecked());
    QVERIFY(console->toPlainText().endsWith(QStringLiteral("Webpagina uitgezet: zij leest de JSON-bestanden")));
}

void TestMainWindow::serverSelection_data()
{
    // The responder's arguments, the expected combo text "name - host", whether a database port is
    // announced, and the competitions then expected in the box.
    QTest::addColumn<QStringList>("responderArguments");
    QTest::addColumn<QString>("serverText");
    QTest::addColumn<bool>("announcedPort");
    QTest::addColumn<QStringList>("competitions");

    const QString port = QString::number(TestDatabase::port());
    QTest::newRow("port announced") << QStringList{QStringLiteral("--name"), QStringLiteral("Kestrel"),
                                                   QStringLiteral("--db-port"), port}
                                    << "Kestrel - 127.0.0.1" << true
                                    << QStringList{QStringLiteral("Voorjaarsmeeting"),
                                                   QStringLiteral("Clubkampioenschappen")};
    // The extra responder flags stand as passed; without a port in the record, the window falls
    // back to 5432.
    QTest::newRow("four fields, no port")
        << QStringList{QStringLiteral("--record"), QStringLiteral("Oud;velodrix;velodrix;x"),
                       QStringLiteral("--integrity"), QStringLiteral("sha1"), QStringLiteral("--compress")}
        << "Oud - 127.0.0.1" << false << QStringList();
}

void TestMainWindow::serverSelection()
{
    QFETCH(QStringList, responderArguments);
    QFETCH(QString, serverText);
    QFETCH(bool, announcedPort);
    QFETCH(QStringList, competitions);

    startResponder(responderArguments);
    // Item count, current index, server name and current text.
    QTest::ignoreMessage(
        QtDebugMsg,
        qPrintable(QStringLiteral("1 0 %1 %2").arg(serverText.section(QStringLiteral(" - "), 0, 0), serverText)));
    MainWindow window;
    auto* servers = widget<QComboBox>(&window, "cmbServers");
    auto* competitionBox = widget<QComboBox>(&window, "cmbCompetitions");
    QTRY_COMPARE(servers->count(), 1);
    QCOMPARE(servers->currentText(), serverText);
    QCOMPARE(window.serverHost(), QStringLiteral("127.0.0.1"));
    // Unannounced ports fall back to 5432.
    QCOMPARE(window.serverPort(), announcedPort ? quint32(TestDatabase::port()) : quint32(5432));

    QStringList shown;
    for (int i = 0; i < competitionBox->count(); ++i)
        shown << competitionBox->itemText(i);
    if (announcedPort) {
        QCOMPARE(shown, competitions);
        // In this data the ids follow the box order: index 0 gives id 1 and index 1 gives id 2.
        QCOMPARE(window.competitionId(), 1);
        competitionBox->setCurrentIndex(1);
        QCOMPARE(window.competitionId(), 2);
        QVERIFY(competitionBox->isEnabled());
    } else {
        // The test cluster is not on 5432: no competitions, and the console says why.
        QCOMPARE(window.competitionId(), 0);
        const QString console = widget<QTextEdit>(&window, "txtConsole")->toPlainText();
        QVERIFY2(console.contains(QLatin1String("De competities van Oud konden niet gelezen worden: ")),
                 qPrintable(console));
        // A failed read also makes the console visible, so the reason is seen without pressing the
        // details button.
        QVERIFY(widget<QTextEdit>(&window, "txtConsole")->isVisibleTo(&window));
    }
}

void TestMainWindow::startAndStop()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    Publisher publisher;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);

    widget<QCheckBox>(window.get(), "chkWeb")->setChecked(true);
    // The trailing "//" must be normalised away: the publisher's folder and the stored directory
    // are compared with the plain path below.
    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path() + QStringLiteral("//"));
    auto* connectButton = widget<QPushButton>(window.get(), "btnConnect");
    // The engine writes on its own thread: the click returns at once, and the
    // window's own loop shows the progress it reports.
    QStringList progress;
    bool dialogOfItsOwn = true;
    // On every progress report, the generation dialog must be a top-level window of its own and
    // visible; one failure clears dialogOfItsOwn for good.
    connect(&publisher, &Publisher::progress, this, [&] {
        auto* dialog = window->findChild<QProgressDialog*>(QStringLiteral("generationProgress"));
        dialogOfItsOwn = dialogOfItsOwn && dialog && dialog->isWindow() && dialog->isVisible();
        if (dialog)
            progress << dialog->labelText();
    });
    QSignalSpy started(&publisher, &Publisher::startFinished);
    connectButton->click();
    QVERIFY(connectButton->isChecked());
    QVERIFY(started.wait(30000));
    QVERIFY2(started.first().at(0).toBool(), qPrintable(started.first().at(1).toString()));
    // Only the last two labels are checked, because earlier reports depend on timing.
    QCOMPARE(progress.mid(progress.size() - 2), (QStringList{QStringLiteral("Onderdelen geschreven: 1 van 2"),
                                                             QStringLiteral("Onderdelen geschreven: 2 van 2")}));
    QVERIFY(dialogOfItsOwn);

    QVERIFY(connectButton->isChecked());
    QCOMPARE(connectButton->text(), QStringLiteral("Stop"));
    // While publishing, every connection field is locked.
    for (const char* name : {"txtAdress", "txtDirectory", "txtPassword", "txtRemoteDir", "txtUsername"})
        QVERIFY2(!widget<QLineEdit>(window.get(), name)->isEnabled(), name);
    QVERIFY(!widget<QCheckBox>(window.get(), "chkOnlyXML")->isEnabled());
    QVERIFY(!widget<QComboBox>(window.get(), "cmbServers")->isEnabled());
    QVERIFY(!widget<QComboBox>(window.get(), "cmbCompetitions")->isEnabled());
    // The folder and the formats cannot change under a running publication.
    QVERIFY(!widget<QPushButton>(window.get(), "btnBrowseDirectory")->isEnabled());
    QVERIFY(!widget<QCheckBox>(window.get(), "chkXML")->isEnabled());
    QVERIFY(!widget<QCheckBox>(window.get(), "chkJSON")->isEnabled());
    QVERIFY(!widget<QCheckBox>(window.get(), "chkWeb")->isEnabled());

    // Every document of competition 1, written before Start answered.
    const QString console = widget<QTextEdit>(window.get(), "txtConsole")->toPlainText();
    // Lists documents in both formats, the event lists, the feed and the web page files; the
    // console is printed on failure to show what was written.
    for (const char* file :
         {"menu.xml", "menu.json", "1_list.xml", "2_list.json", "whatishappening_list.xml", "index.html", "app.js"})
        QVERIFY2(QFile::exists(out.filePath(QString::fromLatin1(file))), qPrintable(file + console));
    QVERIFY(QDir(out.filePath(QStringLiteral("photofinishimages"))).exists());
    QVERIFY(storedSettings().value(QStringLiteral("Local/web")).toBool());
    // The progress dialog is gone once Start has answered.
    QVERIFY(!window->findChild<QProgressDialog*>(QStringLiteral("generationProgress")));
    // Every console line starts with a "yyyy-MM-dd hh:mm:ss" stamp followed by text.
    QVERIFY2(console.contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d \\S"),
                                                 QRegularExpression::MultilineOption)),
             qPrintable(console));

    // No FTP address: nothing to upload.
    QVERIFY(publisher.isRunning());
    QVERIFY(!publisher.settings().ftp.enabled());
    QCOMPARE(publisher.settings().outputFolder, out.path());
    // competitionId is unsigned in PublishSettings, hence 1u.
    QCOMPARE(publisher.settings().competitionId, 1u);

    QSettings settings = storedSettings();
    QCOMPARE(settings.value(QStringLiteral("Local/directory")).toString(), out.path());
    QCOMPARE(settings.value(QStringLiteral("Local/json")).toBool(), true);
    // The server is stored by its combo text, which is how the next window finds it again.
    QCOMPARE(settings.value(QStringLiteral("VXServer/Server")).toString(), QStringLiteral("Testserver - 127.0.0.1"));
    QCOMPARE(settings.value(QStringLiteral("FTP/adress")).toString(), QString());

    connectButton->click();
    QVERIFY(!connectButton->isChecked());
    QCOMPARE(connectButton->text(), QStringLiteral("Start"));
    QVERIFY(widget<QLineEdit>(window.get(), "txtDirectory")->isEnabled());
    QVERIFY(widget<QComboBox>(window.get(), "cmbCompetitions")->isEnabled());
    QVERIFY(widget<QPushButton>(window.get(), "btnBrowseDirectory")->isEnabled());
    QVERIFY(widget<QCheckBox>(window.get(), "chkJSON")->isEnabled());
    QVERIFY(!publisher.isRunning());

    // The stored server becomes current again as soon as it answers.
    cleanup();
    std::unique_ptr<MainWindow> next = discoveredWindow();
    QCOMPARE(widget<QLineEdit>(next.get(), "txtDirectory")->text(), out.path());
    QCOMPARE(widget<QComboBox>(next.get(), "cmbServers")->currentText(), QStringLiteral("Testserver - 127.0.0.1"));
}

void TestMainWindow::serverByHand()
{
    QTemporaryDir out;
    Publisher publisher;
    {
        // Nothing answers the search: the empty list says what to do.
        MainWindow window;
        window.setPublisher(&publisher);
        auto* servers = widget<QComboBox>(&window, "cmbServers");
        QCOMPARE(servers->count(), 0);
        QVERIFY(servers->placeholderText().contains(QLatin1String("Met de hand")));
        // The monitor's login defaults to the one every server has.
        QCOMPARE(widget<QLineEdit>(&window, "txtMonitorUser")->text(), QStringLiteral("postgres"));
        QCOMPARE(widget<QLineEdit>(&window, "txtMonitorPassword")->text(),
                 QString::fromLatin1(DatabaseSession::monitorPassword));
        // Host fields stay disabled until "Met de hand" is ticked, which in turn disables the
        // discovered list.
        auto* host = widget<QLineEdit>(&window, "txtServerHost");
        QVERIFY(!host->isEnabled());

        widget<QCheckBox>(&window, "chkManualServer")->setChecked(true);
        QVERIFY(host->isEnabled());
        QVERIFY(!servers->isEnabled());
        host->setText(QStringLiteral("127.0.0.1"));
        widget<QSpinBox>(&window, "spnServerPort")->setValue(TestDatabase::port());
        widget<QLineEdit>(&window, "txtServerUser")->setText(QStringLiteral("velodrix"));
        widget<QLineEdit>(&window, "txtServerPassword")->setText(QStringLiteral("velodrix"));
        // setText does not emit editingFinished. Emitting it by hand makes the window read the
        // competitions, and the count is checked at once.
        emit widget<QLineEdit>(&window, "txtServerPassword")->editingFinished();
        QCOMPARE(widget<QComboBox>(&window, "cmbCompetitions")->count(), 2);
        QCOMPARE(window.competitionId(), 1);

        widget<QLineEdit>(&window, "txtDirectory")->setText(out.path());
        QSignalSpy started(&publisher, &Publisher::startFinished);
        QTRY_VERIFY(widget<QPushButton>(&window, "btnConnect")->isEnabled());
        widget<QPushButton>(&window, "btnConnect")->click();
        QVERIFY(started.wait(30000));
        QVERIFY(publisher.isRunning());
        // Start must pass the typed server and the monitor login to the publisher.
        const PublishSettings used = publisher.settings();
        QCOMPARE(used.dbHost, QStringLiteral("127.0.0.1"));
        QCOMPARE(used.dbPort, TestDatabase::port());
        QCOMPARE(used.dbUser, QStringLiteral("velodrix"));
        QCOMPARE(used.monitorUser, QStringLiteral("postgres"));
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("menu.xml"))));
        // Manual server fields are locked while running and unlocked by Stop.
        QVERIFY(!host->isEnabled());
        widget<QPushButton>(&window, "btnConnect")->click();
        QVERIFY(host->isEnabled());
    }
    // Remembered, and read again at once.
    MainWindow next;
    QVERIFY(widget<QCheckBox>(&next, "chkManualServer")->isChecked());
    QCOMPARE(widget<QLineEdit>(&next, "txtServerHost")->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(widget<QSpinBox>(&next, "spnServerPort")->value(), TestDatabase::port());
    // The server password arrives later, and the competitions are read only after it.
    QTRY_COMPARE(widget<QLineEdit>(&next, "txtServerPassword")->text(), QStringLiteral("velodrix"));
    QTRY_COMPARE(widget<QComboBox>(&next, "cmbCompetitions")->count(), 2);
}

void TestMainWindow::layoutKeepsStill()
{
    Publisher publisher;
    QTemporaryDir out;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Size before publishing; a long status message must not change it.
    const QSize before = window->size();
    // With the console hidden the buttons follow the fields without a gap.
    const auto gap = [&] {
        return widget<QPushButton>(window.get(), "btnConnect")->geometry().top() -
               widget<QPushButton>(window.get(), "btnShowDetail")->geometry().bottom();
    };
    QVERIFY2(gap() < 30, qPrintable(QString::number(gap())));

    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path());
    widget<QPushButton>(window.get(), "btnConnect")->click();
    QVERIFY(publisher.isRunning());
    // A long Up message is given straight to the window, as the publisher would send it.
    window->onSendMessage(Publisher::LinkState::Up,
                          QStringLiteral("Connected and logged in to ftp.example.org as uploader; every file is "
                                         "uploaded"));
    // A short wait lets any layout change take effect before the size is compared.
    QTest::qWait(100);
    QCOMPARE(window->size(), before);
    widget<QPushButton>(window.get(), "btnConnect")->click();
    QVERIFY2(gap() < 30, qPrintable(QString::number(gap())));
}

void TestMainWindow::closeWhilePublishingStops()
{
    QTemporaryDir out;
    Publisher publisher;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);
    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path());
    widget<QLineEdit>(window.get(), "txtAdress")->setText(QStringLiteral("127.0.0.1:1"));
    widget<QLineEdit>(window.get(), "txtUsername")->setText(QStringLiteral("uploader"));
    widget<QLineEdit>(window.get(), "txtPassword")->setText(QStringLiteral("secret"));
    window->show();
    auto* connectButton = widget<QPushButton>(window.get(), "btnConnect");
    connectButton->click();
    QVERIFY(connectButton->isChecked());
    QVERIFY(publisher.isRunning());
    QVERIFY(publisher.settings().ftp.enabled());

    // close() returns true, so the window closes, and the publisher is already stopped when it
    // returns.
    QVERIFY(window->close());
    QVERIFY(!publisher.isRunning());
}

// Closing the window while Start writes a large competition ends the pass at
// its next document, so the program ends promptly, with no file half written.
void TestMainWindow::closeDuringFullPass()
{
    QTemporaryDir data;
    QProcess generator;
    generator.setStandardOutputFile(data.filePath(QStringLiteral("championship.sql")));
    // The generator writes a large competition as SQL to standard output, which goes into the
    // file.
    generator.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(FEEDSMITH_SOURCE_DIR "/bench/generate.py")});
    QVERIFY(generator.waitForFinished(60000));
    QCOMPARE(TestDatabase::reload(data.filePath(QStringLiteral("championship.sql"))), QString());
    // The scope guard restores the small data set on every exit, including a failed check.
    auto restore = qScopeGuard([] { TestDatabase::reload(QStringLiteral("tests/ui/competitions.sql")); });

    QTemporaryDir out;
    Publisher publisher;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);
    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path());
    QTRY_VERIFY(!widget<QComboBox>(window.get(), "cmbCompetitions")->currentText().isEmpty());
    int written = 0;
    int total = 0;
    connect(&publisher, &Publisher::progress, this, [&](int done, int all) {
        written = done;
        total = all;
    });
    widget<QPushButton>(window.get(), "btnConnect")->click();
    // At least two documents must be written, so the close lands mid-pass.
    QTRY_VERIFY_WITH_TIMEOUT(written >= 2, 60000);

    QElapsedTimer closing;
    closing.start();
    QVERIFY(window->close());
    QVERIFY(!publisher.isRunning());
    // shutdown waits for the engine before the output folder is inspected.
    publisher.shutdown();
    // The rest of the pass would take seconds.
    QVERIFY2(closing.elapsed() < 5000, qPrintable(QString::number(closing.elapsed())));
    const QStringList events = QDir(out.path()).entryList({QStringLiteral("*_list.xml")}, QDir::Files);
    // Far fewer event lists than the pass would write show that it stopped early.
    QVERIFY2(events.size() < total - 2, qPrintable(QString::number(events.size())));
    // Hidden temporary files matching ".*.tmp-*" would be documents left half written.
    QCOMPARE(QDir(out.path()).entryList({QStringLiteral(".*.tmp-*")}, QDir::Files | QDir::Hidden), QStringList());
}

void TestMainWindow::startRefused_data()
{
    // Two ways Start is refused: another lock holds the output folder, or the chosen competition
    // has vanished from the database.
    QTest::addColumn<bool>("folderInUse");
    QTest::addColumn<QString>("competitionsChange");
    QTest::addColumn<QString>("message");
    QTest::newRow("output folder in use") << true << ""
                                          << "is already being published by";
    QTest::newRow("competition gone") << false << "UPDATE competitions SET id = 99 WHERE id = 1"
                                      << "competition 1 does not exist";
}

void TestMainWindow::startRefused()
{
    QFETCH(bool, folderInUse);
    QFETCH(QString, competitionsChange);
    QFETCH(QString, message);
    QTemporaryDir out;
    // Stands for a second publisher; it locks the folder only in the first row.
    OutputFolderLock otherPublisher;
    QString error;
    if (folderInUse)
        QVERIFY(otherPublisher.lock(out.path(), &error));
    Publisher publisher;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);
    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path());
    QTRY_COMPARE(widget<QComboBox>(window.get(), "cmbCompetitions")->currentText(), QStringLiteral("Voorjaarsmeeting"));
    // The id is changed after the window has read the competitions, so the window still asks for
    // competition 1.
    if (!competitionsChange.isEmpty())
        QCOMPARE(TestDatabase::exec(competitionsChange), QString());

    auto* connectButton = widget<QPushButton>(window.get(), "btnConnect");
    QSignalSpy finished(&publisher, &Publisher::startFinished);
    connectButton->click();
    QVERIFY(finished.wait(30000));
    // The id is put back at once, so later tests see the original data.
    if (!competitionsChange.isEmpty())
        QCOMPARE(TestDatabase::exec(QStringLiteral("UPDATE competitions SET id = 1 WHERE id = 99")), QString());
    const QString console = widget<QTextEdit>(window.get(), "txtConsole")->toPlainText();
    QVERIFY2(console.contains(message), qPrintable(console));
    QVERIFY(!connectButton->isChecked());
    QCOMPARE(connectButton->text(), QStringLiteral("Start"));
    QVERIFY(!publisher.isRunning());
    // A refused Start writes nothing into the folder.
    QVERIFY(!QFile::exists(out.filePath(QStringLiteral("menu.xml"))));
}

void TestMainWindow::statusAreaFollowsUploads()
{
    FtpTestServer ftp;
    QVERIFY(ftp.start());
    QTemporaryDir out;
    Publisher publisher;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);
    auto* lastRead = widget<QLabel>(window.get(), "lblLastRead");
    auto* lastUpload = widget<QLabel>(window.get(), "lblLastUpload");
    auto* waiting = widget<QLabel>(window.get(), "lblFilesWaiting");
    // Before any publishing the labels show "-" and zero waiting files.
    QCOMPARE(lastRead->text(), QStringLiteral("Database gelezen: -"));
    QCOMPARE(lastUpload->text(), QStringLiteral("Laatste upload: -"));
    QCOMPARE(waiting->text(), QStringLiteral("Wachtende bestanden: 0"));

    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path());
    widget<QLineEdit>(window.get(), "txtAdress")->setText(ftp.address());
    widget<QLineEdit>(window.get(), "txtUsername")->setText(QString::fromLatin1(FtpTestServer::user));
    widget<QLineEdit>(window.get(), "txtPassword")->setText(QString::fromLatin1(FtpTestServer::password));
    QSignalSpy waitingCounts(&publisher, &Publisher::filesWaiting);
    QSignalSpy started(&publisher, &Publisher::startFinished);
    widget<QPushButton>(window.get(), "btnConnect")->click();
    QVERIFY(started.wait(30000));

    // A time of day at the end of the label, after ": ".
    const QRegularExpression time(QStringLiteral(": \\d\\d:\\d\\d:\\d\\d$"));
    QVERIFY2(time.match(lastRead->text()).hasMatch(), qPrintable(lastRead->text()));
    // Every document of the full generation waits for the server first.
    QVERIFY(!waitingCounts.isEmpty());
    // The first full generation queues more than five documents for upload.
    QVERIFY(waitingCounts.last().first().toInt() > 5);
    QTRY_VERIFY_WITH_TIMEOUT(ftp.hasFile(QStringLiteral("menu.xml")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(time.match(lastUpload->text()).hasMatch(), 10000);
    // The count falls back to zero once the server has taken every file.
    QTRY_COMPARE_WITH_TIMEOUT(waiting->text(), QStringLiteral("Wachtende bestanden: 0"), 20000);
    widget<QPushButton>(window.get(), "btnConnect")->click();
}

void TestMainWindow::consoleGrowsAndSizeIsKept()
{
    QSize kept;
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        widget<QPushButton>(&window, "btnShowDetail")->click();
        auto* console = widget<QTextEdit>(&window, "txtConsole");
        // When shown, the console has at least 120 pixels.
        QTRY_VERIFY(console->height() >= 120);
        const int before = console->height();
        window.resize(640, window.height() + 300);
        // All extra window height goes to the console.
        QTRY_COMPARE(console->height(), before + 300);
        kept = window.size();
        // Closing stores the window size for the next start.
        QVERIFY(window.close());
    }
    // The console starts hidden and the window fits its content; the console
    // gets its height back when it is shown.
    MainWindow next;
    // The stored width is used at once, but the height is smaller while the console is hidden.
    QCOMPARE(next.width(), 640);
    QVERIFY(next.height() < kept.height());
    widget<QPushButton>(&next, "btnShowDetail")->click();
    QCOMPARE(next.size(), kept);
}

void TestMainWindow::statusAndConsoleLines()
{
    MainWindow window;
    auto* status = widget<QLabel>(&window, "lblStatus");
    // Each state of the link in its colour.
    const QList<std::pair<Publisher::LinkState, QString>> styles{
        {Publisher::LinkState::Down, QStringLiteral("QLabel { color: red; font-weight:bold; }")},
        {Publisher::LinkState::Connecting, QStringLiteral("QLabel { color: orange; font-weight:bold; }")},
        {Publisher::LinkState::Up, QStringLiteral("QLabel { color: green; font-weight:bold; }")},
    };
    // Each state sets the same text, keeps the label visible and uses its own colour sheet.
    for (const auto& [state, style] : styles) {
        window.onSendMessage(state, QStringLiteral("Verbonden"));
        QVERIFY(status->isVisibleTo(&window));
        QCOMPARE(status->text(), QStringLiteral("Verbonden"));
        QCOMPARE(status->styleSheet(), style);
    }

    // Three console lines: the first plus the two below.
    window.onTextCommitted(QStringLiteral("created xml menu.xml"));
    window.onTextCommitted(QStringLiteral("Uploaded OK menu.xml"));
    // Text from a server or the database is shown as it stands, never as markup.
    window.onTextCommitted(QStringLiteral("<b>x</b>"));
    window.onSendMessage(Publisher::LinkState::Down, QStringLiteral("<font color=red>FTP</font>"));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    // The tooltip is HTML and escapes the message, so it reads back as the literal text.
    QCOMPARE(QTextDocumentFragment::fromHtml(status->toolTip()).toPlainText(), QStringLiteral("<font color=red>FTP</font>"));
    const QStringList lines = widget<QTextEdit>(&window, "txtConsole")->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    const QRegularExpression stamped(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d Uploaded OK menu.xml$"));
    // The second line is the time stamp, one space and the message, with nothing more.
    QVERIFY2(stamped.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).endsWith(QLatin1String(" <b>x</b>")), qPrintable(lines.at(2)));

    widget<QPushButton>(&window, "btnShowDetail")->click();
    QCOMPARE(widget<QPushButton>(&window, "btnShowDetail")->text(), QStringLiteral("Verberg details"));
    QVERIFY(widget<QTextEdit>(&window, "txtConsole")->isVisibleTo(&window));
    // Clearing leaves the console completely empty.
    widget<QPushButton>(&window, "btnClearConsole")->click();
    QVERIFY(widget<QTextEdit>(&window, "txtConsole")->toPlainText().isEmpty());
}

void TestMainWindow::minimise_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("with a tray") << true;
    QTest::newRow("without a tray") << false;
}

void TestMainWindow::minimise()
{
    QFETCH(bool, tray);
    MainWindow window;
    // useTray overrides whether a system tray is assumed, so both branches run on any desktop.
    window.useTray(tray);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* trayIcon = window.findChild<QSystemTrayIcon*>();
    // The tray icon object exists either way; only its visibility follows the choice.
    QVERIFY(trayIcon);
    QCOMPARE(trayIcon->isVisible(), tray);

    widget<QPushButton>(&window, "btnMinimize")->click();
    if (!tray) {
        // Nowhere to hide: the window stays on the task bar.
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.isMinimized());
        return;
    }
    QVERIFY(!window.isVisible());
    // A balloon with a link keeps it for a click; a balloon of the window's own has none.
    window.showMessage(QStringLiteral("Klaar"), QStringLiteral("https://example.invalid/live"));
    QCOMPARE(trayIcon->toolTip(), QStringLiteral("https://example.invalid/live"));
    // A console line makes no balloon (which would clear the link); a change of state does.
    window.onTextCommitted(QStringLiteral("created xml menu.xml"));
    QCOMPARE(trayIcon->toolTip(), QStringLiteral("https://example.invalid/live"));
    window.onSendMessage(Publisher::LinkState::Down, QStringLiteral("Verbinding verbroken"));
    // The state balloon replaced the link, so the tooltip is cleared.
    QCOMPARE(trayIcon->toolTip(), QString());
    // Within the minute the next change shows none.
    window.showMessage(QStringLiteral("Klaar"), QStringLiteral("https://example.invalid/live"));
    window.onSendMessage(Publisher::LinkState::Up, QStringLiteral("Verbonden"));
    // The throttle suppressed this balloon, so the link set just before stays.
    QCOMPARE(trayIcon->toolTip(), QStringLiteral("https://example.invalid/live"));

    // A context click keeps the window hidden; a double click brings it back.
    window.iconActivated(QSystemTrayIcon::Context);
    QVERIFY(!window.isVisible());
    window.iconActivated(QSystemTrayIcon::DoubleClick);
    QVERIFY(window.isVisible());
}

void TestMainWindow::balloonThrottle()
{
    // At most one balloon a minute, however many changes of state.
    BalloonThrottle throttle(60000);
    QVERIFY(throttle.take(5));
    QVERIFY(!throttle.take(5));
    // 60004 is one millisecond short, so it is refused.
    QVERIFY(!throttle.take(60004));
    QVERIFY(throttle.take(60005));
    // 100000 - 60005 = 39995, less than a minute since the last balloon; refused takes did not
    // restart the minute.
    QVERIFY(!throttle.take(100000));
}

void TestMainWindow::languageSwitch()
{
    // An empty stored language stands for a setting from an earlier version.
    storedSettings().setValue(QStringLiteral("General/Language"), QString());
    MainWindow window;
    window.applySavedLanguage();
    auto* menu = widget<QMenu>(&window, "menuLanguage");
    QMap<QString, QAction*> actions;
    for (QAction* action : menu->actions())
        actions.insert(action->text(), action);
    // QMap sorts its keys, so the entries are compared in alphabetical order.
    QCOMPARE(actions.keys(),
             (QStringList{QStringLiteral("English"), QStringLiteral("Français"), QStringLiteral("Nederlands")}));
    // An action's data is the language code that currentLanguage reports and the settings store.
    QCOMPARE(actions.value(QStringLiteral("English"))->data().toString(), QStringLiteral("uk_English"));
    QVERIFY(!actions.value(QStringLiteral("English"))->icon().isNull());
    // The Dutch of an earlier version is the Dutch entry.
    QVERIFY(actions.value(QStringLiteral("Nederlands"))->isChecked());

    auto* close = widget<QPushButton>(&window, "btnClose");
    auto* directory = widget<QLabel>(&window, "lblDirectory");
    QCOMPARE(close->text(), QStringLiteral("Afsluiten"));
    QSignalSpy changed(&window, &MainWindow::languageChanged);

    // Qt's own dialogs follow the choice.
    const auto qtYes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    QCOMPARE(qtYes(), QStringLiteral("&Ja"));
    actions.value(QStringLiteral("English"))->trigger();
    // Each switch emits languageChanged once.
    QCOMPARE(changed.count(), 1);
    QTRY_COMPARE(close->text(), QStringLiteral("Close"));
    QCOMPARE(directory->text(), QStringLiteral("To folder:"));
    QVERIFY(widget<QLabel>(&window, "lblStep1")->text().contains(QLatin1String(">Step 1) ")));
    QCOMPARE(widget<QMenu>(&window, "menuLanguage")->title(), QStringLiteral("Language"));
    // Texts built at run time, such as the status labels, are retranslated as well.
    QCOMPARE(widget<QLabel>(&window, "lblLastRead")->text(), QStringLiteral("Database read: -"));
    QCOMPARE(qtYes(), QStringLiteral("&Yes"));

    actions.value(QStringLiteral("Français"))->trigger();
    QTRY_COMPARE(close->text(), QStringLiteral("Quitter"));
    QCOMPARE(window.currentLanguage(), QStringLiteral("fr_Français"));
    QCOMPARE(qtYes(), QStringLiteral("&Oui"));

    // A confirmed close remembers the language.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    // With Yes as the answer, onClose shows a French confirmation and stores the current language.
    window.onClose();
    QCOMPARE(MessageBox::lastTitle(), QStringLiteral("Quitter"));
    QCOMPARE(storedSettings().value(QStringLiteral("General/Language")).toString(), QStringLiteral("fr_Français"));

    // Back to Dutch through its own entry; the texts the program writes in
    // English are Dutch there too.
    actions.value(QStringLiteral("Nederlands"))->trigger();
    QTRY_COMPARE(close->text(), QStringLiteral("Afsluiten"));
    QCOMPARE(qtYes(), QStringLiteral("&Ja"));
    // English source strings of the program and of Qt's network code come out in Dutch.
    QCOMPARE(QCoreApplication::translate("FTP", "Uploaded OK"), QStringLiteral("Geüpload"));
    QCOMPARE(QCoreApplication::translate("MainWindow", "Open folder"), QStringLiteral("Map openen"));
    QCOMPARE(QCoreApplication::translate("NetworkAccess", "No error"), QStringLiteral("Geen fout"));

    // A code without a file leaves the interface Dutch.
    actions.value(QStringLiteral("English"))->trigger();
    QTRY_COMPARE(close->text(), QStringLiteral("Close"));
    // A code with no translation file leaves the interface Dutch, yet currentLanguage still
    // reports the code.
    window.loadLanguage(QStringLiteral("xx_Missing"));
    QTRY_COMPARE(close->text(), QStringLiteral("Afsluiten"));
    QCOMPARE(window.currentLanguage(), QStringLiteral("xx_Missing"));
}

void TestMainWindow::firstStartLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("closeText");
    // French and English desktops get their languages; the C locale and an untranslated language
    // fall back to Dutch.
    QTest::newRow("French desktop") << QLocale(QLocale::French, QLocale::Belgium) << "fr_Français"
                                    << "Quitter";
    QTest::newRow("English desktop") << QLocale(QLocale::English, QLocale::UnitedStates) << "uk_English"
                                     << "Close";
    QTest::newRow("C locale") << QLocale::c() << "nl_Nederlands"
                              << "Afsluiten";
    QTest::newRow("German, not translated") << QLocale(QLocale::German) << "nl_Nederlands"
                                            << "Afsluiten";
}

void TestMainWindow::firstStartLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(QString, closeText);
    const QLocale before;
    // The default locale is changed only while the window chooses its first language, then
    // restored for later tests.
    QLocale::setDefault(locale);
    MainWindow window;
    window.applySavedLanguage();
    QLocale::setDefault(before);
    QCOMPARE(window.currentLanguage(), language);
    QTRY_COMPARE(widget<QPushButton>(&window, "btnClose")->text(), closeText);
    const QList<QAction*> checked = widget<QMenu>(&window, "menuLanguage")->actions();
    // The menu entry whose data is the chosen code must be the checked one.
    QVERIFY(std::any_of(checked.cbegin(), checked.cend(),
                        [&](QAction* action) { return action->isChecked() && action->data() == language; }));
}

void TestMainWindow::aboutDialog()
{
    AboutDialog dialog;
    // fill() puts the texts and the logo into the dialog.
    dialog.fill();
    QCOMPARE(widget<QLabel>(&dialog, "lblTitle")->text(), QStringLiteral("Feedsmith"));
    QCOMPARE(widget<QLabel>(&dialog, "lblFeedsmithVersion")->text(), QStringLiteral("202604031"));
    QCOMPARE(widget<QLabel>(&dialog, "lblNotice")->styleSheet(), QStringLiteral("QLabel { color: #005C9D; }"));
    QVERIFY(!widget<QLabel>(&dialog, "lblCVLogo")->pixmap().isNull());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Feedsmith"));
    // No context help button in the title bar.
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

void TestMainWindow::countdownDialog()
{
    Publisher publisher;
    MainWindow window;
    window.setPublisher(&publisher);
    // A dialog of its own, like the one it replaces.
    auto countdown = [] {
        // The countdown is looked for among top-level widgets, because it is not a child of the
        // window.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("linkCountdown"))
                return qobject_cast<QProgressDialog*>(top);
        return static_cast<QProgressDialog*>(nullptr);
    };
    // databaseLinkLost carries the seconds left before the next attempt; the first signal sets the
    // maximum.
    emit publisher.databaseLinkLost(10);
    QProgressDialog* dialog = countdown();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->maximum(), 10);
    QCOMPARE(dialog->labelText(),
             QStringLiteral("Connectie met de database verloren ...\nNieuwe poging in 10 seconden."));
    emit publisher.databaseLinkLost(9);
    QCOMPARE(dialog->labelText(),
             QStringLiteral("Connectie met de database verloren ...\nNieuwe poging in 9 seconden."));
    // The value counts elapsed seconds: 10 - 9 = 1.
    QCOMPARE(dialog->value(), 1);
    QVERIFY(dialog->findChild<QPushButton*>()->text() == QStringLiteral("Sluit het programma"));

    // The link is back: the dialog goes.
    QPointer<QProgressDialog> shown = dialog;
    emit publisher.databaseLinkRestored();
    // The restored signal deletes the dialog, so the QPointer becomes null.
    QVERIFY(!shown);

    // Its button ends the program.
    emit publisher.databaseLinkLost(10);
    shown = countdown();
    QVERIFY(shown);
    // The click is queued to run inside exec().
    QTimer::singleShot(0, shown, [shown] { shown->findChild<QPushButton*>()->click(); });
    // If the button does not end the loop, exec returns 3 after three seconds and the compare
    // fails instead of hanging.
    QTimer::singleShot(3000, [] { QCoreApplication::exit(3); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

// The real server stopped while the window publishes: the countdown appears
// without holding up the window, goes when the link is back, and a close
// during a later countdown simply stops, at once.
void TestMainWindow::outageWhilePublishing()
{
    QTemporaryDir out;
    Publisher publisher;
    std::unique_ptr<MainWindow> window = discoveredWindow();
    window->setPublisher(&publisher);
    widget<QLineEdit>(window.get(), "txtDirectory")->setText(out.path());
    QTRY_COMPARE(widget<QComboBox>(window.get(), "cmbCompetitions")->currentText(), QStringLiteral("Voorjaarsmeeting"));
    QSignalSpy started(&publisher, &Publisher::startFinished);
    widget<QPushButton>(window.get(), "btnConnect")->click();
    QVERIFY(started.wait(30000));
    QVERIFY2(started.first().at(0).toBool(), qPrintable(started.first().at(1).toString()));

    auto countdown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("linkCountdown") && top->isVisible())
                return qobject_cast<QProgressDialog*>(top);
        return static_cast<QProgressDialog*>(nullptr);
    };
    // CHECKPOINT flushes the database's pending writes before the server is stopped.
    QCOMPARE(TestDatabase::exec(QStringLiteral("CHECKPOINT")), QString());
    QVERIFY(TestDatabase::stopServer());
    // The guard restarts the server if a check fails. It is dismissed before the explicit restart
    // so the start is not done twice.
    auto restart = qScopeGuard([] { TestDatabase::startServer(); });
    // The monitor's next tick finds the server gone.
    QTRY_VERIFY_WITH_TIMEOUT(countdown(), 15000);
    // The countdown keeps running while the window is idle, reaching eight seconds within five.
    QTRY_VERIFY_WITH_TIMEOUT(countdown()->labelText().contains(QLatin1String("in 8 seconden")), 5000);
    auto* status = window->findChild<QLabel*>(QStringLiteral("lblStatus"));
    QVERIFY(status->text().startsWith(QLatin1String("database connection lost: ")));
    QVERIFY(status->styleSheet().contains(QLatin1String("red")));
    restart.dismiss();
    QVERIFY(TestDatabase::startServer());
    QTRY_VERIFY_WITH_TIMEOUT(!countdown(), 20000);
    QCOMPARE(status->text(), QStringLiteral("database connection restored"));
    QVERIFY(status->styleSheet().contains(QLatin1String("green")));
    // A lost and restored link leaves the publication running.
    QVERIFY(publisher.isRunning());

    QVERIFY(TestDatabase::stopServer());
    auto restartAgain = qScopeGuard([] { TestDatabase::startServer(); });
    QTRY_VERIFY_WITH_TIMEOUT(countdown(), 15000);
    QElapsedTimer closing;
    closing.start();
    // Closing during a countdown removes it and stops the publisher within two seconds.
    QVERIFY(window->close());
    QVERIFY(!countdown());
    QVERIFY(!publisher.isRunning());
    publisher.shutdown();
    QVERIFY2(closing.elapsed() < 2000, qPrintable(QString::number(closing.elapsed())));
}

// Widget tests need a full application object, unlike the version-gate test's GUI-less main.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
