#include "support/paradoxwriter.h"

#include <QtEndian>
#include <cstring>

namespace paradoxwriter {

namespace {

constexpr int kMbBlock = 4096;

void putLe16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void putLe32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

int storedLength(const Field &f)
{
    return f.type == 0x17 ? 17 : f.size;
}

QByteArray bigEndian(quint64 v, int n)
{
    QByteArray b(n, '\0');
    for (int i = n - 1; i >= 0; --i, v >>= 8)
        b[i] = char(v & 0xFF);
    return b;
}

} // namespace

int recordSize(const QList<Field> &fields)
{
    int size = 0;
    for (const Field &f : fields)
        size += storedLength(f);
    return size;
}

QByteArray write(const Table &t)
{
    const int rs = recordSize(t.fields);
    const int n = int(t.fields.size());
    const bool extended = t.version >= 5;
    const int fieldInfo = extended ? 0x78 : 0x58;
    int namesAt = fieldInfo + 2 * n + 4 + 4 * n + (t.version >= 12 ? 261 : 79);
    QByteArray names;
    for (const Field &f : t.fields)
        names += f.name + '\0';
    int headerSize = 2048;
    while (headerSize < namesAt + names.size() + 2 * n + 16)
        headerSize += 1024;
    const int blockSize = t.blockKilobytes * 1024;
    const int perBlock = t.recordsPerBlock > 0 ? t.recordsPerBlock : (blockSize - 6) / rs;
    const int groups = int((t.records.size() + perBlock - 1) / perBlock);
    std::vector<int> chain = t.chain;
    if (chain.empty())
        for (int i = 1; i <= groups; ++i)
            chain.push_back(i);
    int fileBlocks = 0;
    for (int b : chain)
        fileBlocks = qMax(fileBlocks, b);

    QByteArray file(headerSize + fileBlocks * blockSize, '\0');
    putLe16(file, 0x00, quint16(rs));
    putLe16(file, 0x02, quint16(headerSize));
    file[0x04] = char(t.fileType);
    file[0x05] = char(t.blockKilobytes);
    putLe32(file, 0x06, quint32(t.records.size()));
    putLe16(file, 0x0A, quint16(fileBlocks));
    putLe16(file, 0x0C, quint16(fileBlocks));
    putLe16(file, 0x0E, quint16(chain.empty() ? 0 : chain.front()));
    putLe16(file, 0x10, quint16(chain.empty() ? 0 : chain.back()));
    putLe16(file, 0x21, quint16(n));
    putLe16(file, 0x23, quint16(t.primaryKeyFields));
    // Files of version 4 and later carry this where version 3 kept its key.
    putLe32(file, 0x25, extended ? 0xFF00FF00u : 0);
    file[0x39] = char(t.version);
    if (extended)
        putLe16(file, 0x6A, quint16(t.codePage));
    for (int i = 0; i < n; ++i) {
        file[fieldInfo + 2 * i] = char(t.fields[i].type);
        file[fieldInfo + 2 * i + 1] = char(t.fields[i].size);
    }
    std::memcpy(file.data() + namesAt, names.constData(), size_t(names.size()));

    for (int g = 0; g < int(chain.size()); ++g) {
        const int at = headerSize + (chain[size_t(g)] - 1) * blockSize;
        const int first = g * perBlock;
        const int count = int(qMin<qsizetype>(perBlock, qMax<qsizetype>(0, t.records.size() - first)));
        putLe16(file, at, quint16(g + 1 < int(chain.size()) ? chain[size_t(g) + 1] : 0));
        putLe16(file, at + 2, quint16(g > 0 ? chain[size_t(g) - 1] : 0));
        putLe16(file, at + 4, quint16(qint16((count - 1) * rs)));
        for (int r = 0; r < count; ++r)
            std::memcpy(file.data() + at + 6 + r * rs, t.records[first + r].constData(), size_t(rs));
    }
    return file;
}

QByteArray alpha(const QByteArray &text, int size)
{
    return text.leftJustified(size, '\0', true);
}

QByteArray longInt(qint32 value)
{
    return bigEndian(quint32(value) ^ 0x80000000u, 4);
}

QByteArray shortInt(int value)
{
    return bigEndian(quint16(value) ^ 0x8000u, 2);
}

QByteArray date(const QDate &d)
{
    return longInt(qint32(d.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1));
}

QByteArray number(double value)
{
    quint64 raw;
    std::memcpy(&raw, &value, sizeof raw);
    raw = value < 0 ? ~raw : raw ^ (quint64(1) << 63);
    return bigEndian(raw, 8);
}

QByteArray logical(bool value)
{
    return QByteArray(1, char(value ? 0x81 : 0x80));
}

QByteArray time(const QTime &t)
{
    return longInt(t.msecsSinceStartOfDay());
}

QByteArray timestamp(const QDate &d, const QTime &t)
{
    const qint64 days = d.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1;
    return number(double(days) * 86400000.0 + t.msecsSinceStartOfDay());
}

QByteArray bcd(const QByteArray &digits, bool negative, int decimals)
{
    QByteArray b(17, '\0');
    b[0] = char((negative ? 0x00 : 0x80) | 0x40 | decimals);
    for (int i = 0; i < 32; ++i) {
        int d = digits.at(i) - '0';
        if (negative)
            d = 0x0F - d;
        b[1 + i / 2] = char(b[1 + i / 2] | (i % 2 == 0 ? d << 4 : d));
    }
    return b;
}

QByteArray null(int length)
{
    return QByteArray(length, '\0');
}

QByteArray blob(const QByteArray &leader, int size, quint32 mbOffset, quint32 length)
{
    QByteArray b = leader.leftJustified(size - 10, '\0', true);
    b.resize(size);
    putLe32(b, size - 10, mbOffset);
    putLe32(b, size - 6, length);
    putLe16(b, size - 2, 1);
    return b;
}

QByteArray blobFile(const QList<QByteArray> &blobs, QList<quint32> *offsets)
{
    QByteArray file(kMbBlock, '\0');
    file[1] = 1;   // the header block: one block long
    // One suballocated block for the small blobs; their data after the slots.
    QByteArray shared(kMbBlock, '\0');
    shared[0] = 3;
    shared[1] = 1;
    int slot = 0, unit = (12 + 64 * 5 + 15) / 16;
    QList<QPair<QByteArray, int>> large;
    offsets->clear();
    for (const QByteArray &b : blobs) {
        const int units = int((b.size() + 15) / 16);
        if (b.size() > 2048 || unit + units > kMbBlock / 16 || slot >= 64) {
            large.append({b, int(offsets->size())});
            offsets->append(0);
            continue;
        }
        char *entry = shared.data() + 12 + slot * 5;
        entry[0] = char(unit);
        entry[1] = char(units);
        entry[2] = 1;
        entry[4] = char(b.size() % 16);
        std::memcpy(shared.data() + unit * 16, b.constData(), size_t(b.size()));
        offsets->append(quint32(kMbBlock) | quint32(slot));
        unit += units;
        ++slot;
    }
    file += shared;
    for (const auto &[b, index] : large) {
        const int blocks = int((9 + b.size() + kMbBlock - 1) / kMbBlock);
        QByteArray own(blocks * kMbBlock, '\0');
        own[0] = 2;
        putLe16(own, 1, quint16(blocks));
        putLe32(own, 3, quint32(b.size()));
        putLe16(own, 7, 1);
        std::memcpy(own.data() + 9, b.constData(), size_t(b.size()));
        (*offsets)[index] = quint32(file.size()) | 0xFF;
        file += own;
    }
    return file;
}

} // namespace paradoxwriter
