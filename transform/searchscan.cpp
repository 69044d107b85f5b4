#include "transform/searchscan.h"

#include <algorithm>
#include <limits>

namespace transform {

namespace textsearch {

namespace {

// A UTF-8 code point takes at most this many bytes.
constexpr qint64 kCodePointBytes = 4;

bool overlaps(qint64 a, qint64 b, qint64 c, qint64 d)
{
    return std::max(a, c) < std::min(b, d);
}

const Match *firstStartingFrom(const QList<Match> &list, qint64 from)
{
    auto it =
        std::lower_bound(list.begin(), list.end(), from, [](const Match &m, qint64 value) { return m.start < value; });
    return it == list.end() ? nullptr : &*it;
}

const Match *lastStartingBefore(const QList<Match> &list, qint64 before)
{
    auto it = std::lower_bound(list.begin(), list.end(), before,
                               [](const Match &m, qint64 value) { return m.start < value; });
    return it == list.begin() ? nullptr : &*std::prev(it);
}

void addOverlapping(const QList<Match> &list, qint64 from, qint64 to, QList<Match> &out)
{
    // Matches do not overlap, so their ends are in order as well.
    auto it =
        std::upper_bound(list.begin(), list.end(), from, [](qint64 value, const Match &m) { return value < m.end; });
    for (; it != list.end() && it->start < to; ++it)
        out.append(*it);
}

} // namespace

// --- Matches ------------------------------------------------------------------

Matches::Matches(qint64 size, qint64 lineStart) : size_(size), lineStart_(lineStart), tailEnd_(lineStart) {}

bool Matches::unsearched(qint64 from, qint64 to) const
{
    return overlaps(from, to, tailEnd_, size_) || overlaps(from, to, headEnd_, lineStart_);
}

const Match *Matches::firstKnown(qint64 from) const
{
    if (const Match *m = firstStartingFrom(head_, from))
        return m;
    return firstStartingFrom(tail_, from);
}

const Match *Matches::lastKnown(qint64 before) const
{
    if (const Match *m = lastStartingBefore(tail_, before))
        return m;
    return lastStartingBefore(head_, before);
}

Matches::Lookup Matches::first(qint64 from) const
{
    if (const Match *m = firstKnown(from))
        return {unsearched(from, m->start) ? State::NotYet : State::Found, *m};
    if (unsearched(from, size_))
        return {};
    // Round to the top.
    if (const Match *m = firstKnown(0))
        return {unsearched(0, m->start) ? State::NotYet : State::Found, *m};
    return {unsearched(0, from) ? State::NotYet : State::None, {}};
}

Matches::Lookup Matches::last(qint64 before) const
{
    if (const Match *m = lastKnown(before))
        return {unsearched(m->start + 1, before) ? State::NotYet : State::Found, *m};
    if (unsearched(0, before))
        return {};
    // Round to the bottom.
    if (const Match *m = lastKnown(std::numeric_limits<qint64>::max()))
        return {unsearched(m->start + 1, size_) ? State::NotYet : State::Found, *m};
    return {unsearched(before, size_) ? State::NotYet : State::None, {}};
}

qsizetype Matches::indexOf(qint64 start) const
{
    const bool inHead = start < lineStart_;
    const QList<Match> &list = inHead ? head_ : tail_;
    const Match *m = firstStartingFrom(list, start);
    if (!m || m->start != start)
        return -1;
    return (m - list.constData()) + (inHead ? 0 : head_.size());
}

QList<Match> Matches::overlapping(qint64 from, qint64 to) const
{
    QList<Match> out;
    addOverlapping(head_, from, to, out);
    addOverlapping(tail_, from, to, out);
    return out;
}

void Matches::settle(qint64 from, qint64 to, const QList<Match> &found)
{
    // From the origin's line down comes first, then from the top.
    if (tailEnd_ < size_) {
        Q_ASSERT(from == tailEnd_);
        tail_.append(found);
        tailEnd_ = to;
    } else {
        Q_ASSERT(from == headEnd_);
        head_.append(found);
        headEnd_ = to;
    }
}

// --- Scan ---------------------------------------------------------------------

Scan::Scan(const Pattern &pattern, const TextSource &text, qint64 origin) : pattern_(pattern), text_(text)
{
    const qint64 size = text.size();
    lineStart_ = lineStartOf(std::clamp<qint64>(origin, 0, size));
    position_ = lineStart_;
    matches_ = Matches(size, lineStart_);
    if (pattern.isEmpty() || !pattern.isValid()) {
        // Nothing to look for: searched through at once.
        matches_.settle(lineStart_, size, {});
        matches_.settle(0, lineStart_, {});
    }
}

qint64 Scan::lineStartOf(qint64 position) const
{
    constexpr qint64 chunk = 64 * 1024;
    for (qint64 end = position; end > 0;) {
        const qint64 from = std::max<qint64>(0, end - chunk);
        const qsizetype lineBreak = text_.range(from, end - from).lastIndexOf('\n');
        if (lineBreak >= 0)
            return from + lineBreak + 1;
        end = from;
    }
    return 0;
}

qint64 Scan::characterStart(qint64 position, qint64 floor) const
{
    const QByteArrayView bytes = text_.range(floor, position - floor + 1);
    while (position > floor && (static_cast<unsigned char>(bytes[position - floor]) & 0xC0) == 0x80)
        --position;
    return position;
}

void Scan::step(qint64 bytes)
{
    if (done())
        return;
    const qint64 size = text_.size();
    if (!wrapped_ && position_ == size) {
        wrapped_ = true;
        position_ = 0;
    }
    const qint64 end = wrapped_ ? lineStart_ : size;
    const qint64 from = position_;
    qint64 limit = std::min(end, from + std::max(bytes, kCodePointBytes));
    qint64 windowEnd = limit;
    if (limit < end) {
        const qsizetype lineBreak = text_.range(from, limit - from).lastIndexOf('\n');
        if (lineBreak >= 0) {
            limit = windowEnd = from + lineBreak + 1;
        } else {
            // Inside a line longer than a slice: stop at a character and let
            // the window reach as far as a match starting before it may.
            limit = characterStart(limit, from);
            windowEnd = std::min(end, limit + pattern_.reach() + kCodePointBytes);
            const qsizetype ahead = text_.range(limit, windowEnd - limit).indexOf('\n');
            if (ahead >= 0)
                windowEnd = limit + ahead;
            else if (windowEnd < end)
                windowEnd = characterStart(windowEnd, limit);
        }
    }
    // The character in front is seen too (word starts, anchors).
    const qint64 windowStart = from > 0 ? characterStart(from - 1, std::max<qint64>(0, from - kCodePointBytes)) : 0;
    found_.clear();
    pattern_.find(text_.range(windowStart, windowEnd - windowStart), windowStart, from, limit, found_);
    position_ = found_.isEmpty() ? limit : std::max(limit, found_.constLast().end);
    matches_.settle(from, position_, found_);
}

} // namespace textsearch

} // namespace transform
