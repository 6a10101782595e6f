/*
 * Runs the built window program as a child process and checks what it prints. The help and version
 * cases run it with DISPLAY and QT_QPA_PLATFORM removed, so they pass only if the program exits
 * with code 0 before it needs a display. The diagnostics cases run it on the offscreen platform
 * under a throwaway config home, let it start, terminate it, and search its combined output for
 * discovery messages.
 */
#include <QtTest>

// The window program as built: quiet unless asked.
class TestWindowProgram : public QObject
{
    Q_OBJECT

private slots:
    // Information only: printed without a display, and the program ends.
    void helpAndVersionPrint_data()
    {
        // Each row pairs one argument with the text that standard output must start with; the
        // version row joins the FEEDSMITH_VERSION_TEXT macro into the literal at compile time.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        QTest::newRow("--help") << "--help"
                                << "Usage: feedsmith [--verbose]\n";
        QTest::newRow("-h") << "-h"
                            << "Usage: feedsmith [--verbose]\n";
        QTest::newRow("--version") << "--version"
                                   << "feedsmith " FEEDSMITH_VERSION_TEXT "\n";
    }
    void helpAndVersionPrint()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        // Starting from the full system environment keeps the other inherited settings; only the
        // two display variables are dropped.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess window;
        window.setProcessEnvironment(environment);
        window.start(QStringLiteral(FEEDSMITH_WINDOW), {argument});
        QVERIFY(window.waitForFinished(10000));
        QCOMPARE(window.exitStatus(), QProcess::NormalExit);
        QCOMPARE(window.exitCode(), 0);
        // startsWith rather than equality lets the program print more after the expected first
        // line.
        QVERIFY(QString::fromUtf8(window.readAllStandardOutput()).startsWith(expected));
    }

    void diagnosticsOnlyWhenAsked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("diagnostics");
        // The rules column becomes QT_LOGGING_RULES only when it is non-empty; the third row
        // enables one logging category without the flag and is expected to produce diagnostics
        // just as --verbose does.
        QTest::newRow("default") << QStringList{} << QString() << false;
        QTest::newRow("--verbose") << QStringList{"--verbose"} << QString() << true;
        QTest::newRow("one category") << QStringList{} << "feedsmith.discovery.debug=true" << true;
    }
    void diagnosticsOnlyWhenAsked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, rules);
        QFETCH(bool, diagnostics);
        // A temporary XDG_CONFIG_HOME means settings saved under the user's real config folder
        // cannot change the outcome.
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // An inherited QT_LOGGING_RULES is removed so that a developer's environment cannot turn
        // diagnostics on for the default row.
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
        if (!rules.isEmpty())
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), rules);

        QProcess window;
        window.setProcessEnvironment(environment);
        window.start(QStringLiteral(FEEDSMITH_WINDOW), arguments);
        QVERIFY(window.waitForStarted());
        // The discovery request goes out while the window is built.
        QTest::qWait(1500);
        // Both channels are read only after the process has finished, so they hold everything it
        // wrote before it was terminated.
        window.terminate();
        QVERIFY(window.waitForFinished(10000));
        const QByteArray output = window.readAllStandardOutput() + window.readAllStandardError();
        // The "sent WFHELLO" line marks discovery diagnostics. In the quiet case the output must
        // also contain no QNetworkInterface message, and the whole output is printed when it does.
        QCOMPARE(output.contains("sent WFHELLO"), diagnostics);
        if (!diagnostics)
            QVERIFY2(!output.contains("QNetworkInterface"), output.constData());
    }
};

// The test runner itself needs no display; only the child process is given the offscreen platform.
QTEST_GUILESS_MAIN(TestWindowProgram)
#include "tst_windowprogram.moc"
