#include "transform/textstreams.h"

#include "platform/textlines.h"
#include "transform/selectiontransforms.h"
#include "transform/strunit.h"

#include <charconv>
#include <cstring>

using namespace platform;

namespace transform {

QString wholeText(TextStream &stream, const QString &text)
{
    QString out;
    stream.feed(text, out);
    stream.finish(out);
    return out;
}

namespace textstreams {

namespace {

class EachCharacter : public TextStream {
public:
    explicit EachCharacter(QString (*function)(const QString &)) : function_(function) {}
    void feed(const QString &piece, QString &out) override { out += function_(piece); }

private:
    QString (*function_)(const QString &);
};

class Capitalize : public TextStream {
public:
    void feed(const QString &piece, QString &out) override
    {
        if (piece.isEmpty())
            return;
        out += first_ ? StrUnit::Capitalize(piece) : StrUnit::ToLowerCase(piece);
        first_ = false;
    }

private:
    bool first_ = true;
};

class Detransliterate : public TextStream {
public:
    void feed(const QString &piece, QString &out) override
    {
        if (held_.isEmpty()) {
            held_ = piece.sliced(StrUnit::DetransliteratePart(piece, false, out));
            return;
        }
        const QString text = held_ + piece;
        held_ = text.sliced(StrUnit::DetransliteratePart(text, false, out));
    }
    void finish(QString &out) override { StrUnit::DetransliteratePart(held_, true, out); }

private:
    QString held_; // a letter that may begin a pair with the next piece's first
};

class Reverse : public TextStream {
public:
    bool fromTheEnd() const override { return true; }
    void feed(const QString &piece, QString &out) override { out += selectiontransforms::reverseCharacters(piece); }
};

// Each run from a "<" to the first ">" after it goes; a "<" that no ">"
// follows stays with all after it, so that much is held back until a ">"
// or the end comes.
class StripTags : public TextStream {
public:
    void feed(const QString &piece, QString &out) override
    {
        qsizetype from = 0;
        if (open_) {
            const qsizetype close = piece.indexOf(u'>');
            if (close < 0) {
                held_ += piece;
                return;
            }
            open_ = false;
            held_.clear();
            from = close + 1;
        }
        for (;;) {
            const qsizetype open = piece.indexOf(u'<', from);
            if (open < 0)
                break;
            out += QStringView(piece).sliced(from, open - from);
            const qsizetype close = piece.indexOf(u'>', open + 1);
            if (close < 0) {
                open_ = true;
                held_ = piece.sliced(open);
                return;
            }
            from = close + 1;
        }
        out += QStringView(piece).sliced(from);
    }
    void finish(QString &out) override { out += held_; }

private:
    bool open_ = false;
    QString held_;
};

// Lines end at CR LF, a lone CR or a lone LF, and a zero character ends the
// text, as textlines::forEachLine reads them; a line is written once its
// end has come.
class ChangeLines : public TextStream {
public:
    explicit ChangeLines(const QString &answer)
        : prefix_(textlines::TextBefore(answer, u'~')), suffix_(textlines::TextAfter(answer, u'~'))
    {
    }

    void feed(const QString &piece, QString &out) override
    {
        if (ended_ || piece.isEmpty())
            return;
        const qsizetype n = piece.size();
        qsizetype start = 0, i = 0;
        if (afterCr_ && piece.front() == u'\n')
            start = i = 1; // the LF of a CR LF split between pieces
        afterCr_ = false;
        for (; i < n; ++i) {
            const char16_t c = piece[i].unicode();
            if (c == 0) {
                ended_ = true;
                break;
            }
            if (c != '\r' && c != '\n')
                continue;
            write(QStringView(piece).sliced(start, i - start), out);
            if (c == '\r') {
                if (i + 1 == n)
                    afterCr_ = true;
                else if (piece[i + 1] == u'\n')
                    ++i;
            }
            start = i + 1;
        }
        line_ += QStringView(piece).sliced(start, i - start);
    }
    void finish(QString &out) override
    {
        if (!line_.isEmpty())
            write(QStringView(), out);
    }

private:
    // The line begun in earlier pieces, then `rest`.
    void write(QStringView rest, QString &out)
    {
        out += prefix_;
        out += line_;
        out += rest;
        out += suffix_;
        out += QLatin1String("\r\n");
        line_.clear();
    }

