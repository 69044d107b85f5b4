#include "document/tags/tagmatch.h"

#include <algorithm>

namespace document::tags {

void NameStack::push(NameKey key)
{
    names_.push_back(key);
    ++counts_[key];
}

bool NameStack::popTo(NameKey key)
{
    if (counts_[key] == 0)
        return false;
    const auto same = std::prev(std::find(names_.rbegin(), names_.rend(), key).base());
    for (auto it = same; it != names_.end(); ++it)
        --counts_[*it];
    names_.erase(same, names_.end());
    return true;
}

PartnerSearch::PartnerSearch(const Tag &tag) : tag_(tag)
{
    const bool pairs = tag.closing ? tag.closesElement() : tag.opens();
    if (!pairs)
        state_ = tag.closing ? State::Unmatched : State::Single;
    position_ = tag.closing ? tag.start : tag.end;
}

PartnerSearch::State PartnerSearch::advance(const TextSpan &text, qsizetype budget)
{
    const qsizetype from = position_;
    while (state_ == State::Searching) {
        if (qAbs(position_ - from) >= budget)
            return state_;
        const std::optional<Tag> next = forwards() ? nextTag(text, position_) : previousTag(text, position_);
        // The span reaches the end (or the start) of the text.
        state_ = next ? step(*next) : State::Unmatched;
    }
    return state_;
}

PartnerSearch::State PartnerSearch::step(const Tag &next)
{
    const bool inward = forwards() ? next.opens() : next.closesElement();
    if (inward) {
        between_.push(next.key);
        return State::Searching;
    }
    const bool outward = forwards() ? next.closesElement() : next.opens();
    if (!outward)
        return State::Searching;
    // The nearest element of that name between closes (or opens) here,
    // with whatever was left open inside it.
    if (between_.popTo(next.key))
        return State::Searching;
    if (next.key == tag_.key) {
        partner_ = next;
        return State::Matched;
    }
    // Forwards, an end tag of an element around this one ends an element
    // whose own end tag may be left out.
    if (forwards() && hasOptionalEndTag(tag_.key))
        return State::Unmatched;
    return State::Searching;
}

TagMatch matchTagAround(const TextSpan &text, qsizetype position)
{
    TagMatch match;
    const std::optional<Tag> tag = tagAround(text, position, kTagLookback);
    if (!tag)
        return match;
    PartnerSearch search(*tag);
    match.state = search.advance(text, text.end - text.begin + 1);
    match.tag = *tag;
    if (match.state == PartnerSearch::State::Matched)
        match.partner = search.partner();
    return match;
}

std::vector<Tag> openElements(const TextSpan &text, qsizetype position, qsizetype lookback, int most)
{
    const qsizetype lowest = qMax(text.begin, position - lookback);
    const TextSpan before(text.data + (lowest - text.begin), lowest, position);
    std::vector<Tag> open;
    NameStack closed;
    qsizetype at = position;
    while (int(open.size()) < most) {
        const std::optional<Tag> tag = previousTag(before, at);
        if (!tag)
            break;
        if (tag->closesElement())
            closed.push(tag->key);
        else if (tag->opens() && !closed.popTo(tag->key))
            open.push_back(*tag);
    }
    return open;
}

bool insideText(const TextSpan &text, qsizetype position)
{
    if (insideComment(text, position, kTagLookback))
        return true;
    const std::vector<Tag> open = openElements(text, position, kTagLookback, 1);
    return !open.empty() && isRawTextKey(open.front().key);
}

} // namespace document::tags
