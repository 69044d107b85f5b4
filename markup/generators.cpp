#include "markup/generators.h"

#include "markup/databasetable.h"
#include "platform/textlines.h"
#include "platform/wholenumber.h"

namespace markup {

namespace {

const QChar kSeparator = QLatin1Char('\\');
const QLatin1String kBreak("\r\n");
constexpr qint64 kRecordsPerProgress = 256;

// Counts the lines of a text as they are added.
class Lines {
public:
    explicit Lines(QString &text) : text_(text) {}

    void add(QStringView line)
    {
        if (++count_ > kMaxGeneratedLines || text_.size() + line.size() + 2 > kMaxGeneratedCharacters)
            throw GeneratedTooLarge();
        text_ += line;
        text_ += kBreak;
    }
    // Room for `more` further lines, before they are made.
    void expect(qint64 more) const
    {
        if (more > kMaxGeneratedLines - count_)
            throw GeneratedTooLarge();
    }

private:
    QString &text_;
    qint64 count_ = 0;
};

} // namespace

std::optional<QString> listText(const QString &parameters)
{
    const QString element = textlines::TextBefore(parameters, kSeparator);
    const std::optional<qint32> count = parseWholeNumber(textlines::TextAfter(parameters, kSeparator));
    if (!count)
        return std::nullopt;
    QString text;
    Lines lines(text);
    lines.expect(qint64(qMax(*count, 0)) + 2);
    lines.add(QLatin1Char('<') + element + QLatin1Char('>'));
    for (qint32 i = 0; i < *count; ++i)
        lines.add(u"<li></li>");
    lines.add(QLatin1String("</") + element + QLatin1Char('>'));
    return text;
}

std::optional<QString> tableText(const QString &parameters)
{
    const QString rowText = textlines::TextBefore(parameters, kSeparator);
    const QString cellText = textlines::TextAfter(parameters, kSeparator);
    QString text;
    Lines lines(text);
    lines.add(u"<table border=\"1\">");
    const std::optional<qint32> rows = parseWholeNumber(rowText);
    if (!rows)
        return std::nullopt;
    for (qint32 row = 0; row < *rows; ++row) {
        lines.add(u"<tr>");
        const std::optional<qint32> cells = parseWholeNumber(cellText);
        if (!cells)
            return std::nullopt;
        lines.expect(qint64(qMax(*cells, 0)) + 1);
        for (qint32 cell = 0; cell < *cells; ++cell)
            lines.add(u"<td></td>");
        lines.add(u"</tr>");
    }
    lines.add(u"</table>");
    return text;
}

std::optional<QString> databaseTableText(DatabaseTable &table, const QString &alignment,
                                         const std::function<bool(qint64 done, qint64 total)> &progress)
{
    const int fields = table.fieldCount();
    QString text;
    Lines lines(text);
    lines.add(u"<table border=\"1\">");
    lines.add(u"<tr>");
    for (int field = 0; field < fields; ++field)
        lines.add(QLatin1String("<th>") + table.fieldName(field) + QLatin1String("</th>"));
    lines.add(u"</tr>");

    const QString rowStart = QLatin1String("<tr align=\"") + alignment + QLatin1String("\">");
    const qint64 total = table.recordCount();
    qint64 done = 0;
    QString cell;
    for (table.first(); !table.eof(); table.next()) {
        if (done % kRecordsPerProgress == 0 && !progress(done, total))
            return std::nullopt;
        lines.add(rowStart);
        for (int field = 0; field < fields; ++field) {
            const QString value = table.displayText(field);
            if (value.isEmpty()) {
                lines.add(u"<td>&nbsp;</td>");
                continue;
            }
            cell.clear();
            cell += QLatin1String("<td>");
            cell += value;
            cell += QLatin1String("</td>");
            lines.add(cell);
        }
        lines.add(u"</tr>");
        ++done;
    }
    lines.add(u"</table>");
    return text;
}

} // namespace markup
