/*
 * Runs the main window of a publisher that reads competitions from a database server and writes
 * and uploads their documents. The constructor builds the tray icon, the widgets and the status
 * area, loads the saved settings, starts server discovery and reads the stored passwords
 * asynchronously; Start stays disabled until every such read has answered. onConnect checks the
 * inputs, locks them, saves the settings and hands a PublishSettings to the Publisher set by
 * setPublisher, whose signals then drive the console, the status lines, the progress dialog and
 * the lost-link countdown. The database host, port, user and password come either from the server
 * chosen in the list or from the fields typed by hand, and both paths write the same members.
 */
#include "ui/mainwindow.h"

#include "discovery/serverfinder.h"
#include "discovery/serverrecord.h"
#include "publishing/diagnostics.h"
#include "publishing/publisher.h"
#include "session/databasesession.h"
#include "ui/aboutdialog.h"
#include "ui/mainwindowui.h"
#include "ui/messagebox.h"
#include "ui/passwordstore.h"
#include "ui/targetsdialog.h"
#include "ui/uiresources.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QLoggingCategory>
#include <QMenu>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// Category for the debug lines about found servers and the language files read for the menu.
Q_LOGGING_CATEGORY(lcWindow, "feedsmith.window")

namespace {
// Title of every tray balloon, both from showMessage and from notifyInTray.
const QString balloonTitle = QStringLiteral("Feedsmith");
// File pattern of the translation files; languageCode turns each match into the code kept in the
// settings and in the menu's actions.
const QString translationPattern = QStringLiteral("vxfeedsmith_*.qm");

// "vxfeedsmith_uk_English.qm" holds the code "uk_English".
QString languageCode(const QString& fileName)
{
    // Everything up to the last dot is kept, then everything up to and including the first
    // underscore is dropped. A name without a dot is kept whole, because left() with -1 returns
    // the whole string; a name without an underscore loses nothing, because indexOf gives -1 and
    // the removal length becomes 0.
    QString code = fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
    code.remove(0, code.indexOf(QLatin1Char('_')) + 1);
    return code;
}
// Display-time hint in milliseconds passed with each balloon.
constexpr int balloonMs = 2000;

// Without a secret store the settings file keeps the FTP password: only its
// owner may read it. Created that way before anything is written into it;
// a file from before is tightened. Rewrites keep the mode.
void keepPrivate(const QSettings& settings)
{
#ifdef Q_OS_WIN
    // Windows keeps native settings in the registry, so there is no file to restrict.
    Q_UNUSED(settings);
#else
    const QString path = settings.fileName();
    // Only an absent file is created here; an existing one goes straight to the permission change
    // below.
    if (!QFileInfo::exists(path)) {
        // The folder must exist first, or opening the new file fails.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // NewOnly fails if the file appeared in the meantime, and the owner-only permissions are
        // applied at creation, so there is no moment when others can read it. On failure nothing
        // is tightened.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
    }
    // Also narrows a settings file written earlier with wider permissions.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
}

// The desktop notification servers of Linux read a balloon's text as markup;
// elsewhere it is shown as it stands.
QString balloonText(const QString& text)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Escapes characters such as angle brackets and ampersands so they show as text and are not
    // read as markup.
    return text.toHtmlEscaped();
#else
    return text;
#endif
}

// A tool tip takes text that looks like markup as markup: this one shows it as it stands.
QString plainToolTip(const QString& text)
{
    // The paragraph tags make Qt treat the tip as rich text, and the escaping then shows the text
    // literally. For example, a<b>c becomes <p>a&lt;b&gt;c</p> and is displayed as a<b>c.
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

// Colour of a status line by link state: orange while connecting, green when up, red when down.
QString statusStyle(Publisher::LinkState state)
{
    switch (state) {
    case Publisher::LinkState::Connecting:
        return QStringLiteral("QLabel { color: orange; font-weight:bold; }");
    case Publisher::LinkState::Up:
        return QStringLiteral("QLabel { color: green; font-weight:bold; }");
    case Publisher::LinkState::Down:
        // Down leaves the switch, so it shares the red return below with any value outside the
        // listed states.
        break;
    }
    return QStringLiteral("QLabel { color: red; font-weight:bold; }");
}
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new MainWindowUi)
{
    initUiResources();
    m_serverListModel.setServers(&m_servers);
    m_serverFinder = new ServerFinder(this);
    // QSettings objects made elsewhere with the default constructor use the same native format as
    // this one.
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    // The organisation and application names decide where the native store keeps the values; the
    // window deletes this object itself in its destructor.
    m_settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chronvale"),
                               QStringLiteral("Feedsmith"));
    // Runs before any value is written, so the FTP password never lands in a file others can read.
    keepPrivate(*m_settings);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("lblStatus"));
    // Plain text: status messages come from servers and must not be read as markup.
    m_statusLabel->setTextFormat(Qt::PlainText);
    // A long status line is cut (whole in its tool tip) instead of widening the window.
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The label joins the status bar only when the first status message arrives in onSendMessage.
    m_statusLabel->hide();
    // Must come before useTray and before the icon is set below, which both use m_trayIcon.
    createTrayIcon();

    // setupUi must run before createStatusArea, which adds labels to the status bar built here.
    ui->setupUi(this);
    createStatusArea();
    // On the first run there is no saved geometry; restoreGeometry then rejects the empty data and
    // leaves the default size.
    restoreGeometry(m_settings->value(QStringLiteral("General/Geometry")).toByteArray());
    setWindowIcon(QIcon(QStringLiteral(":/images/icon")));
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/images/icon")));
    // Its elapsed milliseconds are the monotonic time that notifyInTray gives to m_balloons.take.
    m_clock.start();
    // Without a system tray the icon stays hidden, no balloons are shown and minimising uses the
    // taskbar instead of hiding the window.
    useTray(QSystemTrayIcon::isSystemTrayAvailable());

    ui->cmbServers->setModel(&m_serverListModel);
    // With no saved value the console height starts as the current window height.
    m_consoleHeight = m_settings->value(QStringLiteral("General/ConsoleHeight"), height()).toInt();
    ui->txtConsole->hide();
    ui->btnClearConsole->hide();
    // The console starts hidden, so the window is first sized to its content alone.
    fitHeightToConsole();

    connect(m_serverFinder, &ServerFinder::serverFound, this, &MainWindow::onServerFound);
    // loadSettings runs again once the finder has read its answers, so the saved server name can
    // select an entry that was not yet listed during the first load below.
    connect(m_serverFinder, &ServerFinder::answersRead, this, &MainWindow::loadSettings);
    m_serverFinder->find();
    loadSettings();
    m_ftpPassword = new PasswordStore(m_settings, QStringLiteral("FTP/password"), QStringLiteral("ftp-password"), this);
    // The read answers asynchronously; until it does, readPassword keeps Start disabled.
    readPassword(m_ftpPassword, [this](const QString& password) {
        // What was typed meanwhile stays.
        if (ui->txtPassword->text().isEmpty())
            ui->txtPassword->setText(password);
    });
    setUpServerFields();
    // Reads the extra upload targets and starts one password read for each, plus a passphrase read
    // for targets with a key file.
    loadTargets();

    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &MainWindow::messageClicked);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::iconActivated);
    connect(ui->btnConnect, &QPushButton::clicked, this, &MainWindow::onConnect);
    connect(ui->btnBrowseDirectory, &QPushButton::clicked, this, &MainWindow::onSelectDirectory);
    connect(ui->cmbServers, &QComboBox::currentIndexChanged, this, &MainWindow::onSelectedServerChanged);
    connect(ui->cmbCompetitions, &QComboBox::currentIndexChanged, this, &MainWindow::onCompetitionChanged);
    connect(ui->btnShowDetail, &QPushButton::clicked, this, &MainWindow::onShowDetailsClicked);
    connect(ui->btnClearConsole, &QPushButton::clicked, this, &MainWindow::onClearLog);
    connect(ui->btnMinimize, &QPushButton::clicked, this, &MainWindow::onMinimize);
    connect(ui->btnClose, &QPushButton::clicked, this, &MainWindow::onClose);
    connect(ui->btnAbout, &QPushButton::clicked, this, &MainWindow::onAbout);
    connect(ui->btnAboutQt, &QPushButton::clicked, this, &MainWindow::onAboutQt);
    connect(ui->chkXML, &QCheckBox::toggled, this, &MainWindow::onFormatChanged);
    connect(ui->chkJSON, &QCheckBox::toggled, this, &MainWindow::onFormatChanged);
    connect(ui->chkWeb, &QCheckBox::toggled, this, &MainWindow::onWebPageChanged);
    connect(ui->btnTargets, &QPushButton::clicked, this, &MainWindow::onEditTargets);
    // The tray's quit action ends the program without closing the window.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::endPublishing);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::saveWindowSize);
}

