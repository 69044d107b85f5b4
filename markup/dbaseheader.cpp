#include "markup/dbaseheader.h"

#include "markup/binaryread.h"
#include "markup/tableerror.h"
#include "markup/tablefiles.h"

namespace markup {

using namespace binaryread;

namespace dbase {

namespace {

constexpr int kFileHeader = 32;
constexpr int kLevel7Header = 68; // with the language driver's name
constexpr int kDescriptor = 32;
constexpr int kLevel7Descriptor = 48;
constexpr char kTerminator = 0x0D;

// Visual FoxPro field flags.
constexpr quint8 kSystemField = 0x01;
constexpr quint8 kNullable = 0x02;

bool flavourOf(quint8 version, Flavour *flavour)
{
    // clang-format off
    switch (version) {
    case 0x03: case 0x05: case 0x43: case 0x63: case 0x83: case 0x8B: case 0xCB: case 0xF5: case 0xFB:
        *flavour = Flavour::DBase;
        return true;
    case 0x30: case 0x31: case 0x32:
        *flavour = Flavour::VisualFoxPro;
        return true;
    case 0x04: case 0x8C:
        *flavour = Flavour::DBase7;
        return true;
    default:
        return false;
    }
    // clang-format on
}

// Whether a field of this type and length can stand in a table of the flavour.
bool fits(Flavour flavour, char type, int length)
{
    // clang-format off
    switch (type) {
    case 'C': case 'N': case 'F':
        return true;
    case 'D':
        return length == 8;
    case 'L':
        return length == 1;
    case 'M': case 'G':
        return length == 10 || length == 4;
    case 'B':
        return flavour == Flavour::VisualFoxPro ? length == 8 : length == 10;
    case 'P':
        return flavour != Flavour::DBase7 && (length == 10 || length == 4);
    case 'Y': case 'T':
        return flavour == Flavour::VisualFoxPro && length == 8;
    case 'I':
        return flavour != Flavour::DBase && length == 4;
    case 'V': case 'Q': case '0':
        return flavour == Flavour::VisualFoxPro;
    case 'W':
        return flavour == Flavour::VisualFoxPro && length == 4;
    case '@': case 'O':
        return flavour == Flavour::DBase7 && length == 8;
    case '+':
        return flavour == Flavour::DBase7 && length == 4;
    default:
        return false;
    }
    // clang-format on
}

bool takesLengthHighByte(Flavour flavour, const Field &field)
{
    return field.type == 'C' && flavour != Flavour::VisualFoxPro;
}

} // namespace

Header readHeader(ByteSource &file)
{
    const char *start = viewBytes(file, 0, kFileHeader);
    Header h;
    h.version = u8(start);
    if (!flavourOf(h.version, &h.flavour))
        throw TableError("no dBASE table");
    const qint64 claimedRecords = le32(start + 4);
    h.headerLength = le16(start + 8);
    h.recordLength = le16(start + 10);
    h.languageDriver = u8(start + 29);
    const int first = h.flavour == Flavour::DBase7 ? kLevel7Header : kFileHeader;
    const int step = h.flavour == Flavour::DBase7 ? kLevel7Descriptor : kDescriptor;
    if (h.headerLength < first + 1 || h.headerLength > file.size() || h.recordLength < 1)
        throw TableError("a dBASE header that does not fit its file");

    const char *header = viewBytes(file, 0, h.headerLength);
    const bool level7 = h.flavour == Flavour::DBase7;
    // name, type, (place in memory), length, decimals
    const int typeAt = level7 ? 32 : 11;
    const int lengthAt = level7 ? 33 : 16;
    int bits = 0;
    qint64 at = first;
    for (; at < h.headerLength && header[at] != kTerminator; at += step) {
        if (at + step > h.headerLength)
            throw TableError("a field descriptor runs past the header");
        const char *d = header + at;
        Field f;
        f.name = QByteArray(d, qstrnlen(d, typeAt));
        f.type = d[typeAt];
        f.length = u8(d + lengthAt);
        f.decimals = u8(d + lengthAt + 1);
        if (h.flavour == Flavour::VisualFoxPro) {
            const quint8 flags = u8(d + 18);
            f.hidden = flags & kSystemField;
            if (f.type == 'V' || f.type == 'Q')
                f.lengthBit = bits++;
            if (flags & kNullable)
                f.nullBit = bits++;
            if (f.type == '0' && f.hidden)
                h.nullFlags = int(h.fields.size());
        }
        h.fields.push_back(f);
    }
    if (at >= h.headerLength)
        throw TableError("the field list has no end before the records");

    // Clipper and FoxBASE take a character field's decimals as its length's
    // high byte; Excel writes decimals there that mean nothing. The record
    // length tells which.
    qint64 plain = 1, extended = 1;
    for (const Field &f : h.fields) {
        plain += f.length;
        extended += f.length + (takesLengthHighByte(h.flavour, f) ? f.decimals * 256 : 0);
    }
    const bool highBytes = extended != plain && h.recordLength == extended;

    int offset = 1; // after the deletion flag
    for (Field &f : h.fields) {
        if (highBytes && takesLengthHighByte(h.flavour, f)) {
            f.length += f.decimals * 256;
            f.decimals = 0;
        }
        if (f.length == 0 || !fits(h.flavour, f.type, f.length))
            throw TableError("a field of an unknown type or size");
        f.offset = offset;
        offset += f.length;
    }
    if (h.nullFlags >= 0 && bits > 8 * h.fields[size_t(h.nullFlags)].length)
        throw TableError("more null flags than their field holds");
    // Some writers put a record length one short of the fields into the header.
    h.recordLength = qMax<qint64>(h.recordLength, offset);

    const qint64 room = (file.size() - h.headerLength) / h.recordLength;
    if (claimedRecords > room)
        throw TableError("the header claims more records than the file holds");
    h.recordCount = claimedRecords;
    return h;
}

} // namespace dbase

} // namespace markup
