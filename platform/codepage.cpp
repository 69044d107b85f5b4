#include "platform/codepage.h"

#include <cstring>

namespace platform {

namespace codepage {

namespace {

// 0x80..0xBF of Windows-1251; 0xC0..0xFF are U+0410..U+044F.
// clang-format off
constexpr char16_t kHighHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};
// clang-format on

} // namespace

char32_t nextUtf8CodePoint(const unsigned char *&p, const unsigned char *end, bool *valid)
{
    const unsigned char c = *p;
    int extra;
    char32_t cp;
    if (c < 0x80) {
        extra = 0;
        cp = c;
    } else if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++p;
        *valid = false;
        return 0;
    }
    if (end - p <= extra) {
        ++p;
        *valid = false;
        return 0;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            ++p;
            *valid = false;
            return 0;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))
        || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++p;
        *valid = false;
        return 0;
    }
    p += extra + 1;
    *valid = true;
    return cp;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Runs of ASCII, a word at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // Two-byte sequences (Cyrillic among them) are the common case.
        if (c >= 0xC2 && c <= 0xDF) {
            if (end - p < 2 || (p[1] & 0xC0) != 0x80)
                return false;
            p += 2;
            continue;
        }
        bool valid = false;
        nextUtf8CodePoint(p, end, &valid);
        if (!valid)
            return false;
    }
    return true;
}

CodePage detect(QByteArrayView bytes)
{
    return isValidUtf8(bytes) ? CodePage::Utf8 : CodePage::Windows1251;
}

char16_t windows1251ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    return kHighHalf[byte - 0x80];
}

int unicodeToWindows1251(char32_t codePoint)
{
    if (codePoint < 0x80)
        return int(codePoint);
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return int(0xC0 + (codePoint - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kHighHalf[i] == codePoint)
            return 0x80 + i;
    return -1;
}

QString decode(QByteArrayView bytes, CodePage page)
{
    if (page == CodePage::Utf8)
        return QString::fromUtf8(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(windows1251ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString decodeDetected(QByteArrayView bytes, CodePage *detected)
{
    const CodePage page = detect(bytes);
    if (detected)
        *detected = page;
    return decode(bytes, page);
}

QByteArray encode(QStringView text, CodePage page, bool *lossless)
{
    if (lossless)
        *lossless = true;
    if (page == CodePage::Utf8)
        return text.toUtf8();
    // Written straight into a buffer of the most it can take: appending a
    // byte at a time costs several times the conversion itself.
    QByteArray out(text.size(), Qt::Uninitialized);
    char *to = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (cp < 0x80) {
            *to++ = char(cp);
            continue;
        }
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = unicodeToWindows1251(cp);
        if (b < 0) {
            *to++ = '?';
            if (lossless)
                *lossless = false;
        } else {
            *to++ = char(b);
        }
    }
    out.truncate(to - out.constData());
    return out;
}

} // namespace codepage

} // namespace platform
