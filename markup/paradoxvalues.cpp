#include "markup/paradoxvalues.h"

#include "markup/binaryread.h"
#include "markup/displayformat.h"
#include "markup/paradoxblobs.h"
#include "markup/paradoxheader.h"
#include "markup/tablecodepage.h"
#include "markup/tabledates.h"

namespace markup {

using namespace binaryread;

namespace paradox {

namespace {

void appendAlpha(QString &out, const char *bytes, int length, const TableCodePage &codePage)
{
    int end = 0;
    while (end < length && bytes[end] != 0)
        ++end;
    while (end > 0 && bytes[end - 1] == ' ')
        --end;
    codePage.appendDecoded(out, QByteArrayView(bytes, end));
}

void appendMemo(QString &out, QByteArray blob, const TableCodePage &codePage)
{
    const qsizetype zero = blob.indexOf('\0');
    if (zero >= 0)
        blob.truncate(zero);
    codePage.appendDecoded(out, blob);
}

// 32 decimal digits in nibbles after a byte of sign and decimals; a negative
// number has its nibbles inverted. Nibbles past the precision may hold other
// values: the number ends at the first that is no digit.
void appendBcd(QString &out, const char *bytes, int decimals, const DisplayFormat &format)
{
    const bool negative = !(u8(bytes) & 0x80);
    char text[36];
    int n = 0;
    if (negative)
        text[n++] = '-';
    const int whole = 32 - decimals;
    bool digits = true;
    for (int i = 0; i < 32; ++i) {
        if (i == whole)
            text[n++] = '.';
        const int byte = u8(bytes + 1 + i / 2);
        int nibble = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        if (negative)
            nibble = 0x0F - nibble;
        digits = digits && nibble <= 9;
        text[n++] = digits ? char('0' + nibble) : '0';
    }
    format.appendDecimal(out, QByteArrayView(text, n), decimals);
}

} // namespace

void appendDisplayText(QString &out, const Field &field, const char *bytes, ParadoxBlobs &blobs,
                       const TableCodePage &codePage, const DisplayFormat &format)
{
    switch (field.type) {
    case Alpha:
        appendAlpha(out, bytes, field.length, codePage);
        return;
    case Memo:
        appendMemo(out, blobs.read(bytes, field.length), codePage);
        return;
    case FormattedMemo:
        appendMemo(out, formattedMemoText(blobs.read(bytes, field.length)), codePage);
        return;
    case Blob:
    case Ole:
    case Graphic:
    case Bytes:
        return;
    default:
        break;
    }
    if (allZero(bytes, field.length))
        return;
    switch (field.type) {
    case Short:
        format.appendInteger(out, sortableInteger(bytes, 2));
        return;
    case Long:
    case AutoInc:
        format.appendInteger(out, sortableInteger(bytes, 4));
        return;
    case Currency:
        format.appendNumber(out, sortableDouble(bytes), 2);
        return;
    case Number:
        format.appendNumber(out, sortableDouble(bytes), -1);
        return;
    case Logical:
        if (u8(bytes) == 0x80 || u8(bytes) == 0x81)
            DisplayFormat::appendLogical(out, u8(bytes) == 0x81);
        return;
    case Date:
        if (const QDate date = dateFromDayNumber(sortableInteger(bytes, 4)); date.isValid())
            format.appendDate(out, date);
        return;
    case Time:
        if (const QTime time = timeFromMilliseconds(sortableInteger(bytes, 4)); time.isValid())
            format.appendTime(out, time);
        return;
    case Timestamp: {
        QDate date;
        QTime time;
        if (splitTimestamp(sortableDouble(bytes), &date, &time))
            format.appendTimestamp(out, date, time);
        return;
    }
    case Bcd:
        appendBcd(out, bytes, field.declared, format);
        return;
    default:
        return;
    }
}

} // namespace paradox

} // namespace markup
