#include "ui/passwordstore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSecrets, "feedsmith.secrets")

namespace {
const QString plainKey = QStringLiteral("FTP/password");
const QString secretKey = QStringLiteral("ftp-password");
// A secret store that has not answered by then is taken as absent.
constexpr int answerMs = 5000;

QString service()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Feedsmith") : name;
}

// The desktop's secret store answers on the session bus; without one a job
// would only wait for its time-out.
bool sessionBusExists()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

// Runs a job to its end; the store answers asynchronously.
QKeychain::Error run(QKeychain::Job& job)
{
    if (!sessionBusExists())
        return QKeychain::NoBackendAvailable;
    job.setAutoDelete(false);
    job.setKey(secretKey);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(answerMs, &loop, &QEventLoop::quit);
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        qCDebug(lcSecrets) << "secret store did not answer";
        return QKeychain::NoBackendAvailable;
    }
    if (job.error() != QKeychain::NoError)
        qCDebug(lcSecrets) << "secret store:" << job.error() << job.errorString();
    return job.error();
}

bool storeUsable(QKeychain::Error error)
{
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}
} // namespace

PasswordStore::PasswordStore(QSettings* settings) : m_settings(settings) {}

QString PasswordStore::read()
{
    const bool plainStored = m_settings->contains(plainKey);
    const QString plain = m_settings->value(plainKey).toString();
    QKeychain::ReadPasswordJob job(service());
    const QKeychain::Error error = run(job);
    m_secretStore = storeUsable(error);
    if (!m_secretStore)
        return plain;
    if (error == QKeychain::NoError) {
        // An entry left in the file from before is stale.
        m_settings->remove(plainKey);
        return job.textData();
    }
    if (plainStored)
        write(plain);
    return plain;
}

void PasswordStore::write(const QString& password)
{
    QKeychain::WritePasswordJob job(service());
    job.setTextData(password);
    m_secretStore = run(job) == QKeychain::NoError;
    if (m_secretStore)
        m_settings->remove(plainKey);
    else
        m_settings->setValue(plainKey, password);
    m_settings->sync();
}
