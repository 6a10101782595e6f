/*
 * Builds the main window's widgets by hand and gives them their texts. setupUi creates each
 * control with a parent and an object name and stacks the sections in a one-column grid: step
 * headings, folder and formats, the FTP account, a hidden upload-status box, server and
 * competition, the console, Start, and the bottom buttons. It then installs the central widget,
 * menu bar and status bar. addServerFields adds the by-hand host, port and two logins as three
 * rows of the server grid. retranslateUi sets every visible text from Dutch source strings under
 * the "MainWindow" context, so it can be run again whenever the translator changes.
 */
#include "ui/mainwindowui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Creates a widget of type T under parent, so Qt's parent-child ownership deletes it with the
// parent. It also sets the object name from a Latin-1 C string, by which findChild and style
// sheets can address the widget.
template <typename T> T* named(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The icon is a Qt resource path (":/..."). If no such resource exists, QIcon is simply null and
// the button shows no icon; no error is raised.
QPushButton* iconButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = named<QPushButton>(parent, name);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    return button;
}
} // namespace

void MainWindowUi::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("MainWindow"));
    // Starting size only; the layouts' minimum sizes still apply, so Qt can make the window larger
    // than this.
    window->resize(480, 600);
    centralWidget = named<QWidget>(window, "centralWidget");
    // Each section goes into column 0 at row, and row++ moves to the next row, so the sections
    // appear top to bottom in the order they are added here. To insert a section, add it at the
    // right place in this sequence.
    auto* grid = new QGridLayout(centralWidget);
    grid->setContentsMargins(11, 11, 11, 11);
    int row = 0;

    lblStep1 = named<QLabel>(centralWidget, "lblStep1");
    grid->addWidget(lblStep1, row++, 0);

    auto* directoryRow = new QHBoxLayout;
    lblDirectory = named<QLabel>(centralWidget, "lblDirectory");
    txtDirectory = named<QLineEdit>(centralWidget, "txtDirectory");
    btnBrowseDirectory = iconButton(centralWidget, "btnBrowseDirectory", ":/icons/open");
    directoryRow->addWidget(lblDirectory);
    directoryRow->addWidget(txtDirectory);
    directoryRow->addWidget(btnBrowseDirectory);
    grid->addLayout(directoryRow, row++, 0);

    chkXML = named<QCheckBox>(centralWidget, "chkXML");
    // XML is the only format checked by default; JSON and the web page start unchecked.
    chkXML->setChecked(true);
    chkJSON = named<QCheckBox>(centralWidget, "chkJSON");
    chkWeb = named<QCheckBox>(centralWidget, "chkWeb");
    grid->addWidget(chkXML, row++, 0);
    grid->addWidget(chkJSON, row++, 0);
    grid->addWidget(chkWeb, row++, 0);

    lblStep2 = named<QLabel>(centralWidget, "lblStep2");
    grid->addWidget(lblStep2, row++, 0);

    auto* ftpGrid = new QGridLayout;
    lblAdress = named<QLabel>(centralWidget, "lblAdress");
    txtAdress = named<QLineEdit>(centralWidget, "txtAdress");
    lblRemoteDir = named<QLabel>(centralWidget, "lblRemoteDir");
    txtRemoteDir = named<QLineEdit>(centralWidget, "txtRemoteDir");
    lblUsername = named<QLabel>(centralWidget, "lblUsername");
    txtUsername = named<QLineEdit>(centralWidget, "txtUsername");
    lblPassword = named<QLabel>(centralWidget, "lblPassword");
    txtPassword = named<QLineEdit>(centralWidget, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    lblOnlyXML = named<QLabel>(centralWidget, "lblOnlyXML");
    chkOnlyXML = named<QCheckBox>(centralWidget, "chkOnlyXML");
    ftpGrid->addWidget(lblAdress, 0, 0);
    ftpGrid->addWidget(txtAdress, 0, 1);
    ftpGrid->addWidget(lblRemoteDir, 1, 0);
    ftpGrid->addWidget(txtRemoteDir, 1, 1);
    ftpGrid->addWidget(lblUsername, 2, 0);
    ftpGrid->addWidget(txtUsername, 2, 1);
    // This expanding spacer in column 2 takes the spare width, so the FTP fields in column 1 do
    // not stretch across the whole window.
    ftpGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);
    ftpGrid->addWidget(lblPassword, 3, 0);
    ftpGrid->addWidget(txtPassword, 3, 1);
    ftpGrid->addWidget(lblOnlyXML, 4, 0);
    ftpGrid->addWidget(chkOnlyXML, 4, 1);
    lblParallel = named<QLabel>(centralWidget, "lblParallel");
    spnParallel = named<QSpinBox>(centralWidget, "spnParallel");
    // Concurrent uploads are limited to 1–8, starting at 2. QSpinBox clamps any value outside the
    // range, so setValue(12) would show 8.
    spnParallel->setRange(1, 8);
    spnParallel->setValue(2);
    lblTls = named<QLabel>(centralWidget, "lblTls");
    chkTls = named<QCheckBox>(centralWidget, "chkTls");
    lblCaFile = named<QLabel>(centralWidget, "lblCaFile");
    txtCaFile = named<QLineEdit>(centralWidget, "txtCaFile");
    ftpGrid->addWidget(lblParallel, 5, 0);
    ftpGrid->addWidget(spnParallel, 5, 1);
    ftpGrid->addWidget(lblTls, 6, 0);
    ftpGrid->addWidget(chkTls, 6, 1);
    ftpGrid->addWidget(lblCaFile, 7, 0);
    ftpGrid->addWidget(txtCaFile, 7, 1);
    btnTargets = named<QPushButton>(centralWidget, "btnTargets");
    // The targets button spans columns 0 and 1 of the FTP grid and is aligned left, so it keeps
    // its natural width.
    ftpGrid->addWidget(btnTargets, 8, 0, 1, 2, Qt::AlignLeft);
    grid->addLayout(ftpGrid, row++, 0);

    // An empty container with a margin-free vertical layout, hidden until there are per-target
    // status lines to put in it. Code that fills it reaches the layout through
    // uploadStatusBox->layout().
    uploadStatusBox = named<QWidget>(centralWidget, "uploadStatusBox");
    auto* statusLines = new QVBoxLayout(uploadStatusBox);
    statusLines->setContentsMargins(0, 0, 0, 0);
    uploadStatusBox->hide();
    grid->addWidget(uploadStatusBox, row++, 0);

    lblStep3 = named<QLabel>(centralWidget, "lblStep3");
    grid->addWidget(lblStep3, row++, 0);

    auto* serverGrid = new QGridLayout;
    lblServer = named<QLabel>(centralWidget, "lblServer");
    cmbServers = named<QComboBox>(centralWidget, "cmbServers");
    chkManualServer = named<QCheckBox>(centralWidget, "chkManualServer");
    lblCompetition = named<QLabel>(centralWidget, "lblCompetition");
    cmbCompetitions = named<QComboBox>(centralWidget, "cmbCompetitions");
    serverGrid->addWidget(lblServer, 0, 0);
    // The server combo spans columns 1–3, which leaves column 4 for the "by hand" checkbox. This
    // matches the field rows below, whose last field spans columns 3–4.
    serverGrid->addWidget(cmbServers, 0, 1, 1, 3);
    serverGrid->addWidget(chkManualServer, 0, 4);
    // The server fields take rows 1, 2 and 3. The competition row therefore starts at 4, so adding
    // a row in addServerFields means moving the competition row down too.
    addServerFields(serverGrid, 1);
    serverGrid->addWidget(lblCompetition, 4, 0);
    serverGrid->addWidget(cmbCompetitions, 4, 1, 1, 4);
    // Extra width is split 3:2 between the left fields (column 1) and the right fields (column 3).
    // For example, with 100 spare pixels, column 1 gets 60 and column 3 gets 40.
    serverGrid->setColumnStretch(1, 3);
    serverGrid->setColumnStretch(3, 2);
    grid->addLayout(serverGrid, row++, 0);

    auto* consoleGrid = new QGridLayout;
    btnShowDetail = iconButton(centralWidget, "btnShowDetail", ":/icons/detail");
    // Checkable, because retranslateUi picks "Show" or "Hide details" from its checked state.
    btnShowDetail->setCheckable(true);
    btnClearConsole = iconButton(centralWidget, "btnClearConsole", ":/icons/clean");
    txtConsole = named<QTextEdit>(centralWidget, "txtConsole");
    txtConsole->setReadOnly(true);
    // The console grows with the window; a few lines stay readable at the smallest size.
    txtConsole->setMinimumHeight(120);
    txtConsole->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    consoleGrid->addWidget(btnShowDetail, 0, 0);
    consoleGrid->addWidget(btnClearConsole, 0, 1);
    consoleGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    consoleGrid->addWidget(txtConsole, 1, 0, 1, 3);
    grid->addLayout(consoleGrid, row++, 0);

    // Unlike the other spacers, this one is kept in a member so it can be reached after setup.
    // With height 0 and a Minimum policy, it takes no vertical space at the start.
    consoleSpacer = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    grid->addItem(consoleSpacer, row++, 0);

    auto* connectRow = new QHBoxLayout;
    btnConnect = iconButton(centralWidget, "btnConnect", ":/icons/play");
    // Checkable: checked means publishing is running, and retranslateUi then labels it "Stop".
    btnConnect->setCheckable(true);
    connectRow->addWidget(btnConnect);
    grid->addLayout(connectRow, row++, 0);

    auto* buttonRow = new QHBoxLayout;
    btnAbout = iconButton(centralWidget, "btnAbout", ":/icons/help");
    btnAboutQt = iconButton(centralWidget, "btnAboutQt", ":/icons/qt");
    btnMinimize = iconButton(centralWidget, "btnMinimize", ":/icons/minimize");
    btnClose = iconButton(centralWidget, "btnClose", ":/icons/cancel");
    buttonRow->addWidget(btnAbout);
    buttonRow->addWidget(btnAboutQt);
    buttonRow->addWidget(btnMinimize);
    buttonRow->addWidget(btnClose);
    grid->addLayout(buttonRow, row++, 0);

    // centralWidget already has window as its parent; setCentralWidget makes it the window's main
    // area, and the window owns it.
    window->setCentralWidget(centralWidget);

    menuBar = named<QMenuBar>(window, "menuBar");
    menuLanguage = named<QMenu>(menuBar, "menuLanguage");
    // Only the menu's action is added to the bar; the language entries are added to menuLanguage
    // at runtime.
    menuBar->addAction(menuLanguage->menuAction());
    window->setMenuBar(menuBar);
    statusBar = named<QStatusBar>(window, "statusBar");
    window->setStatusBar(statusBar);

    // Runs last, because retranslateUi dereferences every widget pointer created above. Calling it
    // earlier would use uninitialised pointers.
    retranslateUi(window);
}

