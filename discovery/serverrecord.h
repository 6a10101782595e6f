#pragma once

#include <QStringList>

// The seven ";"-separated fields stored per discovered server: name, database
// user, database password, three fields kept but not interpreted, and the
// database port.
class ServerRecord final
{
public:
    static constexpr int fieldCount = 7;
    static constexpr quint16 defaultPort = 5432;

    // The stored record built from the text of an answer; empty when the
    // answer has fewer than four fields.
    static QString fromAnswer(const QString& text);

    explicit ServerRecord(const QString& record);

    QString name() const { return field(0); }
    QString user() const { return field(1); }
    QString password() const { return field(2); }
    // 5432 when the record has no usable port.
    quint16 port() const;

private:
    QString field(int i) const { return m_fields.value(i); }

    QStringList m_fields;
};
