#pragma once

#include "discovery/scrambling.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

class QUdpSocket;

// The discovery request and the reading of its answers: the protocol, without
// the socket (ServerFinder owns that).
class ServerDiscovery final
{
public:
    static constexpr quint16 requestPort = 1217;
    static constexpr quint16 answerPort = 1218;

    // Draws the token uniformly in 1..6.
    ServerDiscovery();
    explicit ServerDiscovery(int token);

    int token() const { return m_token; }
    QByteArray request() const { return requestDatagram(m_token); }

    // Ports default to 1217 and 1218; FEEDSMITH_DISCOVERY_REQUEST_PORT and
    // FEEDSMITH_DISCOVERY_ANSWER_PORT override them (tests run side by side).
    quint16 targetPort() const { return m_targetPort; }
    quint16 listenPort() const { return m_listenPort; }
    void setPorts(quint16 targetPort, quint16 listenPort);

    // Binds the socket to the answer port and sends the request to every
    // target address.
    void sendRequest(QUdpSocket& socket) const;

    static quint64 requestNumber(int token);
    static QByteArray requestDatagram(int token);

    // Every interface's broadcast address and 255.255.255.255, unless
    // FEEDSMITH_DISCOVERY_TARGETS (comma-separated IPv4 addresses) is set:
    // then exactly those addresses.
    static QList<QHostAddress> targets();

    // True when the datagram begins with "WFANSWER"; anything else is ignored
    // without a trace.
    static bool isAnswer(const QByteArray& datagram);
    // The seven-field record carried by an answer; empty when malformed.
    static QString recordFromAnswer(const QByteArray& datagram);
    // The datagram of an answering server; the inverse of recordFromAnswer.
    static QByteArray answerDatagram(const QString& record, int key, ScrambleIntegrity integrity, bool compress);
    // The servers map key of a sender: its IPv4 address, 0 when it has none.
    static uint serverKey(const QHostAddress& sender);

private:
    int m_token;
    quint16 m_targetPort = requestPort;
    quint16 m_listenPort = answerPort;
};
