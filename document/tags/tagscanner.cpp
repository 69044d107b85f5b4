/*
 * Finds the tags of a text in either direction, working on byte spans whose positions count from
 * the start of the whole text, not of the span. Going forwards, nextTag hops from one "<" to the
 * next, lets markupEnd pass over comments and their like, and has tagAt parse what remains. Going
 * backwards, previousTag starts from a ">" and tries earlier "<" bytes until one parses, forwards,
 * to a tag ending exactly there. No state is kept between calls but the caller's position, which
 * must be handed back unchanged to go on, and the name sets built on first use.
 */
#include "document/tags/tagscanner.h"

#include "document/tags/html5elements.h"

#include <QByteArrayList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace document::tags {

namespace {

// Backwards, the "<" of a tag is looked for at most this far before its ">"
// and at most this many times (a ">" in text has none).
constexpr qsizetype kLongestTag = 64 * 1024;
constexpr int kTagStartTries = 64;

// Folds ASCII letters only, so the bytes of a multi-byte UTF-8 character pass through unchanged.
char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

qsizetype find(const TextSpan &text, char c, qsizetype from, qsizetype to)
{
    // An empty or reversed range must stop here, since to - from is cast to an unsigned size and a
    // negative one would become huge.
    if (from >= to)
        return -1;
    const void *hit = std::memchr(text.data + (from - text.begin), c, size_t(to - from));
    return hit ? text.begin + (static_cast<const char *>(hit) - text.data) : -1;
}

// Looks in [from, to) with `to` left out, so passing the last hit back as `to` steps to the one
// before it.
qsizetype findLast(const TextSpan &text, char c, qsizetype from, qsizetype to)
{
    if (from >= to)
        return -1;
    const void *hit = memrchr(text.data + (from - text.begin), c, size_t(to - from));
    return hit ? text.begin + (static_cast<const char *>(hit) - text.data) : -1;
}

bool startsWith(const TextSpan &text, qsizetype at, const char *s)
{
    const qsizetype n = qsizetype(std::strlen(s));
    return at + n <= text.end && std::memcmp(text.data + (at - text.begin), s, size_t(n)) == 0;
}

// The first place at or after `from` where `s` starts and ends by `to`.
qsizetype findText(const TextSpan &text, const char *s, qsizetype from, qsizetype to)
{
    const qsizetype n = qsizetype(std::strlen(s));
    // Hits only move up, so the first one too near `to` for the whole of `s` ends the search.
    for (qsizetype at = find(text, s[0], from, to); at >= 0 && at + n <= to; at = find(text, s[0], at + 1, to))
        if (std::memcmp(text.data + (at - text.begin), s, size_t(n)) == 0)
            return at;
    return -1;
}

// The last place before `to` where `s` starts, at or after `from`.
qsizetype findLastText(const TextSpan &text, const char *s, qsizetype from, qsizetype to)
{
    const qsizetype n = qsizetype(std::strlen(s));
    // Only the start of the match is bounded by `to`; its tail may reach past it. With `to` at 12,
    // a "<!--" at 10 is found, which is why insideComment checks the length itself.
    for (qsizetype at = findLast(text, s[0], from, to); at >= 0; at = findLast(text, s[0], from, at))
        if (at + n <= text.end && std::memcmp(text.data + (at - text.begin), s, size_t(n)) == 0)
            return at;
    return -1;
}

// The end of a comment, declaration, processing instruction or server block
// that starts at `at`; -1 when none starts there.
qsizetype markupEnd(const TextSpan &text, qsizetype at)
{
    if (at + 1 >= text.end)
        return -1;
    const char kind = text.at(at + 1);
    const auto past = [&](const char *close) {
        // The close is looked for right after the two opening bytes, so "<!-->" at 0 finds "-->"
        // at 2 and ends at 5. Without a close the markup takes the rest of the span, and
        // previousTag counts on that when it cuts the span short.
        const qsizetype hit = findText(text, close, at + 2, text.end);
        return hit < 0 ? text.end : hit + qsizetype(std::strlen(close));
    };
    if (kind == '!')
        return startsWith(text, at, "<!--") ? past("-->") : past(">");
    if (kind == '?')
        return past("?>");
    if (kind == '%')
        return past("%>");
    return -1;
}

// Sorted keys of a list of names, for quick questions during a scan.
struct KeySet {
    std::vector<NameKey> keys;

