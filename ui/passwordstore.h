#pragma once

#include <QString>

class QSettings;

// The FTP password: kept in the desktop's secret store where there is one,
// and in the settings file ("FTP/password", as before) where there is none.
// A password found in the settings file is moved into the secret store as
// soon as one is there.
class PasswordStore final
{
public:
    explicit PasswordStore(QSettings* settings);

    QString read();
    void write(const QString& password);
    // Whether the last read or write reached the secret store.
    bool usesSecretStore() const { return m_secretStore; }

private:
    QSettings* m_settings;
    bool m_secretStore = false;
};
