// An FTP server that answers anything: the client logs in, lists a folder and
// uploads a file against a loopback server whose replies and listing come
// from the input. Whatever it answers, the client must neither crash nor
// leak, and must come back to rest.
//
// The input holds the lines every control connection sends (the first is the
// greeting), with "%P" standing for the port of the data server; a line
// beginning with "DATA " is instead what every data connection sends. Both
// are sent whole as soon as the connection is accepted and then end, so that
// no run waits for the network: libcurl reads its replies from what is
// there, and meets the end of the connection when the input is spent.
//
// Client and server share one thread and the kernel holds everything the
// server sent, so a run is over once nothing is left to handle. A pause
// before a retry is cut short a few times a run; a real time-out (a port
// of the input that leads elsewhere) only ends the run.
#include "transfer/ftpclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Pauses before a retry a run cuts short: a listing is given up after its third try.
constexpr int maxRetriesPerRun = 2;
// A guard against a client that never comes to rest; no sound run gets near it.
constexpr qint64 maxRunMs = 3000;
// libcurl asks to be woken this soon when it has work to do right away.
constexpr int shortWaitMs = 5;

int listenOnLoopback()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    return fd;
}

void sendAll(int fd, const QByteArray& bytes)
{
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t written = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written <= 0)
            return;
        sent += written;
    }
}

quint16 portOf(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

// Accepts on two listening sockets and sends every connection its part of the
// input at once. The accepted sockets stay open, unread, until the run ends:
// closing one with data unread would reset it under the client.
class ScriptedServer
{
public:
    ScriptedServer()
        : m_control(listenOnLoopback()), m_data(listenOnLoopback()),
          m_controlNotifier(m_control, QSocketNotifier::Read), m_dataNotifier(m_data, QSocketNotifier::Read)
    {
        QObject::connect(&m_controlNotifier, &QSocketNotifier::activated, [this] { acceptAll(m_control, m_replies); });
        QObject::connect(&m_dataNotifier, &QSocketNotifier::activated, [this] { acceptAll(m_data, m_listing); });
    }

    void setScript(const QByteArray& input)
    {
        m_replies.clear();
        m_listing.clear();
        const QByteArray dataPort = QByteArray::number(portOf(m_data));
        for (QByteArray line : input.split('\n')) {
            if (line.startsWith("DATA ")) {
                m_listing += line.mid(5) + "\r\n";
                continue;
            }
            m_replies += line.replace("%P", dataPort) + "\r\n";
        }
    }

    quint16 port() const { return portOf(m_control); }
    bool isOwnPort(quint16 port) const { return port == portOf(m_control) || port == portOf(m_data); }

    // Closes what the run left, also connections the client made and the run
    // ended before they were accepted.
    void endRun()
    {
        acceptAll(m_control, {});
        acceptAll(m_data, {});
        for (const int fd : m_accepted)
            ::close(fd);
        m_accepted.clear();
    }

private:
    void acceptAll(int listener, const QByteArray& bytes)
    {
        for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
            m_accepted.push_back(fd);
            sendAll(fd, bytes);
            ::shutdown(fd, SHUT_WR);
        }
    }

    int m_control;
    int m_data;
    QSocketNotifier m_controlNotifier;
    QSocketNotifier m_dataNotifier;
    QByteArray m_replies;
    QByteArray m_listing;
    std::vector<int> m_accepted;
};

// Counts the events handled, to tell whether a pass of the event loop did
// anything.
class EventCounter final : public QObject
{
public:
    quint64 count = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        ++count;
        return false;
    }
};

QCoreApplication* application = nullptr;
EventCounter* events = nullptr;
ScriptedServer* server = nullptr;
QString serverAddress;
QTemporaryDir* folder = nullptr;

// The client's single-shot timer that is not libcurl's: libcurl's starts
// with the first transfer, the pause before a retry only after a failure.
QTimer* retryTimerOf(const FtpClient& client)
{
    for (QTimer* timer : client.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (timer->isSingleShot() && !timer->isActive())
            return timer;
    }
    std::abort();
}

// True while the kernel still carries something between the client and the
// server: a connection being set up, or the server's bytes and end not yet
// arrived. Connections elsewhere (a port of the input) count as silent.
bool somethingUnderway(const FtpClient& client)
{
    for (const QSocketNotifier* notifier : client.findChildren<QSocketNotifier*>(Qt::FindDirectChildrenOnly)) {
        if (!notifier->isEnabled())
            continue;
        const int fd = int(notifier->socket());
        tcp_info info{};
        socklen_t length = sizeof info;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0)
            continue;
        if (info.tcpi_state == TCP_SYN_SENT)
            return true;
        sockaddr_in peer{};
        length = sizeof peer;
        if (info.tcpi_state == TCP_ESTABLISHED && ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            server->isOwnPort(ntohs(peer.sin_port)))
            return true;
    }
    return false;
}

// libcurl wants to act in a moment.
bool shortTimerPending(const FtpClient& client)
{
    for (const QTimer* timer : client.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (timer->isActive() && timer->isSingleShot() && timer->remainingTime() <= shortWaitMs)
            return true;
    }
    return false;
}

// Handles what comes until the client rests: nothing left to handle, nothing
// on its way, and no pause before a retry left to cut short.
void runUntilRest(QTimer* retryTimer, const FtpClient& client)
{
    QElapsedTimer elapsed;
    elapsed.start();
    int retries = 0;
    while (!elapsed.hasExpired(maxRunMs)) {
        const quint64 handled = events->count;
        QCoreApplication::processEvents();
        if (events->count != handled)
            continue;
        if (somethingUnderway(client) || shortTimerPending(client)) {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        if (!retryTimer->isActive() || retries++ == maxRetriesPerRun)
            return;
        retryTimer->start(0);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The client's debug lines for every run would cost more than the run.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    application = new QCoreApplication(*argc, *argv);
    events = new EventCounter;
    application->installEventFilter(events);
    server = new ScriptedServer;
    serverAddress = QStringLiteral("127.0.0.1:%1").arg(server->port());
    folder = new QTemporaryDir;
    QFile file(folder->filePath(QStringLiteral("menu.xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write("<menu/>") != 7)
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    server->setScript(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    auto client = std::make_unique<FtpClient>();
    client->setStallSeconds(1);
    client->connectToHost(serverAddress, QStringLiteral("user"), QStringLiteral("pw"));
    QTimer* retryTimer = retryTimerOf(*client);
    client->listFileSizes(QStringLiteral("/live/"));
    client->enqueueUpload(folder->filePath(QStringLiteral("menu.xml")), QStringLiteral("/live/menu.xml"));

    runUntilRest(retryTimer, *client);
    client->close();
    client.reset();
    server->endRun();
    // What the close left to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
