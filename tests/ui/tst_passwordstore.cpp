/*
 * Tests PasswordStore and MainWindow against a real secret store on the session bus, with
 * QSettings redirected into a temporary folder so that no real settings are touched. The helpers
 * turn the store's asynchronous readFinished and writeFinished signals into plain return values.
 * They also check that no answer arrives before read() or write() returns. The tests cover three
 * cases: a password left in the settings file is moved into the store, the window fills its
 * password field from the store, and each extra target keeps its own entry, which is written by
 * the targets dialog and dropped on removal.
 */
#include "ui/mainwindow.h"
#include "ui/passwordstore.h"
#include "ui/targetsdialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The window's passwords with a real secret store (run by withsecretstore.sh).
class TestPasswordStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settingsDir;

    // Only gives the temporary folder when initTestCase has already run setPath; a QSettings built
    // earlier would use the user's real location.
    static QSettings storedSettings()
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Chronvale"),
                         QStringLiteral("Feedsmith"));
    }

    // The store's answer; the read itself never waits for it.
    static QString readBack(PasswordStore& store)
    {
        // The spy is attached before read() so that an answer emitted at once is still recorded
        // and caught by the isEmpty check below.
        QSignalSpy answered(&store, &PasswordStore::readFinished);
        store.read();
        if (!answered.isEmpty())
            return QStringLiteral("answered before read() returned");
        // Returns a message instead of the password on failure, so QCOMPARE prints which of the
        // two cases happened.
        if (!answered.wait(10000))
            return QStringLiteral("no answer");
        // The first emission's first argument holds the password.
        return answered.first().first().toString();
    }

    static bool written(PasswordStore& store, const QString& password)
    {
        QSignalSpy answered(&store, &PasswordStore::writeFinished);
        store.write(password);
        // True only if nothing was emitted during write() itself and an answer then comes within
        // 10 seconds.
        return answered.isEmpty() && answered.wait(10000);
    }

    // Searches the raw file on disk, so the text is found under any key, not only under the key
    // the test expects.
    static bool fileHolds(const QSettings& settings, const QByteArray& text)
    {
        QFile file(settings.fileName());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    }

private slots:
    void initTestCase()
    {
        // Must run before any QSettings object is built.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        // Without a session bus there is no secret store to reach.
        QVERIFY(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
    }

    void plainEntryMovesIntoTheStore()
    {
        QSettings settings = storedSettings();
        // Seeds the password in plain form in the file, where the store should find it and move it
        // out.
        settings.setValue(QStringLiteral("FTP/password"), QStringLiteral("uit het bestand"));
        PasswordStore store(&settings);
        QCOMPARE(readBack(store), QStringLiteral("uit het bestand"));
        QVERIFY(store.usesSecretStore());
        // QTRY is used because the entry may leave the file after the answer is emitted.
        QTRY_VERIFY(!settings.contains(QStringLiteral("FTP/password")));
        // Read back from the store alone.
        PasswordStore again(&settings);
        // The file entry is gone by now, so this second store can only get its answer from the
        // secret store.
        QCOMPARE(readBack(again), QStringLiteral("uit het bestand"));
    }

    void windowKeepsThePasswordOutOfTheFile()
    {
        QSettings settings = storedSettings();
        PasswordStore store(&settings);
        // The separators ; = , would have to be escaped if the password were kept in the settings
        // file.
        QVERIFY(written(store, QStringLiteral("geheim;=,")));
        QVERIFY(store.usesSecretStore());
        QVERIFY(!settings.contains(QStringLiteral("FTP/password")));
        MainWindow window;
        // The answer comes later; Start waits for it.
        auto* start = window.findChild<QPushButton*>(QStringLiteral("btnConnect"));
        // The password is read asynchronously, so Start stays disabled until the answer comes.
        QVERIFY(!start->isEnabled());
        QTRY_VERIFY(start->isEnabled());
        QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->text(), QStringLiteral("geheim;=,"));
        // Checks the raw file, so the password is not found under any key.
        QVERIFY(!fileHolds(settings, "geheim"));
    }

    // Each further target has an entry of its own; the editor writes them and
    // the next window reads them back.
    void targetPasswordsPerTarget()
    {
        QSettings settings = storedSettings();
        {
            MainWindow window;
            auto* button = window.findChild<QPushButton*>(QStringLiteral("btnTargets"));
            // The Targets button also waits for the asynchronous password answer.
            QTRY_VERIFY(button->isEnabled());
            button->click();
            auto* dialog = window.findChild<TargetsDialog*>();
            QVERIFY(dialog);
            const QStringList names{QStringLiteral("web"), QStringLiteral("venue")};
            for (const QString& name : names) {
                dialog->findChild<QPushButton*>(QStringLiteral("btnAddTarget"))->click();
                dialog->findChild<QLineEdit*>(QStringLiteral("txtTargetName"))->setText(name);
                dialog->findChild<QLineEdit*>(QStringLiteral("txtTargetAddress"))
                    ->setText(name + QStringLiteral(".invalid"));
                dialog->findChild<QLineEdit*>(QStringLiteral("txtTargetPassword"))
                    ->setText(name + QStringLiteral(" pw"));
            }
            dialog->accept();
            for (const QString& name : names) {
                // Each target uses a settings key and a store name built from its name, for
                // example Target_web/password and ftp-password-web.
                PasswordStore store(&settings, QStringLiteral("Target_%1/password").arg(name),
                                    QStringLiteral("ftp-password-%1").arg(name));
                // QTRY_COMPARE runs readBack again on each try, because accept() may finish
                // writing after it returns.
                QTRY_COMPARE(readBack(store), name + QStringLiteral(" pw"));
                QVERIFY(store.usesSecretStore());
            }
        }
        // Flushes to disk so that fileHolds reads what the window saved.
        settings.sync();
        QVERIFY(!fileHolds(settings, " pw"));

        MainWindow next;
        auto* button = next.findChild<QPushButton*>(QStringLiteral("btnTargets"));
        QTRY_VERIFY(button->isEnabled());
        button->click();
        auto* dialog = next.findChild<TargetsDialog*>();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstTargets"));
        QCOMPARE(list->count(), 2);
        // Row 1 is venue, the second target added above.
        list->setCurrentRow(1);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("txtTargetPassword"))->text(),
                 QStringLiteral("venue pw"));
        // Removed: its entry goes too.
        dialog->findChild<QPushButton*>(QStringLiteral("btnRemoveTarget"))->click();
        dialog->accept();
        PasswordStore removed(&settings, QStringLiteral("Target_venue/password"), QStringLiteral("ftp-password-venue"));
        // After the target is removed, its entry reads back as an empty string.
        QTRY_COMPARE(readBack(removed), QString());
    }
};

QTEST_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
