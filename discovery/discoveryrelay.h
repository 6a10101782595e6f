#pragma once

#include <QString>

// The separate relay program "echohop.exe" that lies beside the executable on
// Windows and forwards the discovery broadcast. Elsewhere there is no relay and
// no "tasklist": the operations find nothing and start nothing.
class DiscoveryRelay final
{
public:
    static constexpr int stopDelayMs = 5000;

    static bool isEchohopRunning();
    static void startEchohop();
    static void stopEchohop();
    // Starts a detached process without a window; failures are ignored.
    static void launch(const QString& commandLine, const QString& workingDirectory);

private:
    DiscoveryRelay() = delete;
};
