#include "ui/mainwindow.h"

#include "app/databasesession.h"
#include "changes/updatedatabasecontentthread.h"
#include "discovery/discoveryrelay.h"
#include "discovery/serverdiscovery.h"
#include "discovery/serverrecord.h"
#include "documents/createxml.h"
#include "documents/xmlthread.h"
#include "ftp/ftp.h"
#include "ui/aboutdialog.h"
#include "ui/mainwindowui.h"
#include "ui/messagebox.h"
#include "ui/uiresources.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkDatagram>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QUdpSocket>
#include <QUrl>

namespace {
const QString competitionsConnection = QStringLiteral("competitions_connection");
const QString balloonTitle = QStringLiteral("Velodrix Feedsmith");
constexpr int balloonMs = 2000;
} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui(new MainWindowUi)
{
    initUiResources();
    m_serverListModel.setServers(&m_servers);
    m_discoveryToken = QRandomGenerator::global()->bounded(1, 7);
    m_discoverySocket = new QUdpSocket(this);
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    m_settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chronvale"),
                               QStringLiteral("Feedsmith"));
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("lblStatus"));
    m_statusLabel->hide();
    createTrayIcon();

    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/images/icon")));
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/images/icon")));
    m_trayIcon->show();

    ui->cmbServers->setModel(&m_serverListModel);
    ui->txtConsole->hide();
    ui->btnClearConsole->hide();

    sendDiscoveryRequest();
    loadSettings();

    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &MainWindow::messageClicked);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &MainWindow::iconActivated);
    connect(m_discoverySocket, &QUdpSocket::readyRead, this, &MainWindow::processPendingDatagrams);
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
    // The tray's quit action ends the program without closing the window.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::endPublishing);
}

MainWindow::~MainWindow()
{
    delete ui;
    delete m_settings;
    if (m_discoverySocket) {
        m_discoverySocket->close();
        delete m_discoverySocket;
    }
    m_trayIcon->hide();
}

void MainWindow::setFtp(FTP* ftp)
{
    m_ftp = ftp;
    if (!m_ftp)
        return;
    m_ftp->url = ui->txtAdress->text();
    m_ftp->pass = ui->txtPassword->text();
    m_ftp->user = ui->txtUsername->text();
    m_ftp->onlyXml = ui->chkOnlyXML->isChecked();
    m_ftp->remoteDir = ui->txtRemoteDir->text();
    connect(this, &MainWindow::ftpStartRequested, m_ftp, &FTP::onStart, Qt::UniqueConnection);
    connect(this, &MainWindow::ftpStopRequested, m_ftp, &FTP::onStop, Qt::UniqueConnection);
}

void MainWindow::setUpdateThread(UpdateDatabaseContentThread* monitor)
{
    m_monitor = monitor;
}

void MainWindow::setXmlThread(XMLThread* xmlThread)
{
    m_xmlThread = xmlThread;
    if (!m_xmlThread)
        return;
    m_xmlThread->setXmlEnabled(ui->chkXML->isChecked());
    m_xmlThread->setJsonEnabled(ui->chkJSON->isChecked());
}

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

void MainWindow::sendDiscoveryRequest()
{
    if (!DiscoveryRelay::isEchohopRunning()) {
        DiscoveryRelay::startEchohop();
        QTimer::singleShot(DiscoveryRelay::stopDelayMs, this, &MainWindow::onKillEchohop);
    }
    ServerDiscovery(m_discoveryToken).sendRequest(*m_discoverySocket);
}

void MainWindow::processPendingDatagrams()
{
    if (!m_discoverySocket)
        return;
    while (m_discoverySocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_discoverySocket->receiveDatagram();
        if (!ServerDiscovery::isAnswer(datagram.data()))
            continue;
        const QString record = ServerDiscovery::recordFromAnswer(datagram.data());
        if (!record.isEmpty()) {
            const QString name = ServerRecord(record).name();
            m_serverListModel.storeServer(ServerDiscovery::serverKey(datagram.senderAddress()), record);
            ui->cmbServers->setCurrentIndex(ui->cmbServers->findText(name, Qt::MatchContains));
            qDebug().noquote() << ui->cmbServers->count() << ui->cmbServers->currentIndex() << name
                               << ui->cmbServers->currentText();
        }
        loadSettings();
    }
    // Only the first batch of answers is taken.
    m_discoverySocket->close();
}

