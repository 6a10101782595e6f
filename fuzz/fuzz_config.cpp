// The headless publisher's config file, as a person (or a power cut) may
// leave it: every text is either a run with a competition and a folder or a
// one-line usage error, and a line without "=" (it may be a password) never
// reaches the message.
#include "cli/publishoptions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In memory where there is a tmpfs: a million runs write a million files.
    static QTemporaryDir dir(
        (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath()) +
        QStringLiteral("/fuzz_config-XXXXXX"));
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
    // A line without "=" is never repeated in the message: it names the file and the line number only.
    static const QRegularExpression lineOnly(
        QStringLiteral("^config file (.*), line \\d+: not an \"option = value\" line$"));
    if (error.contains(QLatin1String("not an \"option = value\" line"))) {
        const QRegularExpressionMatch match = lineOnly.match(error);
        if (!match.hasMatch() || match.captured(1) != path)
            std::abort();
    }
    return 0;
}
