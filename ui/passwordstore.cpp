#include "ui/passwordstore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>

#include <memory>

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

} // namespace

PasswordStore::PasswordStore(QSettings* settings, QObject* parent) : QObject(parent), m_settings(settings) {}

void PasswordStore::run(QKeychain::Job* job, const std::function<void(Outcome, const QString&)>& done)
{
    if (!sessionBusExists()) {
        delete job;
        done(Outcome::NoStore, QString());
        return;
    }
    job->setKey(secretKey);
    // Whichever comes first, the answer or the time-out, decides; the job
    // deletes itself once it has finished.
    auto answered = std::make_shared<bool>(false);
    QTimer::singleShot(answerMs, this, [answered, done] {
        if (*answered)
            return;
        *answered = true;
        qCDebug(lcSecrets) << "secret store did not answer";
        done(Outcome::NoStore, QString());
    });
    connect(job, &QKeychain::Job::finished, this, [answered, done](QKeychain::Job* finished) {
        if (*answered)
            return;
        *answered = true;
        const QKeychain::Error error = finished->error();
        if (error != QKeychain::NoError)
            qCDebug(lcSecrets) << "secret store:" << error << finished->errorString();
        QString text;
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished))
            text = read->textData();
        done(error == QKeychain::NoError         ? Outcome::Stored
             : error == QKeychain::EntryNotFound ? Outcome::NotFound
                                                 : Outcome::NoStore,
             text);
    });
    job->start();
}

void PasswordStore::read()
{
    run(new QKeychain::ReadPasswordJob(service()), [this](Outcome outcome, const QString& text) {
        const bool plainStored = m_settings->contains(plainKey);
        const QString plain = m_settings->value(plainKey).toString();
        m_secretStore = outcome != Outcome::NoStore;
        if (outcome == Outcome::Stored) {
            // An entry left in the file from before is stale.
            m_settings->remove(plainKey);
            emit passwordRead(text);
            return;
        }
        if (outcome == Outcome::NotFound && plainStored)
            write(plain);
        emit passwordRead(plain);
    });
}

void PasswordStore::write(const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(service());
    job->setTextData(password);
    run(job, [this, password](Outcome outcome, const QString&) {
        m_secretStore = outcome == Outcome::Stored;
        if (m_secretStore)
            m_settings->remove(plainKey);
        else
            m_settings->setValue(plainKey, password);
        m_settings->sync();
        emit written();
    });
}
