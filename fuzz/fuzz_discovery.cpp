// A discovery answer as any host on the network may send it: parsing,
// unscrambling and the record built from it must hold for every datagram, and
// what a server scrambles must come back unchanged.
#include "discovery/scrambling.h"
#include "discovery/serverdiscovery.h"
#include "discovery/serverrecord.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString record = ServerDiscovery::recordFromAnswer(datagram);
    ServerRecord(record).port();

    // The payload alone, under a key taken from the input.
    const qint64 key = size > 0 ? qint64(data[0]) * 257 : 0;
    const QString text = unscramble(QString::fromLatin1(datagram), key);
    ServerRecord(ServerRecord::fromAnswer(text)).port();

    // Round trip with every integrity and compression setting.
    const QString original = QString::fromUtf8(datagram);
    const ScrambleIntegrity integrities[] = {ScrambleIntegrity::None, ScrambleIntegrity::Crc16,
                                             ScrambleIntegrity::Sha1};
    const ScrambleIntegrity integrity = integrities[size % 3];
    const bool compress = size % 2 == 1;
    if (unscramble(scramble(original, key, integrity, compress), key) != original)
        std::abort();
    // And as a whole answer, the way a server sends it.
    ServerDiscovery::recordFromAnswer(ServerDiscovery::answerDatagram(original, int(key), integrity, compress));
    return 0;
}