MainWindow::~MainWindow()
{
    // The countdown dialog is created without a parent, so Qt does not delete it with the window.
    delete m_linkDialog;
    delete ui;
    // m_settings has no parent either; it is deleted here after the widgets that still use it.
    delete m_settings;
    // The tray icon is a child of this window and is still alive during the destructor body.
    m_trayIcon->hide();
}

// A null publisher is stored too; onConnect then saves the settings and does not start anything.
void MainWindow::setPublisher(Publisher* publisher)
{
    m_publisher = publisher;
    if (!m_publisher)
        return;
    // UniqueConnection stops a second call with the same publisher from connecting these member
    // slots twice.
    connect(m_publisher, &Publisher::consoleLine, this, &MainWindow::onTextCommitted, Qt::UniqueConnection);
    connect(m_publisher, &Publisher::statusLine, this, &MainWindow::onSendMessage, Qt::UniqueConnection);
    connect(m_publisher, &Publisher::uploadStatus, this, &MainWindow::onUploadStatus, Qt::UniqueConnection);
    connect(m_publisher, &Publisher::progress, this, &MainWindow::onProgress, Qt::UniqueConnection);
    connect(m_publisher, &Publisher::startFinished, this, &MainWindow::onStartFinished, Qt::UniqueConnection);
    connect(m_publisher, &Publisher::databaseLinkLost, this, &MainWindow::onDatabaseLinkLost, Qt::UniqueConnection);
    connect(m_publisher, &Publisher::databaseLinkRestored, this, &MainWindow::closeLinkDialog, Qt::UniqueConnection);
    // The three lambdas store the newest read time, upload time and waiting count, then rewrite
    // all three status labels.
    connect(m_publisher, &Publisher::databaseRead, this, [this](const QDateTime& when) {
        m_lastRead = when;
        showStatusArea();
    });
    connect(m_publisher, &Publisher::uploaded, this, [this](const QString&, const QDateTime& when) {
        m_lastUpload = when;
        showStatusArea();
    });
    connect(m_publisher, &Publisher::filesWaiting, this, [this](int count) {
        m_filesWaiting = count;
        showStatusArea();
    });
}

// Adds three permanent labels at the right side of the status bar, one for each publishing figure,
// and fills them at once with their empty values.
void MainWindow::createStatusArea()
{
    auto label = [this](const char* name) {
        auto* created = new QLabel(this);
        created->setObjectName(QString::fromLatin1(name));
        // Plain text, like the status label, so no text is taken as markup.
        created->setTextFormat(Qt::PlainText);
        ui->statusBar->addPermanentWidget(created);
        return created;
    };
    m_lastReadLabel = label("lblLastRead");
    m_lastUploadLabel = label("lblLastUpload");
    m_waitingLabel = label("lblFilesWaiting");
    showStatusArea();
}

// Rewrites the three labels from the stored values; also runs on a language change so the
// translated prefixes follow.
void MainWindow::showStatusArea()
{
    auto time = [](const QDateTime& when) {
        // A time not yet received shows as a dash, so before the first read the label reads
        // "Database gelezen: -".
        return when.isValid() ? when.toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("-");
    };
    m_lastReadLabel->setText(tr("Database gelezen: %1").arg(time(m_lastRead)));
    m_lastUploadLabel->setText(tr("Laatste upload: %1").arg(time(m_lastUpload)));
    m_waitingLabel->setText(tr("Wachtende bestanden: %1").arg(m_filesWaiting));
}

// Stores the window geometry and the height to use when the console is open.
void MainWindow::saveWindowSize()
{
    m_settings->setValue(QStringLiteral("General/Geometry"), saveGeometry());
    m_settings->setValue(QStringLiteral("General/ConsoleHeight"),
                         ui->btnShowDetail->isChecked() ? height() : m_consoleHeight);
    m_settings->sync();
}

// Builds the tray menu: Restore brings the window back, Quit ends the application and so fires the
// aboutToQuit handlers that stop publishing and save the size.
void MainWindow::createTrayIcon()
{
    m_restoreAction = new QAction(tr("&Restore"), this);
    connect(m_restoreAction, &QAction::triggered, this, &QWidget::showNormal);
    m_quitAction = new QAction(tr("&Quit"), this);
    connect(m_quitAction, &QAction::triggered, qApp, &QCoreApplication::quit);

    m_trayMenu = new QMenu(this);
    m_trayMenu->addAction(m_restoreAction);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(m_quitAction);

    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setContextMenu(m_trayMenu);
}

void MainWindow::useTray(bool available)
{
    m_useTray = available;
    m_trayIcon->setVisible(available);
}

// Stores each discovered server and selects the list entry whose text contains its name, so the
// latest server found becomes the selection until loadSettings picks the saved one.
void MainWindow::onServerFound(uint key, const QString& record)
{
    const QString name = ServerRecord(record).name();
    m_serverListModel.storeServer(key, record);
    // When no entry matches, findText gives -1 and the selection is cleared, which also clears the
    // competitions through onSelectedServerChanged.
    ui->cmbServers->setCurrentIndex(ui->cmbServers->findText(name, Qt::MatchContains));
    qCDebug(lcWindow).noquote() << ui->cmbServers->count() << ui->cmbServers->currentIndex() << name
                                << ui->cmbServers->currentText();
}

