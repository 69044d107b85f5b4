/*
 * Turns file bytes into UTF-8 lines joined by LF and back again. Reading settles the code page
 * from all the bytes, then runs a decoder whose state carries over from piece to piece, so a piece
 * may end anywhere, even between CR and LF. Writing cuts the text at line ends, encodes each piece
 * with its breaks and commits once all are through; a character that Windows-1251 lacks stops that
 * attempt and the text is written again as UTF-8. Both directions take eight bytes at once where
 * nothing in them needs changing.
 */
#include "document/file/documentfile.h"

#include "platform/filewriter.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace platform;

namespace document {

using codepage::CodePage;

namespace {

// Eight bytes at a time: the common run of a line holds no break byte.
constexpr quint64 kOnes = 0x0101010101010101ULL;
// The top bit of each byte, where the tests below leave their marks.
constexpr quint64 kHigh = 0x8080808080808080ULL;

// Copied rather than read through a cast pointer, since p may have any alignment.
inline quint64 load8(const unsigned char *p)
{
    quint64 v;
    std::memcpy(&v, p, 8);
    return v;
}

// Nonzero exactly when some byte of v is zero. A borrow can also mark a 0x01 byte just above a
// zero one, so the result answers yes or no but does not tell where or how many.
inline quint64 zeroBytes(quint64 v)
{
    return (v - kOnes) & ~v & kHigh;
}

// The exclusive or turns each byte equal to `byte` into zero, which zeroBytes() then finds.
inline bool hasByte(quint64 v, unsigned char byte)
{
    return zeroBytes(v ^ (kOnes * byte)) != 0;
}

// Zero counts as well, because decodeInto() ends a line at it.
inline bool hasBreakByte(quint64 v)
{
    return (zeroBytes(v) | zeroBytes(v ^ (kOnes * '\n')) | zeroBytes(v ^ (kOnes * '\r'))) != 0;
}

// UTF-8 continuation bytes (10xxxxxx) among the eight.
inline int continuationBytes(quint64 v)
{
    // Shifting left by one lays each byte's bit 6 over its bit 7, so a mark stays where bit 7 is
    // set and bit 6 is clear. The multiplication then adds the eight marks up in the top byte: two
    // three-byte characters and two ASCII letters give 4.
    const quint64 marks = (v & ~(v << 1) & kHigh) >> 7;
    return int((marks * kOnes) >> 56);
}

struct Utf8Sequence {
    char bytes[4] = {};
    int size = 0;
};

// The UTF-8 form of every Windows-1251 byte.
const std::array<Utf8Sequence, 256> &utf8Of1251()
{
    // Built on the first call and shared afterwards. Byte 0xC0 is U+0410 and becomes D0 90, size
    // 2; unused bytes of an entry stay zero.
    static const std::array<Utf8Sequence, 256> table = [] {
        std::array<Utf8Sequence, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char16_t u = codepage::windows1251ToUnicode(static_cast<unsigned char>(b));
            Utf8Sequence &s = t[b];
            if (u < 0x80) {
                s.bytes[0] = char(u);
                s.size = 1;
            } else if (u < 0x800) {
                s.bytes[0] = char(0xC0 | (u >> 6));
                s.bytes[1] = char(0x80 | (u & 0x3F));
                s.size = 2;
            } else {
                s.bytes[0] = char(0xE0 | (u >> 12));
                s.bytes[1] = char(0x80 | ((u >> 6) & 0x3F));
                s.bytes[2] = char(0x80 | (u & 0x3F));
                s.size = 3;
            }
        }
        return t;
    }();
    return table;
}

// Windows-1251 bytes of the code points below the table's limit, -1 where the
// code page has none; the few above it go through codepage directly.
constexpr char32_t kReverseLimit = 0x2200;
const std::array<qint16, kReverseLimit> &windows1251Of()
{
    static const std::array<qint16, kReverseLimit> table = [] {
        std::array<qint16, kReverseLimit> t;
        for (char32_t cp = 0; cp < kReverseLimit; ++cp)
            t[cp] = qint16(codepage::unicodeToWindows1251(cp));
        return t;
    }();
    return table;
}

QByteArrayView breakBytes(LineBreak lineBreak)
{
    switch (lineBreak) {
    case LineBreak::Lf:
        return "\n";
    case LineBreak::Cr:
        return "\r";
    case LineBreak::CrLf:
        break;
    }
    return "\r\n";
}

// The lines of utf8, each followed by the break, the last one too; d has room
// for every LF becoming CR LF plus the final break.
char *encodeUtf8Into(char *d, QByteArrayView utf8, LineBreak lineBreak)
{
    const char *p = utf8.data();
    const char *end = p + utf8.size();
    if (lineBreak == LineBreak::CrLf) {
        // Copies the run before each LF and puts CR LF in its place; what follows the last LF is
        // copied after the loop.
        while (const char *lf = static_cast<const char *>(std::memchr(p, '\n', end - p))) {
            std::memcpy(d, p, lf - p);
            d += lf - p;
            *d++ = '\r';
            *d++ = '\n';
            p = lf + 1;
        }
        std::memcpy(d, p, end - p);
        d += end - p;
        *d++ = '\r';
        *d++ = '\n';
        return d;
    }
    std::memcpy(d, p, end - p);
    // One byte replaces one byte, so the length stays the same, and an LF byte cannot be part of a
    // longer UTF-8 sequence.
    if (lineBreak == LineBreak::Cr)
        std::replace(d, d + (end - p), '\n', '\r');
    d += end - p;
    *d++ = lineBreak == LineBreak::Cr ? '\r' : '\n';
    return d;
}

// allHeld is cleared on a loss but never set here, so the caller starts it as true and may carry
// it across pieces.
char *encodeWindows1251Into(char *d, QByteArrayView utf8, LineBreak lineBreak, bool &allHeld)
{
    const QByteArrayView lineEnd = breakBytes(lineBreak);
    const auto &table = windows1251Of();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        if (end - p >= 8) {
            const quint64 v = load8(p);
            // ASCII is the same in both encodings, so such a block is copied as it is; an LF needs
            // the document's own break and goes the slow way.
            if ((v & kHigh) == 0 && !hasByte(v, '\n')) {
                std::memcpy(d, &v, 8);
                d += 8;
                p += 8;
                continue;
            }
        }
        if (*p == '\n') {
            std::memcpy(d, lineEnd.data(), lineEnd.size());
            d += lineEnd.size();
            ++p;
            continue;
        }
        if (*p < 0x80) {
            *d++ = char(*p++);
            continue;
        }
        // Two-byte sequences (all of Cyrillic) decoded here; the rest by the
        // general reader.
        char32_t cp;
        bool valid = true;
        // The length is tested before p[1] is read, and leads below 0xC2 are left out because they
        // would be overlong forms. D0 96 gives 0x10 << 6 | 0x16, which is U+0416.
        if ((*p & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80 && *p >= 0xC2) {
            cp = (char32_t(*p & 0x1F) << 6) | (p[1] & 0x3F);
            p += 2;
        } else {
            cp = codepage::nextUtf8CodePoint(p, end, &valid);
        }
        // A malformed sequence counts as a character the code page lacks. The limit is tested
        // first, since the table has no entries from there on.
        const int byte = !valid ? -1 : cp < kReverseLimit ? table[cp] : codepage::unicodeToWindows1251(cp);
        if (byte < 0) {
            *d++ = '?';
            allHeld = false;
        } else {
            *d++ = char(byte);
        }
    }
    std::memcpy(d, lineEnd.data(), lineEnd.size());
    return d + lineEnd.size();
}

char *encodeInto(char *d, QByteArrayView utf8, const DocumentFormat &format, bool &allHeld)
{
    if (format.codePage == CodePage::Windows1251)
        return encodeWindows1251Into(d, utf8, format.lineBreak, allHeld);
    return encodeUtf8Into(d, utf8, format.lineBreak);
}

// Writing goes in pieces of about this size, cut at line ends.
constexpr qsizetype kWritePiece = 1 << 20;

// False, with nothing written, when a character was lost to the code page.
bool writeEncoded(const QString &path, QByteArrayView utf8, const DocumentFormat &format)
{
    FileWriter file(path);
    QByteArray buffer;
    bool allHeld = true;
    for (qsizetype start = 0;;) {
        qsizetype stop = utf8.size();
        if (stop - start > kWritePiece) {
            // The search begins a full piece in, so a piece is longer than kWritePiece when a line
            // crosses that point, and the whole rest is taken when no LF follows.
            const void *lf = std::memchr(utf8.data() + start + kWritePiece, '\n', stop - start - kWritePiece);
            if (lf)
                stop = static_cast<const char *>(lf) - utf8.data();
        }
        const QByteArrayView piece = utf8.sliced(start, stop - start);
        // Twice the size covers a piece of nothing but LFs turned into CR LF, and the 2 more are
        // for the final break. The buffer is kept for the next piece and replaced only by a larger
        // one.
        if (buffer.size() < 2 * piece.size() + 2)
            buffer = QByteArray(2 * piece.size() + 2, Qt::Uninitialized);
        const char *end = encodeInto(buffer.data(), piece, format, allHeld);
        // Pieces before this one may already have gone to write(), but commit() is not reached.
        if (!allHeld)
            return false;
        file.write(QByteArrayView(buffer.constData(), end - buffer.constData()));
        if (stop == utf8.size())
            break;
        // Steps over the LF, as the encoder has already put a break after the piece. If that LF
        // was the text's last byte, the next piece is empty and gives the break of the last, empty
        // line.
        start = stop + 1;
    }
    file.commit();
    return true;
}

// `end` must point into utf8's own buffer, and the decoder must have had all its input, since its
// totals are copied here.
DecodedDocument takeResult(const DocumentDecoder &decoder, QByteArray &&utf8, const char *end)
{
    utf8.truncate(end - utf8.constData());
    DecodedDocument result;
    result.utf8 = std::move(utf8);
    result.characters = decoder.characters();
    result.lines = decoder.lines();
    result.longestLine = decoder.longestLine();
    result.zeroBytes = decoder.sawZeroByte();
    result.format = decoder.format();
    return result;
}

DecodedDocument decodeWith(QByteArrayView fileBytes, CodePage page)
{
    DocumentDecoder decoder(page);
    QByteArray utf8(DocumentDecoder::maxDecodedSize(fileBytes, page), Qt::Uninitialized);
    const char *end = decoder.decodeInto(fileBytes, utf8.data());
    return takeResult(decoder, std::move(utf8), end);
}

} // namespace

