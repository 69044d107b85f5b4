#pragma once
// A search of a whole text in slices, so that a large document is searched a
// few milliseconds at a time between the events of the interface. It starts at
// the line of an origin (the caret), goes on to the end and then from the top
// back to that line; what it has found answers "the next match" and "the
// previous match" as soon as the text in between has been searched.

#include "transform/searchpattern.h"

#include <QByteArrayView>
#include <QList>

namespace transform {

namespace textsearch {

// The text being searched, read a range at a time (the editor hands out a
// range without moving the rest of its text). It does not change during a
// scan.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual qint64 size() const = 0;
    // Valid until the next call.
    virtual QByteArrayView range(qint64 from, qint64 length) const = 0;
};

// The matches found so far, in document order.
class Matches {
public:
    Matches() = default;
    // Searching [lineStart, size) first, then [0, lineStart).
    Matches(qint64 size, qint64 lineStart);

    enum class State { Found, None, NotYet };
    struct Lookup {
        State state = State::NotYet;
        Match match;
    };

    // Every match in the text found: the count is final.
    bool complete() const { return tailEnd_ == size_ && headEnd_ == lineStart_; }
    qsizetype count() const { return head_.size() + tail_.size(); }
    // The first match that starts at or after `from`, else the first of all;
    // NotYet while text it depends on has still to be searched.
    Lookup first(qint64 from) const;
    // The last match that starts before `before`, else the last of all.
    Lookup last(qint64 before) const;
    // The position (from 0) in document order of the match starting at
    // `start`, or -1.
    qsizetype indexOf(qint64 start) const;
    // The matches found that overlap [from, to).
    QList<Match> overlapping(qint64 from, qint64 to) const;

    // For the scan: everything of [from, to) has been searched, and these
    // matches are the ones starting there.
    void settle(qint64 from, qint64 to, const QList<Match> &found);

private:
    bool unsearched(qint64 from, qint64 to) const;
    const Match *firstKnown(qint64 from) const;
    const Match *lastKnown(qint64 before) const;

    qint64 size_ = 0;
    qint64 lineStart_ = 0;
    // Matches starting before lineStart_ and from it on; each part is searched
    // from its own start up to its end, which it has reached when complete.
    QList<Match> head_, tail_;
    qint64 headEnd_ = 0, tailEnd_ = 0;
};

class Scan {
public:
    // The text must outlive the scan and stay as it is.
    Scan(const Pattern &pattern, const TextSource &text, qint64 origin);

    bool done() const { return matches_.complete(); }
    // Searches about `bytes` more of the text, ending at a line break where
    // one is near; a line longer than that is searched in windows.
    void step(qint64 bytes);
    const Matches &matches() const { return matches_; }

private:
    qint64 lineStartOf(qint64 position) const;
    // The first byte of the character holding `position`, not before `floor`.
    qint64 characterStart(qint64 position, qint64 floor) const;

    const Pattern &pattern_;
    const TextSource &text_;
    qint64 lineStart_ = 0;
    qint64 position_ = 0;  // where the next step starts
    bool wrapped_ = false; // past the end, from the top on
    Matches matches_;
    QList<Match> found_;
};

} // namespace textsearch

} // namespace transform
