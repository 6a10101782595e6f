#pragma once

#include <QObject>
#include <QTimer>

class QUdpSocket;

// Asks the local network for competition servers: starts the relay where
// there is one, sends the discovery request and reports every server that
// answers during the listening window that follows it. Nothing else counts:
// no answer before the request or after the window, and no number of junk
// datagrams ends the window early. Lives on the GUI thread.
class ServerFinder final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerFinder)

public:
    // As long as the relay runs, which forwards late answers.
    static constexpr int defaultListenMs = 5000;

    explicit ServerFinder(QObject* parent = nullptr);
    ~ServerFinder() override;

    void setListenTime(int ms) { m_window.setInterval(ms); }
    // A new search; one still running ends first.
    void find();
    // No more answers are taken.
    void stop();
    bool isSearching() const { return m_socket != nullptr; }

signals:
    // key: the servers map key of the sender; record: its seven-field record.
    void serverFound(uint key, const QString& record);
    // A batch of datagrams that held at least one server has been read.
    void answersRead();
    // The listening window is over (or the search was stopped).
    void searchEnded();

private:
    void readAnswers();

    int m_token;
    QUdpSocket* m_socket = nullptr;
    QTimer m_window;
};
