/*
 * Packs a text into a base64 block and back: the text becomes UTF-8, optionally qCompress'ed,
 * preceded by a filler byte and an optional CRC-16 or SHA-1 of those bytes, XOR-chained with a
 * 64-bit key, and put behind a version byte and a flags byte. unscramble undoes each step in
 * reverse order and returns an empty string whenever any step fails, so a failure and an empty
 * text look alike.
 */
#include "discovery/scrambling.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QStringDecoder>
#include <QtEndian>

#include <zlib.h>

namespace {

enum Flag : quint8 {
    Compressed = 0x01,
    HasChecksum = 0x02,
    HasDigest = 0x04,
};

constexpr int checksumSize = 2;
constexpr int digestSize = 20;
constexpr int lengthHeaderSize = 4;
// A server record is a few short fields; anything claiming more is not one.
constexpr quint32 maxUncompressedSize = 64 * 1024;

// Cycles through the key's eight bytes, lowest first: i = 0 and i = 8 use the low byte, i = 9 the
// second.
quint8 keyByte(qint64 key, int i)
{
    return quint8(quint64(key) >> (8 * (i % 8)));
}

QByteArray unchain(QByteArray data, qint64 key)
{
    quint8 prev = 0;
    for (int i = 0; i < data.size(); ++i) {
        const quint8 c = quint8(data[i]);
        data[i] = char(c ^ keyByte(key, i) ^ prev);
        prev = c;
    }
    return data;
}

// Each output byte is the plain byte XOR its key byte XOR the previous output byte, so a change
// spreads into what follows. With key 0x0305 and plain 00 41 the result is 05 47; unchain XORs
// each byte with its key byte and the previous scrambled byte and gets 00 41 back.
QByteArray chain(QByteArray data, qint64 key)
{
    quint8 prev = 0;
    for (int i = 0; i < data.size(); ++i) {
        prev = quint8(data[i]) ^ keyByte(key, i) ^ prev;
        data[i] = char(prev);
    }
    return data;
}

quint16 crc16(const QByteArray& data)
{
    return qChecksum(QByteArrayView(data), Qt::ChecksumIso3309);
}

QByteArray sha1(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1);
}

// The inverse of qCompress. qUncompress allocates whatever the length header
// claims and keeps growing for data that inflates further, so one datagram
// could cost gigabytes; this inflates into at most the claimed, bounded size.
QByteArray uncompressBounded(const QByteArray& data)
{
    if (data.size() <= lengthHeaderSize)
        return {};
    // The first four bytes are qCompress's big-endian length; zero or more than 64 KiB is refused
    // before any allocation.
    const quint32 expected = qFromBigEndian<quint32>(data.constData());
    if (expected == 0 || expected > maxUncompressedSize)
        return {};

    QByteArray out(qsizetype(expected), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + lengthHeaderSize));
    stream.avail_in = uInt(data.size() - lengthHeaderSize);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // One inflate call into a buffer of exactly the claimed size: a stream that would produce more
    // ends without Z_STREAM_END and is refused, one that produces less is truncated to what was
    // written.
    const int result = inflate(&stream, Z_FINISH);
    const qsizetype written = qsizetype(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};
    out.truncate(written);
    return out;
}

} // namespace

QString unscramble(const QString& payload, qint64 key)
{
    // Line breaks and blanks are no part of the block (encoders may wrap their lines, a sender may end with a
    // newline or a NUL); anything else outside the alphabet makes the block unreadable.
    QByteArray base64 = payload.toLatin1();
    base64.removeIf([](char c) { return c == '\0' || QChar::isSpace(uchar(c)); });
    const auto decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < 2)
        return {};
    // Byte 0, the version, is not checked; byte 1 holds the flags.
    const quint8 flags = quint8(decoded.decoded.at(1));
    QByteArray data = unchain(decoded.decoded.mid(2), key);
    if (data.isEmpty())
        return {};
    data.remove(0, 1); // filler

    // Checked on the bytes as scrambled, still compressed; if both integrity flags were set, only
    // the checksum would be checked.
    if (flags & HasChecksum) {
        if (data.size() < checksumSize)
            return {};
        const quint16 expected = qFromBigEndian<quint16>(data.constData());
        data.remove(0, checksumSize);
        if (crc16(data) != expected)
            return {};
    } else if (flags & HasDigest) {
        if (data.size() < digestSize)
            return {};
        const QByteArray expected = data.left(digestSize);
        data.remove(0, digestSize);
        if (sha1(data) != expected)
            return {};
    }

    if (flags & Compressed) {
        data = uncompressBounded(data);
        if (data.isEmpty())
            return {};
    }

    // Stateless decoding with an error check: invalid UTF-8 yields an empty result rather than
    // replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(data);
    if (utf8.hasError())
        return {};
    return text;
}

QString scramble(const QString& text, qint64 key, ScrambleIntegrity integrity, bool compress)
{
    QByteArray content = text.toUtf8();
    quint8 flags = 0;
    if (compress) {
        // Compression comes before the integrity value, so the checksum or digest covers the
        // compressed bytes.
        content = qCompress(content);
        flags |= Compressed;
    }

    QByteArray plain(1, '\0'); // filler
    switch (integrity) {
    case ScrambleIntegrity::None:
        break;
    case ScrambleIntegrity::Crc16: {
        char checksum[checksumSize];
        qToBigEndian(crc16(content), checksum);
        plain.append(checksum, checksumSize);
        flags |= HasChecksum;
        break;
    }
    case ScrambleIntegrity::Sha1:
        plain.append(sha1(content));
        flags |= HasDigest;
        break;
    }
    plain.append(content);

    QByteArray block;
    block.append(char(1)); // version
    block.append(char(flags));
    block.append(chain(plain, key));
    return QString::fromLatin1(block.toBase64());
}
