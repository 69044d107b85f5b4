#pragma once

// Reading the tags of an HTML text, forwards and backwards, over UTF-8 bytes.
// Comments, declarations, processing instructions and server blocks are
// passed over, and so is the content of script, style and the other
// elements whose content is never markup. Attribute values are read as the
// parser reads them, so a ">" in a quoted value does not end its tag.

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace document::tags {

// Bytes of the text at positions [begin, end): the whole text or a part.
struct TextSpan {
    const char *data = nullptr;
    qsizetype begin = 0;
    qsizetype end = 0;

    TextSpan() = default;
    TextSpan(const char *bytes, qsizetype from, qsizetype to) : data(bytes), begin(from), end(to) {}
    // The whole text.
    explicit TextSpan(QByteArrayView text) : data(text.data()), begin(0), end(text.size()) {}

    char at(qsizetype position) const { return data[position - begin]; }
    QByteArrayView view(qsizetype from, qsizetype to) const { return QByteArrayView(data + (from - begin), to - from); }
};

// The characters of markup as the parser sorts them.
inline bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
inline bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Of an element or attribute name as it is typed.
inline bool isNameCharacter(char c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.';
}

// A tag name folded to lower case, as one number: exact up to eight bytes,
// a hash beyond.
using NameKey = quint64;
NameKey nameKey(QByteArrayView name);

struct Tag {
    qsizetype start = -1; // the "<"
    qsizetype end = -1;   // just past the ">"
    qsizetype nameStart = 0;
    qsizetype nameLength = 0;
    NameKey key = 0;
    bool closing = false;     // an end tag
    bool selfClosing = false; // a start tag ending with "/>"

    // A start tag whose element has content and so an end tag: not void, not "/>".
    bool opens() const;
    // An end tag of an element that has one.
    bool closesElement() const;
};

// Elements by name: whose content is only text (script, style, ...), and
// whose end tag may be left out.
bool isRawTextKey(NameKey key);
bool hasOptionalEndTag(NameKey key);

// The start or end tag that begins at `at` (a "<"), read no further than the
// span's end; nothing when another kind of markup or plain text is there.
std::optional<Tag> tagAt(const TextSpan &text, qsizetype at);

// The start or end tag that holds the position: from its "<" up to, not
// including, its end. Looks back at most `lookback` bytes for the "<".
std::optional<Tag> tagAround(const TextSpan &text, qsizetype position, qsizetype lookback);

// The next tag at or after `position`, which moves past what was read. After
// a start tag whose content is text (script, style, ...), `position` stands
// at its end tag. Nothing at the end of the span.
std::optional<Tag> nextTag(const TextSpan &text, qsizetype &position);

// The last tag that ends at or before `position`, which moves to its start.
// After the end tag of a script (style, ...), `position` stands at the end of
// its start tag, the content passed over. Nothing at the start of the span.
std::optional<Tag> previousTag(const TextSpan &text, qsizetype &position);

// Whether the position lies inside a comment that starts at most `lookback`
// bytes before it.
bool insideComment(const TextSpan &text, qsizetype position, qsizetype lookback);

} // namespace document::tags