// Fills the FTP, local output and server fields from the settings; it runs at construction and
// again after discovery answers.
void MainWindow::loadSettings()
{
    m_settings->beginGroup(QStringLiteral("FTP"));
    ui->txtAdress->setText(m_settings->value(QStringLiteral("adress")).toString());
    ui->txtRemoteDir->setText(m_settings->value(QStringLiteral("remotedir")).toString());
    ui->txtUsername->setText(m_settings->value(QStringLiteral("username")).toString());
    ui->chkOnlyXML->setChecked(m_settings->value(QStringLiteral("onlyxml"), false).toBool());
    ui->spnParallel->setValue(m_settings->value(QStringLiteral("parallel"), 2).toInt());
    ui->chkTls->setChecked(m_settings->value(QStringLiteral("tls"), false).toBool());
    ui->txtCaFile->setText(m_settings->value(QStringLiteral("cafile")).toString());
    m_settings->endGroup();

    m_settings->beginGroup(QStringLiteral("Local"));
    ui->txtDirectory->setText(m_settings->value(QStringLiteral("directory")).toString());
    ui->chkXML->setChecked(m_settings->value(QStringLiteral("xml"), false).toBool());
    ui->chkJSON->setChecked(m_settings->value(QStringLiteral("json"), false).toBool());
    // At least one output format stays on: with neither stored, XML is chosen.
    if (!ui->chkXML->isChecked() && !ui->chkJSON->isChecked())
        ui->chkXML->setChecked(true);
    ui->chkWeb->setChecked(m_settings->value(QStringLiteral("web"), false).toBool());
    m_settings->endGroup();

    m_settings->beginGroup(QStringLiteral("VXServer"));
    const QString server = m_settings->value(QStringLiteral("Server")).toString();
    // Only an exact, case-sensitive match of the saved server name is selected; with no match the
    // current selection stays as it is.
    const int index = ui->cmbServers->findText(server, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->cmbServers->setCurrentIndex(index);
    m_settings->endGroup();
}

// Writes every field back to the settings, the FTP password through its password store, then the
// server fields, and syncs to disk once at the end.
void MainWindow::saveSettings()
{
    m_settings->beginGroup(QStringLiteral("FTP"));
    m_settings->setValue(QStringLiteral("adress"), ui->txtAdress->text());
    m_settings->setValue(QStringLiteral("remotedir"), ui->txtRemoteDir->text());
    m_settings->setValue(QStringLiteral("username"), ui->txtUsername->text());
    m_settings->setValue(QStringLiteral("onlyxml"), ui->chkOnlyXML->isChecked());
    m_settings->setValue(QStringLiteral("parallel"), ui->spnParallel->value());
    m_settings->setValue(QStringLiteral("tls"), ui->chkTls->isChecked());
    m_settings->setValue(QStringLiteral("cafile"), ui->txtCaFile->text());
    m_settings->endGroup();
    m_ftpPassword->write(ui->txtPassword->text());

    m_settings->beginGroup(QStringLiteral("Local"));
    // The folder saved is the one onConnect took from the field with its trailing separators
    // removed, not the raw field text.
    m_settings->setValue(QStringLiteral("directory"), m_outputDirectory);
    m_settings->setValue(QStringLiteral("xml"), ui->chkXML->isChecked());
    m_settings->setValue(QStringLiteral("json"), ui->chkJSON->isChecked());
    m_settings->setValue(QStringLiteral("web"), ui->chkWeb->isChecked());
    m_settings->endGroup();

    m_settings->beginGroup(QStringLiteral("VXServer"));
    m_settings->setValue(QStringLiteral("Server"), ui->cmbServers->currentText());
    m_settings->endGroup();
    saveServerFields();
    m_settings->sync();
}

// With no host set, whether from the list or typed by hand, the database is looked for on the
// local machine.
QString MainWindow::databaseHost() const
{
    return m_serverHost.isEmpty() ? QStringLiteral("localhost") : m_serverHost;
}

// Enables or disables every publishing input together, then the server fields and the Start and
// targets buttons.
void MainWindow::setInputsEnabled(bool enabled)
{
    // The folder and the formats are locked too: a change while publishing
    // would leave files behind in the old folder or stale ones of a format.
    const QList<QWidget*> inputs{ui->txtAdress,   ui->txtDirectory, ui->txtPassword,        ui->txtRemoteDir,
                                 ui->txtUsername, ui->chkOnlyXML,   ui->cmbServers,         ui->cmbCompetitions,
                                 ui->chkXML,      ui->chkJSON,      ui->btnBrowseDirectory, ui->chkWeb,
                                 ui->spnParallel, ui->chkTls,       ui->txtCaFile};
    for (QWidget* widget : inputs)
        widget->setEnabled(enabled);
    enableServerFields(enabled);
    // Must run after the loop: enableStart makes the targets button follow the enabled state of
    // the address field set above.
    enableStart();
}

// The connect button is checkable; Qt flips its checked state before this slot runs, so checked
// here means the click asked for Start and unchecked means Stop.
void MainWindow::onConnect()
{
    // Every missing or faulty input adds its own line, so a single message box lists them all.
    QString missing;
    if (ui->txtDirectory->text().isEmpty())
        missing += tr("Er is geen directory opgegeven.\n");
    else if (!directoryProblem().isEmpty())
        missing += directoryProblem() + QLatin1Char('\n');
    // The FTP user and password are required only when an FTP address is given; with no address
    // the window's own upload target is left out.
    if (!ui->txtAdress->text().isEmpty()) {
        if (ui->txtUsername->text().isEmpty())
            missing += tr("Er is geen gebruikersnaam opgegeven.\n");
        if (ui->txtPassword->text().isEmpty())
            missing += tr("Er is geen wachtwoord opgegeven.\n");
    }
    const bool manual = ui->chkManualServer->isChecked();
    // With a server typed by hand, a non-blank host is needed; otherwise an entry must be selected
    // in the list.
    if (manual ? ui->txtServerHost->text().trimmed().isEmpty() : ui->cmbServers->currentIndex() < 0)
        missing += tr("Er is geen server gekozen.\n");
    // A competition id of zero or less means none is chosen; onCompetitionChanged sets it to 0
    // when the list is emptied.
    if (m_competitionId <= 0)
        missing += tr("Er is geen competitie gekozen.\n");
    if (!missing.isEmpty()) {
        // The click that failed was a Start: the next one must be a Start again.
        ui->btnConnect->setChecked(false);
        MessageBox::information(this, tr("Niet ingevuld"), missing);
        return;
    }

    if (!ui->btnConnect->isChecked()) {
        stopPublishing();
        return;
    }

    ui->btnConnect->setText(tr("Stop"));
    ui->btnConnect->setIcon(QIcon(QStringLiteral(":/icons/stop")));
    ui->txtConsole->clear();
    setInputsEnabled(false);

    m_outputDirectory = ui->txtDirectory->text();
    while (m_outputDirectory.endsWith(QLatin1Char('/')) || m_outputDirectory.endsWith(QLatin1Char('\\')))
        m_outputDirectory.chop(1);

    m_serverFinder->stop();
    // Saved before a publisher is required, so the values entered are kept even when nothing
    // starts.
    saveSettings();
    if (!m_publisher)
        return;

    PublishSettings settings;
    // The cast is sound because the check above rejected every id that is not positive.
    settings.competitionId = uint(m_competitionId);
    settings.outputFolder = m_outputDirectory;
    settings.xml = ui->chkXML->isChecked();
    settings.json = ui->chkJSON->isChecked();
    settings.web = ui->chkWeb->isChecked();
    settings.dbHost = databaseHost();
    settings.dbPort = int(m_serverPort);
    settings.dbUser = m_serverUser;
    settings.dbPassword = m_serverPassword;
    settings.monitorUser = ui->txtMonitorUser->text().trimmed();
    settings.monitorPassword = ui->txtMonitorPassword->text();
    settings.ftp.address = ui->txtAdress->text();
    settings.ftp.user = ui->txtUsername->text();
    settings.ftp.password = ui->txtPassword->text();
    settings.ftp.remoteDir = ui->txtRemoteDir->text();
    settings.ftp.onlyXml = ui->chkOnlyXML->isChecked();
    settings.ftp.parallel = ui->spnParallel->value();
    settings.ftp.tls = ui->chkTls->isChecked();
    settings.ftp.caFile = ui->txtCaFile->text();
    settings.targets = m_targets;

    // onUploadStatus drops target indexes it does not know, so the status lines must exist before
    // start can report on them.
    buildUploadStatus(settings.uploadTargets());
    // The outcome comes back through the startFinished signal in onStartFinished.
    m_publisher->start(settings);
}

// Ends the start: the generation progress dialog goes either way, and a failure puts the button
// and the inputs back as if Stop had been pressed.
void MainWindow::onStartFinished(bool ok, const QString& error)
{
    delete m_progress;
    m_progress = nullptr;
    if (!ok) {
        // The error may contain an address with a login in it, so the credentials are taken out
        // before it reaches the console and the tray.
        reportProblem(withoutCredentials(error));
        ui->btnConnect->setChecked(false);
        stopPublishing();
        return;
    }
    notifyInTray(tr("Publiceren gestart."));
}

// Returns the window to its idle state: Start label and icon, no progress or countdown dialog,
// inputs unlocked.
void MainWindow::stopPublishing()
{
    ui->btnConnect->setText(tr("Start"));
    ui->btnConnect->setIcon(QIcon(QStringLiteral(":/icons/play")));
    delete m_progress;
    m_progress = nullptr;
    closeLinkDialog();
    // The publisher is stopped, and the tray told, only while it runs, so a failed start is not
    // reported as a stop.
    if (m_publisher && m_publisher->isRunning()) {
        m_publisher->stop();
        notifyInTray(tr("Publiceren gestopt."));
    }
    setInputsEnabled(true);
}

void MainWindow::onProgress(int done, int total)
{
    // Only the full generation of Start reports progress.
    if (!m_publisher || !m_publisher->isRunning())
        return;
    // A large competition takes a while: show how far it is. The engine writes
    // on its own thread, so the window (and its Stop) stays usable meanwhile.
    if (!m_progress) {
        // A null cancel text shows no cancel button; a range of 0 to 0 shows a busy bar until the
        // first total arrives.
        m_progress = new QProgressDialog(tr("Documenten aanmaken"), QString(), 0, 0, this);
        m_progress->setObjectName(QStringLiteral("generationProgress"));
        m_progress->setWindowTitle(windowTitle());
        m_progress->setMinimumDuration(0);
        // Without auto-reset and auto-close the dialog stays at its last value; it is removed only
        // by onStartFinished or stopPublishing.
        m_progress->setAutoReset(false);
        m_progress->setAutoClose(false);
        m_progress->setValue(0);
    }
    // Qt ignores a value above the maximum, so the maximum is raised to the value done: with 7
    // done of 5 the range becomes 0 to 7. With 0 of 0 the bar stays busy.
    m_progress->setMaximum(std::max(total, done));
    m_progress->setValue(done);
    m_progress->setLabelText(tr("Onderdelen geschreven: %1 van %2").arg(done).arg(total));
}

// The first report of a lost link builds the modal countdown dialog; each later report only
// updates its text and bar.
void MainWindow::onDatabaseLinkLost(int secondsLeft)
{
    if (!m_linkDialog) {
        m_linkDialog = new QProgressDialog(DatabaseSession::countdownText(secondsLeft),
                                           DatabaseSession::closeProgramText(), 0, DatabaseSession::countdownSeconds);
        m_linkDialog->setObjectName(QStringLiteral("linkCountdown"));
        auto* bar = new QProgressBar(m_linkDialog);
        bar->setRange(0, DatabaseSession::countdownSeconds);
        bar->setTextVisible(false);
        m_linkDialog->setBar(bar);
        m_linkDialog->setWindowModality(Qt::ApplicationModal);
        m_linkDialog->setMinimumDuration(0);
        m_linkDialog->setAutoReset(false);
        m_linkDialog->setAutoClose(false);
        // The button ends the program, as it always has.
        connect(m_linkDialog, &QProgressDialog::canceled, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        m_linkDialog->show();
    }
    m_linkDialog->setLabelText(DatabaseSession::countdownText(secondsLeft));
    // The bar counts elapsed seconds: with 12 seconds left it stands at countdownSeconds minus 12.
    m_linkDialog->setValue(DatabaseSession::countdownSeconds - secondsLeft);
}

// Runs when the publisher reports the link restored, and from stopPublishing.
void MainWindow::closeLinkDialog()
{
    delete m_linkDialog;
}

// Sets the database login from the chosen discovered server and loads its competitions; the old
// competitions are cleared even when the index is out of range.
void MainWindow::onSelectedServerChanged(int index)
{
    // A server given by hand stays chosen while answers come in.
    if (ui->chkManualServer->isChecked())
        return;
    m_competitionsModel.clear();
    // An index of -1, from a cleared selection, or one past the known servers leaves the
    // competitions empty.
    if (index < 0 || index >= m_servers.size())
        return;

    const uint address = m_serverListModel.address(index);
    const ServerRecord server(m_serverListModel.record(index));
    // The address is an IPv4 number in host order, so 0xC0A80001 becomes 192.168.0.1.
    m_serverHost = QHostAddress(address).toString();
    m_serverUser = server.user();
    m_serverPassword = server.password();
    m_serverPort = server.port();
    loadCompetitions(server.name());
}

// Loads the competitions synchronously with the current login; the list is disabled while it runs.
void MainWindow::loadCompetitions(const QString& serverName)
{
    ui->cmbCompetitions->setEnabled(false);
    QString error;
    // A failure is reported with the server name, and the model is still attached below, so the
    // list shows whatever was loaded, possibly nothing.
    if (!m_competitionsModel.load(databaseHost(), int(m_serverPort), m_serverUser, m_serverPassword, &error)) {
        reportProblem(tr("De competities van %1 konden niet gelezen worden: %2").arg(serverName, error));
    }
    ui->cmbCompetitions->setEnabled(true);
    ui->cmbCompetitions->setModel(&m_competitionsModel);
    // Selecting the first row triggers onCompetitionChanged, which sets the competition id.
    if (m_competitionsModel.rowCount() > 0)
        ui->cmbCompetitions->setCurrentIndex(0);
}

// Only an index of -1 resets the id to 0; any other index outside the model keeps the previous id.
void MainWindow::onCompetitionChanged(int index)
{
    if (index >= 0 && index < m_competitionsModel.rowCount())
        m_competitionId = m_competitionsModel.competitionId(index);
    else if (index == -1)
        m_competitionId = 0;
}

void MainWindow::onSelectDirectory()
{
    m_outputDirectory = ui->txtDirectory->text();
    // The dialog opens at the typed folder or, when the field is empty, at the working directory.
    const QString start = m_outputDirectory.isEmpty() ? QDir::currentPath() : m_outputDirectory;
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Open folder"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog returns an empty string and leaves the field as it was.
    if (!chosen.isEmpty()) {
        m_outputDirectory = chosen;
        ui->txtDirectory->setText(chosen);
    }
}

// An empty field is no problem here, because onConnect reports it with its own message. A relative
// path such as out/feeds is rejected, and so is an existing file, while an absolute path that does
// not exist yet is accepted.
QString MainWindow::directoryProblem() const
{
    const QString text = ui->txtDirectory->text().trimmed();
    if (text.isEmpty())
        return {};
    if (!QDir::isAbsolutePath(text))
        return tr("De map moet een volledig pad zijn: %1").arg(text);
    const QFileInfo info(text);
    if (info.exists() && !info.isDir())
        return tr("%1 is een bestand, geen map").arg(text);
    return {};
}

// Runs on every change of the folder text: a problem turns the text red and puts the reason in the
// tool tip, and no problem restores the normal style and the help text.
void MainWindow::showDirectoryProblem()
{
    const QString problem = directoryProblem();
    ui->txtDirectory->setStyleSheet(problem.isEmpty() ? QString() : QStringLiteral("QLineEdit { color: #b3261e; }"));
    ui->txtDirectory->setToolTip(problem.isEmpty() ? tr("De map waarin de bestanden komen; typ een volledig pad of "
                                                        "kies er een")
                                                   : problem);
}

// Shows or hides the console and its clear button; hiding a visible console first remembers the
// height so it can be reopened at that size.
void MainWindow::onShowDetailsClicked()
{
    const bool show = ui->btnShowDetail->isChecked();
    // isVisibleTo checks the console relative to the window, so the height is remembered even
    // while the window itself is hidden.
    if (!show && ui->txtConsole->isVisibleTo(this))
        m_consoleHeight = height();
    ui->btnShowDetail->setText(show ? tr("Verberg details") : tr("Toon details"));
    ui->txtConsole->setVisible(show);
    ui->btnClearConsole->setVisible(show);
    fitHeightToConsole();
}

void MainWindow::fitHeightToConsole()
{
    // Without the console nothing can use more height: the window keeps to
    // its content instead of opening gaps between the rows.
    ui->centralWidget->layout()->activate();
    layout()->activate();
    if (ui->btnShowDetail->isChecked()) {
        setMaximumHeight(QWIDGETSIZE_MAX);
        // The window gets at least its content's height: with 300 remembered and a hint of 420 it
        // becomes 420 high.
        resize(width(), std::max(m_consoleHeight, sizeHint().height()));
    } else {
        setMaximumHeight(sizeHint().height());
    }
}

void MainWindow::onClearLog()
{
    ui->txtConsole->clear();
}

// exec blocks until the dialog closes, and the dialog lives on the stack only for that time.
void MainWindow::onAbout()
{
    AboutDialog dialog(this);
    dialog.setModal(true);
    dialog.fill();
    dialog.exec();
}

void MainWindow::onAboutQt()
{
    QMessageBox::aboutQt(this, QStringLiteral("Feedsmith"));
}

// Keeps the formats consistent: at least one of XML and JSON stays on, and the web page is turned
// off when JSON is.
void MainWindow::onFormatChanged()
{
    // Re-checking XML here fires this slot again through its toggled signal; the second pass finds
    // a format on and changes nothing more.
    if (!ui->chkXML->isChecked() && !ui->chkJSON->isChecked())
        ui->chkXML->setChecked(true);
    if (!ui->chkJSON->isChecked() && ui->chkWeb->isChecked()) {
        ui->chkWeb->setChecked(false);
        onTextCommitted(tr("Webpagina uitgezet: zij leest de JSON-bestanden"));
    }
}

// Turning the web page on also turns JSON on; turning it off changes nothing else.
void MainWindow::onWebPageChanged(bool on)
{
    if (on && !ui->chkJSON->isChecked()) {
        ui->chkJSON->setChecked(true);
        onTextCommitted(tr("JSON aangezet: de webpagina leest de JSON-bestanden"));
    }
}

// Code of the built-in language; it follows the same pattern as the translation files' codes.
const QString MainWindow::dutch = QStringLiteral("nl_Nederlands");

// Prefers a languages folder next to the executable; the installed share path is chosen only when
// that folder is missing and the installed one exists.
QString MainWindow::translationsDirectory()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/languages");
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/feedsmith/languages"));
    return QDir(beside).exists() || !QDir(installed).exists() ? beside : installed;
}

void MainWindow::loadLanguage(const QString& code)
{
    // Asking for the current language again changes nothing.
    if (code == m_currentLanguage)
        return;
    m_currentLanguage = code;
    const QString path = QStringLiteral("%1/vxfeedsmith_%2.qm").arg(translationsDirectory(), code);
    // Both translators are removed first, so a file that fails to load leaves no translation of
    // the previous language in place.
    QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::removeTranslator(&m_qtTranslator);
    // Qt's own texts follow the program's translation; when that fails they fall back to Dutch.
    QString language = QStringLiteral("nl");
    if (m_translator.load(path)) {
        QCoreApplication::installTranslator(&m_translator);
        language = m_translator.language();
    }
    // Looks for Qt's translation for that locale, files named with the qt prefix and an
    // underscore, in Qt's installed translations folder.
    if (m_qtTranslator.load(QLocale(language), QStringLiteral("qt"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTranslator);
}

// Chooses the language at start-up: with no stored entry the one matching the system locale, with
// an empty entry Dutch, otherwise the stored code.
void MainWindow::applySavedLanguage()
{
    const QString stored = m_settings->value(QStringLiteral("General/Language")).toString();
    // An empty entry is the Dutch of earlier versions.
    if (!m_settings->contains(QStringLiteral("General/Language")))
        loadLanguage(localeLanguage());
    else
        loadLanguage(stored.isEmpty() ? dutch : stored);
    // The menu is built after the language is loaded, so each action is checked against the
    // language now in use.
    buildLanguageMenu();
}

// Finds the first translation file, in name order, whose language matches the system locale's
// language; with none it falls back to Dutch.
QString MainWindow::localeLanguage() const
{
    const QDir directory(translationsDirectory());
    for (const QString& fileName : directory.entryList({translationPattern}, QDir::Files, QDir::Name)) {
        QTranslator translator;
        if (translator.load(directory.filePath(fileName)) &&
            QLocale(translator.language()).language() == QLocale().language())
            return languageCode(fileName);
    }
    return dutch;
}

void MainWindow::buildLanguageMenu()
{
    // Exclusive, so checking one language unchecks the one before.
    m_languageGroup = new QActionGroup(ui->menuLanguage);
    m_languageGroup->setExclusive(true);
    connect(m_languageGroup, &QActionGroup::triggered, this, &MainWindow::onLanguageChanged);

    // Dutch is always the first entry, whether or not its file exists.
    addLanguageAction(dutch, QStringLiteral("nl"), QStringLiteral("Nederlands"));
    const QDir directory(translationsDirectory());
    const QStringList files = directory.entryList({translationPattern}, QDir::Files, QDir::Unsorted);
    for (const QString& fileName : files) {
        const QString code = languageCode(fileName);
        // The Dutch file only mends the texts that the program writes in English.
        if (code == dutch)
            continue;
        // The part before the first underscore names the flag icon and the rest is the label:
        // uk_English gives flag uk and label English, since 10 minus 2 minus 1 leaves 7
        // characters. A code without an underscore serves whole as both.
        const QString flag = code.left(code.indexOf(QLatin1Char('_')));
        const QString label = code.right(code.length() - flag.length() - 1);
        qCDebug(lcWindow).noquote() << fileName << code << flag;
        addLanguageAction(code, flag, label);
    }
}

void MainWindow::addLanguageAction(const QString& code, const QString& flag, const QString& label)
{
    // The flag icon is read from the resources under :/flags/ followed by the flag part of the
    // code.
    auto* action = new QAction(QIcon(QStringLiteral(":/flags/%1").arg(flag)), label, this);
    action->setCheckable(true);
    // The code is stored in the action so onLanguageChanged can load it.
    action->setData(code);
    ui->menuLanguage->addAction(action);
    m_languageGroup->addAction(action);
    action->setChecked(code == m_currentLanguage);
}

// Loads the picked language and emits languageChanged for the code that connects to it.
void MainWindow::onLanguageChanged(QAction* action)
{
    if (!action)
        return;
    loadLanguage(action->data().toString());
    emit languageChanged();
}

// Ends the program after the person confirms. The language is written to the settings only here,
// so it is kept only when the program is closed this way.
void MainWindow::onClose()
{
    const QMessageBox::StandardButton answer =
        MessageBox::question(this, tr("Afsluiten"), tr("Ben je zeker dat je Feedsmith wilt afsluiten?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_settings->setValue(QStringLiteral("General/Language"), m_currentLanguage);
    m_settings->sync();
    // Quit runs the aboutToQuit handlers, which stop publishing and save the window size.
    m_quitAction->trigger();
}

void MainWindow::onMinimize()
{
    // With a tray the window hides completely and comes back through the tray icon; without one it
    // is minimised to the taskbar.
    if (m_useTray)
        setVisible(false);
    else
        showMinimized();
}

void MainWindow::setIcon()
{
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/images/icon")));
}

void MainWindow::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A single click and a double click on the tray icon both restore the window.
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        m_restoreAction->trigger();
}

// Keeps the link in the tray tool tip, where messageClicked looks for it when the balloon is
// clicked.
void MainWindow::showMessage(const QString& strMessage, const QString& onClickLink)
{
    m_trayIcon->setToolTip(onClickLink);
    m_trayIcon->showMessage(balloonTitle, balloonText(strMessage), QSystemTrayIcon::Information, balloonMs);
}

void MainWindow::messageClicked()
{
    // notifyInTray clears the tool tip, so clicking one of its balloons opens nothing.
    if (!m_trayIcon->toolTip().isEmpty())
        QDesktopServices::openUrl(QUrl(m_trayIcon->toolTip()));
}

// Shows the publisher's status in the status bar, coloured by link state, with its credentials
// removed first.
void MainWindow::onSendMessage(Publisher::LinkState state, const QString& rawMessage)
{
    const QString message = withoutCredentials(rawMessage);
    // Only a change of text reaches the tray, so a repeated status gives no new balloon.
    if (message != m_lastStatus)
        notifyInTray(message);
    m_lastStatus = message;
    m_statusLabel->setText(message);
    m_statusLabel->setToolTip(plainToolTip(message));
    m_statusLabel->setStyleSheet(statusStyle(state));
    m_statusLabel->show();
    // The first message places the label with stretch 1, so it fills the space left of the
    // permanent labels.
    if (m_statusLabel->parentWidget() != ui->statusBar)
        ui->statusBar->addWidget(m_statusLabel, 1);
}

// Appends a timestamped line to the console, for example "2024-01-02 13:05:09 Webpagina uitgezet".
void MainWindow::onTextCommitted(const QString& text)
{
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(' ') + text;
    // Inserted as plain text: a server or database name that looks like markup
    // must not restyle the console or make it load an image.
    QScrollBar* bar = ui->txtConsole->verticalScrollBar();
    // Auto-scrolling goes on only when the view was already at the bottom; a person reading older
    // lines keeps their place.
    const bool following = bar->value() == bar->maximum();
    QTextCursor cursor(ui->txtConsole->document());
    cursor.movePosition(QTextCursor::End);
    // A new block is started only when the console already has text, so the first line has no
    // empty line above it.
    if (!ui->txtConsole->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(line);
    if (following)
        bar->setValue(bar->maximum());
}

// Writes a problem to the console, opens the console if it is closed and sends the text to the
// tray.
void MainWindow::reportProblem(const QString& text)
{
    onTextCommitted(text);
    // A hidden console would keep the reason to itself.
    if (!ui->btnShowDetail->isChecked()) {
        ui->btnShowDetail->setChecked(true);
        onShowDetailsClicked();
    }
    notifyInTray(text);
}

void MainWindow::notifyInTray(const QString& text)
{
    // The throttle is asked last, so a visible window or a missing tray does not use up the
    // interval before the next balloon.
    if (!m_useTray || isVisible() || !m_balloons.take(m_clock.elapsed()))
        return;
    m_trayIcon->setToolTip(QString());
    m_trayIcon->showMessage(balloonTitle, balloonText(text), QSystemTrayIcon::Information, balloonMs);
}

// Loads the server fields and connects them; the folder check joins here too, so it is connected
// once.
void MainWindow::setUpServerFields()
{
    loadServerFields();
    // Switching between typed and discovered servers reloads the competitions from the source now
    // in use.
    connect(ui->chkManualServer, &QCheckBox::toggled, this, [this] {
        enableServerFields(true);
        if (ui->chkManualServer->isChecked())
            onManualServerChanged();
        else
            onSelectedServerChanged(ui->cmbServers->currentIndex());
    });
    for (QLineEdit* field : {ui->txtServerHost, ui->txtServerUser, ui->txtServerPassword})
        connect(field, &QLineEdit::editingFinished, this, &MainWindow::onManualServerChanged);
    connect(ui->spnServerPort, &QSpinBox::editingFinished, this, &MainWindow::onManualServerChanged);
    connect(ui->txtDirectory, &QLineEdit::textChanged, this, &MainWindow::showDirectoryProblem);
    enableServerFields(true);
}

// Takes the typed server as the database login and loads its competitions, unless nothing changed
// and competitions are already loaded.
void MainWindow::onManualServerChanged()
{
    if (!ui->chkManualServer->isChecked())
        return;
    const QString host = ui->txtServerHost->text().trimmed();
    const quint32 port = quint32(ui->spnServerPort->value());
    if (host == m_serverHost && port == m_serverPort && ui->txtServerUser->text() == m_serverUser &&
        ui->txtServerPassword->text() == m_serverPassword && m_competitionsModel.rowCount() > 0)
        return;
    m_competitionsModel.clear();
    m_serverHost = host;
    m_serverPort = port;
    m_serverUser = ui->txtServerUser->text();
    m_serverPassword = ui->txtServerPassword->text();
    // An empty host only clears the competitions; loading waits until a host is typed.
    if (!host.isEmpty())
        loadCompetitions(host);
}

// The server list and the typed server fields are never enabled together, and the monitor login
// follows only the general enabled state.
void MainWindow::enableServerFields(bool enabled)
{
    const bool manual = ui->chkManualServer->isChecked();
    ui->chkManualServer->setEnabled(enabled);
    ui->cmbServers->setEnabled(enabled && !manual);
    for (QWidget* field :
         QList<QWidget*>{ui->txtServerHost, ui->spnServerPort, ui->txtServerUser, ui->txtServerPassword,
                         ui->lblServerHost, ui->lblServerPort, ui->lblServerUser, ui->lblServerPassword})
        field->setEnabled(enabled && manual);
    for (QWidget* field : QList<QWidget*>{ui->txtMonitorUser, ui->txtMonitorPassword})
        field->setEnabled(enabled);
}

namespace {
const QString serverPasswordKey = QStringLiteral("VXServer/password");
const QString monitorPasswordKey = QStringLiteral("VXServer/monitorpassword");
} // namespace

// Fills the server fields from the settings and starts the reads of the stored database and
// monitor passwords.
void MainWindow::loadServerFields()
{
    m_settings->beginGroup(QStringLiteral("VXServer"));
    ui->chkManualServer->setChecked(m_settings->value(QStringLiteral("manual"), false).toBool());
    ui->txtServerHost->setText(m_settings->value(QStringLiteral("host")).toString());
    // With no stored port the spin box shows 5432.
    ui->spnServerPort->setValue(m_settings->value(QStringLiteral("port"), 5432).toInt());
    ui->txtServerUser->setText(m_settings->value(QStringLiteral("user")).toString());
    ui->txtMonitorUser->setText(
        m_settings->value(QStringLiteral("monitoruser"), QString::fromLatin1(DatabaseSession::monitorUser)).toString());
    m_settings->endGroup();
    m_databasePassword = new PasswordStore(m_settings, serverPasswordKey, QStringLiteral("database-password"), this);
    m_monitorPassword = new PasswordStore(m_settings, monitorPasswordKey, QStringLiteral("monitor-password"), this);
    // The server given by hand is asked for its competitions once its password is known.
    if (ui->chkManualServer->isChecked() || !ui->txtServerHost->text().isEmpty()) {
        readPassword(m_databasePassword, [this](const QString& password) {
            if (ui->txtServerPassword->text().isEmpty())
                ui->txtServerPassword->setText(password);
            onManualServerChanged();
        });
    }
    // Until another login is given, the one every server of the product has.
    const QString builtIn = QString::fromLatin1(DatabaseSession::monitorPassword);
    // The field holds the built-in password at once, so it is filled even while the stored one is
    // still being read.
    ui->txtMonitorPassword->setText(builtIn);
    if (m_settings->contains(QStringLiteral("VXServer/monitoruser"))) {
        // The stored password replaces the built-in one only when it is not empty and the field
        // has not been edited.
        readPassword(m_monitorPassword, [this, builtIn](const QString& password) {
            if (!password.isEmpty() && !ui->txtMonitorPassword->isModified() &&
                ui->txtMonitorPassword->text() == builtIn)
                ui->txtMonitorPassword->setText(password);
        });
    }
}

// Counts the read as pending, and Start is disabled until every pending read has answered.
void MainWindow::readPassword(PasswordStore* store, const std::function<void(const QString&)>& fill)
{
    ++m_passwordReads;
    enableStart();
    // Connected before read() is called, so an answer given inside read() is still caught; the
    // single-shot connection runs the callback only once.
    connect(
        store, &PasswordStore::readFinished, this,
        [this, fill](const QString& password) {
            fill(password);
            --m_passwordReads;
            enableStart();
        },
        Qt::SingleShotConnection);
    store->read();
}

// Start is enabled only with no password read pending; the targets button also needs the inputs to
// be unlocked.
void MainWindow::enableStart()
{
    // Start waits for the stored passwords instead of going without them,
    // and the targets are edited with theirs.
    const bool answered = m_passwordReads == 0;
    ui->btnConnect->setEnabled(answered);
    ui->btnTargets->setEnabled(answered && ui->txtAdress->isEnabled());
}

namespace {
// One settings group per target, named as its section in the config file.
const QString targetNamesKey = QStringLiteral("FTP/targets");

// Settings group of a target: a target named office lives under Target_office.
QString targetGroup(const QString& name)
{
    return QStringLiteral("Target_%1").arg(name);
}

const QString passwordKey = QStringLiteral("password");
const QString passphraseKey = QStringLiteral("keypassphrase");
} // namespace

// Returns the password store of one secret of one target, creating it on first use and keeping it.
// For name office and key password, the settings key is Target_office/password and the second name
// is ftp-password-office.
PasswordStore* MainWindow::targetSecret(const QString& name, const QString& key)
{
    PasswordStore*& store = m_targetSecrets[name + QLatin1Char('/') + key];
    if (!store)
        store = new PasswordStore(m_settings, targetGroup(name) + QLatin1Char('/') + key,
                                  QStringLiteral("ftp-%1-%2").arg(key, name), this);
    return store;
}

void MainWindow::loadTargets()
{
    // The list of target names gives the order; each name has its own group.
    const QStringList names = m_settings->value(targetNamesKey).toStringList();
    for (const QString& name : names) {
        FtpSettings target;
        target.name = name;
        m_settings->beginGroup(targetGroup(name));
        target.address = m_settings->value(QStringLiteral("adress")).toString();
        target.remoteDir = m_settings->value(QStringLiteral("remotedir")).toString();
        target.user = m_settings->value(QStringLiteral("username")).toString();
        target.onlyXml = m_settings->value(QStringLiteral("onlyxml"), false).toBool();
        target.parallel = m_settings->value(QStringLiteral("parallel"), 2).toInt();
        target.tls = m_settings->value(QStringLiteral("tls"), false).toBool();
        target.caFile = m_settings->value(QStringLiteral("cafile")).toString();
        target.keyFile = m_settings->value(QStringLiteral("keyfile")).toString();
        target.knownHostsFile = m_settings->value(QStringLiteral("knownhosts")).toString();
        target.hostKey = m_settings->value(QStringLiteral("hostkey")).toString();
        m_settings->endGroup();
        m_targets.append(target);
        // The target is found by name when the password arrives, and a value already set is kept,
        // so the answer lands in the current list even if saveTargets has replaced it meanwhile.
        readPassword(targetSecret(name, passwordKey), [this, name](const QString& password) {
            for (FtpSettings& kept : m_targets) {
                if (kept.name == name && kept.password.isEmpty())
                    kept.password = password;
            }
        });
        // Only targets with a key file have a passphrase to read.
        if (target.keyFile.isEmpty())
            continue;
        readPassword(targetSecret(name, passphraseKey), [this, name](const QString& passphrase) {
            for (FtpSettings& kept : m_targets) {
                if (kept.name == name && kept.keyPassphrase.isEmpty())
                    kept.keyPassphrase = passphrase;
            }
        });
    }
    showTargetsButton();
}

// Replaces the stored targets with the given list: dropped targets lose their group and their
// secrets, and the rest are rewritten.
void MainWindow::saveTargets(const QList<FtpSettings>& targets)
{
    QStringList names;
    for (const FtpSettings& target : targets)
        names << target.name;
    // Remembers which old targets had a key file, so a passphrase left behind by one whose key
    // file was removed can be deleted below.
    QStringList withKey;
    for (const FtpSettings& old : std::as_const(m_targets)) {
        if (!old.keyFile.isEmpty())
            withKey << old.name;
        if (!names.contains(old.name)) {
            m_settings->remove(targetGroup(old.name));
            targetSecret(old.name, passwordKey)->remove();
            if (!old.keyFile.isEmpty())
                targetSecret(old.name, passphraseKey)->remove();
        }
    }
    for (const FtpSettings& target : targets) {
        m_settings->beginGroup(targetGroup(target.name));
        m_settings->setValue(QStringLiteral("adress"), target.address);
        m_settings->setValue(QStringLiteral("remotedir"), target.remoteDir);
        m_settings->setValue(QStringLiteral("username"), target.user);
        m_settings->setValue(QStringLiteral("onlyxml"), target.onlyXml);
        m_settings->setValue(QStringLiteral("parallel"), target.parallel);
        m_settings->setValue(QStringLiteral("tls"), target.tls);
        m_settings->setValue(QStringLiteral("cafile"), target.caFile);
        m_settings->setValue(QStringLiteral("keyfile"), target.keyFile);
        m_settings->setValue(QStringLiteral("knownhosts"), target.knownHostsFile);
        m_settings->setValue(QStringLiteral("hostkey"), target.hostKey);
        m_settings->endGroup();
        targetSecret(target.name, passwordKey)->write(target.password);
        if (!target.keyFile.isEmpty())
            targetSecret(target.name, passphraseKey)->write(target.keyPassphrase);
        else if (withKey.contains(target.name))
            targetSecret(target.name, passphraseKey)->remove();
    }
    // With no targets left the names entry is removed rather than kept as an empty list.
    if (names.isEmpty())
        m_settings->remove(targetNamesKey);
    else
        m_settings->setValue(targetNamesKey, names);
    m_settings->sync();
    // The list in memory changes only after the settings are written.
    m_targets = targets;
    showTargetsButton();
}

void MainWindow::showTargetsButton()
{
    ui->btnTargets->setText(tr("Meer servers (%1)...").arg(m_targets.size()));
}

// open() shows the dialog modal to this window without blocking; it deletes itself when closed,
// and only an accepted dialog saves its targets.
void MainWindow::onEditTargets()
{
    auto* dialog = new TargetsDialog(m_targets, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { saveTargets(dialog->targets()); });
    dialog->open();
}

// Rebuilds one status line per enabled target, keyed by the target's position in the full list,
// the index that onUploadStatus receives.
void MainWindow::buildUploadStatus(const QList<FtpSettings>& targets)
{
    const bool shown = !m_uploadStatus.isEmpty();
    for (const auto& [name, line] : std::as_const(m_uploadStatus))
        delete line;
    m_uploadStatus.clear();
    for (int index = 0; index < targets.size(); ++index) {
        const FtpSettings& target = targets.at(index);
        // Disabled targets get no line, so the keys can have gaps: with the first and third of
        // three targets enabled, the keys are 0 and 2.
        if (!target.enabled())
            continue;
        auto* line = new QLabel(ui->uploadStatusBox);
        line->setObjectName(QStringLiteral("lblUploadStatus%1").arg(index));
        line->setTextFormat(Qt::PlainText);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        ui->uploadStatusBox->layout()->addWidget(line);
        // The window's own target has no name: its address says which it is.
        m_uploadStatus.insert(index, {target.name.isEmpty() ? withoutCredentials(target.address) : target.name, line});
        // Each line starts in the connecting colour with a waiting text until the publisher
        // reports on it.
        onUploadStatus(index, Publisher::LinkState::Connecting, tr("wacht op de start"));
    }
    ui->uploadStatusBox->setVisible(!m_uploadStatus.isEmpty());
    // The height is refitted only when lines appeared or disappeared.
    if (shown || !m_uploadStatus.isEmpty())
        fitHeightToConsole();
}

// Updates one target's line; a target without a line is ignored.
void MainWindow::onUploadStatus(int target, Publisher::LinkState state, const QString& text)
{
    const auto found = m_uploadStatus.constFind(target);
    if (found == m_uploadStatus.cend())
        return;
    const auto& [name, line] = *found;
    const QString shown = QStringLiteral("%1 \u2014 %2").arg(name, withoutCredentials(text));
    line->setText(shown);
    line->setToolTip(plainToolTip(shown));
    line->setStyleSheet(statusStyle(state));
}

void MainWindow::saveServerFields()
{
    m_settings->beginGroup(QStringLiteral("VXServer"));
    m_settings->setValue(QStringLiteral("manual"), ui->chkManualServer->isChecked());
    m_settings->setValue(QStringLiteral("host"), ui->txtServerHost->text().trimmed());
    m_settings->setValue(QStringLiteral("port"), ui->spnServerPort->value());
    m_settings->setValue(QStringLiteral("user"), ui->txtServerUser->text());
    m_settings->setValue(QStringLiteral("monitoruser"), ui->txtMonitorUser->text().trimmed());
    m_settings->endGroup();
    // The database password is stored only for a typed server; the monitor password is always
    // stored.
    if (ui->chkManualServer->isChecked())
        m_databasePassword->write(ui->txtServerPassword->text());
    m_monitorPassword->write(ui->txtMonitorPassword->text());
}

// Closing the window saves its size and stops publishing before the close is accepted.
void MainWindow::closeEvent(QCloseEvent* event)
{
    saveWindowSize();
    endPublishing();
    event->accept();
}

void MainWindow::endPublishing()
{
    // Publishing ends with the program: the uploads and the monitor stop before the threads do.
    if (ui->btnConnect->isChecked()) {
        ui->btnConnect->setChecked(false);
        stopPublishing();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // retranslateUi covers only the texts set up by setupUi; the labels, the targets button and
    // the tray actions built in code are translated here.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showStatusArea();
        showTargetsButton();
        m_restoreAction->setText(tr("&Restore"));
        m_quitAction->setText(tr("&Quit"));
    }
}
