/*
 * Keeps one password in the desktop's secret store through QtKeychain jobs, with a plain key in
 * the QSettings file as the fallback. read, write and remove start their jobs through run, which
 * gives exactly one answer: from the job, from a five-second timer, or queued at once when no
 * session bus is found. The answers land in onRead, onWritten or a lambda, which set
 * m_secretStore, adjust the settings file and emit readFinished or writeFinished. A read that
 * finds no secret entry but a plain one starts a write that moves it into the store.
 */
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
// A secret store that has not answered by then is taken as absent.
constexpr int answerMs = 5000;

// Reads, writes and deletes all use this one service name, falling back to a fixed one when the
// application has no name.
QString service()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Feedsmith") : name;
}

// The desktop's secret store answers on the session bus; without one a job
// would only wait for its time-out.
bool sessionBusExists()
{
    // A set address counts as a bus without being checked; otherwise the socket under the runtime
    // directory counts.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

bool storeUsable(int error)
{
    // EntryNotFound still proves the store answered, so it counts as usable; any other error, a
    // time-out included, does not.
    return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}
} // namespace

PasswordStore::PasswordStore(QSettings* settings, const QString& plainKey, const QString& secretKey, QObject* parent)
    : QObject(parent), m_settings(settings), m_plainKey(plainKey), m_secretKey(secretKey)
{
}

void PasswordStore::run(QKeychain::Job* job, const Answer& answer)
{
    // The job is deleted unstarted and the answer goes through the event loop, so a read is still
    // answered only after the call has returned.
    if (!sessionBusExists()) {
        delete job;
        QMetaObject::invokeMethod(
            this, [answer] { answer(QKeychain::NoBackendAvailable, QString()); }, Qt::QueuedConnection);
        return;
    }
    job->setKey(m_secretKey);
    // The job deletes itself once it has finished, also after a time-out.
    auto answered = std::make_shared<bool>(false);
    // Parented to the store, so it is freed with it if neither handler runs; each handler frees it
    // with deleteLater.
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(job, &QKeychain::Job::finished, this, [answered, timer, answer](QKeychain::Job* finished) {
        if (*answered)
            return;
        *answered = true;
        timer->deleteLater();
        if (finished->error() != QKeychain::NoError)
            qCDebug(lcSecrets) << "secret store:" << finished->error() << finished->errorString();
        // Only a read job carries text; write and delete answers pass an empty string.
        const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished);
        answer(finished->error(), read ? read->textData() : QString());
    });
    connect(timer, &QTimer::timeout, this, [answered, timer, answer] {
        if (*answered)
            return;
        *answered = true;
        timer->deleteLater();
        qCDebug(lcSecrets) << "secret store did not answer";
        // A time-out is reported as a missing store, so the callers fall back to the settings
        // file.
        answer(QKeychain::NoBackendAvailable, QString());
    });
    timer->start(answerMs);
    job->start();
}

void PasswordStore::read()
{
    run(new QKeychain::ReadPasswordJob(service()), [this](int error, const QString& text) { onRead(error, text); });
}

void PasswordStore::onRead(int error, const QString& text)
{
    // Taken before anything changes the file: the plain value is what the caller gets whenever the
    // store has no entry.
    const bool plainStored = m_settings->contains(m_plainKey);
    const QString plain = m_settings->value(m_plainKey).toString();
    m_secretStore = storeUsable(error);
    if (error == QKeychain::NoError) {
        // An entry left in the file from before is stale.
        if (plainStored) {
            m_settings->remove(m_plainKey);
            m_settings->sync();
        }
        emit readFinished(text);
        return;
    }
    // Example: the store answers EntryNotFound and the file holds a password; it is written into
    // the store, whose success then removes the file entry, while the caller already gets the
    // file's value.
    if (m_secretStore && plainStored)
        write(plain);
    emit readFinished(plain);
}

void PasswordStore::write(const QString& password)
{
    if (!sessionBusExists()) {
        onWritten(QKeychain::NoBackendAvailable, password);
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(service());
    job->setTextData(password);
    run(job, [this, password](int error, const QString&) { onWritten(error, password); });
}

void PasswordStore::onWritten(int error, const QString& password)
{
    // Only a successful write counts; otherwise the file keeps the password, so it survives a
    // missing or silent store.
    m_secretStore = error == QKeychain::NoError;
    if (m_secretStore)
        m_settings->remove(m_plainKey);
    else
        m_settings->setValue(m_plainKey, password);
    m_settings->sync();
    emit writeFinished();
}

void PasswordStore::remove()
{
    // The file entry goes first and at once, so it is gone even if the store never answers.
    m_settings->remove(m_plainKey);
    m_settings->sync();
    if (!sessionBusExists()) {
        emit writeFinished();
        return;
    }
    run(new QKeychain::DeletePasswordJob(service()), [this](int error, const QString&) {
        m_secretStore = storeUsable(error);
        emit writeFinished();
    });
}
