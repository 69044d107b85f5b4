#pragma once
// A text function applied to a long text a piece at a time, so that a large
// selection is rewritten without ever being one string: the outputs of the
// pieces, taken together, are what the function makes of the whole text.
// Pieces end between code points.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

namespace transform {

// The text as the text functions take it: lines joined by CR LF.
class TextStream {
public:
    virtual ~TextStream() = default;
    // Whether the pieces come from the end of the text towards its start.
    virtual bool fromTheEnd() const { return false; }
    // Appends what the piece makes; the end of a piece whose result depends
    // on what follows (a pair of letters, an open tag, a match) is held back
    // for the next.
    virtual void feed(const QString &piece, QString &out) = 0;
    // After the last piece: appends what was held back.
    virtual void finish(QString &out) { Q_UNUSED(out) }
};

// The text as the editor holds it: UTF-8, lines ending with LF.
class Utf8Stream {
public:
    virtual ~Utf8Stream() = default;
    virtual void feed(QByteArrayView piece, QByteArray &out) = 0;
    virtual void finish(QByteArray &out) { Q_UNUSED(out) }
};

// A function of a whole text at once, such as a plug-in's, fed and read in
// pieces all the same: `take` gets the text a piece at a time (CR LF between
// lines), then `convert` runs, perhaps on a thread of its own, and `give`
// hands its result back a piece at a time (any line breaks), false once it
// has all been given.
struct PieceConversion {
    std::function<void(const QString &piece)> take;
    std::function<void()> convert;
    std::function<bool(QString &piece)> give;
};

// The function's result for a text in one piece.
QString wholeText(TextStream &stream, const QString &text);

} // namespace transform
