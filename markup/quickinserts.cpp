#include "markup/quickinserts.h"

#include "platform/textlines.h"

#include <QStringList>

using namespace platform;

namespace markup {

QString pageSkeleton()
{
    return textlines::joinCrLf({
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<title>"),
        QStringLiteral("</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body>"),
        QString(),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    });
}

QString lineBreakText(const QString &selected)
{
    return selected + QStringLiteral("<br />");
}

namespace {

void chopTrailingSpaces(QString &text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
}

} // namespace

QString timeFormatWithoutZone(const QString &format)
{
    QString out;
    out.reserve(format.size());
    bool dropLeadingSpaces = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == u'\'') {
            // A quoted literal goes over unchanged, quotes included.
            const qsizetype close = format.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? format.size() : close + 1;
            out += QStringView(format).mid(i, end - i);
            i = end;
            dropLeadingSpaces = false;
        } else if (c == u't') {
            while (i < format.size() && format[i] == u't')
                ++i;
            // The zone's separating spaces go with it: those before it, or,
            // when it opens the format, those after it.
            chopTrailingSpaces(out);
            dropLeadingSpaces = out.isEmpty();
        } else {
            if (!(dropLeadingSpaces && c.isSpace())) {
                out += c;
                dropLeadingSpaces = false;
            }
            ++i;
        }
    }
    chopTrailingSpaces(out);
    return out;
}

QString longTimeFormat(const QLocale &locale)
{
    return timeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat));
}

QString dateTimeText(const QDateTime &now, const QLocale &locale)
{
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    const QTime time = now.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + locale.toString(time, longTimeFormat(locale));
}

} // namespace markup
