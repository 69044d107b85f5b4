#include "markup/dbasevalues.h"

#include "markup/binaryread.h"
#include "markup/dbaseheader.h"
#include "markup/dbasememo.h"
#include "markup/displayformat.h"
#include "markup/tablecodepage.h"
#include "markup/tabledates.h"
#include "markup/tableerror.h"

#include <cstring>

namespace markup {

using namespace binaryread;

namespace dbase {

namespace {

bool isBlank(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] != ' ' && p[i] != 0)
            return false;
    return true;
}

void appendCharacters(QString &out, const char *bytes, int length, const TableCodePage &codePage)
{
    int end = int(qstrnlen(bytes, length));
    while (end > 0 && bytes[end - 1] == ' ')
        --end;
    codePage.appendDecoded(out, QByteArrayView(bytes, end));
}

void appendDate(QString &out, const char *bytes, const DisplayFormat &format)
{
    int parts[3] = {};
    const int widths[3] = {4, 2, 2};
    const char *p = bytes;
    for (int i = 0; i < 3; ++i)
        for (int d = 0; d < widths[i]; ++d, ++p) {
            if (*p < '0' || *p > '9')
                return;
            parts[i] = parts[i] * 10 + (*p - '0');
        }
    if (QDate::isValid(parts[0], parts[1], parts[2]))
        format.appendDate(out, parts[0], parts[1], parts[2]);
}

void appendLogical(QString &out, char c)
{
    // clang-format off
    switch (c) {
    case 'T': case 't': case 'Y': case 'y':
        DisplayFormat::appendLogical(out, true);
        return;
    case 'F': case 'f': case 'N': case 'n':
        DisplayFormat::appendLogical(out, false);
        return;
    default:
        return;
    }
    // clang-format on
}

// Ten digits of a block number in dBASE and FoxPro 2, four bytes in Visual
// FoxPro.
quint32 memoBlock(const char *bytes, int length)
{
    if (length == 4)
        return le32(bytes);
    quint64 block = 0;
    bool digits = false;
    for (int i = 0; i < length; ++i) {
        const char c = bytes[i];
        if (c == ' ' || c == 0) {
            if (digits)
                break;
            continue;
        }
        if (c < '0' || c > '9')
            throw TableError("a memo pointer that is no number");
        digits = true;
        block = block * 10 + quint64(c - '0');
        if (block > 0xFFFFFFFFu)
            throw TableError("a memo pointer out of range");
    }
    return quint32(block);
}

void appendMemo(QString &out, QByteArray bytes, const TableCodePage &codePage)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    codePage.appendDecoded(out, bytes);
}

// An integer with `decimals` implied decimals, shown exactly.
void appendScaled(QString &out, qint64 value, int decimals, const DisplayFormat &format)
{
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QByteArray digits = QByteArray::number(magnitude).rightJustified(decimals + 1, '0');
    const QByteArray text =
        (value < 0 ? "-" : "") + digits.left(digits.size() - decimals) + '.' + digits.right(decimals);
    format.appendDecimal(out, text, decimals);
}

double littleEndianDouble(const char *p)
{
    const quint64 raw = le64(p);
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

} // namespace

bool flagSet(const Header &header, const char *record, int bit)
{
    if (bit < 0 || header.nullFlags < 0)
        return false;
    const Field &flags = header.fields[size_t(header.nullFlags)];
    return u8(record + flags.offset + bit / 8) & (1 << (bit % 8));
}

void appendDisplayText(QString &out, const Header &header, const Field &field, const char *record, DbaseMemo &memo,
                       const TableCodePage &codePage, const DisplayFormat &format)
{
    if (flagSet(header, record, field.nullBit))
        return;
    const char *bytes = record + field.offset;
    const bool level7 = header.flavour == Flavour::DBase7;
    switch (field.type) {
    case 'C':
        appendCharacters(out, bytes, field.length, codePage);
        return;
    case 'V': {
        const int stored = flagSet(header, record, field.lengthBit)
                               ? qMin<int>(u8(bytes + field.length - 1), field.length - 1)
                               : field.length;
        appendCharacters(out, bytes, stored, codePage);
        return;
    }
    case 'N':
    case 'F':
        format.appendDecimal(out, QByteArrayView(bytes, field.length), field.decimals);
        return;
    case 'D':
        appendDate(out, bytes, format);
        return;
    case 'L':
        appendLogical(out, bytes[0]);
        return;
    case 'M':
        appendMemo(out, memo.read(memoBlock(bytes, field.length)), codePage);
        return;
    case 'B':
        if (header.flavour == Flavour::VisualFoxPro)
            format.appendNumber(out, littleEndianDouble(bytes), field.decimals);
        return;
    case 'Y':
        appendScaled(out, qint64(le64(bytes)), 4, format);
        return;
    case 'T': {
        if (isBlank(bytes, 8))
            return;
        const QDate date = dateFromJulianDay(qint32(le32(bytes)));
        const QTime time = timeFromMilliseconds(qint32(le32(bytes + 4)));
        if (date.isValid() && time.isValid())
            format.appendTimestamp(out, date, time);
        return;
    }
    case 'I':
    case '+':
        if (!level7)
            format.appendInteger(out, qint32(le32(bytes)));
        else if (!allZero(bytes, 4))
            format.appendInteger(out, sortableInteger(bytes, 4));
        return;
    case 'O':
        if (!allZero(bytes, 8))
            format.appendNumber(out, sortableDouble(bytes), -1);
        return;
    case '@': {
        if (allZero(bytes, 8))
            return;
        // Written with the sign bit inverted like dBASE 7's other numbers,
        // or as a plain double: a moment is never negative.
        double ms = sortableDouble(bytes);
        if (!(u8(bytes) & 0x80)) {
            const quint64 raw = be64(bytes);
            std::memcpy(&ms, &raw, sizeof ms);
        }
        QDate date;
        QTime time;
        if (splitTimestamp(ms, &date, &time))
            format.appendTimestamp(out, date, time);
        return;
    }
    default:
        // Binary, general, picture and blob fields, and the null flags.
        return;
    }
}

} // namespace dbase

} // namespace markup
