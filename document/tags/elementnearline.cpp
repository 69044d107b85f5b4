#include "document/tags/elementnearline.h"

#include "document/tags/tagscanner.h"

#include <QHash>
#include <algorithm>
#include <cstdlib>

namespace document::tags {

namespace {

// Elements the page does not show: scrolling to one does nothing.
bool isShown(const QByteArray &name)
{
    static const char *const hidden[] = {"html",  "head",   "title", "meta",     "link",
                                         "style", "script", "base",  "template", "noscript"};
    for (const char *h : hidden)
        if (name == h)
            return false;
    return true;
}

// The text as a string of a script, whatever it holds: the parser takes any
// character but a blank, "/" and ">" into a tag's name, quotes too.
QString scriptString(const QString &text)
{
    QString quoted = QStringLiteral("'");
    for (const QChar c : text) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            quoted += c;
        else
            quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return quoted + QLatin1Char('\'');
}

} // namespace

std::optional<SourceElement> elementNearLine(QByteArrayView html, int line)
{
    const TextSpan text(html);
    QHash<NameKey, int> counts;
    std::optional<SourceElement> best;
    qsizetype position = 0;
    qsizetype counted = 0; // line breaks are counted up to here
    int at = 1;
    while (const std::optional<Tag> tag = nextTag(text, position)) {
        at += int(std::count(html.begin() + counted, html.begin() + tag->start, '\n'));
        counted = tag->start;
        if (tag->closing)
            continue;
        const int ordinal = counts[tag->key]++;
        const QByteArray name = html.sliced(tag->nameStart, tag->nameLength).toByteArray().toLower();
        if (!isShown(name))
            continue;
        // Only a strictly nearer one replaces: the earlier wins a tie.
        if (!best || std::abs(at - line) < std::abs(best->line - line))
            best = SourceElement{name, ordinal, at};
        else if (at > line)
            break; // every later one lies further off
    }
    return best;
}

QString scrollToElementScript(const SourceElement &element)
{
    return QStringLiteral("(function () { var e = document.getElementsByTagName(%1)[%2];"
                          " if (!e) return false; e.scrollIntoView({block: 'start'}); return true; })()")
        .arg(scriptString(QString::fromUtf8(element.name)))
        .arg(element.ordinal);
}

} // namespace document::tags
