/*
 * Finds the opening tag nearest a given source line and builds the script that scrolls a page to
 * the same element. One forward pass over the HTML steps over comments, script blocks, end tags
 * and text-only content, and counts opening tags by name. The nearest shown element is kept with
 * its zero-based count among its namesakes, which the script uses as an index into
 * getElementsByTagName.
 */
#include "document/elementnearline.h"

#include <QHash>
#include <cstdlib>

namespace document {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isNameCharacter(char c)
{
    return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_' || c == '.';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// Elements whose content is text up to their own end tag.
bool holdsText(const QByteArray &name)
{
    return name == "script" || name == "style" || name == "textarea" || name == "title" || name == "xmp"
           || name == "noframes" || name == "noembed" || name == "iframe";
}

// Elements the page does not show: scrolling to one does nothing.
bool isShown(const QByteArray &name)
{
    // Names are compared in lower case, the form in which Scanner::name() returns them. Elements
    // listed here are still counted by the caller, just not chosen.
    static const char *const hidden[] = {"html",  "head",   "title", "meta",     "link",
                                         "style", "script", "base",  "template", "noscript"};
    for (const char *h : hidden)
        if (name == h)
            return false;
    return true;
}

// A cursor over the text that keeps the line number in step. Every move goes through advance(), so
// no line feed is passed uncounted. The view must outlive the scanner's use.
class Scanner {
public:
    explicit Scanner(QByteArrayView text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    int line() const { return line_; }

    // Moves on to just past `what`, or to the end.
    void skipPast(QByteArrayView what, bool ignoreCase = false)
    {
        while (!atEnd()) {
            if (startsWith(what, ignoreCase)) {
                advance(what.size());
                return;
            }
            advance(1);
        }
    }

    // With ignoreCase just the text is lowered, so `what` must already be in lower case.
    bool startsWith(QByteArrayView what, bool ignoreCase = false) const
    {
        if (text_.size() - pos_ < what.size())
            return false;
        for (qsizetype i = 0; i < what.size(); ++i) {
            const char c = text_[pos_ + i];
            if ((ignoreCase ? lower(c) : c) != what[i])
                return false;
        }
        return true;
    }

    // Past the end this gives a zero character, which matches none of the caller's tests, so a '<'
    // that ends the text is passed over as plain text.
    char peek(qsizetype offset = 0) const { return pos_ + offset < text_.size() ? text_[pos_ + offset] : '\0'; }

    void advance(qsizetype count)
    {
        for (; count > 0 && !atEnd(); --count)
            if (text_[pos_++] == '\n')
                ++line_;
    }

    QByteArray name()
    {
        QByteArray name;
        while (!atEnd() && isNameCharacter(peek())) {
            name.append(lower(peek()));
            advance(1);
        }
        return name;
    }

    // Past the end of a tag, quoted attribute values passed over whole.
    void skipTag()
    {
        while (!atEnd()) {
            const char c = peek();
            advance(1);
            if (c == '>')
                return;
            // The quote just read is itself what ends the value, so in <a title="x>y"> the first
            // '>' does not end the tag.
            if (c == '"' || c == '\'')
                skipPast(QByteArrayView(&c, 1));
        }
    }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

} // namespace

std::optional<SourceElement> elementNearLine(QByteArrayView html, int line)
{
    Scanner scan(html);
    QHash<QByteArray, int> counts;
    std::optional<SourceElement> best;
    while (!scan.atEnd()) {
        if (scan.peek() != '<') {
            scan.advance(1);
            continue;
        }
        if (scan.startsWith("<!--")) {
            // The search starts at the '<' itself, so "<!-->" counts as a whole comment.
            scan.skipPast("-->");
        } else if (scan.peek(1) == '!' || scan.peek(1) == '?' || scan.peek(1) == '%' || scan.peek(1) == '/') {
            // Declarations, server script blocks (<?php ?>, <% %>) and end tags.
            const char close = scan.peek(1) == '?' ? '?' : scan.peek(1) == '%' ? '%' : '\0';
            scan.advance(2);
            if (close)
                scan.skipPast(close == '?' ? QByteArrayView("?>") : QByteArrayView("%>"));
            else
                scan.skipTag();
        } else if (isLetter(scan.peek(1))) {
            // Taken before the tag is passed over, as its attributes may run on over several
            // lines.
            const int at = scan.line();
            scan.advance(1);
            const QByteArray name = scan.name();
            scan.skipTag();
            // Counted before the isShown() test, so the number covers every opening tag of that
            // name found so far: the third "p" gets 2.
            const int ordinal = counts[name]++;
            if (isShown(name)) {
                const int distance = std::abs(at - line);
                // Only a strictly nearer one replaces: the earlier wins a tie.
                if (!best || distance < std::abs(best->line - line))
                    best = SourceElement{name, ordinal, at};
                else if (at > line)
                    break; // every later one lies further off
            }
            // Hidden elements need this too, or tags written inside a script's strings would be
            // counted. The '>' left after the end tag's name is passed over as text.
            if (holdsText(name))
                scan.skipPast("</" + name, true);
        } else {
            scan.advance(1);
        }
    }
    return best;
}

// A name cannot hold '%', so filling in %1 leaves %2 as the one mark for the ordinal. The script
// gives false when the page has no such element.
QString scrollToElementScript(const SourceElement &element)
{
    // The name holds letters, digits and "-:_." only: safe inside quotes.
    return QStringLiteral("(function () { var e = document.getElementsByTagName('%1')[%2];"
                          " if (!e) return false; e.scrollIntoView({block: 'start'}); return true; })()")
        .arg(QString::fromLatin1(element.name))
        .arg(element.ordinal);
}

} // namespace document
