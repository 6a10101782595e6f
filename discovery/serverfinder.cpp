/*
 * Runs one search at a time. find creates a fresh socket, starts the single-shot window and sends
 * the request. readyRead drives readAnswers, which turns each valid answer into a serverFound
 * signal. The window's timeout calls stop, which tears the socket down and emits searchEnded. A
 * null m_socket means no search is running.
 */
#include "discovery/serverfinder.h"

#include "discovery/discoveryrelay.h"
#include "discovery/serverdiscovery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVariant>

namespace {
// Datagrams read before the event loop gets its turn again: a flood must not
// freeze the window or starve the window's timer.
constexpr int datagramsPerRound = 64;
// Room for a burst of junk in front of a real answer.
constexpr int receiveBufferBytes = 1 << 20;
} // namespace

// The token is drawn once per finder, so every find repeats the same request.
ServerFinder::ServerFinder(QObject* parent) : QObject(parent), m_token(ServerDiscovery().token())
{
    m_window.setSingleShot(true);
    m_window.setInterval(defaultListenMs);
    connect(&m_window, &QTimer::timeout, this, &ServerFinder::stop);
}

ServerFinder::~ServerFinder()
{
    m_window.stop();
    if (m_socket)
        m_socket->close();
}

void ServerFinder::find()
{
    // Ending a running search first emits searchEnded for it before the new one begins.
    stop();
    if (!DiscoveryRelay::isEchohopRunning()) {
        DiscoveryRelay::startEchohop();
        QTimer::singleShot(DiscoveryRelay::stopDelayMs, this, [] { DiscoveryRelay::stopEchohop(); });
    }
    m_socket = new QUdpSocket(this);
    connect(m_socket, &QUdpSocket::readyRead, this, &ServerFinder::readAnswers);
    // The window starts before the request is sent, so its length counts from the request.
    m_window.start();
    ServerDiscovery(m_token).sendRequest(*m_socket);
    m_socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, QVariant(receiveBufferBytes));
}

void ServerFinder::stop()
{
    if (!m_socket)
        return;
    m_window.stop();
    m_socket->close();
    // deleteLater is used because stop can run inside readAnswers, from a serverFound receiver,
    // while the socket is still delivering its signal.
    m_socket->deleteLater();
    m_socket = nullptr;
    emit searchEnded();
}

void ServerFinder::readAnswers()
{
    if (!m_socket || !m_window.isActive())
        return;
    bool found = false;
    for (int read = 0; read < datagramsPerRound && m_socket->hasPendingDatagrams(); ++read) {
        const QNetworkDatagram datagram = m_socket->receiveDatagram();
        if (!ServerDiscovery::isAnswer(datagram.data()))
            continue;
        const QString record = ServerDiscovery::recordFromAnswer(datagram.data());
        if (record.isEmpty())
            continue;
        found = true;
        emit serverFound(ServerDiscovery::serverKey(datagram.senderAddress()), record);
        // A receiver may have ended the search.
        if (!m_socket)
            break;
    }
    if (m_socket && m_socket->hasPendingDatagrams())
        QMetaObject::invokeMethod(this, &ServerFinder::readAnswers, Qt::QueuedConnection);
    if (found)
        emit answersRead();
}