DocumentDecoder::DocumentDecoder(CodePage page) : page_(page) {}

DocumentFormat DocumentDecoder::format() const
{
    DocumentFormat format;
    format.codePage = page_;
    // CR LF stands when both kinds were seen or neither, so "a\nb\rc" and a file of one unbroken
    // line both get it. A zero byte has no say.
    if (sawCr_ && !sawLf_)
        format.lineBreak = LineBreak::Cr;
    else if (sawLf_ && !sawCr_)
        format.lineBreak = LineBreak::Lf;
    return format;
}

qsizetype DocumentDecoder::maxDecodedSize(QByteArrayView fileBytes, CodePage page)
{
    // One byte for a break held back from an earlier piece.
    if (page == CodePage::Utf8)
        return fileBytes.size() + 1;
    // Adds up the true size of each byte's UTF-8 form instead of allowing three bytes for each, at
    // the cost of a pass over the input.
    const auto &table = utf8Of1251();
    qsizetype size = 0;
    for (const char c : fileBytes)
        size += table[static_cast<unsigned char>(c)].size;
    // decodeInto stores a whole four-byte entry for each character.
    return size + 1 + 3;
}

// Works on local copies of the state and stores them back at the end. A break is written just
// before whatever follows it, so the last one stays unwritten: "a\r" gives "a", and a next piece
// "\nb" gives "\nb", its LF taken as part of the CR.
char *DocumentDecoder::decodeInto(QByteArrayView fileBytes, char *dst)
{
    const auto *begin = reinterpret_cast<const unsigned char *>(fileBytes.data());
    const auto *p = begin;
    const auto *end = p + fileBytes.size();
    const bool utf8 = page_ == CodePage::Utf8;
    const auto &table = utf8Of1251();
    char *d = dst;
    qint64 characters = characters_;
    qint64 breaks = breaks_;
    bool lineOpen = lineOpen_, pending = pendingBreak_, afterCr = afterCr_;
    bool sawCr = sawCr_, sawLf = sawLf_, sawZero = sawZero_;
    // Offsets within this piece; a line begun in an earlier piece starts below 0.
    qint64 lineStart = lineStart_ - consumed_;
    qint64 longest = longest_;

    // In place (UTF-8), the output never overtakes the input: every break
    // byte writes at most the one held-back LF, every other byte itself.
    while (p < end) {
        if (end - p >= 8) {
            const quint64 v = load8(p);
            // UTF-8 goes through unchanged, so any block without a break will do; Windows-1251
            // letters grow and must go through the table.
            if (!hasBreakByte(v) && (utf8 || (v & kHigh) == 0)) {
                if (pending) {
                    *d++ = '\n';
                    pending = false;
                }
                // In place, d can be fewer than eight bytes behind p; storing from v avoids a copy
                // between overlapping ranges.
                std::memcpy(d, &v, 8);
                d += 8;
                p += 8;
                // Characters are counted by their first bytes, so one split between two blocks or
                // pieces still counts once.
                characters += 8 - (utf8 ? continuationBytes(v) : 0);
                lineOpen = true;
                afterCr = false;
                continue;
            }
        }
        // A block with a break (or, for Windows-1251, a letter) byte by byte.
        for (const unsigned char *stop = std::min(p + 8, end); p < stop;) {
            const unsigned char c = *p++;
            if (c == '\n' || c == '\r' || c == 0) {
                const qint64 at = p - 1 - begin;
                // With 10 bytes consumed and a line begun at 6, lineStart is -4; a break at index
                // 3 gives a length of 7.
                longest = qMax(longest, at - lineStart);
                lineStart = at + 1;
                if (c == '\n') {
                    sawLf = true;
                    // The second half of CR LF adds no break, but lineStart has already moved past
                    // it, or the LF would count towards the next line's length.
                    if (afterCr) {
                        afterCr = false;
                        continue;
                    }
                } else if (c == '\r') {
                    sawCr = true;
                } else {
                    sawZero = true;
                }
                // The earlier break is now known not to be the last, so it goes out and the new
                // one is held: "a\n\n" gives "a\n", two lines with the second empty.
                if (pending)
                    *d++ = '\n';
                pending = true;
                ++breaks;
                lineOpen = false;
                afterCr = c == '\r';
                continue;
            }
            if (pending) {
                *d++ = '\n';
                pending = false;
            }
            lineOpen = true;
            afterCr = false;
            if (utf8) {
                *d++ = char(c);
                characters += (c & 0xC0) != 0x80;
            } else {
                const Utf8Sequence &s = table[c];
                // A fixed four bytes whatever the size; the next character overwrites the surplus,
                // and after the last one it falls in the spare room.
                std::memcpy(d, s.bytes, 4);
                d += s.size;
                ++characters;
            }
        }
    }

    characters_ = characters;
    breaks_ = breaks;
    lineOpen_ = lineOpen;
    pendingBreak_ = pending;
    afterCr_ = afterCr;
    sawCr_ = sawCr;
    sawLf_ = sawLf;
    sawZero_ = sawZero;
    // Must come before consumed_ moves on, since lineStart is relative to where this piece began.
    lineStart_ = consumed_ + lineStart;
    longest_ = longest;
    consumed_ += fileBytes.size();
    return d;
}

