#pragma once

#include <QString>

class QSettings;

// A password of the window (the FTP one unless told otherwise): kept in the
// desktop's secret store where there is one, and in the settings file
// ("FTP/password", as before) where there is none. A password found in the
// settings file is moved into the secret store as soon as one is there.
class PasswordStore final
{
public:
    explicit PasswordStore(QSettings* settings, const QString& plainKey = QStringLiteral("FTP/password"),
                           const QString& secretKey = QStringLiteral("ftp-password"));

    QString read();
    void write(const QString& password);
    // Whether the last read or write reached the secret store.
    bool usesSecretStore() const { return m_secretStore; }

private:
    QSettings* m_settings;
    QString m_plainKey;
    QString m_secretKey;
    bool m_secretStore = false;
};