void MainWindow::loadSettings()
{
    m_settings->beginGroup(QStringLiteral("FTP"));
    ui->txtAdress->setText(m_settings->value(QStringLiteral("adress")).toString());
    ui->txtRemoteDir->setText(m_settings->value(QStringLiteral("remotedir")).toString());
    ui->txtUsername->setText(m_settings->value(QStringLiteral("username")).toString());
    ui->txtPassword->setText(m_settings->value(QStringLiteral("password")).toString());
    ui->chkOnlyXML->setChecked(m_settings->value(QStringLiteral("onlyxml"), false).toBool());
    m_settings->endGroup();

    m_settings->beginGroup(QStringLiteral("Local"));
    ui->txtDirectory->setText(m_settings->value(QStringLiteral("directory")).toString());
    ui->chkXML->setChecked(m_settings->value(QStringLiteral("xml"), false).toBool());
    ui->chkJSON->setChecked(m_settings->value(QStringLiteral("json"), false).toBool());
    if (!ui->chkXML->isChecked() && !ui->chkJSON->isChecked())
        ui->chkXML->setChecked(true);
    m_settings->endGroup();

    m_settings->beginGroup(QStringLiteral("VXServer"));
    const QString server = m_settings->value(QStringLiteral("Server")).toString();
    const int index = ui->cmbServers->findText(server, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->cmbServers->setCurrentIndex(index);
    m_settings->endGroup();
}

void MainWindow::saveSettings()
{
    m_settings->beginGroup(QStringLiteral("FTP"));
    m_settings->setValue(QStringLiteral("adress"), ui->txtAdress->text());
    m_settings->setValue(QStringLiteral("remotedir"), ui->txtRemoteDir->text());
    m_settings->setValue(QStringLiteral("username"), ui->txtUsername->text());
    m_settings->setValue(QStringLiteral("password"), ui->txtPassword->text());
    m_settings->setValue(QStringLiteral("onlyxml"), ui->chkOnlyXML->isChecked());
    m_settings->endGroup();

    m_settings->beginGroup(QStringLiteral("Local"));
    m_settings->setValue(QStringLiteral("directory"), m_outputDirectory);
    m_settings->setValue(QStringLiteral("xml"), ui->chkXML->isChecked());
    m_settings->setValue(QStringLiteral("json"), ui->chkJSON->isChecked());
    m_settings->endGroup();

    m_settings->beginGroup(QStringLiteral("VXServer"));
    m_settings->setValue(QStringLiteral("Server"), ui->cmbServers->currentText());
    m_settings->endGroup();
    m_settings->sync();
}

QString MainWindow::databaseHost() const
{
    return m_serverHost.isEmpty() ? QStringLiteral("localhost") : m_serverHost;
}

void MainWindow::setInputsEnabled(bool enabled)
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->txtAdress), static_cast<QWidget*>(ui->txtDirectory),
                            static_cast<QWidget*>(ui->txtPassword), static_cast<QWidget*>(ui->txtRemoteDir),
                            static_cast<QWidget*>(ui->txtUsername), static_cast<QWidget*>(ui->chkOnlyXML),
                            static_cast<QWidget*>(ui->cmbServers), static_cast<QWidget*>(ui->cmbCompetitions)})
        widget->setEnabled(enabled);
}

void MainWindow::onConnect()
{
    QString missing;
    if (ui->txtDirectory->text().isEmpty())
        missing += tr("Er is geen directory opgegeven.\n");
    if (!ui->txtAdress->text().isEmpty()) {
        if (ui->txtUsername->text().isEmpty())
            missing += tr("Er is geen gebruikersnaam opgegeven.\n");
        if (ui->txtPassword->text().isEmpty())
            missing += tr("Er is geen wachtwoord opgegeven.\n");
    }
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

    const bool uploading = !ui->txtAdress->text().isEmpty() && m_ftp;
    if (uploading) {
        m_ftp->url = ui->txtAdress->text();
        m_ftp->user = ui->txtUsername->text();
        m_ftp->pass = ui->txtPassword->text();
        m_ftp->onlyXml = ui->chkOnlyXML->isChecked();
        m_ftp->remoteDir = ui->txtRemoteDir->text();
        m_ftp->localDir = m_outputDirectory;
        // Files written from here on count as new, however late the start request is handled.
        m_ftp->takeStartSnapshot();
        emit ftpStartRequested();
    }

    DatabaseSession* session = DatabaseSession::instance();
    session->setUser(m_serverUser);
    session->setPassword(m_serverPassword);
    session->setPort(int(m_serverPort));
    session->setHost(databaseHost());

    if (m_discoverySocket) {
        m_discoverySocket->close();
        delete m_discoverySocket;
        m_discoverySocket = nullptr;
    }

    if (!m_outputDirectory.isEmpty()) {
        saveSettings();
        if (m_xmlThread) {
            m_xmlThread->setOutputFolder(m_outputDirectory);
            m_xmlThread->setCompetitionId(uint(m_competitionId));
        }
        if (m_monitor) {
            m_monitor->competitionId = m_competitionId;
            // Changes made while the documents are written are announced at the next tick.
            m_monitor->takeStartingPoint();
        }
        generateAll();
        if (uploading)
            QMetaObject::invokeMethod(m_ftp, &FTP::onFilesWritten, Qt::QueuedConnection);
    }
    // Ticks run from here on: the window repaints during the generation, and a
    // tick in between would write the same documents at the same time.
    if (m_monitor)
        m_monitor->stopped = false;
}

