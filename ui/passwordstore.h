#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QSettings;

namespace QKeychain {
class Job;
}

// A password of the window (the FTP one unless told otherwise): kept in the
// desktop's secret store where there is one, and in the settings file
// ("FTP/password", as before) where there is none. A password found in the
// settings file is moved into the secret store as soon as one is there.
// The store is asked without waiting: answers come by signal. The settings
// object must outlive the store.
class PasswordStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordStore)

public:
    explicit PasswordStore(QSettings* settings, const QString& plainKey = QStringLiteral("FTP/password"),
                           const QString& secretKey = QStringLiteral("ftp-password"), QObject* parent = nullptr);

    // Answered by readFinished, always after the call has returned.
    void read();
    // Answered by writeFinished; without a secret store the file holds the
    // password before the call returns.
    void write(const QString& password);
    // Forgets the password in both places; answered by writeFinished.
    void remove();
    // Whether the last answer came from the secret store.
    bool usesSecretStore() const { return m_secretStore; }

signals:
    void readFinished(QString password);
    void writeFinished();

private:
    using Answer = std::function<void(int error, const QString& text)>;
    // Runs a job (taken over) and calls answer once: with the store's answer,
    // or as if there were no store when there is none or it does not answer
    // in time.
    void run(QKeychain::Job* job, const Answer& answer);
    void onRead(int error, const QString& text);
    void onWritten(int error, const QString& password);

    QSettings* m_settings;
    QString m_plainKey;
    QString m_secretKey;
    bool m_secretStore = false;
};
