#include "markup/dbasekeys.h"

#include "markup/binaryread.h"
#include "markup/dbaseheader.h"
#include "markup/dbasevalues.h"

#include <cstring>

namespace markup {

using namespace binaryread;

namespace dbase {

namespace {

void appendBigEndian(QByteArray &key, quint64 value)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        key.append(char((value >> shift) & 0xFF));
}

quint64 orderedSigned(qint64 value)
{
    return quint64(value) ^ (quint64(1) << 63);
}

quint64 orderedDouble(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & (quint64(1) << 63)) ? ~bits : bits ^ (quint64(1) << 63);
}

// Blanks and anything else that is no number come first, as null.
void appendNumber(QByteArray &key, const char *bytes, int length)
{
    bool ok = false;
    const double value = QByteArray(bytes, length).replace('\0', ' ').trimmed().toDouble(&ok);
    key.append(char(ok ? 1 : 0));
    appendBigEndian(key, ok ? orderedDouble(value) : 0);
}

int logicalRank(char c)
{
    // clang-format off
    switch (c) {
    case 'F': case 'f': case 'N': case 'n':
        return 1;
    case 'T': case 't': case 'Y': case 'y':
        return 2;
    default:
        return 0;
    }
    // clang-format on
}

// The bytes appendKey gives the field's value.
int keyWidth(const Header &header, const Field &field)
{
    // clang-format off
    switch (field.type) {
    case 'N': case 'F':
        return 9;
    case 'I':
        return header.flavour == Flavour::DBase7 ? 4 : 8;
    case 'Y': case 'B': case 'T':
        return 8;
    default:
        return field.length;
    }
    // clang-format on
}

} // namespace

bool isKeyField(const Header &header, const Field &field)
{
    // clang-format off
    switch (field.type) {
    case 'C': case 'V': case 'N': case 'F': case 'D': case 'L': case 'Y': case 'T': case 'I': case '+':
    case 'O': case '@':
        return !field.hidden;
    case 'B':
        return header.flavour == Flavour::VisualFoxPro;
    default:
        return false;
    }
    // clang-format on
}

void appendKey(const Header &header, const Field &field, const char *record, QByteArray &key)
{
    const char *bytes = record + field.offset;
    if (flagSet(header, record, field.nullBit)) {
        key.append(QByteArray(1 + keyWidth(header, field), '\0'));
        return;
    }
    key.append(char(1));
    switch (field.type) {
    case 'N':
    case 'F':
        appendNumber(key, bytes, field.length);
        return;
    case 'L':
        key.append(char(logicalRank(bytes[0])));
        return;
    case 'I':
        // dBASE 7 stores its integers in an order of their own already.
        if (header.flavour == Flavour::DBase7)
            key.append(bytes, 4);
        else
            appendBigEndian(key, orderedSigned(qint32(le32(bytes))));
        return;
    case 'Y':
        appendBigEndian(key, orderedSigned(qint64(le64(bytes))));
        return;
    case 'B': {
        const quint64 raw = le64(bytes);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        appendBigEndian(key, orderedDouble(value));
        return;
    }
    case 'T':
        appendBigEndian(key, (quint64(le32(bytes)) << 32) | le32(bytes + 4));
        return;
    default:
        // Characters, dates as YYYYMMDD, and dBASE 7's ordered numbers.
        key.append(bytes, field.length);
        return;
    }
}

} // namespace dbase

} // namespace markup