    explicit KeySet(const QByteArrayList &names)
    {
        for (const QByteArray &name : names)
            keys.push_back(nameKey(name));
        // The binary search in contains needs the keys in order.
        std::sort(keys.begin(), keys.end());
    }
    bool contains(NameKey key) const { return std::binary_search(keys.begin(), keys.end(), key); }
};

const KeySet &voidKeys()
{
    static const KeySet keys(html5::voidElementNames());
    return keys;
}

const KeySet &rawTextKeys()
{
    static const KeySet keys(html5::rawTextElementNames());
    return keys;
}

const KeySet &optionalEndKeys()
{
    static const KeySet keys(html5::optionalEndTagNames());
    return keys;
}

// The end tag of a raw text element: where "</name" starts at or after `from`.
qsizetype rawTextEnd(const TextSpan &text, qsizetype from, QByteArrayView name)
{
    for (qsizetype at = findText(text, "</", from, text.end); at >= 0; at = findText(text, "</", at + 1, text.end)) {
        // The name must end here too: in the content of a script, "</scripts>" matches the first
        // six letters but goes on with "s", so it is passed over. Without any end tag the content
        // runs to the end of the span.
        const qsizetype after = at + 2 + name.size();
        if (after > text.end || text.view(at + 2, after).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (after == text.end || isBlank(text.at(after)) || text.at(after) == '>' || text.at(after) == '/')
            return at;
    }
    return text.end;
}

// The start tag of a raw text element before its end tag at `to`.
qsizetype rawTextStart(const TextSpan &text, qsizetype to, QByteArrayView name)
{
    for (qsizetype at = findLast(text, '<', text.begin, to); at >= 0; at = findLast(text, '<', text.begin, at)) {
        const qsizetype after = at + 1 + name.size();
        // At least one byte has to follow the name before `to`, as the next test reads it. An end
        // tag never matches, because its "/" stands where the name should begin.
        if (after >= to || text.view(at + 1, after).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (isBlank(text.at(after)) || text.at(after) == '>' || text.at(after) == '/')
            return at;
    }
    return -1;
}

} // namespace

NameKey nameKey(QByteArrayView name)
{
    if (name.size() <= 8) {
        NameKey key = 0;
        // The first letter goes into the lowest byte: "li" and "LI" both give 0x69 << 8 | 0x6C,
        // that is 0x696C. Names of up to eight bytes can therefore be compared as numbers without
        // looking at the text again.
        for (qsizetype i = 0; i < name.size(); ++i)
            key |= NameKey(quint8(folded(name[i]))) << (8 * i);
        return key;
    }
    // FNV-1a, with the top bit set so that it never equals a short name.
    NameKey hash = 0xcbf29ce484222325ULL;
    for (char c : name) {
        hash ^= quint8(folded(c));
        hash *= 0x100000001b3ULL;
    }
    return hash | (NameKey(1) << 63);
}

// False for "<br>" as well as "</p>" and "<p/>", so what passes here is expected to meet an end
// tag later.
bool Tag::opens() const
{
    return !closing && !selfClosing && !voidKeys().contains(key);
}

bool Tag::closesElement() const
{
    return closing && !voidKeys().contains(key);
}

bool isRawTextKey(NameKey key)
{
    return rawTextKeys().contains(key);
}

bool hasOptionalEndTag(NameKey key)
{
    return optionalEndKeys().contains(key);
}

std::optional<Tag> tagAt(const TextSpan &text, qsizetype at)
{
    if (at < text.begin || at >= text.end || text.at(at) != '<')
        return std::nullopt;
    Tag tag;
    tag.start = at;
    qsizetype p = at + 1;
    if (p < text.end && text.at(p) == '/') {
        tag.closing = true;
        ++p;
    }
    // A letter has to follow "<" or "</"; this turns away "a < b", "<3" and "<!--" before anything
    // is read as a name.
    if (p >= text.end || !isAsciiLetter(text.at(p)))
        return std::nullopt;
    tag.nameStart = p;
    while (p < text.end && !isBlank(text.at(p)) && text.at(p) != '/' && text.at(p) != '>')
        ++p;
    tag.nameLength = p - tag.nameStart;
    tag.key = nameKey(text.view(tag.nameStart, p));
    if (tag.closing) {
        // An end tag runs to the first ">", quotes or not, unlike the start tag read below.
        const qsizetype close = find(text, '>', p, text.end);
        if (close < 0)
            return std::nullopt;
        tag.end = close + 1;
        return tag;
    }
    while (p < text.end) {
        const char c = text.at(p);
        if (c == '>') {
            tag.end = p + 1;
            return tag;
        }
        if (isBlank(c)) {
            ++p;
            continue;
        }
        if (c == '/') {
            // Only a "/" directly before ">" makes the tag self-closing; one standing elsewhere
            // between attributes is skipped like a blank.
            if (p + 1 < text.end && text.at(p + 1) == '>') {
                tag.selfClosing = true;
                tag.end = p + 2;
                return tag;
            }
            ++p;
            continue;
        }
        // An attribute: its name (which may begin with "="), then perhaps a value.
        ++p;
        while (p < text.end && !isBlank(text.at(p)) && text.at(p) != '/' && text.at(p) != '>' && text.at(p) != '=')
            ++p;
        while (p < text.end && isBlank(text.at(p)))
            ++p;
        // An attribute without a value: p already stands on whatever comes next, and the outer
        // loop sorts it out.
        if (p >= text.end || text.at(p) != '=')
            continue;
        ++p;
        while (p < text.end && isBlank(text.at(p)))
            ++p;
        if (p < text.end && (text.at(p) == '"' || text.at(p) == '\'')) {
            // Jumping from quote to quote is what keeps a ">" in the value from ending the tag. A
            // quote left open in the span means there is no tag at all.
            const qsizetype close = find(text, text.at(p), p + 1, text.end);
            if (close < 0)
                return std::nullopt;
            p = close + 1;
        } else {
            // An unquoted value takes in "/" as well: in "<a href=x/>" the value is "x/" and the
            // tag is not self-closing.
            while (p < text.end && !isBlank(text.at(p)) && text.at(p) != '>')
                ++p;
        }
    }
    return std::nullopt;
}

std::optional<Tag> tagAround(const TextSpan &text, qsizetype position, qsizetype lookback)
{
    const qsizetype from = qMax(text.begin, position - lookback);
    // A position on the "<" itself belongs to that tag, but findLast leaves its upper bound out,
    // so this case is tested apart.
    const qsizetype lt = position < text.end && text.at(position) == '<'
                             ? position
                             : findLast(text, '<', from, qMin(position, text.end));
    if (lt < 0)
        return std::nullopt;
    std::optional<Tag> tag = tagAt(text, lt);
    // The end is exclusive: in "<b>x" position 2 is in the tag and position 3 is not.
    if (tag && position < tag->end)
        return tag;
    return std::nullopt;
}

std::optional<Tag> nextTag(const TextSpan &text, qsizetype &position)
{
    while (position < text.end) {
        const qsizetype lt = find(text, '<', position, text.end);
        if (lt < 0) {
            position = text.end;
            return std::nullopt;
        }
        // Asked before tagAt, so that a "<" within a comment or server block is jumped over and
        // never read as a tag.
        if (const qsizetype end = markupEnd(text, lt); end >= 0) {
            position = end;
            continue;
        }
        std::optional<Tag> tag = tagAt(text, lt);
        if (!tag) {
            position = lt + 1;
            continue;
        }
        position = tag->end;
        // In "<script>a<b</script>" the start tag ends at 8 but position moves on to 11, the "</",
        // so the "<b" is never parsed and the next call returns the end tag.
        if (!tag->closing && !tag->selfClosing && isRawTextKey(tag->key))
            position = rawTextEnd(text, position, text.view(tag->nameStart, tag->nameStart + tag->nameLength));
        return tag;
    }
    return std::nullopt;
}

std::optional<Tag> previousTag(const TextSpan &text, qsizetype &position)
{
    while (position > text.begin) {
        const qsizetype gt = findLast(text, '>', text.begin, position);
        if (gt < 0) {
            position = text.begin;
            return std::nullopt;
        }
        // Markup that ends here is passed over as a whole.
        const char before = gt > text.begin ? text.at(gt - 1) : '\0';
        const char *opening = nullptr;
        if (before == '-' && gt - 1 > text.begin && text.at(gt - 2) == '-')
            opening = "<!--";
        else if (before == '?')
            opening = "<?";
        else if (before == '%')
            opening = "<%";
        // When no opener comes before it, this ">" is treated like any other below.
        if (opening) {
            if (const qsizetype start = findLastText(text, opening, text.begin, gt); start >= 0) {
                position = start;
                continue;
            }
        }
        // The "<" whose tag ends here; a ">" that none ends is text.
        const TextSpan upToHere(text.data, text.begin, gt + 1);
        const qsizetype lowest = qMax(text.begin, gt - kLongestTag);
        std::optional<Tag> tag;
        qsizetype resume = gt; // where the scan goes on when no tag ends here
        qsizetype lt = gt;
        for (int tries = 0; tries < kTagStartTries; ++tries) {
            lt = findLast(text, '<', lowest, lt);
            if (lt < 0)
                break;
            if (const qsizetype end = markupEnd(upToHere, lt); end >= 0) {
                // In the cut span this also holds for a comment not yet closed at this ">", as
                // markupEnd then gives the span's end. The scan resumes before its opening, and
                // the rest of its content is not read for tags.
                if (end == gt + 1)
                    resume = lt; // a declaration ends here
                break;
            }
            tag = tagAt(upToHere, lt);
            if (tag && tag->end == gt + 1)
                break;
            tag.reset();
        }
        if (!tag) {
            position = resume;
            continue;
        }
        position = tag->start;
        if (tag->closing && isRawTextKey(tag->key)) {
            const QByteArrayView name = text.view(tag->nameStart, tag->nameStart + tag->nameLength);
            // Mirrors the jump in nextTag. The start tag has to be complete before the end tag
            // begins; if none is found, position stays at the start of the end tag and the scan
            // reads on from there.
            if (const qsizetype start = rawTextStart(text, tag->start, name); start >= 0)
                if (std::optional<Tag> startTag = tagAt(TextSpan(text.data, text.begin, tag->start), start))
                    position = startTag->end;
        }
        return tag;
    }
    return std::nullopt;
}

bool insideComment(const TextSpan &text, qsizetype position, qsizetype lookback)
{
    const qsizetype from = qMax(text.begin, position - lookback);
    const qsizetype open = findLastText(text, "<!--", from, position);
    // A position in the middle of the four opening bytes is not yet inside.
    if (open < 0 || open + 4 > position)
        return false;
    // Searches from open + 2, as markupEnd does, so "<!-->" counts as closed. The "-->" must end
    // by the position, so a place within those three bytes is still inside.
    return findText(text, "-->", open + 2, position) < 0;
}

} // namespace document::tags
