#include "session/packedcells.h"

#include <QDataStream>
#include <QIODevice>

#include <cstring>

namespace {
enum Tag : char { Null, Int, LongLong, Double, Bool, String, Bytes, Streamed };

template <typename T> void appendRaw(QByteArray& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T> T readRaw(const char*& cursor)
{
    T value;
    std::memcpy(&value, cursor, sizeof value);
    cursor += sizeof value;
    return value;
}

void appendBlock(QByteArray& bytes, Tag tag, const QByteArray& block)
{
    bytes.append(tag);
    appendRaw(bytes, quint32(block.size()));
    bytes.append(block);
}

QByteArray readBlock(const char*& cursor)
{
    const quint32 size = readRaw<quint32>(cursor);
    const QByteArray block(cursor, size);
    cursor += size;
    return block;
}
} // namespace

namespace PackedCells {

void append(QByteArray& bytes, const QVariant& value)
{
    const int type = value.metaType().id();
    if (value.isNull() && type != QMetaType::UnknownType) {
        bytes.append(Null);
        appendRaw(bytes, qint32(type));
        return;
    }
    switch (type) {
    case QMetaType::Int:
        bytes.append(Int);
        appendRaw(bytes, value.toInt());
        return;
    case QMetaType::LongLong:
        bytes.append(LongLong);
        appendRaw(bytes, value.toLongLong());
        return;
    case QMetaType::Double:
        bytes.append(Double);
        appendRaw(bytes, value.toDouble());
        return;
    case QMetaType::Bool:
        bytes.append(Bool);
        bytes.append(char(value.toBool()));
        return;
    case QMetaType::QString:
        appendBlock(bytes, String, value.toString().toUtf8());
        return;
    case QMetaType::QByteArray:
        appendBlock(bytes, Bytes, value.toByteArray());
        return;
    default: {
        // Dates and the rarer types: as the variant streams itself.
        QByteArray block;
        QDataStream stream(&block, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        stream << value;
        appendBlock(bytes, Streamed, block);
    }
    }
}

QVariant read(const char*& cursor)
{
    const Tag tag = Tag(*cursor++);
    switch (tag) {
    case Null:
        return QVariant(QMetaType(readRaw<qint32>(cursor)), nullptr);
    case Int:
        return readRaw<int>(cursor);
    case LongLong:
        return readRaw<qlonglong>(cursor);
    case Double:
        return readRaw<double>(cursor);
    case Bool:
        return bool(*cursor++);
    case String: {
        const quint32 size = readRaw<quint32>(cursor);
        const QString text = QString::fromUtf8(cursor, size);
        cursor += size;
        return text;
    }
    case Bytes:
        return readBlock(cursor);
    case Streamed: {
        QByteArray block = readBlock(cursor);
        QDataStream stream(&block, QIODevice::ReadOnly);
        stream.setVersion(QDataStream::Qt_6_0);
        QVariant value;
        stream >> value;
        return value;
    }
    }
    return {};
}

void skip(const char*& cursor)
{
    const Tag tag = Tag(*cursor++);
    switch (tag) {
    case Null:
    case Int:
        cursor += 4;
        return;
    case LongLong:
    case Double:
        cursor += 8;
        return;
    case Bool:
        cursor += 1;
        return;
    case String:
    case Bytes:
    case Streamed:
        cursor += readRaw<quint32>(cursor);
        return;
    }
}

} // namespace PackedCells
