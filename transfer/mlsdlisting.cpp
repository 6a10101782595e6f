/*
 * Splits an MLSD reply into lines and drops a trailing carriage return from each. It reads the
 * facts before the first space and keeps an entry only when its type fact is "file" and its size
 * fact parses as a whole number.
 */
#include "transfer/mlsdlisting.h"

#include <QList>

namespace MlsdListing {

QHash<QString, qint64> fileSizes(const QByteArray& listing)
{
    QHash<QString, qint64> sizes;
    for (const QByteArray& rawLine : listing.split('\n')) {
        const QByteArray line = rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine;
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        bool isFile = false;
        qint64 size = -1;
        for (const QByteArray& fact : line.left(space).split(';')) {
            const qsizetype equals = fact.indexOf('=');
            const QByteArray key = fact.left(equals).toLower();
            const QByteArray value = fact.mid(equals + 1);
            if (key == "type") {
                isFile = value.toLower() == "file";
            } else if (key == "size") {
                bool ok = false;
                size = value.toLongLong(&ok);
                // A size that does not parse falls back to -1, which drops the entry below. When a
                // line has more than one size fact, the last one wins.
                if (!ok)
                    size = -1;
            }
        }
        // The name is everything after the first space, so spaces inside it survive:
        // "type=file;size=12; my menu.xml" gives "my menu.xml" with size 12.
        const QByteArray name = line.mid(space + 1);
        // A name with a separator would point outside the listed folder.
        if (isFile && size >= 0 && !name.isEmpty() && !name.contains('/'))
            sizes.insert(QString::fromUtf8(name), size);
    }
    return sizes;
}

} // namespace MlsdListing
