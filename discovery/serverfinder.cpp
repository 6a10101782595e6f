#include "discovery/serverfinder.h"

#include "discovery/discoveryrelay.h"
#include "discovery/serverdiscovery.h"

#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

ServerFinder::ServerFinder(QObject* parent) : QObject(parent), m_token(ServerDiscovery().token()) {}

ServerFinder::~ServerFinder()
{
    stop();
}

void ServerFinder::find()
{
    stop();
    if (!DiscoveryRelay::isEchohopRunning()) {
        DiscoveryRelay::startEchohop();
        QTimer::singleShot(DiscoveryRelay::stopDelayMs, this, [] { DiscoveryRelay::stopEchohop(); });
    }
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &ServerFinder::readAnswers);
    ServerDiscovery(m_token).sendRequest(*m_socket);
}

void ServerFinder::stop()
{
    if (!m_socket)
        return;
    m_socket->close();
    m_socket->deleteLater();
    m_socket = nullptr;
}

void ServerFinder::readAnswers()
{
    if (!m_socket)
        return;
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!ServerDiscovery::isAnswer(datagram.data()))
            continue;
        const QString record = ServerDiscovery::recordFromAnswer(datagram.data());
        if (!record.isEmpty())
            emit serverFound(ServerDiscovery::serverKey(datagram.senderAddress()), record);
    }
    // Only the first batch of answers is taken.
    stop();
    emit answersRead();
}