void MainWindow::stopPublishing()
{
    ui->btnConnect->setText(tr("Start"));
    ui->btnConnect->setIcon(QIcon(QStringLiteral(":/icons/play")));
    emit ftpStopRequested();
    if (m_monitor)
        m_monitor->stopped = true;
    setInputsEnabled(true);
}

void MainWindow::generateAll()
{
    const QString photofinishFolder = QStringLiteral("photofinishimages");
    const QString photofinishDirectory = m_outputDirectory + QDir::separator() + photofinishFolder;
    if (!QDir(photofinishDirectory).exists())
        QDir(m_outputDirectory).mkdir(photofinishFolder);

    CreateXML generator(ui->chkXML->isChecked(), ui->chkJSON->isChecked(), this);
    generator.setPhotofinishImageDirectory(photofinishDirectory);
    generator.setPhotofinishFolderName(photofinishFolder);
    connect(&generator, &CreateXML::text_committed, this, &MainWindow::onTextCommitted);

    // A large competition takes a while: show how far it is and keep the window painted.
    QProgressDialog progress(tr("Documenten aanmaken"), QString(), 0, 0, this);
    progress.setObjectName(QStringLiteral("generationProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0);
    connect(&generator, &CreateXML::events_written, &progress, [&progress](int written, int total) {
        progress.setMaximum(std::max(total, written));
        progress.setValue(written);
        progress.setLabelText(tr("Onderdelen geschreven: %1 van %2").arg(written).arg(total));
        // Clicks wait until every document is written.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    generator.initialise();
    generator.createAll(uint(m_competitionId), m_outputDirectory, true);
}

void MainWindow::onSelectedServerChanged(int index)
{
    m_competitionsModel.clear();
    if (index < 0 || index >= m_servers.size())
        return;

    const uint address = m_servers.keys().at(index);
    const QStringList fields = m_servers.value(address).split(QLatin1Char(';'));
    m_serverHost = QHostAddress(address).toString();
    m_serverUser = fields.value(1);
    m_serverPassword = fields.value(2);
    m_serverPort = fields.size() < ServerRecord::fieldCount ? ServerRecord::defaultPort : fields.at(6).toUInt();

    loadCompetitions();
    ui->cmbCompetitions->setModel(&m_competitionsModel);
    if (m_competitionsModel.rowCount() > 0)
        ui->cmbCompetitions->setCurrentIndex(0);
}

void MainWindow::loadCompetitions()
{
    if (QSqlDatabase::contains(competitionsConnection))
        QSqlDatabase::removeDatabase(competitionsConnection);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), competitionsConnection);
        db.setHostName(databaseHost());
        db.setDatabaseName(QString::fromLatin1(DatabaseSession::databaseName));
        db.setUserName(m_serverUser);
        db.setPassword(m_serverPassword);
        db.setPort(int(m_serverPort));
        ui->cmbCompetitions->setEnabled(false);
        if (db.open()) {
            m_competitionsModel.setQuery(QStringLiteral("SELECT name, id FROM competitions ORDER BY id"), db);
            // The connection closes below: take every row now.
            while (m_competitionsModel.canFetchMore())
                m_competitionsModel.fetchMore();
        } else {
            m_competitionsModel.clear();
        }
        ui->cmbCompetitions->setEnabled(true);
        db.close();
    }
}

void MainWindow::onCompetitionChanged(int index)
{
    if (index >= 0 && index < m_competitionsModel.rowCount())
        m_competitionId = m_competitionsModel.record(index).value(QStringLiteral("id")).toInt();
    else if (index == -1)
        m_competitionId = 0;
}

void MainWindow::onSelectDirectory()
{
    m_outputDirectory = ui->txtDirectory->text();
    const QString start = m_outputDirectory.isEmpty() ? QDir::currentPath() : m_outputDirectory;
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Open folder"), start, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!chosen.isEmpty()) {
        m_outputDirectory = chosen;
        ui->txtDirectory->setText(chosen);
    }
}

