#pragma once

#include <QString>

// The scrambled block that carries a server record in a discovery answer:
// version byte, flags byte, then the chained-XOR data (filler byte, optional
// checksum or digest, content optionally compressed), all in Base64.
enum class ScrambleIntegrity {
    None,
    Crc16, // ISO 3309 CRC-16, big-endian
    Sha1,
};

// The record text carried by a payload; empty when the block is malformed or
// fails its integrity check.
QString unscramble(const QString& payload, qint64 key);

// The exact inverse of unscramble, as an answering server builds it.
QString scramble(const QString& text, qint64 key, ScrambleIntegrity integrity, bool compress);
