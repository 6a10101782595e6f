#include "output/webpage.h"

#include "output/atomicfile.h"

#include <QFile>

QStringList WebPage::fileNames()
{
    return {QStringLiteral("index.html"), QStringLiteral("app.js"), QStringLiteral("style.css")};
}

bool WebPage::write(const QString& folder, WrittenFiles* log)
{
    bool written = true;
    for (const QString& name : fileNames()) {
        QFile page(QStringLiteral(":/web/") + name);
        written = page.open(QIODevice::ReadOnly) &&
                  AtomicFile::write(folder + QLatin1Char('/') + name, page.readAll(), log) && written;
    }
    return written;
}
