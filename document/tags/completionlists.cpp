#include "document/tags/completionlists.h"

#include "document/tags/html5elements.h"
#include "document/tags/tagmatch.h"

#include <QSet>

#include <cstring>

namespace document::tags {

namespace {

// The end tag's list names the innermost open element first, then the
// elements open around it, looked for this far before it and at most so many.
constexpr qsizetype kAroundLookback = 64 * 1024;
constexpr int kMostOpen = 64;
// A start tag being typed begins at most this far before the caret; a blank
// typed in text looks no further.
constexpr qsizetype kLongestStartTag = 64 * 1024;
// A name being typed is no longer than this.
constexpr qsizetype kLongestName = 256;

QByteArrayList elementNames()
{
    QByteArrayList names;
    for (const html5::Element &e : html5::elements())
        names << e.name;
    return names;
}

QByteArrayList startingWith(const QByteArrayList &names, QByteArrayView typed)
{
    QByteArrayList kept;
    for (const QByteArray &name : names)
        if (name.size() >= typed.size()
            && QByteArrayView(name).first(typed.size()).compare(typed, Qt::CaseInsensitive) == 0)
            kept << name;
    return kept;
}

QByteArray lowerName(const TextSpan &text, const Tag &tag)
{
    return text.view(tag.nameStart, tag.nameStart + tag.nameLength).toByteArray().toLower();
}

// A start tag being typed: its element and the attributes it has so far.
struct StartTag {
    QByteArray element;
    QSet<QByteArray> attributes;
};

// The start tag the position lies in, where an attribute name may begin (not
// in the element's name nor in a value), when there is one.
std::optional<StartTag> startTagAround(const TextSpan &text, qsizetype position)
{
    const qsizetype lowest = qMax(text.begin, position - kLongestStartTag);
    const void *found = memrchr(text.data + (lowest - text.begin), '<', size_t(position - lowest));
    const qsizetype lt = found ? text.begin + (static_cast<const char *>(found) - text.data) : -1;
    if (lt < 0 || lt + 1 >= position || !isAsciiLetter(text.at(lt + 1)))
        return std::nullopt;
    StartTag tag;
    qsizetype p = lt + 1;
    while (p < position && !isBlank(text.at(p)) && text.at(p) != '/' && text.at(p) != '>')
        ++p;
    tag.element = text.view(lt + 1, p).toByteArray().toLower();
    bool nameAllowed = false; // where the position is, may an attribute name begin?
    while (p < position) {
        const char c = text.at(p);
        if (c == '>')
            return std::nullopt;
        if (isBlank(c) || c == '/') {
            nameAllowed = true;
            ++p;
            continue;
        }
        const qsizetype nameStart = p;
        while (p < position && !isBlank(text.at(p)) && text.at(p) != '/' && text.at(p) != '>' && text.at(p) != '=')
            ++p;
        if (p > nameStart)
            tag.attributes.insert(text.view(nameStart, p).toByteArray().toLower());
        nameAllowed = false;
        qsizetype q = p;
        while (q < position && isBlank(text.at(q)))
            ++q;
        if (q >= position || text.at(q) != '=')
            continue;
        p = q + 1;
        while (p < position && isBlank(text.at(p)))
            ++p;
        if (p >= position)
            return std::nullopt; // a value comes next
        if (text.at(p) == '"' || text.at(p) == '\'') {
            const char quote = text.at(p);
            while (++p < position && text.at(p) != quote) {
            }
            if (p >= position)
                return std::nullopt; // inside the value
            ++p;
        } else {
            while (p < position && !isBlank(text.at(p)) && text.at(p) != '>')
                ++p;
        }
    }
    if (!nameAllowed)
        return std::nullopt;
    return tag;
}

} // namespace

Completion completionAt(const TextSpan &text, qsizetype caret)
{
    qsizetype start = caret;
    while (start > text.begin && caret - start < kLongestName && isNameCharacter(text.at(start - 1)))
        --start;
    const QByteArrayView typed = text.view(start, caret);
    Completion completion;
    completion.typed = typed.size();
    const bool afterLt = start > text.begin && text.at(start - 1) == '<';
    const bool afterEndTag = start - 1 > text.begin && text.at(start - 1) == '/' && text.at(start - 2) == '<';
    if (afterLt || afterEndTag) {
        if (!typed.isEmpty() && !isAsciiLetter(typed.front()))
            return {};
        // An end tag may close a script from inside it; nothing else is markup there.
        const qsizetype lt = afterLt ? start - 1 : start - 2;
        if (afterLt ? insideText(text, lt) : insideComment(text, lt, kTagLookback))
            return {};
        QByteArrayList names = elementNames();
        if (afterEndTag) {
            QByteArrayList open;
            std::vector<Tag> tags = openElements(text, lt, kTagLookback, 1);
            if (!tags.empty()) {
                const std::vector<Tag> around = openElements(text, tags.front().start, kAroundLookback, kMostOpen);
                tags.insert(tags.end(), around.begin(), around.end());
            }
            for (const Tag &tag : tags)
                if (const QByteArray name = lowerName(text, tag); !open.contains(name))
                    open << name;
            for (const QByteArray &name : std::as_const(names))
                if (!open.contains(name))
                    open << name;
            names = open;
        }
        completion.entries = startingWith(names, typed);
        return completion;
    }
    if (start == text.begin || !isBlank(text.at(start - 1)))
        return {};
    const std::optional<StartTag> tag = startTagAround(text, start);
    if (!tag || insideText(text, start))
        return {};
    QByteArrayList names;
    for (const QByteArray &name : html5::attributesOf(tag->element))
        if (!tag->attributes.contains(name))
            names << name;
    completion.entries = startingWith(names, typed);
    return completion;
}

} // namespace document::tags
