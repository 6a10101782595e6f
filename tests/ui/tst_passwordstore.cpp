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

    static QString readBack(PasswordStore& store)
    {
        QSignalSpy read(&store, &PasswordStore::passwordRead);
        store.read();
        if (read.isEmpty() && !read.wait(10000))
            return QStringLiteral("(no answer)");
        return read.constFirst().constFirst().toString();
    }

    void plainEntryMovesIntoTheStore()
    {
        QSettings settings = storedSettings();
        settings.setValue(QStringLiteral("FTP/password"), QStringLiteral("uit het bestand"));
        PasswordStore store(&settings);
        QSignalSpy written(&store, &PasswordStore::written);
        QCOMPARE(readBack(store), QStringLiteral("uit het bestand"));
        QVERIFY(store.usesSecretStore());
        QVERIFY(written.wait(10000));
        QVERIFY(!settings.contains(QStringLiteral("FTP/password")));
        // Read back from the store alone.
        PasswordStore again(&settings);
        QCOMPARE(readBack(again), QStringLiteral("uit het bestand"));
    }

    void windowKeepsThePasswordOutOfTheFile()
    {
        QSettings settings = storedSettings();
        PasswordStore store(&settings);
        QSignalSpy written(&store, &PasswordStore::written);
        store.write(QStringLiteral("geheim;=,"));
        QVERIFY(written.wait(10000));
        QVERIFY(!settings.contains(QStringLiteral("FTP/password")));
        MainWindow window;
        // The window asks the store without waiting for it.
        QTRY_COMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text(), QStringLiteral("geheim;=,"));
        QFile file(settings.fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("geheim"));
    }
};

QTEST_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
