#include "app/headlesspublisher.h"

#include "app/databasesession.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryFile>
#include <QTextStream>

HeadlessPublisher::HeadlessPublisher(const PublishOptions& options, QObject* parent)
    : QObject(parent), m_options(options)
{
}

bool HeadlessPublisher::prepare(QString* error)
{
    QDir out(m_options.outputFolder);
    if (!out.exists() && !QDir().mkpath(m_options.outputFolder)) {
        *error = QStringLiteral("cannot create output folder %1").arg(m_options.outputFolder);
        return false;
    }
    QTemporaryFile probe(out.absoluteFilePath(QStringLiteral(".feedsmith-probe-XXXXXX")));
    if (!probe.open()) {
        *error = QStringLiteral("cannot write into output folder %1").arg(out.absolutePath());
        return false;
    }
    m_options.outputFolder = out.absolutePath();

    DatabaseSession* session = DatabaseSession::instance();
    session->setUser(m_options.dbUser);
    session->setPassword(m_options.dbPassword);
    session->setPort(m_options.dbPort);
    session->setHost(m_options.dbHost);
    if (!session->isOpen()) {
        *error = QStringLiteral("cannot connect to database %1 on %2:%3: %4")
                     .arg(QString::fromLatin1(DatabaseSession::databaseName), m_options.dbHost)
                     .arg(m_options.dbPort)
                     .arg(session->database().lastError().text().simplified());
        return false;
    }
    return true;
}

int HeadlessPublisher::run()
{
    if (m_options.once)
        return 0;
    return QCoreApplication::exec();
}

void HeadlessPublisher::stop()
{
    QCoreApplication::quit();
}

void HeadlessPublisher::onTextCommitted(const QString& text)
{
    static QTextStream out(stdout);
    out << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << ' ' << text << Qt::endl;
}
