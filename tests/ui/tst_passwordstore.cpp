#include "ui/mainwindow.h"
#include "ui/passwordstore.h"

#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The FTP password with a real secret store (run by withsecretstore.sh).
class TestPasswordStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

    static QSettings storedSettings()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chronvale"),
                         QStringLiteral("Feedsmith"));
    }

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QVERIFY(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    }

    void plainEntryMovesIntoTheStore()
    {
        QSettings settings = storedSettings();
        settings.setValue(QStringLiteral("FTP/password"), QStringLiteral("uit het bestand"));
        PasswordStore store(&settings);
        QCOMPARE(store.read(), QStringLiteral("uit het bestand"));
        QVERIFY(store.usesSecretStore());
        QVERIFY(!settings.contains(QStringLiteral("FTP/password")));
        // Read back from the store alone.
        QCOMPARE(PasswordStore(&settings).read(), QStringLiteral("uit het bestand"));
    }

    void windowKeepsThePasswordOutOfTheFile()
    {
        QSettings settings = storedSettings();
        PasswordStore(&settings).write(QStringLiteral("geheim;=,"));
        QVERIFY(!settings.contains(QStringLiteral("FTP/password")));
        MainWindow window;
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text(), QStringLiteral("geheim;=,"));
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("geheim"));
    }
};

QTEST_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
