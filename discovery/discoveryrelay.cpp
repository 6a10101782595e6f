/*
 * Checks for, starts and stops the echohop.exe relay through Windows process calls. startEchohop
 * runs it from the executable's folder and then tries to hide its window, while stopEchohop hands
 * a kill command line to launch. On other systems launch does nothing, and the tasklist query
 * finds no relay.
 */
#include "discovery/discoveryrelay.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#ifdef Q_OS_WIN
#include <string>

#include <windows.h>
#endif

namespace {

const QString relayProgram = QStringLiteral("echohop.exe");

} // namespace

bool DiscoveryRelay::isEchohopRunning()
{
    QProcess tasklist;
    tasklist.start(QStringLiteral("tasklist"), QStringList(), QIODevice::ReadWrite);
    // Waits up to 30 seconds; the output is then read line by line, and any line holding
    // "echohop", matched with case, counts as running.
    tasklist.waitForFinished(30000);
    while (tasklist.bytesAvailable() > 0) {
        if (tasklist.readLine().contains("echohop"))
            return true;
    }
    return false;
}

void DiscoveryRelay::startEchohop()
{
    const QString directory = QCoreApplication::applicationDirPath();
    launch(relayProgram + QStringLiteral(" run"), directory);
#ifdef Q_OS_WIN
    // Only a relay window that already exists is found; a new one usually appears later.
    const QString title = (directory + QDir::separator() + relayProgram).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // The window is looked up by a title equal to the relay's full path with backslashes.
    if (HWND window = FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(title.utf16())))
        ShowWindowAsync(window, SW_HIDE);
#endif
}

void DiscoveryRelay::stopEchohop()
{
    launch(QStringLiteral("kill ") + relayProgram, QString());
}

void DiscoveryRelay::launch(const QString& commandLine, const QString& workingDirectory)
{
#ifdef Q_OS_WIN
    // CreateProcessW may write into the command line.
    std::wstring command = commandLine.toStdWString();
    const std::wstring directory = QDir::toNativeSeparators(workingDirectory).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwX = startup.dwY = CW_USEDEFAULT;
    startup.dwXSize = startup.dwYSize = CW_USEDEFAULT;
    PROCESS_INFORMATION process{};
    // With no application name, Windows takes the program from the first word of the command line;
    // both handles are closed at once, since the process is neither waited for nor tracked.
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT,
                       nullptr, directory.empty() ? nullptr : directory.c_str(), &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
#else
    // No relay outside Windows: "kill echohop.exe" must not reach a local kill command.
    Q_UNUSED(commandLine)
    Q_UNUSED(workingDirectory)
#endif
}
