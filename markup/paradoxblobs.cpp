#include "markup/paradoxblobs.h"

#include "markup/binaryread.h"
#include "markup/tableerror.h"
#include "markup/tablefiles.h"

namespace markup {

using namespace binaryread;

namespace {

constexpr int kPlace = 10; // offset, length, modification number
constexpr qint64 kMbBlock = 4096;
constexpr int kSingleHeader = 9; // type, blocks, length, modification number
constexpr int kSlotTable = 12;   // where a suballocated block's slots begin
constexpr int kSlot = 5;

} // namespace

ParadoxBlobs::ParadoxBlobs(std::unique_ptr<ByteSource> file) : file_(std::move(file)) {}

ParadoxBlobs::~ParadoxBlobs() = default;

QByteArray ParadoxBlobs::read(const char *field, int length)
{
    const int leader = length - kPlace;
    const char *place = field + leader;
    const quint32 offset = le32(place);
    const quint32 size = le32(place + 4);
    if (size == 0)
        return QByteArray();
    if (size <= quint32(leader))
        return QByteArray(field, int(size));
    if (!file_)
        throw TableError("a blob in a missing .mb file");

    const qint64 block = offset & 0xFFFFFF00u;
    const int slot = int(offset & 0xFF);
    const char *head = viewBytes(*file_, block, kSingleHeader);
    const int type = u8(head);
    if (slot == 0xFF) {
        // A blob of whole blocks of its own.
        const qint64 blocks = le16(head + 1);
        if (type != 2 || le32(head + 3) != size || kSingleHeader + qint64(size) > blocks * kMbBlock)
            throw TableError("a blob that does not fit its block");
        return readBytes(*file_, block + kSingleHeader, size);
    }
    // A slot of a block shared by small blobs; its data lies in 16-byte units.
    if (type != 3 || slot >= 64)
        throw TableError("a blob pointing at no blob slot");
    const char *entry = viewBytes(*file_, block + kSlotTable + qint64(slot) * kSlot, kSlot);
    const qint64 start = qint64(u8(entry)) * 16;
    const qint64 units = u8(entry + 1);
    if (start < kSlotTable + 64 * kSlot || qint64(size) > units * 16 || start + size > kMbBlock)
        throw TableError("a blob that does not fit its slot");
    return readBytes(*file_, block + start, size);
}

QByteArray formattedMemoText(const QByteArray &blob)
{
    // A count of sections, the size of the text section, then the type and
    // size of each further section, then the text with a closing zero.
    if (blob.size() < 8)
        return QByteArray();
    const quint32 sections = le32(blob.constData());
    const quint32 textSize = le32(blob.constData() + 4);
    if (sections == 0 || sections > quint32(blob.size()) / 6)
        return QByteArray();
    const qint64 textStart = 8 + qint64(sections - 1) * 6;
    if (textStart + qint64(textSize) > blob.size())
        return QByteArray();
    QByteArray text = blob.mid(textStart, textSize);
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return text;
}

} // namespace markup