    QString prefix_, suffix_;
    QString line_;
    bool afterCr_ = false;
    bool ended_ = false;
};

// Matches are found left to right without overlap and all have the find
// text's length, so a match wholly inside what has come is final; the end
// that may begin a match is held back.
class ReplaceIgnoringCase : public TextStream {
public:
    ReplaceIgnoringCase(const QString &find, const QString &replacement) : find_(find), replacement_(replacement) {}

    void feed(const QString &piece, QString &out) override
    {
        if (find_.isEmpty()) {
            out += piece;
            return;
        }
        const QString text = held_.isEmpty() ? piece : held_ + piece;
        qsizetype from = 0;
        for (;;) {
            const qsizetype at = text.indexOf(find_, from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            out += QStringView(text).sliced(from, at - from);
            out += replacement_;
            from = at + find_.size();
        }
        qsizetype keep = qMax(from, text.size() - (find_.size() - 1));
        // Letter case is compared by code point: a pair stays whole.
        if (keep > from && keep < text.size() && text[keep].isLowSurrogate() && text[keep - 1].isHighSurrogate())
            --keep;
        out += QStringView(text).sliced(from, keep - from);
        held_ = text.sliced(keep);
    }
    void finish(QString &out) override { out += held_; }

private:
    QString find_, replacement_;
    QString held_;
};

// Numbers each line of `text` that ends with LF, and a last one without it.
void numberEach(QByteArrayView text, qint64 &number, QByteArray &out)
{
    if (text.isEmpty())
        return;
    qsizetype lines = text.back() == '\n' ? 0 : 1;
    for (const char *p = text.data(), *end = p + text.size();
         (p = static_cast<const char *>(std::memchr(p, '\n', end - p))); ++p)
        ++lines;
    // Written straight into one buffer sized for the longest number.
    const qsizetype widest = QByteArray::number(number + lines).size() + 3;
    const qsizetype written = out.size();
    out.resize(written + text.size() + lines * widest);
    char *d = out.data() + written;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end) {
        d = std::to_chars(d, d + widest, number++).ptr;
        std::memcpy(d, "   ", 3);
        d += 3;
        const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', end - p));
        const char *stop = lineEnd ? lineEnd + 1 : end;
        std::memcpy(d, p, stop - p);
        d += stop - p;
        p = stop;
    }
    out.truncate(d - out.constData());
}

class NumberLines : public Utf8Stream {
public:
    explicit NumberLines(bool oneEmptyLine) : oneEmptyLine_(oneEmptyLine) {}

    void feed(QByteArrayView piece, QByteArray &out) override
    {
        if (piece.isEmpty())
            return;
        any_ = true;
        const qsizetype lastBreak = piece.lastIndexOf('\n');
        if (lastBreak < 0) {
            line_ += piece;
            return;
        }
        if (line_.isEmpty()) {
            numberEach(piece.first(lastBreak + 1), number_, out);
        } else {
            line_ += piece.first(lastBreak + 1);
            numberEach(line_, number_, out);
        }
        line_ = piece.sliced(lastBreak + 1).toByteArray();
    }
    void finish(QByteArray &out) override
    {
        if (!line_.isEmpty()) {
            numberEach(line_, number_, out);
        } else if (any_ || oneEmptyLine_) {
            // The empty line after a final break, or the text's one empty line.
            out += QByteArray::number(number_) + "   ";
        }
    }

private:
    bool oneEmptyLine_;
    bool any_ = false;
    qint64 number_ = 0;
    QByteArray line_; // begun, its break still to come
};

} // namespace

std::unique_ptr<TextStream> eachCharacter(QString (*function)(const QString &))
{
    return std::make_unique<EachCharacter>(function);
}

std::unique_ptr<TextStream> capitalize()
{
    return std::make_unique<Capitalize>();
}

std::unique_ptr<TextStream> detransliterate()
{
    return std::make_unique<Detransliterate>();
}

std::unique_ptr<TextStream> reverse()
{
    return std::make_unique<Reverse>();
}

std::unique_ptr<TextStream> stripTags()
{
    return std::make_unique<StripTags>();
}

std::unique_ptr<TextStream> changeLines(const QString &answer)
{
    return std::make_unique<ChangeLines>(answer);
}

std::unique_ptr<TextStream> replaceIgnoringCase(const QString &find, const QString &replacement)
{
    return std::make_unique<ReplaceIgnoringCase>(find, replacement);
}

std::unique_ptr<Utf8Stream> numberLines(bool oneEmptyLine)
{
    return std::make_unique<NumberLines>(oneEmptyLine);
}

} // namespace textstreams

} // namespace transform