DocumentDecoder::Chunk DocumentDecoder::feed(QByteArrayView fileBytes)
{
    // For Windows-1251, three bytes for each input byte, one for a held-back break and three spare
    // for the four-byte store.
    const qsizetype room = page_ == CodePage::Utf8 ? fileBytes.size() + 1 : 3 * fileBytes.size() + 4;
    if (buffer_.size() < room)
        buffer_ = QByteArray(room, Qt::Uninitialized);
    const qint64 before = characters_;
    char *end = decodeInto(fileBytes, buffer_.data());
    return {QByteArrayView(buffer_.constData(), end - buffer_.constData()), characters_ - before};
}

DecodedDocument decodeDocument(QByteArrayView fileBytes)
{
    return decodeWith(fileBytes, codepage::detect(fileBytes));
}

QByteArray encodeDocument(QByteArrayView utf8, const DocumentFormat &format, bool *lossless)
{
    bool allHeld = true;
    QByteArray out;
    if (!utf8.isEmpty()) {
        // Exact room for the longest form: "a\nb" as CR LF takes 3 + 1 + 2 = 6 bytes. Empty text
        // is left out above and gives no bytes at all, not even a break.
        out = QByteArray(utf8.size() + std::count(utf8.begin(), utf8.end(), '\n') + 2, Qt::Uninitialized);
        out.truncate(encodeInto(out.data(), utf8, format, allHeld) - out.constData());
    }
    if (lossless)
        *lossless = allHeld;
    return out;
}

