#include "document/check/pagecheckresults.h"

#include "document/tags/tagscanner.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace document {

namespace {

// A word a message points into is marked no further than this.
constexpr qsizetype kLongestWord = 256;

bool isContinuation(char c)
{
    return (uchar(c) & 0xC0) == 0x80;
}

// The next code point's start, or the end of the line.
qsizetype nextCharacter(const QByteArray &text, qsizetype at)
{
    if (at >= text.size() || text.at(at) == '\n')
        return at;
    do
        ++at;
    while (at < text.size() && isContinuation(text.at(at)));
    return at;
}

qsizetype previousCharacter(const QByteArray &text, qsizetype at)
{
    do
        --at;
    while (at > 0 && isContinuation(text.at(at)));
    return at;
}

// What a message at `from` is about: the tag or markup starting there, else
// the word, else (at a line's end) the character before it.
CheckedPage::Place placeAt(const QByteArray &text, qsizetype lineStart, qsizetype from)
{
    const tags::TextSpan span(text);
    if (from < text.size() && text.at(from) == '<') {
        if (const std::optional<tags::Tag> tag = tags::tagAt(span, from))
            return {from, tag->end};
        const char *close = static_cast<const char *>(
            std::memchr(text.constData() + from, '>', size_t(qMin(text.size() - from, kLongestWord))));
        return {from, close ? close - text.constData() + 1 : nextCharacter(text, from)};
    }
    qsizetype to = from;
    while (to < text.size() && to - from < kLongestWord && !tags::isBlank(text.at(to)) && text.at(to) != '<')
        to = nextCharacter(text, to);
    if (to == from)
        to = nextCharacter(text, from);
    if (to == from && from > lineStart)
        return {previousCharacter(text, from), from};
    return {from, to};
}

} // namespace

CheckRefusal checkRefusal(const QString &documentName, qint64 bytes)
{
    static const QStringList notPages = {"css", "js", "php", "pl", "vbs"};
    if (notPages.contains(QFileInfo(documentName).suffix(), Qt::CaseInsensitive))
        return CheckRefusal::NotHtml;
    return bytes > kLargestCheckedPage ? CheckRefusal::TooLarge : CheckRefusal::None;
}

CheckedPage placeMessages(const QByteArray &utf8, QList<CheckMessage> messages)
{
    const auto where = [](const CheckMessage &m) {
        return qMakePair(m.line > 0 ? m.line : 0, m.line > 0 ? m.column : 0);
    };
    std::stable_sort(messages.begin(), messages.end(),
                     [&](const CheckMessage &a, const CheckMessage &b) { return where(a) < where(b); });
    CheckedPage page;
    page.messages = messages;
    // One pass down the text, as the messages are in the order of their lines.
    int line = 1;
    qsizetype lineStart = 0;
    QPair<int, int> previous(-1, -1);
    for (const CheckMessage &message : std::as_const(page.messages)) {
        if (message.line <= 0) {
            page.placeOf.append(-1);
            continue;
        }
        if (where(message) != previous) {
            previous = where(message);
            while (line < message.line && lineStart < utf8.size()) {
                const char *lf = static_cast<const char *>(
                    std::memchr(utf8.constData() + lineStart, '\n', size_t(utf8.size() - lineStart)));
                lineStart = lf ? lf - utf8.constData() + 1 : utf8.size();
                ++line;
            }
            qsizetype at = lineStart;
            for (int column = 1; column < message.column; ++column)
                at = nextCharacter(utf8, at);
            const CheckedPage::Place place = placeAt(utf8, lineStart, at);
            // Messages pointing at one position share its place.
            if (page.places.isEmpty() || page.places.last().from != place.from)
                page.places.append(place);
        }
        page.placeOf.append(int(page.places.size()) - 1);
        if (message.level == CheckMessage::Level::Error)
            page.places.last().error = true;
    }
    for (qsizetype i = 0; i + 1 < page.places.size(); ++i)
        page.places[i].to = qMin(page.places[i].to, qMax(page.places[i].from, page.places[i + 1].from));
    return page;
}

} // namespace document
