// The change monitor's input: log rows (table name, row id, parent id, as the
// database gives them) classified into changes, and the server's time stamp
// texts. Without a database every lookup fails, as after a lost link.
#include "changes/changeclassifier.h"
#include "changes/whatishappeningfeed.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTimeZone>

#include <cstdint>

namespace {
void silence(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(silence), true);
    Q_UNUSED(quiet)
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QStringView> lines = QStringView(input).split(QLatin1Char('\n'));

    // First line: the published competition; then one "table;table_id;parent_id" per line.
    bool linkLost = false;
    ChangeClassifier classifier(QSqlDatabase(), lines.value(0).toInt(), &linkLost);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QStringView> fields = lines.at(i).split(QLatin1Char(';'));
        classifier.classify(fields.value(0).toString(), uint(fields.value(1).toInt()), uint(fields.value(2).toInt()));
        qint64 micros = 0;
        WhatIsHappeningFeed::parseServerTime(lines.at(i).toString(), QTimeZone::utc(), &micros);
        WhatIsHappeningFeed::parseServerTime(lines.at(i).toString(), QTimeZone("Europe/Brussels"), &micros);
    }
    classifier.resolve();
    return 0;
}
