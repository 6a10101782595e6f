#pragma once

#include "discovery/competitionslistmodel.h"
#include "discovery/serverslistmodel.h"
#include "publishing/publisher.h"
#include "ui/balloonthrottle.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTranslator>

#include <functional>

class MainWindowUi;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QProgressDialog;
class PasswordStore;
class QSettings;
class ServerFinder;

// The only window: output folder, formats, FTP account, server and
// competition; Start publishes, Stop ends it. Lives in the tray when hidden.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Wiring by the entry point; not owned.
    void setPublisher(Publisher* publisher);

    // The built-in source language, first entry of the language menu.
    static const QString dutch;
    // The folder of the translation files: "languages" beside the program, or
    // share/feedsmith/languages once installed.
    static QString translationsDirectory();

    void loadLanguage(const QString& code);
    void applySavedLanguage();
    void buildLanguageMenu();
    QString currentLanguage() const { return m_currentLanguage; }

    qint32 competitionId() const { return m_competitionId; }
    QString serverHost() const { return m_serverHost; }

    // With a tray the window hides into it; without one Minimise minimises.
    // Decided at construction; a tray that appears later (a panel started
    // after the window) can be taken into use.
    void useTray(bool available);
    bool usesTray() const { return m_useTray; }
    quint32 serverPort() const { return m_serverPort; }

signals:
    void languageChanged();

public slots:
    void onConnect();
    void onSelectedServerChanged(int index);
    void onManualServerChanged();
    void onServerFound(uint key, const QString& record);
    void onCompetitionChanged(int index);
    void onSelectDirectory();
    void onShowDetailsClicked();
    void onClearLog();
    void onAbout();
    void onAboutQt();
    void onFormatChanged();
    void onWebPageChanged(bool on);
    void onProgress(int done, int total);
    void onStartFinished(bool ok, const QString& error);
    // The lost-link countdown, shown without holding up the window.
    void onDatabaseLinkLost(int secondsLeft);
    void closeLinkDialog();
    void onLanguageChanged(QAction* action);
    void onClose();
    void onMinimize();
    void setIcon();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void showMessage(const QString& strMessage, const QString& onClickLink = QString());
    void messageClicked();
    void onSendMessage(Publisher::LinkState state, const QString& message);
    // An upload target's own status line.
    void onUploadStatus(int target, Publisher::LinkState state, const QString& text);
    void onEditTargets();
    void onTextCommitted(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createTrayIcon();
    // The translation that matches the locale, else Dutch; for a first start.
    QString localeLanguage() const;
    void addLanguageAction(const QString& code, const QString& flag, const QString& label);
    void loadSettings();
    void saveSettings();
    QString databaseHost() const;
    // The by-hand server entry and the monitor's login: wiring, settings and checks.
    void setUpServerFields();
    void loadServerFields();
    // Asks the store; fill takes the answer. Start waits for every read.
    void readPassword(PasswordStore* store, const std::function<void(const QString&)>& fill);
    void enableStart();
    // The upload targets besides the window's FTP fields, with their passwords.
    void loadTargets();
    void saveTargets(const QList<FtpSettings>& targets);
    // The target's password, or its key file's passphrase.
    PasswordStore* targetSecret(const QString& name, const QString& key);
    void showTargetsButton();
    // A status line for every target that uploads, until the next Start.
    void buildUploadStatus(const QList<FtpSettings>& targets);
    void saveServerFields();
    void enableServerFields(bool enabled);
    void loadCompetitions(const QString& serverName);
    // Why the typed output folder cannot be used; empty when it can.
    QString directoryProblem() const;
    void showDirectoryProblem();
    void setInputsEnabled(bool enabled);
    void stopPublishing();
    void endPublishing();
    // A console line that opens the console, and a balloon.
    void reportProblem(const QString& text);
    // Errors and changes of state, as a balloon while the window is in the tray.
    void notifyInTray(const QString& text);
    // Last database read, last upload and files waiting, below the console.
    void createStatusArea();
    void showStatusArea();
    void saveWindowSize();
    void fitHeightToConsole();

    MainWindowUi* ui;
    QMap<uint, QString> m_servers;
    ServersListModel m_serverListModel;
    QLabel* m_statusLabel = nullptr;
    qint32 m_competitionId = 0;
    QString m_serverHost;
    QString m_serverUser;
    QString m_serverPassword;
    quint32 m_serverPort = 5432;
    ServerFinder* m_serverFinder = nullptr;
    CompetitionsListModel m_competitionsModel;
    Publisher* m_publisher = nullptr;
    QProgressDialog* m_progress = nullptr;
    QPointer<QProgressDialog> m_linkDialog;
    QString m_outputDirectory;
    QSettings* m_settings = nullptr;
    PasswordStore* m_ftpPassword = nullptr;
    PasswordStore* m_databasePassword = nullptr;
    PasswordStore* m_monitorPassword = nullptr;
    // Passwords asked for and not yet answered.
    int m_passwordReads = 0;
    QList<FtpSettings> m_targets;
    // By target name and key.
    QHash<QString, PasswordStore*> m_targetSecrets;
    // By target index (0 is the window's FTP fields): name and line.
    QHash<int, std::pair<QString, QLabel*>> m_uploadStatus;
    QTranslator m_translator;
    // Qt's own texts (file dialog, Yes/No buttons) in the same language.
    QTranslator m_qtTranslator;
    QString m_currentLanguage;
    QActionGroup* m_languageGroup = nullptr;
    QAction* m_restoreAction = nullptr;
    QAction* m_quitAction = nullptr;
    QSystemTrayIcon* m_trayIcon = nullptr;
    QMenu* m_trayMenu = nullptr;
    bool m_useTray = false;
    BalloonThrottle m_balloons;
    QElapsedTimer m_clock;
    QString m_lastStatus;
    QLabel* m_lastReadLabel = nullptr;
    QLabel* m_lastUploadLabel = nullptr;
    QLabel* m_waitingLabel = nullptr;
    // The window's height while the console shows; it keeps to its content otherwise.
    int m_consoleHeight = 0;
    QDateTime m_lastRead;
    QDateTime m_lastUpload;
    int m_filesWaiting = 0;
};
