#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSettings;
namespace QKeychain {
class Job;
}

// The FTP password: kept in the desktop's secret store where there is one,
// and in the settings file ("FTP/password", as before) where there is none.
// A password found in the settings file is moved into the secret store as
// soon as one is there. The store is asked without waiting for it: the
// answers come as signals (at once when there is no store).
class PasswordStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordStore)

public:
    explicit PasswordStore(QSettings* settings, QObject* parent = nullptr);

    // Answered by passwordRead.
    void read();
    // Answered by written.
    void write(const QString& password);
    // Whether the last answer came from the secret store.
    bool usesSecretStore() const { return m_secretStore; }

signals:
    void passwordRead(QString password);
    void written();

private:
    enum class Outcome { Stored, NotFound, NoStore };
    // Starts a job (taking it over); done gets the outcome and the text read.
    void run(QKeychain::Job* job, const std::function<void(Outcome, const QString&)>& done);

    QSettings* m_settings;
    bool m_secretStore = false;
};
