#pragma once

#include "discovery/scrambling.h"

#include <QObject>
#include <QUdpSocket>

// A stand-in competition server for the discovery: answers every "WFHELLO;"
// request that reaches it on 127.0.0.1 with one scrambled server record.
// Loopback only, in both directions.
class DiscoveryResponder final : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        QString record;
        int key = 0;
        ScrambleIntegrity integrity = ScrambleIntegrity::Crc16;
        bool compress = false;
    };

    DiscoveryResponder(const Answer& answer, quint16 replyPort, QObject* parent = nullptr);

    bool listen(quint16 port);

private slots:
    void onReadyRead();

private:
    Q_DISABLE_COPY_MOVE(DiscoveryResponder)

    Answer m_answer;
    quint16 m_replyPort;
    QUdpSocket m_socket;
};
