#pragma once
// What the find bar looks for, prepared once: a text, compared with or without
// regard to letter case and optionally only as a whole word, or a regular
// expression. It finds its matches in windows of a UTF-8 text: a match never
// contains a line break, and an empty match does not count.

#include <QByteArrayView>
#include <QList>
#include <QRegularExpression>
#include <QString>

namespace transform {

namespace textsearch {

struct Options {
    QString pattern;
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;
};

// Byte offsets into the UTF-8 text; the end is exclusive.
struct Match {
    qint64 start = 0;
    qint64 end = 0;
};

inline bool operator==(const Match &a, const Match &b)
{
    return a.start == b.start && a.end == b.end;
}

class Pattern {
public:
    explicit Pattern(const Options &options);

    // Nothing to look for: every search finds nothing.
    bool isEmpty() const { return options_.pattern.isEmpty(); }
    // False for a regular expression that does not compile; error() says why.
    bool isValid() const;
    QString error() const;

    // How far past the last start it may report a match must reach to be
    // whole: searching a very long line in windows, the window reaches that
    // far, or to the line's end.
    qint64 reach() const;

    // Appends, in order and without overlap, the matches that start in
    // [from, limit). The window holds whole characters of the text and starts
    // at byte `offset`; the characters of the window before `from` and after
    // `limit` are only seen as neighbours (word starts and ends, anchors,
    // look-arounds). Where the window ends the text or a line ends.
    void find(QByteArrayView window, qint64 offset, qint64 from, qint64 limit, QList<Match> &out) const;

private:
    void findBytes(QByteArrayView window, qint64 offset, qint64 from, qint64 limit, QList<Match> &out) const;
    void findExpression(QByteArrayView window, qint64 offset, qint64 from, qint64 limit, QList<Match> &out) const;

    Options options_;
    QByteArray utf8_;               // the text, for a search of the bytes
    QRegularExpression expression_; // every other search
    bool bytes_ = false;
};

} // namespace textsearch

} // namespace transform
