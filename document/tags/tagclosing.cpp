#include "document/tags/tagclosing.h"

#include "document/tags/tagmatch.h"

namespace document::tags {

namespace {

// The start tag that the ">" just before the caret ends, as it was typed.
std::optional<Tag> startTagEndingAt(const TextSpan &text, qsizetype caret)
{
    const TextSpan upToCaret(text.data, text.begin, caret);
    const std::optional<Tag> tag = tagAround(upToCaret, caret - 1, kTagLookback);
    if (!tag || tag->end != caret || !tag->opens())
        return std::nullopt;
    return tag;
}

} // namespace

Closing closingAfter(const TextSpan &text, qsizetype caret, char typed)
{
    if (typed == '>') {
        const std::optional<Tag> tag = startTagEndingAt(text, caret);
        if (!tag || insideText(text, tag->start))
            return {};
        const QByteArray name = text.view(tag->nameStart, tag->nameStart + tag->nameLength).toByteArray();
        const QByteArray endTag = "</" + name + '>';
        const qsizetype after = qMin(text.end, caret + endTag.size());
        if (text.view(caret, after).compare(endTag, Qt::CaseInsensitive) == 0)
            return {}; // it has its end tag already
        return {endTag, false};
    }
    if (typed == '/' && caret - 2 >= text.begin && text.at(caret - 2) == '<') {
        if (insideComment(text, caret - 2, kTagLookback))
            return {};
        const std::vector<Tag> open = openElements(text, caret - 2, kTagLookback, 1);
        if (open.empty())
            return {};
        const Tag &tag = open.front();
        return {text.view(tag.nameStart, tag.nameStart + tag.nameLength).toByteArray() + '>', true};
    }
    return {};
}

} // namespace document::tags
