// An MLSD listing as any FTP server may send it: every size found comes from
// a well-formed line and names a file inside the listed folder.
#include "transfer/mlsdlisting.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray listing(reinterpret_cast<const char*>(data), qsizetype(size));
    const QHash<QString, qint64> sizes = MlsdListing::fileSizes(listing);
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        if (it.value() < 0 || it.key().isEmpty() || it.key().contains(QLatin1Char('/')))
            std::abort();
    }
    return 0;
}
