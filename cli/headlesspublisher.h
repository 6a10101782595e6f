#pragma once

#include "cli/publishoptions.h"

#include <QFile>
#include <QObject>

class Publisher;

// The publisher without a window: turns the command line into settings for
// Publisher and prints what it reports, console lines on stdout with their
// time, the status and the lost-link countdown on stderr.
class HeadlessPublisher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeadlessPublisher)

public:
    explicit HeadlessPublisher(const PublishOptions& options, QObject* parent = nullptr);
    ~HeadlessPublisher() override;

    // Opens the --log file; on failure returns false with a one-line message.
    bool prepare(QString* error);

    // Runs the event loop: checks the output folder, connects the database and
    // writes every document once; with --once that is all (exit code 1 when a
    // file could not be written), otherwise it keeps them current (and
    // uploaded) until stop(). Exit code 1 when publishing could not begin.
    int run();
    void stop();

private:
    void onConsoleLine(const QString& text);
    void onStatusLine(const QString& text);
    void onDatabaseLinkLost(int secondsLeft);
    // A reason why the run could not begin, on stderr.
    void fail(const QString& error);
    void writeLog(const QString& line);

    PublishOptions m_options;
    Publisher* m_publisher = nullptr;
    QFile m_log;
};