void MainWindowUi::addServerFields(QGridLayout* grid, int row)
{
    lblServerHost = named<QLabel>(centralWidget, "lblServerHost");
    txtServerHost = named<QLineEdit>(centralWidget, "txtServerHost");
    lblServerPort = named<QLabel>(centralWidget, "lblServerPort");
    spnServerPort = named<QSpinBox>(centralWidget, "spnServerPort");
    // The valid TCP port range. The default of 5432 matches the initial m_serverPort in
    // MainWindow.
    spnServerPort->setRange(1, 65535);
    spnServerPort->setValue(5432);
    lblServerUser = named<QLabel>(centralWidget, "lblServerUser");
    txtServerUser = named<QLineEdit>(centralWidget, "txtServerUser");
    lblServerPassword = named<QLabel>(centralWidget, "lblServerPassword");
    txtServerPassword = named<QLineEdit>(centralWidget, "txtServerPassword");
    txtServerPassword->setEchoMode(QLineEdit::Password);
    lblMonitorUser = named<QLabel>(centralWidget, "lblMonitorUser");
    txtMonitorUser = named<QLineEdit>(centralWidget, "txtMonitorUser");
    lblMonitorPassword = named<QLabel>(centralWidget, "lblMonitorPassword");
    txtMonitorPassword = named<QLineEdit>(centralWidget, "txtMonitorPassword");
    txtMonitorPassword->setEchoMode(QLineEdit::Password);
    // Each row has four cells: label, field, label, field. The fourth cell spans two columns, so
    // the right-hand field reaches column 4, under the "by hand" checkbox.
    const QList<QList<QWidget*>> rows{{lblServerHost, txtServerHost, lblServerPort, spnServerPort},
                                      {lblServerUser, txtServerUser, lblServerPassword, txtServerPassword},
                                      {lblMonitorUser, txtMonitorUser, lblMonitorPassword, txtMonitorPassword}};
    for (const QList<QWidget*>& cells : rows) {
        for (int column = 0; column < cells.size(); ++column)
            grid->addWidget(cells.at(column), row, column, 1, column == 3 ? 2 : 1);
        // Moves to the next grid row after each set of four cells, so a start row of 1 fills rows
        // 1, 2 and 3.
        ++row;
    }
}

