#include "markup/paradoxvalues.h"

#include "markup/binaryread.h"
#include "markup/displayformat.h"
#include "markup/paradoxblobs.h"
#include "markup/paradoxheader.h"
#include "markup/tablecodepage.h"
#include "markup/tabledates.h"

using namespace binaryread;

namespace paradox {

namespace {

QString alphaText(const char *bytes, int length, const TableCodePage &codePage)
{
    int end = 0;
    while (end < length && bytes[end] != 0)
        ++end;
    while (end > 0 && bytes[end - 1] == ' ')
        --end;
    return codePage.decode(QByteArrayView(bytes, end));
}

QString memoText(QByteArray blob, const TableCodePage &codePage)
{
    const qsizetype zero = blob.indexOf('\0');
    if (zero >= 0)
        blob.truncate(zero);
    return codePage.decode(blob);
}

// 32 decimal digits in nibbles after a byte of sign and decimals; a negative
// number has its nibbles inverted. Nibbles past the precision may hold other
// values: the number ends at the first that is no digit.
QString bcdText(const char *bytes, int decimals, const DisplayFormat &format)
{
    const bool negative = !(u8(bytes) & 0x80);
    QByteArray digits;
    digits.reserve(32);
    for (int i = 0; i < 32; ++i) {
        const int byte = u8(bytes + 1 + i / 2);
        int nibble = i % 2 == 0 ? byte >> 4 : byte & 0x0F;
        if (negative)
            nibble = 0x0F - nibble;
        if (nibble > 9)
            break;
        digits.append(char('0' + nibble));
    }
    digits = digits.leftJustified(32, '0');
    const int whole = 32 - decimals;
    const QByteArray text = (negative ? "-" : "") + digits.left(whole) + '.' + digits.mid(whole);
    return format.decimalText(text, decimals).value_or(QString());
}

} // namespace

QString displayText(const Field &field, const char *bytes, ParadoxBlobs &blobs, const TableCodePage &codePage,
                    const DisplayFormat &format)
{
    switch (field.type) {
    case Alpha:
        return alphaText(bytes, field.length, codePage);
    case Memo:
        return memoText(blobs.read(bytes, field.length), codePage);
    case FormattedMemo:
        return memoText(formattedMemoText(blobs.read(bytes, field.length)), codePage);
    case Blob: case Ole: case Graphic: case Bytes:
        return QString();
    default:
        break;
    }
    if (allZero(bytes, field.length))
        return QString();
    switch (field.type) {
    case Short:
        return format.integer(sortableInteger(bytes, 2));
    case Long:
    case AutoInc:
        return format.integer(sortableInteger(bytes, 4));
    case Currency:
        return format.number(sortableDouble(bytes), 2);
    case Number:
        return format.number(sortableDouble(bytes), -1);
    case Logical:
        return u8(bytes) == 0x81 ? DisplayFormat::logical(true)
             : u8(bytes) == 0x80 ? DisplayFormat::logical(false) : QString();
    case Date: {
        const QDate date = dateFromDayNumber(sortableInteger(bytes, 4));
        return date.isValid() ? format.date(date) : QString();
    }
    case Time: {
        const QTime time = timeFromMilliseconds(sortableInteger(bytes, 4));
        return time.isValid() ? format.time(time) : QString();
    }
    case Timestamp: {
        QDate date;
        QTime time;
        return splitTimestamp(sortableDouble(bytes), &date, &time) ? format.timestamp(date, time) : QString();
    }
    case Bcd:
        return bcdText(bytes, field.declared, format);
    default:
        return QString();
    }
}

} // namespace paradox