void MainWindow::onShowDetailsClicked()
{
    const bool show = ui->btnShowDetail->isChecked();
    ui->btnShowDetail->setText(show ? tr("Verberg details") : tr("Toon details"));
    ui->txtConsole->setVisible(show);
    ui->btnClearConsole->setVisible(show);
}

void MainWindow::onClearLog()
{
    ui->txtConsole->clear();
}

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

void MainWindow::onFormatChanged()
{
    if (!ui->chkXML->isChecked() && !ui->chkJSON->isChecked())
        ui->chkXML->setChecked(true);
    if (m_xmlThread) {
        m_xmlThread->setXmlEnabled(ui->chkXML->isChecked());
        m_xmlThread->setJsonEnabled(ui->chkJSON->isChecked());
    }
}

void MainWindow::loadLanguage(const QString& code)
{
    if (code == m_currentLanguage)
        return;
    m_currentLanguage = code;
    const QString path =
        QStringLiteral("%1/languages/vxfeedsmith_%2.qm").arg(QCoreApplication::applicationDirPath(), code);
    QCoreApplication::removeTranslator(&m_translator);
    if (m_translator.load(path))
        QCoreApplication::installTranslator(&m_translator);
}

void MainWindow::applySavedLanguage()
{
    loadLanguage(m_settings->value(QStringLiteral("General/Language")).toString());
    buildLanguageMenu();
    QCoreApplication::processEvents();
}

void MainWindow::buildLanguageMenu()
{
    m_languageGroup = new QActionGroup(ui->menuLanguage);
    m_languageGroup->setExclusive(true);
    connect(m_languageGroup, &QActionGroup::triggered, this, &MainWindow::onLanguageChanged);

    const QDir directory(QCoreApplication::applicationDirPath() + QStringLiteral("/languages"));
    const QStringList files = directory.entryList({QStringLiteral("vxfeedsmith_*.qm")}, QDir::Files, QDir::Unsorted);
    for (const QString& fileName : files) {
        QString code = fileName.left(fileName.lastIndexOf(QLatin1Char('.')));
        code.remove(0, code.indexOf(QLatin1Char('_')) + 1);
        const QString flag = code.left(code.indexOf(QLatin1Char('_')));
        const QString label = code.right(code.length() - flag.length() - 1);
        qDebug().noquote() << fileName << code << flag;

        auto* action = new QAction(QIcon(QStringLiteral(":/flags/%1").arg(flag)), label, this);
        action->setCheckable(true);
        action->setData(code);
        ui->menuLanguage->addAction(action);
        m_languageGroup->addAction(action);
        if (code == m_currentLanguage)
            action->setChecked(true);
    }
}

void MainWindow::onLanguageChanged(QAction* action)
{
    if (!action)
        return;
    loadLanguage(action->data().toString());
    emit language_changed();
}

void MainWindow::onClose()
{
    const QMessageBox::StandardButton answer =
        MessageBox::question(this, tr("Afsluiten"), tr("Ben je zeker dat je Velodrix Feedsmith wilt afsluiten?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    m_settings->setValue(QStringLiteral("General/Language"), m_currentLanguage);
    m_settings->sync();
    m_quitAction->trigger();
}

void MainWindow::onMinimize()
{
    setVisible(false);
}

void MainWindow::setIcon()
{
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/images/icon")));
}

void MainWindow::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
        m_restoreAction->trigger();
}

void MainWindow::showMessage(const QString& strMessage, const QString& onClickLink)
{
    m_trayIcon->setToolTip(onClickLink);
    m_trayIcon->showMessage(balloonTitle, strMessage, QSystemTrayIcon::Information, balloonMs);
}

void MainWindow::messageClicked()
{
    if (!m_trayIcon->toolTip().isEmpty())
        QDesktopServices::openUrl(QUrl(m_trayIcon->toolTip()));
}

void MainWindow::onKillEchohop()
{
    DiscoveryRelay::stopEchohop();
}

void MainWindow::onSendMessage(const QString& message, const QString& style)
{
    m_statusLabel->setText(message);
    m_statusLabel->setStyleSheet(style);
    m_statusLabel->show();
    if (m_statusLabel->parentWidget() != ui->statusBar)
        ui->statusBar->addWidget(m_statusLabel, 1);
}

void MainWindow::onTextCommitted(const QString& text)
{
    const QString line =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(' ') + text;
    ui->txtConsole->append(line);
    if (!isVisible()) {
        m_trayIcon->setToolTip(QString());
        m_trayIcon->showMessage(balloonTitle, line, QSystemTrayIcon::Information, balloonMs);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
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
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        m_restoreAction->setText(tr("&Restore"));
        m_quitAction->setText(tr("&Quit"));
    }
}
