#include "markup/paradoxheader.h"

#include "markup/binaryread.h"
#include "markup/tableerror.h"
#include "markup/tablefiles.h"

namespace markup {

using namespace binaryread;

namespace paradox {

namespace {

// Offsets in the header.
constexpr int kBaseHeader = 0x58;
constexpr int kDataHeader = 0x78; // with the extension of version 4 and later
constexpr int kBlockHeader = 6;

bool isDataFile(int fileType)
{
    return fileType == 0 || fileType == 2 || fileType == 3 || fileType == 5 || fileType == 6 || fileType == 8;
}

int blockSizeOf(int code)
{
    // clang-format off
    switch (code) {
    case 1: case 2: case 3: case 4: case 8: case 16: case 32:
        return code * 1024;
    default:
        return 0;
    }
    // clang-format on
}

// The bytes a field takes in the record, or 0 for a size that type cannot have.
int storedLength(quint8 type, int declared)
{
    // clang-format off
    switch (type) {
    case Alpha:
    case Bytes:
        return declared;
    case Date: case Long: case Time: case AutoInc:
        return declared == 4 ? 4 : 0;
    case Short:
        return declared == 2 ? 2 : 0;
    case Currency: case Number: case Timestamp:
        return declared == 8 ? 8 : 0;
    case Logical:
        return declared == 1 ? 1 : 0;
    case Memo: case Blob: case FormattedMemo: case Ole: case Graphic:
        // A leader of up to 240 bytes, then the blob's place in the .mb.
        return declared >= 10 && declared <= 250 ? declared : 0;
    case Bcd:
        return declared <= 32 ? 17 : 0;
    default:
        return 0;
    }
    // clang-format on
}

// The records the header promises, in the order of the chain of data
// blocks. Only the records a block holds inside the file count: a file may
// end inside the unused tail of its last block. Fewer records than promised
// is a damaged table, never a shorter one.
std::vector<RecordOrder::Run> readBlockChain(ByteSource &file, int headerSize, int blockSize, int recordSize,
                                             int fileBlocks, int firstBlock, qint64 records)
{
    std::vector<RecordOrder::Run> blocks;
    // A block counts when its own header lies inside the file.
    const qint64 afterHeader = file.size() - headerSize - kBlockHeader;
    const qint64 blocksInFile = afterHeader < 0 ? 0 : afterHeader / blockSize + 1;
    const int usable = int(qMin<qint64>(fileBlocks, blocksInFile));
    std::vector<bool> visited(size_t(usable) + 1, false);
    qint64 missing = records;
    for (int block = firstBlock; block != 0 && missing > 0;) {
        if (block < 0 || block > usable)
            throw TableError("a data block outside the file");
        if (visited[size_t(block)])
            throw TableError("the chain of data blocks runs in a loop");
        visited[size_t(block)] = true;
        const qint64 at = headerSize + qint64(block - 1) * blockSize;
        const char *head = viewBytes(file, at, kBlockHeader);
        const int next = le16(head);
        const int lastOffset = qint16(le16(head + 4));
        qint64 count = 0;
        if (lastOffset >= 0) {
            if (lastOffset % recordSize != 0)
                throw TableError("a data block's records do not fit its record size");
            count = lastOffset / recordSize + 1;
            if (kBlockHeader + count * recordSize > blockSize)
                throw TableError("a data block holds more than fits in it");
        }
        const qint64 inFile = (file.size() - at - kBlockHeader) / recordSize;
        count = qMin(qMin(count, inFile), missing);
        missing -= count;
        blocks.push_back({at + kBlockHeader, count, recordSize});
        block = next;
    }
    if (missing > 0)
        throw TableError("the data blocks hold fewer records than the header promises");
    return blocks;
}

} // namespace

bool isKeyedTable(const Header &header)
{
    return header.fileType == 0 && header.primaryKeyFields > 0;
}

Header readHeader(ByteSource &file)
{
    const char *base = viewBytes(file, 0, kBaseHeader);
    Header h;
    h.recordSize = le16(base);
    const int headerSize = le16(base + 0x02);
    h.fileType = u8(base + 0x04);
    const int blockSize = blockSizeOf(u8(base + 0x05));
    const qint64 records = le32(base + 0x06);
    const int fileBlocks = le16(base + 0x0C);
    const int firstBlock = le16(base + 0x0E);
    const int fieldCount = le16(base + 0x21);
    h.primaryKeyFields = le16(base + 0x23);
    h.version = u8(base + 0x39);

    if (h.recordSize == 0 || headerSize < kBaseHeader || headerSize > file.size() || !isDataFile(h.fileType)
        || blockSize == 0 || h.version < 3 || h.version > 12 || fieldCount == 0 || h.primaryKeyFields > fieldCount)
        throw TableError("no Paradox table");

    const char *header = viewBytes(file, 0, headerSize);
    const bool extended = h.version >= 5;
    const quint32 encryption = extended ? (headerSize >= kDataHeader ? le32(header + 0x5C) : 1) : le32(header + 0x25);
    if (encryption != 0)
        throw TableError("an encrypted Paradox table");
    if (extended)
        h.codePage = le16(header + 0x6A);

    qint64 at = extended ? kDataHeader : kBaseHeader;
    if (at + 2 * qint64(fieldCount) > headerSize)
        throw TableError("the field list runs past the header");
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        Field f;
        f.type = u8(header + at + 2 * i);
        f.declared = u8(header + at + 2 * i + 1);
        f.length = storedLength(f.type, f.declared);
        if (f.length == 0)
            throw TableError("a field of an unknown type or size");
        f.offset = offset;
        offset += f.length;
        h.fields.push_back(f);
    }
    if (offset != h.recordSize)
        throw TableError("the fields do not add up to the record size");

    // The field list, pointers to the table name and the field names, the
    // table name, then the field names one after the other.
    at += 2 * qint64(fieldCount) + 4 + 4 * qint64(fieldCount) + (h.version >= 12 ? 261 : 79);
    for (Field &f : h.fields) {
        qint64 end = at;
        while (end < headerSize && header[end] != 0)
            ++end;
        if (end >= headerSize)
            throw TableError("the field names run past the header");
        f.name = QByteArray(header + at, end - at);
        at = end + 1;
    }

    h.blocks = readBlockChain(file, headerSize, blockSize, h.recordSize, fileBlocks, firstBlock, records);
    return h;
}

} // namespace paradox

} // namespace markup
