#pragma once

#include "app/publishoptions.h"

#include <QObject>

class FTP;
class QThread;
class UpdateDatabaseContentThread;
class XMLThread;

// The publisher without a window: what Start does in the window, driven by
// the command line, with console lines on stdout. Builds the same objects and
// threads as the window program and shuts them down in the same order.
class HeadlessPublisher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeadlessPublisher)

public:
    explicit HeadlessPublisher(const PublishOptions& options, QObject* parent = nullptr);
    ~HeadlessPublisher() override;

    // Connects the database and checks the output folder; on failure returns
    // false with a one-line message.
    bool prepare(QString* error);

    // Writes every document once; with --once that is all, otherwise it keeps
    // them current (and uploaded) until stop(). Returns the exit code.
    int run();
    void stop();

public slots:
    void onTextCommitted(const QString& text);
    void onSendMessage(const QString& text, const QString& style);

private:
    void startUploads();
    void generateAll();
    void shutdown();

    PublishOptions m_options;
    UpdateDatabaseContentThread* m_monitor = nullptr;
    XMLThread* m_xmlThread = nullptr;
    QThread* m_uploadThread = nullptr;
    FTP* m_ftp = nullptr;
};
