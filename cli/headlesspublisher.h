#pragma once

#include "cli/publishoptions.h"

#include <QFile>
#include <QObject>

class Publisher;

// The publisher without a window: turns the command line into settings for
// Publisher and prints what it reports, console lines on stdout with their
// time, the upload status on stderr.
class HeadlessPublisher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeadlessPublisher)

public:
    explicit HeadlessPublisher(const PublishOptions& options, QObject* parent = nullptr);
    ~HeadlessPublisher() override;

    // Opens the --log file, checks the output folder and connects the
    // database; on failure returns false with a one-line message.
    bool prepare(QString* error);

    // Writes every document once; with --once that is all (exit code 1 when a
    // file could not be written), otherwise it keeps them current (and
    // uploaded) until stop(). Returns the exit code.
    int run();
    void stop();

private:
    void onConsoleLine(const QString& text);
    void onStatusLine(const QString& text);
    void writeLog(const QString& line);

    PublishOptions m_options;
    Publisher* m_publisher = nullptr;
    QFile m_log;
};
