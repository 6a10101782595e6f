// The headless publisher's config file, as a person (or a power cut) may
// leave it: every text is either a run with a competition and a folder or a
// one-line usage error, and a line without "=" (it may be a password) never
// reaches the message.
#include "cli/publishoptions.h"

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("publish.conf"));
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(text);
    }
    PublishOptions options;
    QString error;
    const PublishOptions::Outcome outcome =
        options.parse({QStringLiteral("--config"), path}, &error, QProcessEnvironment());
    if (outcome == PublishOptions::Outcome::Run && (options.competitionId == 0 || options.outputFolder.isEmpty()))
        std::abort();
    if (outcome == PublishOptions::Outcome::UsageError && (error.isEmpty() || error.contains(QLatin1Char('\n'))))
        std::abort();
    // A line without "=" is never repeated in the message.
    if (error.contains(QLatin1String("not an \"option = value\" line"))) {
        const QString line = error.section(QLatin1String(", line "), 1).section(QLatin1Char(':'), 0, 0);
        const QString repeated = QString::fromUtf8(text.split('\n').value(line.toInt() - 1)).trimmed();
        if (repeated.size() >= 8 && error.contains(repeated))
            std::abort();
    }
    return 0;
}
