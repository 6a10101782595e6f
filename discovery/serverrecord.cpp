#include "discovery/serverrecord.h"

namespace {
// A server name may itself hold ";": everything before the last six fields
// of a longer record is the name.
QStringList splitFields(const QString& text)
{
    QStringList fields = text.split(QLatin1Char(';'));
    const qsizetype nameParts = fields.size() - ServerRecord::fieldCount + 1;
    if (nameParts > 1) {
        const QString name = fields.mid(0, nameParts).join(QLatin1Char(';'));
        fields.remove(0, nameParts);
        fields.prepend(name);
    }
    return fields;
}
} // namespace

QString ServerRecord::fromAnswer(const QString& text)
{
    const QStringList fields = splitFields(text);
    if (fields.size() < 4)
        return {};

    // A missing or unreadable number reads as 0; port 0 means the default.
    const int port = fields.value(6).toInt();
    QStringList record = fields.mid(0, 4);
    record << (fields.size() > 4 ? fields.at(4) : QStringLiteral("0"));
    record << QString::number(fields.value(5).toInt());
    record << QString::number(port != 0 ? port : defaultPort);
    return record.join(QLatin1Char(';'));
}

ServerRecord::ServerRecord(const QString& record) : m_fields(splitFields(record)) {}

quint16 ServerRecord::port() const
{
    bool ok = false;
    const uint port = field(6).toUInt(&ok);
    return ok && port > 0 && port <= 0xffff ? quint16(port) : defaultPort;
}
