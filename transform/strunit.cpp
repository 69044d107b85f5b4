#include "transform/strunit.h"

#include <cstdint>

namespace transform {

namespace StrUnit {
namespace {

// Every letter and key of the fixed strings lies below this code point, so a
// table indexed by code unit answers each lookup in constant time.
constexpr char16_t kTableSize = 0x500;
// All Latin forms are ASCII.
constexpr char16_t kAsciiSize = 0x80;

struct Tables {
    char16_t lower[kTableSize];
    char16_t upper[kTableSize];
    char16_t invert[kTableSize];
    char16_t latToRus[kTableSize];
    char16_t rusToLat[kTableSize];
    // Entry number plus one of the first TranslitCyrillic match, 0 for none.
    std::uint8_t translit[kTableSize];
    // Cyrillic letter of the first one- and two-character Latin form, 0 for none.
    char16_t single[kAsciiSize];
    char16_t pair[kAsciiSize][kAsciiSize];
    bool startsPair[kAsciiSize];

    Tables()
    {
        for (char16_t c = 0; c < kTableSize; ++c) {
            lower[c] = upper[c] = invert[c] = latToRus[c] = rusToLat[c] = c;
            translit[c] = 0;
        }
        for (qsizetype p = 0; p < LowerLetters.size(); ++p) {
            const char16_t small = LowerLetters[p].unicode();
            const char16_t capital = UpperLetters[p].unicode();
            upper[small] = capital;
            lower[capital] = small;
            invert[small] = capital;
            invert[capital] = small;
        }
        for (qsizetype p = 0; p < LatinKeys.size(); ++p) {
            latToRus[LatinKeys[p].unicode()] = CyrillicKeys[p].unicode();
            rusToLat[CyrillicKeys[p].unicode()] = LatinKeys[p].unicode();
        }
        for (char16_t c = 0; c < kAsciiSize; ++c) {
            single[c] = 0;
            startsPair[c] = false;
            for (char16_t d = 0; d < kAsciiSize; ++d)
                pair[c][d] = 0;
        }
        for (std::size_t k = 0; k < TranslitLatin.size(); ++k) {
            const char16_t cyrillic = TranslitCyrillic[qsizetype(k)].unicode();
            const QStringView latin = TranslitLatin[k];
            if (translit[cyrillic] == 0)
                translit[cyrillic] = std::uint8_t(k + 1);
            char16_t &slot =
                latin.size() == 1 ? single[latin[0].unicode()] : pair[latin[0].unicode()][latin[1].unicode()];
            if (slot == 0)
                slot = cyrillic;
            if (latin.size() == 2)
                startsPair[latin[0].unicode()] = true;
        }
    }
};

const Tables &tables()
{
    static const Tables built;
    return built;
}

const char16_t *unitsOf(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}

char16_t *unitsOf(QString &text)
{
    return reinterpret_cast<char16_t *>(text.data());
}

// Applies a one-to-one table to every code unit. Surrogates and everything
// else beyond the table stay as they are.
QString mapEach(const QString &text, const char16_t *table)
{
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    const char16_t *from = unitsOf(text);
    char16_t *to = unitsOf(out);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i];
        to[i] = c < kTableSize ? table[c] : c;
    }
    return out;
}

// splitmix64, handed out one bit per draw. Never seeded from outside, so the
// sequence is the same after every start.
class CoinFlips {
public:
    bool draw()
    {
        if (m_left == 0) {
            m_bits = next();
            m_left = 64;
        }
        const bool heads = m_bits & 1u;
        m_bits >>= 1;
        --m_left;
        return heads;
    }

private:
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t m_state = 0x51C0FFEE2024ull;
    std::uint64_t m_bits = 0;
    int m_left = 0;
};

CoinFlips &coinFlips()
{
    static CoinFlips flips;
    return flips;
}

} // namespace

QString Transliterate(const QString &text)
{
    const Tables &t = tables();
    const char16_t *from = unitsOf(text);
    const qsizetype n = text.size();
    qsizetype length = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i];
        const int entry = c < kTableSize ? t.translit[c] : 0;
        length += entry ? TranslitLatin[entry - 1].size() : 1;
    }
    QString out(length, Qt::Uninitialized);
    char16_t *to = unitsOf(out);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i];
        const int entry = c < kTableSize ? t.translit[c] : 0;
        if (entry == 0) {
            *to++ = c;
            continue;
        }
        for (QChar latin : TranslitLatin[entry - 1])
            *to++ = latin.unicode();
    }
    return out;
}

qsizetype DetransliteratePart(QStringView text, bool last, QString &out)
{
    const Tables &t = tables();
    const char16_t *from = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    const qsizetype written = out.size();
    out.resize(written + n);
    char16_t *to = unitsOf(out) + written;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = from[i];
        // Whether a pair begins here is for the next part to tell.
        if (!last && i + 1 == n && c < kAsciiSize && t.startsPair[c])
            break;
        if (i + 1 < n && c < kAsciiSize && from[i + 1] < kAsciiSize) {
            if (const char16_t cyrillic = t.pair[c][from[i + 1]]) {
                *to++ = cyrillic;
                i += 2;
                continue;
            }
        }
        const char16_t cyrillic = c < kAsciiSize ? t.single[c] : 0;
        *to++ = cyrillic ? cyrillic : c;
        ++i;
    }
    out.truncate(to - unitsOf(out));
    return i;
}

QString Detransliterate(const QString &text)
{
    QString out;
    DetransliteratePart(text, true, out);
    return out;
}

QString InvertCase(const QString &text)
{
    return mapEach(text, tables().invert);
}

QString LayoutLatToRus(const QString &text)
{
    return mapEach(text, tables().latToRus);
}

QString LayoutRusToLat(const QString &text)
{
    return mapEach(text, tables().rusToLat);
}

QString Capitalize(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const Tables &t = tables();
    QString out = mapEach(text, t.lower);
    const char16_t first = text.front().unicode();
    unitsOf(out)[0] = first < kTableSize ? t.upper[first] : first;
    return out;
}

QString ToLowerCase(const QString &text)
{
    return mapEach(text, tables().lower);
}

QString ToUpperCase(const QString &text)
{
    return mapEach(text, tables().upper);
}

QString RandomCase(const QString &text)
{
    const Tables &t = tables();
    CoinFlips &flips = coinFlips();
    const qsizetype n = text.size();
    QString out(n, Qt::Uninitialized);
    const char16_t *from = unitsOf(text);
    char16_t *to = unitsOf(out);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = from[i];
        // A surrogate pair is one character and gets one draw.
        if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(from[i - 1])) {
            to[i] = c;
            continue;
        }
        const char16_t *table = flips.draw() ? t.upper : t.lower;
        to[i] = c < kTableSize ? table[c] : c;
    }
    return out;
}

void resetRandomCase()
{
    coinFlips() = CoinFlips();
}

} // namespace StrUnit

} // namespace transform
