#include "support/dbasewriter.h"

#include <QtEndian>
#include <cstring>

namespace dbasewriter {

namespace {

void putLe16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void putLe32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

void putBe16(QByteArray &b, int at, quint16 v)
{
    qToBigEndian(v, b.data() + at);
}

void putBe32(QByteArray &b, int at, quint32 v)
{
    qToBigEndian(v, b.data() + at);
}

QByteArray blocksOf(const QByteArray &bytes, int blockSize)
{
    const qsizetype blocks = (bytes.size() + blockSize - 1) / blockSize;
    return bytes.leftJustified(blocks * blockSize, '\0');
}

} // namespace

int recordLength(const QList<Field> &fields)
{
    int length = 1;
    for (const Field &f : fields)
        length += f.length;
    return length;
}

QByteArray write(const Table &t)
{
    const bool level7 = t.version == 0x04 || t.version == 0x8C;
    const int first = level7 ? 68 : 32;
    const int step = level7 ? 48 : 32;
    const bool visualFoxPro = t.version >= 0x30 && t.version <= 0x32;
    // Visual FoxPro keeps 263 bytes for the path of its database after the fields.
    const int headerLength = first + step * int(t.fields.size()) + 1 + (visualFoxPro ? 263 : 0);
    const int rl = recordLength(t.fields);

    QByteArray header(headerLength, '\0');
    header[0] = char(t.version);
    header[1] = 124;
    header[2] = 1;
    header[3] = 1;
    putLe32(header, 4, quint32(t.claimedRecords >= 0 ? t.claimedRecords : t.records.size()));
    putLe16(header, 8, quint16(headerLength));
    putLe16(header, 10, quint16(rl));
    header[29] = char(t.languageDriver);
    int offset = 1;
    for (int i = 0; i < t.fields.size(); ++i) {
        const Field &f = t.fields[i];
        char *d = header.data() + first + i * step;
        const int typeAt = level7 ? 32 : 11;
        std::memcpy(d, f.name.constData(), size_t(qMin<qsizetype>(f.name.size(), typeAt)));
        d[typeAt] = f.type;
        if (level7) {
            d[33] = char(f.length);
            d[34] = char(f.decimals);
        } else {
            qToLittleEndian(quint32(offset), d + 12);
            d[16] = char(f.length & 0xFF);
            d[17] = char(f.type == 'C' ? f.length >> 8 : f.decimals);
            d[18] = char(f.flags);
        }
        offset += f.length;
    }
    header[first + step * int(t.fields.size())] = 0x0D;

    QByteArray file = header;
    for (int r = 0; r < t.records.size(); ++r) {
        file += t.deleted.contains(r) ? '*' : ' ';
        file += t.records[r].leftJustified(rl - 1, ' ', true);
    }
    file += char(0x1A);
    return file;
}

QByteArray dbtIII(const QList<QByteArray> &memos, QList<quint32> *blocks)
{
    QByteArray file(512, '\0');
    blocks->clear();
    for (const QByteArray &memo : memos) {
        blocks->append(quint32(file.size() / 512));
        file += blocksOf(memo + "\x1A\x1A", 512);
    }
    putLe32(file, 0, quint32(file.size() / 512));
    return file;
}

QByteArray dbtIV(const QList<QByteArray> &memos, int blockSize, QList<quint32> *blocks)
{
    QByteArray file(blockSize, '\0');
    putLe16(file, 20, quint16(blockSize));
    blocks->clear();
    for (const QByteArray &memo : memos) {
        blocks->append(quint32(file.size() / blockSize));
        QByteArray entry(8, '\0');
        putLe32(entry, 0, 0x0008FFFFu);
        putLe32(entry, 4, quint32(memo.size() + 8));
        file += blocksOf(entry + memo, blockSize);
    }
    putLe32(file, 0, quint32(file.size() / blockSize));
    return file;
}

QByteArray fpt(const QList<QByteArray> &memos, int blockSize, QList<quint32> *blocks)
{
    QByteArray file(512, '\0');
    putBe16(file, 6, quint16(blockSize));
    file = blocksOf(file, blockSize);
    blocks->clear();
    for (const QByteArray &memo : memos) {
        blocks->append(quint32(file.size() / blockSize));
        QByteArray entry(8, '\0');
        putBe32(entry, 0, 1);
        putBe32(entry, 4, quint32(memo.size()));
        file += blocksOf(entry + memo, blockSize);
    }
    putBe32(file, 0, quint32(file.size() / blockSize));
    return file;
}

QByteArray memoField(quint32 block)
{
    return QByteArray::number(block).rightJustified(10, ' ');
}

QByteArray mdx(const QList<Tag> &tags)
{
    // The header page, the tag table, then one header page per tag.
    const int firstTagPage = 4;
    QByteArray file((firstTagPage + tags.size()) * 512, '\0');
    file[0] = 2;
    putLe16(file, 20, 2);
    putLe16(file, 22, 1024);
    file[24] = 1;
    file[25] = 48;
    file[26] = 32;
    putLe16(file, 28, quint16(tags.size()));
    for (int i = 0; i < tags.size(); ++i) {
        const int entry = 544 + 32 * i;
        const int page = firstTagPage + i;
        putLe32(file, entry, quint32(page));
        std::memcpy(file.data() + entry + 4, tags[i].name.constData(), size_t(qMin<qsizetype>(tags[i].name.size(), 10)));
        file[entry + 19] = 2;
        file[entry + 20] = 'C';
        char *tag = file.data() + page * 512;
        tag[8] = char(0x10 | (tags[i].descending ? 0x08 : 0) | (tags[i].unique ? 0x40 : 0));
        tag[9] = 'C';
        std::memcpy(tag + 24, tags[i].expression.constData(), size_t(tags[i].expression.size()));
    }
    return file;
}

QByteArray ndx(const QByteArray &expression, bool unique)
{
    QByteArray file(1024, '\0');
    putLe32(file, 0, 1);
    putLe32(file, 4, 2);
    putLe16(file, 12, 10);
    file[23] = unique ? 1 : 0;
    std::memcpy(file.data() + 24, expression.constData(), size_t(expression.size()));
    return file;
}

} // namespace dbasewriter
