#pragma once

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QWidget;

// The widget tree of the main window, built in code the way a form would be:
// setupUi creates and lays out the widgets, retranslateUi sets every text.
class MainWindowUi final
{
public:
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
    // The by-hand server and the monitor's login, from the given row of the server grid on.
    void addServerFields(QGridLayout* grid, int row);

    QWidget* centralWidget = nullptr;
    QLabel* lblStep1 = nullptr;
    QLabel* lblDirectory = nullptr;
    QLineEdit* txtDirectory = nullptr;
    QPushButton* btnBrowseDirectory = nullptr;
    QCheckBox* chkXML = nullptr;
    QCheckBox* chkJSON = nullptr;
    QCheckBox* chkWeb = nullptr;
    QLabel* lblStep2 = nullptr;
    QLabel* lblAdress = nullptr;
    QLineEdit* txtAdress = nullptr;
    QLabel* lblRemoteDir = nullptr;
    QLineEdit* txtRemoteDir = nullptr;
    QLabel* lblUsername = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QLabel* lblOnlyXML = nullptr;
    QCheckBox* chkOnlyXML = nullptr;
    QLabel* lblParallel = nullptr;
    QSpinBox* spnParallel = nullptr;
    QLabel* lblTls = nullptr;
    QCheckBox* chkTls = nullptr;
    QLabel* lblCaFile = nullptr;
    QLineEdit* txtCaFile = nullptr;
    // The upload targets besides the one above, in a dialog of their own.
    QPushButton* btnTargets = nullptr;
    // One status line per upload target while publishing.
    QWidget* uploadStatusBox = nullptr;
    QLabel* lblStep3 = nullptr;
    QLabel* lblServer = nullptr;
    QComboBox* cmbServers = nullptr;
    // A server given by hand, for a network where the search finds nothing.
    QCheckBox* chkManualServer = nullptr;
    QLabel* lblServerHost = nullptr;
    QLineEdit* txtServerHost = nullptr;
    QLabel* lblServerPort = nullptr;
    QSpinBox* spnServerPort = nullptr;
    QLabel* lblServerUser = nullptr;
    QLineEdit* txtServerUser = nullptr;
    QLabel* lblServerPassword = nullptr;
    QLineEdit* txtServerPassword = nullptr;
    // The change monitor's own login on the chosen server.
    QLabel* lblMonitorUser = nullptr;
    QLineEdit* txtMonitorUser = nullptr;
    QLabel* lblMonitorPassword = nullptr;
    QLineEdit* txtMonitorPassword = nullptr;
    QLabel* lblCompetition = nullptr;
    QComboBox* cmbCompetitions = nullptr;
    QPushButton* btnShowDetail = nullptr;
    QPushButton* btnClearConsole = nullptr;
    QTextEdit* txtConsole = nullptr;
    // Takes the spare height while the console is hidden.
    QSpacerItem* consoleSpacer = nullptr;
    QPushButton* btnConnect = nullptr;
    QPushButton* btnAbout = nullptr;
    QPushButton* btnAboutQt = nullptr;
    QPushButton* btnMinimize = nullptr;
    QPushButton* btnClose = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* menuLanguage = nullptr;
    QStatusBar* statusBar = nullptr;
};
