#pragma once
// The two code pages Quillstone reads and writes. A file is UTF-8 when its
// bytes are valid UTF-8 and Windows-1251 otherwise; Windows-1251 goes through
// our own table so that every byte, 0x98 included, comes back unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

namespace codepage {

enum class CodePage { Utf8, Windows1251 };

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(QByteArrayView bytes);
// The code point at p, which moves past it. An invalid sequence clears
// *valid and consumes one byte.
char32_t nextUtf8CodePoint(const unsigned char *&p, const unsigned char *end, bool *valid);
CodePage detect(QByteArrayView bytes);

// One Windows-1251 byte as a UTF-16 unit. 0x98, unassigned in the code page,
// maps to U+0098 so that it survives a round trip.
char16_t windows1251ToUnicode(unsigned char byte);
// The Windows-1251 byte of a code point, or -1 when the code page lacks it.
int unicodeToWindows1251(char32_t codePoint);

QString decode(QByteArrayView bytes, CodePage page);
// Decodes by the detection rule and tells which code page it used.
QString decodeDetected(QByteArrayView bytes, CodePage *detected = nullptr);

// Characters that Windows-1251 cannot hold become '?' and clear *lossless.
QByteArray encode(QStringView text, CodePage page, bool *lossless = nullptr);

} // namespace codepage

} // namespace platform
