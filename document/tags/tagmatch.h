#pragma once

// The other tag of a pair: from a start tag forwards to its end tag, from an
// end tag backwards to its start tag, over the elements between. An element
// whose end tag may be left out (li, p, td, ...) ends where an end tag
// closes the element around it; one whose end tag is required passes stray
// end tags over. The search can stop after a number of bytes and go on from
// there, so a far partner is looked for in steps.

#include "document/tags/tagscanner.h"

#include <unordered_map>
#include <vector>

namespace document::tags {

// Element names in the order they were met, which a name met again takes off
// with all that came after it: the elements a pair encloses.
class NameStack {
public:
    void push(NameKey key);
    // False when the name is not there.
    bool popTo(NameKey key);

private:
    std::vector<NameKey> names_;
    // How often each name stands in names_, so a name not there costs no search.
    std::unordered_map<NameKey, int> counts_;
};

class PartnerSearch {
public:
    enum class State {
        Searching,
        Matched,
        Unmatched,
        // Void, "/>": a tag that has no partner to look for.
        Single,
    };

    explicit PartnerSearch(const Tag &tag);

    // Reads on from position(): a start tag's search over [position(), end),
    // an end tag's over [begin, position()) of the span, until the state is
    // settled or about `budget` more bytes are read.
    State advance(const TextSpan &text, qsizetype budget);

    State state() const { return state_; }
    bool forwards() const { return !tag_.closing; }
    qsizetype position() const { return position_; }
    const Tag &tag() const { return tag_; }
    // Once Matched.
    const Tag &partner() const { return partner_; }

private:
    State step(const Tag &next);

    Tag tag_;
    Tag partner_;
    State state_ = State::Searching;
    qsizetype position_ = 0;
    // The elements opened (forwards) or closed (backwards) since the tag.
    NameStack between_;
};

// The pair of the tag around the position, searched to the end.
struct TagMatch {
    PartnerSearch::State state = PartnerSearch::State::Single;
    Tag tag;     // start < 0: the position is in no tag
    Tag partner; // when Matched
};
TagMatch matchTagAround(const TextSpan &text, qsizetype position);

// The elements open at a position, innermost first: the start tags before it
// that no end tag before it closes, read back at most `lookback` bytes and
// at most `most` of them.
std::vector<Tag> openElements(const TextSpan &text, qsizetype position, qsizetype lookback, int most);

// Inside a comment, or in the content of an element that holds only text
// (a script, a style): no markup is typed there. Reads back at most kTagLookback.
bool insideText(const TextSpan &text, qsizetype position);

// How far before a position the "<" of its tag is looked for.
constexpr qsizetype kTagLookback = 1024 * 1024;

} // namespace document::tags
