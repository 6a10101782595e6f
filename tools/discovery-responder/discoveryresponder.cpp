/*
 * Answers UDP discovery requests on the loopback address. A datagram gets an answer only if it
 * starts with "WFHELLO;", ends with ';' and came from an IPv4 loopback sender. The answer is built
 * by ServerDiscovery from the configured Answer and goes to the sender's address on the fixed
 * reply port, not the sender's source port.
 */
#include "discoveryresponder.h"

#include "discovery/serverdiscovery.h"

#include <QNetworkDatagram>
#include <QTextStream>

DiscoveryResponder::DiscoveryResponder(const Answer& answer, quint16 replyPort, QObject* parent)
    : QObject(parent), m_answer(answer), m_replyPort(replyPort)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &DiscoveryResponder::onReadyRead);
}

bool DiscoveryResponder::listen(quint16 port)
{
    return m_socket.bind(QHostAddress(QHostAddress::LocalHost), port);
}

void DiscoveryResponder::onReadyRead()
{
    QTextStream out(stdout);
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket.receiveDatagram();
        const QByteArray data = request.data();
        // A datagram that fails this check is dropped without output, and the loop goes on with
        // the rest.
        if (!data.startsWith("WFHELLO;") || !data.endsWith(';'))
            continue;
        // Never answer anything but loopback, even if a datagram found its way here.
        const QHostAddress sender = request.senderAddress();
        if (!sender.isLoopback() || sender.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        const QByteArray answer =
            ServerDiscovery::answerDatagram(m_answer.record, m_answer.key, m_answer.integrity, m_answer.compress);
        m_socket.writeDatagram(answer, sender, m_replyPort);
        out << "answered " << QString::fromLatin1(data) << " from " << sender.toString() << Qt::endl;
    }
}
