#include "markup/tablecodepage.h"

#include "platform/codepage.h"

#include <QByteArray>

using namespace platform;

namespace markup {

namespace {

// Windows code-page numbers of the ISO 8859 parts (28591 is ISO-8859-1).
constexpr int kIso8859Base = 28590;

QByteArray decoderName(int number)
{
    // clang-format off
    switch (number) {
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 10006: return "x-mac-greek";
    case 10007: return "x-mac-cyrillic";
    case 10029: return "x-mac-centraleurroman";
    default: break;
    }
    // clang-format on
    if (number == 874 || (number >= 1250 && number <= 1258))
        return "windows-" + QByteArray::number(number);
    if (number > kIso8859Base && number <= kIso8859Base + 16)
        return "ISO-8859-" + QByteArray::number(number - kIso8859Base);
    return "IBM" + QByteArray::number(number);
}

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Decodes well-formed UTF-8 into `to`, which has room for as many characters
// as there are bytes; null at the first byte that is not, or at a byte
// order mark in front, which the decoder of the document rule takes away.
QChar *decodeWellFormedUtf8(QChar *to, QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    if (bytes.startsWith("\xef\xbb\xbf"))
        return nullptr;
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *to++ = QChar(lead);
            ++p;
        } else if (lead >= 0xC2 && lead <= 0xDF && end - p >= 2 && isContinuation(p[1])) {
            *to++ = QChar(((lead & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && end - p >= 3 && isContinuation(p[1]) && isContinuation(p[2])
                   && (lead != 0xE0 || p[1] >= 0xA0) && (lead != 0xED || p[1] <= 0x9F)) {
            *to++ = QChar(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 && end - p >= 4 && isContinuation(p[1]) && isContinuation(p[2])
                   && isContinuation(p[3]) && (lead != 0xF0 || p[1] >= 0x90) && (lead != 0xF4 || p[1] <= 0x8F)) {
            const char32_t code = (char32_t(lead & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12)
                                  | (char32_t(p[2] & 0x3F) << 6) | char32_t(p[3] & 0x3F);
            *to++ = QChar(QChar::highSurrogate(code));
            *to++ = QChar(QChar::lowSurrogate(code));
            p += 4;
        } else {
            return nullptr;
        }
    }
    return to;
}

// Decodes straight into the text, which makes no string of its own. Most
// texts are well formed and go the short way; the decoder handles the rest.
void appendUtf8(QString &out, QByteArrayView bytes)
{
    const qsizetype at = out.size();
    out.resize(at + bytes.size());
    if (const QChar *end = decodeWellFormedUtf8(out.data() + at, bytes)) {
        out.resize(end - out.constData());
        return;
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    out.resize(at + decoder.requiredSpace(bytes.size()));
    const QChar *end = decoder.appendToBuffer(out.data() + at, bytes);
    out.resize(end - out.constData());
}

template <typename Map>
void appendByTable(QString &out, QByteArrayView bytes, Map map)
{
    const qsizetype at = out.size();
    out.resize(at + bytes.size());
    QChar *dst = out.data() + at;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(map(static_cast<unsigned char>(bytes[i])));
}

bool isMultiByte(int number)
{
    return number == 932 || number == 936 || number == 949 || number == 950;
}

// +1 for a byte above 0x7F that a code page reads as a Cyrillic letter, -1
// for one it reads as anything else, by byte - 0x80.
struct CyrillicScores {
    std::array<int, 128> cp866{};
    std::array<int, 128> windows1251{};
};

int cyrillicScore(char16_t c)
{
    const QChar ch(c);
    return ch.isLetter() && ch.script() == QChar::Script_Cyrillic ? 1 : -1;
}

const CyrillicScores &cyrillicScores()
{
    static const CyrillicScores scores = [] {
        CyrillicScores s;
        const TableCodePage cp866(866);
        for (int byte = 0x80; byte < 0x100; ++byte) {
            const QString one = cp866.decode(QByteArray(1, char(byte)));
            s.cp866[size_t(byte - 0x80)] = cyrillicScore(one.isEmpty() ? u'?' : one[0].unicode());
            s.windows1251[size_t(byte - 0x80)] = cyrillicScore(codepage::windows1251ToUnicode(uchar(byte)));
        }
        return s;
    }();
    return scores;
}

} // namespace

TableCodePage::TableCodePage(int number)
{
    if (number == 65001) {
        kind_ = Kind::Utf8;
    } else if (number == 1251) {
        kind_ = Kind::Windows1251;
    } else if (number > 0) {
        const QByteArray name = decoderName(number);
        QStringDecoder decoder(name.constData());
        if (!decoder.isValid())
            return; // the document rule
        if (isMultiByte(number)) {
            kind_ = Kind::MultiByte;
            decoderName_ = name;
        } else {
            kind_ = Kind::SingleByte;
            for (int byte = 0; byte < 256; ++byte) {
                decoder.resetState();
                const QString one = decoder(QByteArray(1, char(byte)));
                table_[byte] = one.size() == 1 ? one[0].unicode() : char16_t(QChar::ReplacementCharacter);
            }
        }
    } else {
        return;
    }
    number_ = number;
}

void TableCodePage::appendDecoded(QString &out, QByteArrayView bytes) const
{
    // Most texts of most tables are plain ASCII, which every code page reads alike.
    if (kind_ != Kind::MultiByte && isAscii(bytes)) {
        out += QLatin1StringView(bytes.data(), bytes.size());
        return;
    }
    switch (kind_) {
    case Kind::DocumentRule:
        if (codepage::isValidUtf8(bytes))
            appendUtf8(out, bytes);
        else
            appendByTable(out, bytes, [](unsigned char b) { return codepage::windows1251ToUnicode(b); });
        return;
    case Kind::Utf8:
        appendUtf8(out, bytes);
        return;
    case Kind::Windows1251:
        appendByTable(out, bytes, [](unsigned char b) { return codepage::windows1251ToUnicode(b); });
        return;
    case Kind::SingleByte:
        appendByTable(out, bytes, [this](unsigned char b) { return table_[b]; });
        return;
    case Kind::MultiByte: {
        QStringDecoder decoder(decoderName_.constData());
        out += decoder(bytes);
        return;
    }
    }
}

QString TableCodePage::decode(QByteArrayView bytes) const
{
    QString text;
    appendDecoded(text, bytes);
    return text;
}

void CodePageGuess::add(QByteArrayView text)
{
    if (isAscii(text))
        return;
    high_ = true;
    utf8_ = utf8_ && codepage::isValidUtf8(text);
    const CyrillicScores &scores = cyrillicScores();
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            continue;
        cp866_ += scores.cp866[byte - 0x80];
        windows1251_ += scores.windows1251[byte - 0x80];
    }
}

TableCodePage CodePageGuess::result() const
{
    if (!high_)
        return TableCodePage();
    if (utf8_)
        return TableCodePage(65001);
    if (cp866_ > windows1251_)
        return TableCodePage(866);
    if (windows1251_ > cp866_)
        return TableCodePage(1251);
    return TableCodePage();
}

int codePageOfLanguageDriver(quint8 driver)
{
    // clang-format off
    switch (driver) {
    case 0x01: case 0x09: case 0x0B: case 0x0D: case 0x0F: case 0x11: case 0x15: case 0x18: case 0x19: case 0x1B:
        return 437;
    case 0x02: case 0x0A: case 0x0E: case 0x10: case 0x12: case 0x14: case 0x16: case 0x1A: case 0x1D: case 0x25:
    case 0x37:
        return 850;
    case 0x03: case 0x57: case 0x58: case 0x59:
        return 1252;
    case 0x04: return 10000;
    case 0x08: case 0x17: case 0x66: return 865;
    case 0x13: case 0x7B: return 932;
    case 0x1C: case 0x6C: return 863;
    case 0x1F: case 0x22: case 0x23: case 0x40: case 0x64: case 0x87: return 852;
    case 0x24: return 860;
    case 0x26: case 0x65: return 866;
    case 0x4D: case 0x7A: return 936;
    case 0x4E: case 0x79: return 949;
    case 0x4F: case 0x78: return 950;
    case 0x50: case 0x7C: return 874;
    case 0x67: return 861;
    case 0x6A: case 0x86: return 737;
    case 0x6B: case 0x88: return 857;
    case 0x96: return 10007;
    case 0x97: return 10029;
    case 0x98: return 10006;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    case 0xCA: return 1254;
    case 0xCB: return 1253;
    case 0xCC: return 1257;
    default: return 0;
    }
    // clang-format on
}

int codePageOfCpgText(QByteArrayView text)
{
    QByteArray name = text.trimmed().toByteArray().toUpper();
    if (name == "UTF-8" || name == "UTF8")
        return 65001;
    for (const char *prefix : {"ANSI", "OEM", "WINDOWS-", "CP", "IBM"}) {
        if (name.startsWith(prefix)) {
            name = name.mid(qstrlen(prefix)).trimmed();
            break;
        }
    }
    bool ok = false;
    if (name.startsWith("ISO-8859-") || name.startsWith("ISO8859-")) {
        const int part = name.mid(name.lastIndexOf('-') + 1).toInt(&ok);
        return ok && part > 0 && part <= 16 ? kIso8859Base + part : 0;
    }
    const int number = name.toInt(&ok);
    if (!ok || number <= 0)
        return 0;
    // ESRI writes 88591 for ISO-8859-1.
    if (number > 88590 && number <= 88590 + 16)
        return kIso8859Base + (number - 88590);
    return number;
}

} // namespace markup
