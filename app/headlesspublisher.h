#pragma once

#include "app/publishoptions.h"

#include <QObject>

// The publisher without a window: what Start does in the window, driven by
// the command line, with console lines on stdout.
class HeadlessPublisher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeadlessPublisher)

public:
    explicit HeadlessPublisher(const PublishOptions& options, QObject* parent = nullptr);

    // Connects the database and checks the output folder; on failure returns
    // false with a one-line message.
    bool prepare(QString* error);

    // Runs until stop() (or, with --once, until every document is written); returns the exit code.
    int run();
    void stop();

public slots:
    void onTextCommitted(const QString& text);

private:
    PublishOptions m_options;
};