void MainWindowUi::retranslateUi(QMainWindow* window)
{
    // The program name is set literally and is never translated.
    window->setWindowTitle(QStringLiteral("Feedsmith"));
    // Step headings are rich text, translated as a whole: one bold paragraph.
    lblStep1->setText(QCoreApplication::translate(
        "MainWindow", "<html><head/><body><p><span style=\" font-weight:600;\">Stap 1) Kies een directory voor het "
                      "aanmaken van bestanden.</span></p></body></html>"));
    lblDirectory->setText(QCoreApplication::translate("MainWindow", "Naar map:"));
    chkXML->setText(QCoreApplication::translate("MainWindow", "XML"));
    chkJSON->setText(QCoreApplication::translate("MainWindow", "JSON"));
    chkWeb->setText(QCoreApplication::translate("MainWindow", "Webpagina met live uitslagen (leest de JSON)"));
    lblStep2->setText(QCoreApplication::translate(
        "MainWindow", "<html><head/><body><p><span style=\" font-weight:600;\">Stap 2) Geef een server op om de "
                      "files naar te uploaden</span></p></body></html>"));
    lblAdress->setText(QCoreApplication::translate("MainWindow", "Adres:"));
    lblRemoteDir->setText(QCoreApplication::translate("MainWindow", "Netwerkmap:"));
    lblUsername->setText(QCoreApplication::translate("MainWindow", "Gebruikersnaam:"));
    lblPassword->setText(QCoreApplication::translate("MainWindow", "Wachtwoord:"));
    lblOnlyXML->setText(QCoreApplication::translate("MainWindow", "Alleen XML/JSON/fotofinish:"));
    lblParallel->setText(QCoreApplication::translate("MainWindow", "Gelijktijdige uploads:"));
    lblTls->setText(QCoreApplication::translate("MainWindow", "Versleuteld (TLS):"));
    lblCaFile->setText(QCoreApplication::translate("MainWindow", "CA-bestand:"));
    txtCaFile->setToolTip(QCoreApplication::translate(
        "MainWindow", "Certificaten om dat van de server mee te controleren; leeg: die van het systeem"));
    lblOnlyXML->setToolTip(QCoreApplication::translate(
        "MainWindow", "upload enkel XML's en JSON's uit de root folder en alles in de folder met fotofinish "
                      "afbeeldingen"));
    // Copies the label's tooltip, so it must come after lblOnlyXML's tooltip is set. Placed
    // earlier, it would copy the previous language's text.
    chkOnlyXML->setToolTip(lblOnlyXML->toolTip());
    btnTargets->setToolTip(QCoreApplication::translate(
        "MainWindow", "Servers die dezelfde bestanden krijgen, elk met zijn eigen adres, login en status"));
    lblStep3->setText(QCoreApplication::translate(
        "MainWindow", "<html><head/><body><p><span style=\" font-weight:600;\">Stap 3) Geef aan welke wedstrijd u "
                      "wilt aanmaken.</span></p></body></html>"));
    lblServer->setText(QCoreApplication::translate("MainWindow", "Server:"));
    chkManualServer->setText(QCoreApplication::translate("MainWindow", "Met de hand"));
    chkManualServer->setToolTip(QCoreApplication::translate(
        "MainWindow", "Geef de databaseserver zelf op, als het netwerk het zoeken naar servers tegenhoudt"));
    // A QComboBox shows placeholder text only while its current index is -1. Here that happens
    // when no server has answered and the list is empty.
    cmbServers->setPlaceholderText(
        QCoreApplication::translate("MainWindow", "Geen server gevonden: vink \"Met de hand\" aan"));
    cmbServers->setToolTip(QCoreApplication::translate(
        "MainWindow", "De servers die op het netwerk antwoordden. Staat de jouwe er niet bij, controleer dan of ze "
                      "aan staat en in hetzelfde netwerk zit, of vul ze met de hand in."));
    lblServerHost->setText(QCoreApplication::translate("MainWindow", "Host:"));
    lblServerPort->setText(QCoreApplication::translate("MainWindow", "Poort:"));
    lblServerUser->setText(QCoreApplication::translate("MainWindow", "Gebruiker:"));
    lblServerPassword->setText(QCoreApplication::translate("MainWindow", "Wachtwoord:"));
    lblMonitorUser->setText(QCoreApplication::translate("MainWindow", "Monitor:"));
    lblMonitorUser->setToolTip(QCoreApplication::translate(
        "MainWindow", "De login waarmee het volgen van wijzigingen op dezelfde server inlogt"));
    lblMonitorPassword->setText(QCoreApplication::translate("MainWindow", "Wachtwoord:"));
    lblCompetition->setText(QCoreApplication::translate("MainWindow", "Competitie:"));
    // The text follows the button's checked state at the time of the call. After toggling, running
    // retranslateUi again updates the text, in whatever language is loaded.
    btnShowDetail->setText(btnShowDetail->isChecked() ? QCoreApplication::translate("MainWindow", "Verberg details")
                                                      : QCoreApplication::translate("MainWindow", "Toon details"));
    // Same rule as the details button: checked shows "Stop", unchecked shows "Start".
    btnConnect->setText(btnConnect->isChecked() ? QCoreApplication::translate("MainWindow", "Stop")
                                                : QCoreApplication::translate("MainWindow", "Start"));
    btnMinimize->setText(QCoreApplication::translate("MainWindow", "Minimaliseren"));
    btnMinimize->setToolTip(QCoreApplication::translate("MainWindow", "Verberg het venster; publiceren gaat door"));
    btnClose->setToolTip(QCoreApplication::translate("MainWindow", "Stop met publiceren en sluit het programma"));
    btnAbout->setText(QCoreApplication::translate("MainWindow", "Over"));
    btnAbout->setToolTip(QCoreApplication::translate("MainWindow", "Over Feedsmith"));
    // "Qt" is a product name, so it is set literally and left out of translation.
    btnAboutQt->setText(QStringLiteral("Qt"));
    btnAboutQt->setToolTip(QCoreApplication::translate("MainWindow", "Over Qt"));
    btnBrowseDirectory->setToolTip(QCoreApplication::translate("MainWindow", "Kies een map"));
    txtDirectory->setToolTip(QCoreApplication::translate(
        "MainWindow", "De map waarin de bestanden komen; typ een volledig pad of kies er een"));
    btnClearConsole->setToolTip(QCoreApplication::translate("MainWindow", "Console leegmaken"));
    btnConnect->setToolTip(QCoreApplication::translate("MainWindow", "Start of stop het publiceren"));
    btnClose->setText(QCoreApplication::translate("MainWindow", "Afsluiten"));
    menuLanguage->setTitle(QCoreApplication::translate("MainWindow", "Taal"));
}
