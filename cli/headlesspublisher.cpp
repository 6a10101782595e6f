/*
 * Wraps Publisher for the command line: settingsOf copies the options into PublishSettings, run
 * starts a single write or a continuous run and blocks in the event loop, and the connected
 * signals end that loop with the exit code. Console lines go to stdout with a timestamp; status
 * lines and the lost-link countdown go to stderr without one. Both are also appended, stamped, to
 * the optional log file opened by prepare.
 */
#include "cli/headlesspublisher.h"

#include "publishing/diagnostics.h"
#include "publishing/publisher.h"
#include "session/databasesession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

namespace {
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

QString stamped(const QString& text)
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + QLatin1Char(' ') + text;
}

PublishSettings settingsOf(const PublishOptions& options)
{
    PublishSettings settings;
    settings.competitionId = options.competitionId;
    settings.outputFolder = options.outputFolder;
    settings.xml = options.xml;
    settings.json = options.json;
    settings.web = options.web;
    settings.dbHost = options.dbHost;
    settings.dbPort = options.dbPort;
    settings.dbUser = options.dbUser;
    settings.dbPassword = options.dbPassword;
    settings.monitorUser = options.monitorUser;
    settings.monitorPassword = options.monitorPassword;
    settings.pollMs = options.pollMs;
    // Set regardless of the options, unlike the fields copied above.
    settings.monitorRequired = true;
    settings.ftp = options.ftpSettings();
    settings.targets = options.targets;
    return settings;
}
} // namespace

HeadlessPublisher::HeadlessPublisher(const PublishOptions& options, QObject* parent)
    : QObject(parent), m_options(options), m_publisher(new Publisher(this))
{
    connect(m_publisher, &Publisher::consoleLine, this, &HeadlessPublisher::onConsoleLine);
    // The state is for a window's colours; the text says it all here.
    connect(m_publisher, &Publisher::statusLine, this,
            [this](Publisher::LinkState, const QString& text) { onStatusLine(text); });
    connect(m_publisher, &Publisher::databaseLinkLost, this, &HeadlessPublisher::onDatabaseLinkLost);
    // A single pass ends the loop: exit code 0 when written, 1 otherwise, with any error printed
    // first.
    connect(m_publisher, &Publisher::writeOnceFinished, this, [this](bool written, const QString& error) {
        if (!error.isEmpty())
            fail(error);
        QCoreApplication::exit(written ? 0 : 1);
    });
    // Success keeps the loop running; a failed start prints its reason and exits with 1.
    connect(m_publisher, &Publisher::startFinished, this, [this](bool ok, const QString& error) {
        if (ok)
            return;
        fail(error);
        QCoreApplication::exit(1);
    });
}

HeadlessPublisher::~HeadlessPublisher() = default;

bool HeadlessPublisher::prepare(QString* error)
{
    // Without --log no file is opened, and writeLog then does nothing.
    if (!m_options.logFile.isEmpty()) {
        m_log.setFileName(m_options.logFile);
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            *error = QStringLiteral("cannot open log file %1: %2").arg(m_options.logFile, m_log.errorString());
            return false;
        }
    }
    return true;
}

int HeadlessPublisher::run()
{
    if (m_options.once)
        m_publisher->writeOnce(settingsOf(m_options));
    else
        m_publisher->start(settingsOf(m_options));
    // Blocks until an exit call; the publisher is shut down only after the loop has returned.
    const int code = QCoreApplication::exec();
    m_publisher->shutdown();
    return code;
}

void HeadlessPublisher::stop()
{
    // A single pass cut short has not written everything.
    QCoreApplication::exit(m_options.once && m_publisher->isRunning() ? 1 : 0);
}

void HeadlessPublisher::fail(const QString& error)
{
    QTextStream(stderr) << "feedsmith-publish: " << withoutCredentials(error) << Qt::endl;
}

void HeadlessPublisher::onDatabaseLinkLost(int secondsLeft)
{
    // Newlines in the countdown text become spaces before it takes the usual status path.
    onStatusLine(DatabaseSession::countdownText(secondsLeft).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void HeadlessPublisher::onConsoleLine(const QString& text)
{
    const QString line = stamped(text);
    out() << line << Qt::endl;
    writeLog(line);
}

void HeadlessPublisher::onStatusLine(const QString& rawText)
{
    // The text passes through withoutCredentials before it reaches stderr or the log; only the log
    // copy gets a timestamp.
    const QString text = withoutCredentials(rawText);
    QTextStream(stderr) << text << Qt::endl;
    writeLog(stamped(text));
}

void HeadlessPublisher::writeLog(const QString& line)
{
    if (!m_log.isOpen())
        return;
    // Each line is written as UTF-8 followed by its own newline.
    m_log.write(line.toUtf8() + '\n');
    // A tail -f of the file, or a crash, sees every line.
    m_log.flush();
}