DecodedDocument readDocumentFile(const QString &path)
{
    return decodeDocumentFile(readFileBytes(path));
}

DecodedDocument decodeDocumentFile(QByteArray &&bytes)
{
    // Has to come first, as decoding in place overwrites the bytes it looks at.
    const CodePage page = codepage::detect(bytes);
    if (page == CodePage::Windows1251) {
        // Taken over, so the file's bytes are gone before the text goes on.
        const QByteArray file = std::move(bytes);
        return decodeWith(file, page);
    }

    // UTF-8 never grows when decoded, so the file's own buffer takes the text.
    DocumentDecoder decoder(page);
    // The decoder is new and holds no break from before, so the output starts level with the input
    // and needs no extra byte.
    const char *end = decoder.decodeInto(bytes, bytes.data());
    return takeResult(decoder, std::move(bytes), end);
}

bool writeDocumentFile(const QString &path, QByteArrayView utf8, qsizetype lines, DocumentFormat &format)
{
    if (utf8.isEmpty()) {
        // No lines, or a single empty one.
        writeFileBytes(path, {lines > 0 ? breakBytes(format.lineBreak) : QByteArrayView()});
        return false;
    }
    // The text already has its final form except for the last break, so no encoding is needed.
    if (format.codePage == CodePage::Utf8 && format.lineBreak == LineBreak::Lf) {
        writeFileBytes(path, {utf8, "\n"});
        return false;
    }
    if (writeEncoded(path, utf8, format))
        return false;
    // Works on a copy, so the caller's format stays as it was if the second write throws.
    DocumentFormat utf8Format = format;
    utf8Format.codePage = CodePage::Utf8;
    // The result can be ignored: the UTF-8 encoder has no way to report a loss.
    writeEncoded(path, utf8, utf8Format);
    format.codePage = CodePage::Utf8;
    return true;
}

} // namespace document
