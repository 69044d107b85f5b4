#include "markup/generators.h"

#include "markup/databasetable.h"
#include "platform/textlines.h"
#include "platform/wholenumber.h"

using namespace platform;

namespace markup {

namespace {

const QChar kSeparator = QLatin1Char('\\');
constexpr QStringView kBreak = u"\r\n";
constexpr qint64 kRecordsPerProgress = 256;

// Counts the lines of a text as they are added, each made of pieces.
class Lines {
public:
    explicit Lines(QString &text) : text_(text) {}

    void add(std::initializer_list<QStringView> pieces)
    {
        qsizetype size = kBreak.size();
        for (QStringView piece : pieces)
            size += piece.size();
        if (++count_ > kMaxGeneratedLines || text_.size() + size > kMaxGeneratedCharacters)
            throw GeneratedTooLarge();
        for (QStringView piece : pieces)
            text_ += piece;
        text_ += kBreak;
    }
    // A row of cells of the fields' display texts ("&nbsp;" for an empty
    // one), made in place: a table of millions of cells makes no string per
    // cell.
    void row(DatabaseTable &table, int fields, QStringView start)
    {
        text_ += start;
        text_ += kBreak;
        for (int field = 0; field < fields; ++field) {
            text_ += u"<td>";
            const qsizetype before = text_.size();
            table.appendDisplayText(field, text_);
            text_ += text_.size() == before ? QStringView(u"&nbsp;</td>\r\n") : QStringView(u"</td>\r\n");
            // Each cell, since each may be a memo as long as its file.
            if (text_.size() > kMaxGeneratedCharacters)
                throw GeneratedTooLarge();
        }
        text_ += u"</tr>\r\n";
        count_ += fields + 2;
        if (count_ > kMaxGeneratedLines || text_.size() > kMaxGeneratedCharacters)
            throw GeneratedTooLarge();
    }
    // Room for `more` further lines, before they are made.
    void expect(qint64 more) const
    {
        if (more > kMaxGeneratedLines - count_)
            throw GeneratedTooLarge();
    }
    // Room for `records` more records the size of the text since `mark`.
    void reserveLike(qsizetype mark, qint64 records)
    {
        const qint64 estimate = text_.size() + (text_.size() - mark) * records;
        text_.reserve(qsizetype(qMin<qint64>(estimate, kMaxGeneratedCharacters)));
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
    lines.add({u"<", element, u">"});
    for (qint32 i = 0; i < *count; ++i)
        lines.add({u"<li></li>"});
    lines.add({u"</", element, u">"});
    return text;
}

std::optional<QString> tableText(const QString &parameters)
{
    const QString rowText = textlines::TextBefore(parameters, kSeparator);
    const QString cellText = textlines::TextAfter(parameters, kSeparator);
    QString text;
    Lines lines(text);
    lines.add({u"<table border=\"1\">"});
    const std::optional<qint32> rows = parseWholeNumber(rowText);
    if (!rows)
        return std::nullopt;
    for (qint32 row = 0; row < *rows; ++row) {
        lines.add({u"<tr>"});
        const std::optional<qint32> cells = parseWholeNumber(cellText);
        if (!cells)
            return std::nullopt;
        lines.expect(qint64(qMax(*cells, 0)) + 1);
        for (qint32 cell = 0; cell < *cells; ++cell)
            lines.add({u"<td></td>"});
        lines.add({u"</tr>"});
    }
    lines.add({u"</table>"});
    return text;
}

std::optional<QString> databaseTableText(DatabaseTable &table, const QString &alignment,
                                         const std::function<bool(qint64 done, qint64 total)> &progress)
{
    const int fields = table.fieldCount();
    QString text;
    Lines lines(text);
    lines.add({u"<table border=\"1\">"});
    lines.add({u"<tr>"});
    for (int field = 0; field < fields; ++field)
        lines.add({u"<th>", table.fieldName(field), u"</th>"});
    lines.add({u"</tr>"});

    const QString rowOpening = QLatin1String("<tr align=\"") + alignment + QLatin1String("\">");
    const qint64 total = table.recordCount();
    qint64 done = 0;
    for (table.first(); !table.eof(); table.next()) {
        if (done % kRecordsPerProgress == 0 && !progress(done, total))
            return std::nullopt;
        const qsizetype rowStart = text.size();
        lines.row(table, fields, rowOpening);
        // The first row tells how much room the rest will take.
        if (++done == 1)
            lines.reserveLike(rowStart, total);
    }
    lines.add({u"</table>"});
    return text;
}

} // namespace markup
