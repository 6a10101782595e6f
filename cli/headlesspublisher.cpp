#include "cli/headlesspublisher.h"

#include "publishing/diagnostics.h"
#include "publishing/publisher.h"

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
}

HeadlessPublisher::~HeadlessPublisher() = default;

bool HeadlessPublisher::prepare(QString* error)
{
    if (!m_options.logFile.isEmpty()) {
        m_log.setFileName(m_options.logFile);
        if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            *error = QStringLiteral("cannot open log file %1: %2").arg(m_options.logFile, m_log.errorString());
            return false;
        }
    }
    return m_publisher->prepare(settingsOf(m_options), error);
}

int HeadlessPublisher::run()
{
    if (m_options.once) {
        const bool written = m_publisher->writeOnce();
        m_publisher->shutdown();
        return written ? 0 : 1;
    }
    QString error;
    if (!m_publisher->start(settingsOf(m_options), &error)) {
        QTextStream(stderr) << "feedsmith-publish: " << withoutCredentials(error) << Qt::endl;
        m_publisher->shutdown();
        return 1;
    }
    const int code = QCoreApplication::exec();
    m_publisher->shutdown();
    return code;
}

void HeadlessPublisher::stop()
{
    QCoreApplication::quit();
}

void HeadlessPublisher::onConsoleLine(const QString& text)
{
    const QString line = stamped(text);
    out() << line << Qt::endl;
    writeLog(line);
}

void HeadlessPublisher::onStatusLine(const QString& rawText)
{
    const QString text = withoutCredentials(rawText);
    QTextStream(stderr) << text << Qt::endl;
    writeLog(stamped(text));
}

void HeadlessPublisher::writeLog(const QString& line)
{
    if (!m_log.isOpen())
        return;
    m_log.write(line.toUtf8() + '\n');
    // A tail -f of the file, or a crash, sees every line.
    m_log.flush();
}
