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

struct Answer {
    QKeychain::Error error = QKeychain::NoBackendAvailable;
    QString text;
};

// Runs a job (taking it over) and waits for the store's answer. A job the
// store does not answer in time is left to finish and delete itself.
Answer run(QKeychain::Job* job, const QString& key)
{
    if (!sessionBusExists()) {
        delete job;
        return {};
    }
    job->setAutoDelete(false);
    job->setKey(key);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(answerMs, &loop, &QEventLoop::quit);
    job->start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished) {
        qCDebug(lcSecrets) << "secret store did not answer";
        job->setAutoDelete(true);
        return {};
    }
    Answer answer{job->error(), {}};
    if (answer.error != QKeychain::NoError)
        qCDebug(lcSecrets) << "secret store:" << answer.error << job->errorString();
    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(job))
        answer.text = read->textData();
    delete job;
    return answer;
}

bool storeUsable(QKeychain::Error error)
{
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}
} // namespace

PasswordStore::PasswordStore(QSettings* settings, const QString& plainKey, const QString& secretKey)
    : m_settings(settings), m_plainKey(plainKey), m_secretKey(secretKey)
{
}

QString PasswordStore::read()
{
    const bool plainStored = m_settings->contains(m_plainKey);
    const QString plain = m_settings->value(m_plainKey).toString();
    const Answer answer = run(new QKeychain::ReadPasswordJob(service()), m_secretKey);
    m_secretStore = storeUsable(answer.error);
    if (!m_secretStore)
        return plain;
    if (answer.error == QKeychain::NoError) {
        // An entry left in the file from before is stale.
        m_settings->remove(m_plainKey);
        return answer.text;
    }
    if (plainStored)
        write(plain);
    return plain;
}

void PasswordStore::write(const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(service());
    job->setTextData(password);
    m_secretStore = run(job, m_secretKey).error == QKeychain::NoError;
    if (m_secretStore)
        m_settings->remove(m_plainKey);
    else
        m_settings->setValue(m_plainKey, password);
    m_settings->sync();
}
