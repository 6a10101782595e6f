#pragma once

#include <QObject>

class QUdpSocket;

// Asks the local network once for competition servers: starts the relay where
// there is one, sends the discovery request, and reports the servers of the
// first batch of answers. Lives on the GUI thread.
class ServerFinder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerFinder)

public:
    explicit ServerFinder(QObject* parent = nullptr);
    ~ServerFinder() override;

    void find();
    // No more answers are taken.
    void stop();

signals:
    // key: the servers map key of the sender; record: its seven-field record.
    void serverFound(uint key, const QString& record);
    // The first batch of answers has been read.
    void answersRead();

private:
    void readAnswers();

    int m_token;
    QUdpSocket* m_socket = nullptr;
};
