// An FTP server that answers anything: the client logs in, lists a folder and
// uploads a file against a loopback server whose replies and listing come
// from the input. Whatever it answers, the client must neither crash nor
// leak, and must come back to rest.
//
// The input holds one reply a line, sent in order on every control
// connection (the first is the greeting), with "%P" standing for the port of
// the data server; a line beginning with "DATA " is instead what every data
// connection sends before it closes.
#include "transfer/ftpclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace {

struct Script {
    QList<QByteArray> replies;
    QByteArray data;
};

Script scriptOf(const QByteArray& input, quint16 dataPort)
{
    Script script;
    for (QByteArray line : input.split('\n')) {
        if (line.startsWith("DATA ")) {
            script.data += line.mid(5) + "\r\n";
            continue;
        }
        line.replace("%P", QByteArray::number(dataPort));
        script.replies << line;
    }
    return script;
}

// Replies to each command with the next line of the script; closes when the
// script is spent. Runs on a thread of its own: libcurl may wait for a reply
// inside a call.
class ScriptedServer
{
public:
    ScriptedServer()
    {
        m_control.listen(QHostAddress::LocalHost);
        m_data.listen(QHostAddress::LocalHost);
        QObject::connect(&m_control, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_control.nextPendingConnection())
                serve(socket);
        });
        QObject::connect(&m_data, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_data.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
                socket->write(m_script.data);
                socket->disconnectFromHost();
            }
        });
    }

    void setScript(const QByteArray& input) { m_script = scriptOf(input, m_data.serverPort()); }
    quint16 port() const { return m_control.serverPort(); }

private:
    void serve(QTcpSocket* socket)
    {
        auto next = std::make_shared<qsizetype>(0);
        const auto reply = [this, socket, next] {
            if (*next >= m_script.replies.size()) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(m_script.replies.at((*next)++) + "\r\n");
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, reply] {
            while (socket->canReadLine()) {
                socket->readLine();
                reply();
            }
        });
        reply();
    }

    QTcpServer m_control;
    QTcpServer m_data;
    Script m_script;
};

QCoreApplication* application = nullptr;
QThread* serverThread = nullptr;
QObject* serverContext = nullptr;
ScriptedServer* server = nullptr;
QString serverAddress;
QTemporaryDir* folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    application = new QCoreApplication(*argc, *argv);
    serverThread = new QThread;
    serverThread->start();
    serverContext = new QObject;
    serverContext->moveToThread(serverThread);
    QMetaObject::invokeMethod(
        serverContext,
        [] {
            server = new ScriptedServer;
            serverAddress = QStringLiteral("127.0.0.1:%1").arg(server->port());
        },
        Qt::BlockingQueuedConnection);
    folder = new QTemporaryDir;
    QFile file(folder->filePath(QStringLiteral("menu.xml")));
    if (!file.open(QIODevice::WriteOnly) || file.write("<menu/>") != 7)
        return 1;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QMetaObject::invokeMethod(
        serverContext, [&input] { server->setScript(input); }, Qt::BlockingQueuedConnection);
    auto client = std::make_unique<FtpClient>();
    client->setStallSeconds(1);
    bool loginAnswered = false;
    bool loggedIn = false;
    int results = 0;
    QObject::connect(client.get(), &FtpClient::finished,
                     [&](FtpClient::Action action, int, bool success, const QString&) {
                         if (action == FtpClient::Connect) {
                             loginAnswered = true;
                             loggedIn = success;
                         } else {
                             ++results;
                         }
                     });
    QObject::connect(client.get(), &FtpClient::fileSizesListed, [&] { ++results; });
    QObject::connect(client.get(), &FtpClient::fileUploadFinished, [&] { ++results; });
    client->connectToHost(serverAddress, QStringLiteral("user"), QStringLiteral("pw"));
    client->listFileSizes(QStringLiteral("/live/"));
    client->enqueueUpload(folder->filePath(QStringLiteral("menu.xml")), QStringLiteral("/live/menu.xml"));

    // Until the client has answered for the login, the listing and the
    // upload; a script that leaves it waiting ends after a while.
    QTimer wakeUp;
    wakeUp.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 1500) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (loginAnswered && (!loggedIn || results >= 2))
            break;
    }
    client->close();
    client.reset();
    // What the close left to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return 0;
}
