#include "transform/searchpattern.h"

#include <QChar>
#include <QRegularExpressionMatchIterator>

namespace transform {

namespace textsearch {

namespace {

// How far a regular expression is followed past the last start it may report
// when a very long line is searched in windows.
constexpr qint64 kExpressionReach = 64 * 1024;

// The characters of a word, as the expressions' \w with Unicode properties.
bool isWordCharacter(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c);
}
const QString kWordCharacter = QStringLiteral("[\\p{L}\\p{N}_]");

bool isContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code point whose first byte stands at `at`.
char32_t decodeAt(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 1)
        return lead;
    char32_t c = lead & (0x7F >> length);
    for (int i = 1; i < length && at + i < bytes.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    return c;
}

bool wordBefore(QByteArrayView bytes, qsizetype at)
{
    if (at == 0)
        return false;
    qsizetype lead = at - 1;
    while (lead > 0 && isContinuation(bytes[lead]))
        --lead;
    return isWordCharacter(decodeAt(bytes, lead));
}

bool wordAt(QByteArrayView bytes, qsizetype at)
{
    return at < bytes.size() && isWordCharacter(decodeAt(bytes, at));
}

// UTF-16 code units of UTF-8 bytes: one per code point, two for those
// beyond the basic plane.
qsizetype utf16Length(QByteArrayView bytes)
{
    qsizetype units = 0;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        units += (b & 0xC0) != 0x80;
        units += b >= 0xF0;
    }
    return units;
}

// Walks a decoded text forward, turning UTF-16 positions back into bytes.
class ByteCursor {
public:
    explicit ByteCursor(QStringView text) : text_(text) {}

    qint64 bytesAt(qsizetype unit)
    {
        for (; unit_ < unit; ++unit_) {
            const char16_t c = text_[unit_].unicode();
            bytes_ += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : QChar::isLowSurrogate(c) ? 0 : 3;
        }
        return bytes_;
    }

private:
    QStringView text_;
    qsizetype unit_ = 0;
    qint64 bytes_ = 0;
};

} // namespace

Pattern::Pattern(const Options &options) : options_(options)
{
    if (options.pattern.isEmpty())
        return;
    // A text compared letter for letter is found in the bytes themselves.
    bytes_ = options.matchCase && !options.regularExpression;
    if (bytes_) {
        utf8_ = options.pattern.toUtf8();
        return;
    }
    QRegularExpression::PatternOptions flags =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    const QString source = options.regularExpression ? options.pattern : QRegularExpression::escape(options.pattern);
    if (options.regularExpression) {
        // Checked alone: the word frame around it could close a stray bracket.
        expression_ = QRegularExpression(source, flags);
        if (!expression_.isValid())
            return;
    }
    expression_ = QRegularExpression(
        options.wholeWords ? QStringLiteral("(?<!%1)(?:%2)(?!%1)").arg(kWordCharacter, source) : source, flags);
    expression_.optimize();
}

bool Pattern::isValid() const
{
    return bytes_ || isEmpty() || expression_.isValid();
}

QString Pattern::error() const
{
    return isValid() ? QString() : expression_.errorString();
}

qint64 Pattern::reach() const
{
    if (bytes_)
        return utf8_.size();
    // A letter of the text matches one letter of at most four bytes.
    return options_.regularExpression ? kExpressionReach : 4 * options_.pattern.size();
}

void Pattern::find(QByteArrayView window, qint64 offset, qint64 from, qint64 limit, QList<Match> &out) const
{
    if (isEmpty() || !isValid() || from >= limit)
        return;
    if (bytes_)
        findBytes(window, offset, from, limit, out);
    else
        findExpression(window, offset, from, limit, out);
}

void Pattern::findBytes(QByteArrayView window, qint64 offset, qint64 from, qint64 limit, QList<Match> &out) const
{
    // A match holds no line break, so such a text is never found.
    if (utf8_.contains('\n'))
        return;
    const qsizetype stop = limit - offset;
    for (qsizetype at = from - offset; (at = window.indexOf(utf8_, at)) >= 0 && at < stop;) {
        const qsizetype end = at + utf8_.size();
        if (options_.wholeWords && (wordBefore(window, at) || wordAt(window, end))) {
            ++at; // UTF-8 never matches inside a character, so the next byte is safe
            continue;
        }
        out.append({offset + at, offset + end});
        at = end;
    }
}

void Pattern::findExpression(QByteArrayView window, qint64 offset, qint64 from, qint64 limit, QList<Match> &out) const
{
    const QString subject = QString::fromUtf8(window);
    const QStringView view(subject);
    const qsizetype first = utf16Length(window.first(from - offset));
    const qsizetype stop = first + utf16Length(window.sliced(from - offset, limit - from));
    ByteCursor cursor(view);
    auto add = [&](const QRegularExpressionMatch &m) {
        if (m.capturedLength() == 0)
            return;
        const qint64 start = offset + cursor.bytesAt(m.capturedStart());
        out.append({start, offset + cursor.bytesAt(m.capturedEnd())});
    };

    // The whole window at once; a match that runs over a line break is
    // looked for again within its own line, and the search goes on after it.
    for (qsizetype at = first; at < stop;) {
        QRegularExpressionMatchIterator matches = expression_.globalMatch(view, at);
        at = stop;
        while (matches.hasNext()) {
            const QRegularExpressionMatch m = matches.next();
            if (m.capturedStart() >= stop)
                return;
            const qsizetype lineBreak = view.indexOf(QLatin1Char('\n'), m.capturedStart());
            if (lineBreak < 0 || lineBreak >= m.capturedEnd()) {
                add(m);
                continue;
            }
            QRegularExpressionMatchIterator inLine = expression_.globalMatch(view.first(lineBreak), m.capturedStart());
            while (inLine.hasNext()) {
                const QRegularExpressionMatch lineMatch = inLine.next();
                if (lineMatch.capturedStart() >= stop)
                    return;
                add(lineMatch);
            }
            at = lineBreak + 1;
            break;
        }
    }
}

} // namespace textsearch

} // namespace transform
