#pragma once
// Whole numbers stored in table files, little and big endian.

#include <QtGlobal>
#include <cstring>

namespace markup {

namespace binaryread {

inline quint8 u8(const char *p)
{
    return static_cast<quint8>(*p);
}

inline quint16 le16(const char *p)
{
    return quint16(u8(p) | (u8(p + 1) << 8));
}

inline quint32 le32(const char *p)
{
    return quint32(le16(p)) | (quint32(le16(p + 2)) << 16);
}

inline quint64 le64(const char *p)
{
    return quint64(le32(p)) | (quint64(le32(p + 4)) << 32);
}

inline quint16 be16(const char *p)
{
    return quint16((u8(p) << 8) | u8(p + 1));
}

inline quint32 be32(const char *p)
{
    return (quint32(be16(p)) << 16) | be16(p + 2);
}

inline quint64 be64(const char *p)
{
    return (quint64(be32(p)) << 32) | be32(p + 4);
}

// Paradox and dBASE 7 store numbers big endian with the sign bit inverted,
// so that their bytes sort as the numbers do; a negative double has every
// bit inverted.
inline qint64 sortableInteger(const char *p, int n)
{
    const quint64 sign = quint64(1) << (8 * n - 1);
    const quint64 value = (n == 2 ? be16(p) : be32(p)) ^ sign;
    return (value & sign) ? qint64(value) - 2 * qint64(sign) : qint64(value);
}

inline double sortableDouble(const char *p)
{
    quint64 raw = be64(p);
    raw = (raw & (quint64(1) << 63)) ? raw ^ (quint64(1) << 63) : ~raw;
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

inline bool allZero(const char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

} // namespace binaryread

} // namespace markup
