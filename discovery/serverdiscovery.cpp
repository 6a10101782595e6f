/*
 * Builds the discovery request and reads the answers; its only state is a token and two ports. A
 * request is "WFHELLO;<n>;", where n is derived from the token, and sendRequest binds the caller's
 * socket to the listen port before sending that datagram to every target. An answer is
 * "WFANSWER;<key>;<payload>": recordFromAnswer unscrambles the payload with the key and normalises
 * it through ServerRecord. answerDatagram builds the same layout for a responding server.
 */
#include "discovery/serverdiscovery.h"

#include "discovery/serverrecord.h"

#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QUdpSocket>

#include <cmath>

Q_LOGGING_CATEGORY(lcDiscovery, "feedsmith.discovery")

namespace {

const QByteArray answerTag = QByteArrayLiteral("WFANSWER");

quint16 portFromEnvironment(const char* name, quint16 fallback)
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue(name, &ok);
    // An unset variable, non-numeric text, 0 or a value above 65535 all give the fallback.
    return ok && port > 0 && port <= 0xffff ? quint16(port) : fallback;
}

} // namespace

// bounded(1, 7) excludes its upper bound, so the token is 1 to 6.
ServerDiscovery::ServerDiscovery() : ServerDiscovery(QRandomGenerator::global()->bounded(1, 7)) {}

ServerDiscovery::ServerDiscovery(int token)
    : m_token(token), m_targetPort(portFromEnvironment("FEEDSMITH_DISCOVERY_REQUEST_PORT", requestPort)),
      m_listenPort(portFromEnvironment("FEEDSMITH_DISCOVERY_ANSWER_PORT", answerPort))
{
}

void ServerDiscovery::setPorts(quint16 targetPort, quint16 listenPort)
{
    m_targetPort = targetPort;
    m_listenPort = listenPort;
}

void ServerDiscovery::sendRequest(QUdpSocket& socket) const
{
    // Answers come back to this port, so the socket is bound before the request goes out;
    // ShareAddress lets other sockets bind the same port.
    socket.bind(m_listenPort, QAbstractSocket::ShareAddress);
    const QByteArray datagram = request();
    qCDebug(lcDiscovery) << QNetworkInterface::allInterfaces();
    // Send errors are not checked: a server that misses the request is simply not listed.
    for (const QHostAddress& target : targets())
        socket.writeDatagram(datagram, target, m_targetPort);
    qCDebug(lcDiscovery) << "sent WFHELLO";
}

quint64 ServerDiscovery::requestNumber(int token)
{
    // Worked: token 3 gives 8^3 = 512, which is below 863; token 4 gives 4096 % 863 = 644.
    return quint64(std::pow(8.0, token)) % 863;
}

QByteArray ServerDiscovery::requestDatagram(int token)
{
    return "WFHELLO;" + QByteArray::number(requestNumber(token)) + ';';
}

QList<QHostAddress> ServerDiscovery::targets()
{
    QList<QHostAddress> addresses;
    if (qEnvironmentVariableIsSet("FEEDSMITH_DISCOVERY_TARGETS")) {
        // Replaces every broadcast, so that tests and demos stay on the given hosts.
        const QStringList given = qEnvironmentVariable("FEEDSMITH_DISCOVERY_TARGETS").split(QLatin1Char(','));
        for (const QString& text : given) {
            const QHostAddress address(text.trimmed());
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                addresses << address;
        }
        // With the variable set, only its valid IPv4 entries count; if none parse, the list is
        // empty and no request is sent.
        return addresses;
    }
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            if (!entry.broadcast().isNull())
                addresses << entry.broadcast();
        }
    }
    // The limited broadcast address is always appended, even when no interface has a broadcast
    // address.
    addresses << QHostAddress(QHostAddress::Broadcast);
    return addresses;
}

bool ServerDiscovery::isAnswer(const QByteArray& datagram)
{
    return datagram.startsWith(answerTag);
}

QString ServerDiscovery::recordFromAnswer(const QByteArray& datagram)
{
    if (!isAnswer(datagram))
        return {};
    // Split as bytes: the payload is everything after the second ";".
    const qsizetype first = datagram.indexOf(';');
    const qsizetype second = first < 0 ? -1 : datagram.indexOf(';', first + 1);
    if (second < 0)
        return {};
    // Example: in "WFANSWER;42;..." the first ";" is at 8 and the second at 11, so the key is
    // mid(9, 2) = "42"; a non-numeric key reads as 0.
    const qint64 key = datagram.mid(first + 1, second - first - 1).toInt();
    return ServerRecord::fromAnswer(unscramble(QString::fromLatin1(datagram.mid(second + 1)), key));
}

QByteArray ServerDiscovery::answerDatagram(const QString& record, int key, ScrambleIntegrity integrity, bool compress)
{
    return answerTag + ';' + QByteArray::number(key) + ';' + scramble(record, key, integrity, compress).toLatin1();
}

uint ServerDiscovery::serverKey(const QHostAddress& sender)
{
    bool ok = false;
    const quint32 address = sender.toIPv4Address(&ok);
    return ok ? address : 0;
}
