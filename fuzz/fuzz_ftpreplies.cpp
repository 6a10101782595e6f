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

// Replies to each command with the next line of the script; closes when the script is spent.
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
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_control.serverPort()); }
    int openConnections() const { return m_open; }

private:
    void serve(QTcpSocket* socket)
    {
        ++m_open;
        auto next = std::make_shared<qsizetype>(0);
        const auto reply = [this, socket, next] {
            if (*next >= m_script.replies.size()) {
                socket->disconnectFromHost();
                return;
            }
            socket->write(m_script.replies.at((*next)++) + "\r\n");
        };
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            --m_open;
            socket->deleteLater();
        });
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
    int m_open = 0;
};

QCoreApplication* application = nullptr;
ScriptedServer* server = nullptr;
QTemporaryDir* folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    application = new QCoreApplication(*argc, *argv);
    server = new ScriptedServer;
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
    bool loginAnswered = false;
    int results = 0;
    QObject::connect(client.get(), &FtpClient::finished, [&](FtpClient::Action action, int, bool, const QString&) {
        if (action == FtpClient::Connect)
            loginAnswered = true;
        else
            ++results;
    });
    QObject::connect(client.get(), &FtpClient::fileSizesListed, [&] { ++results; });
    QObject::connect(client.get(), &FtpClient::fileUploadFinished, [&] { ++results; });
    client->connectToHost(server->address(), QStringLiteral("user"), QStringLiteral("pw"));
    client->listFileSizes(QStringLiteral("/live/"));
    client->enqueueUpload(folder->filePath(QStringLiteral("menu.xml")), QStringLiteral("/live/menu.xml"));

    // Until the server has said all it had to say and the client has answered
    // for it; a script that leaves the client waiting ends after a while.
    QTimer wakeUp;
    wakeUp.start(10);
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 1500) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const bool quiet = loginAnswered && server->openConnections() == 0;
        if (quiet && (results >= 2 || elapsed.elapsed() > 200))
            break;
    }
    client->close();
    client.reset();
    // What the close left to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return 0;
}
