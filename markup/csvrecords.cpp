#include "markup/csvrecords.h"

#include "platform/codepage.h"

#include <algorithm>

using namespace platform;

namespace markup {

namespace {

constexpr int kGuessRecords = 20;
constexpr char16_t kQuote = u'"';
const QByteArrayView kByteOrderMark("\xef\xbb\xbf");

bool isBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Reads the records of a text field by field.
class Scanner {
public:
    Scanner(QStringView text, char16_t separator)
        : begin_(text.utf16()), p_(begin_), end_(begin_ + text.size()), separator_(separator)
    {
    }

    // Moves past empty lines; false at the end of the text.
    bool startRecord()
    {
        while (p_ < end_ && isBreak(*p_))
            ++p_;
        return p_ < end_;
    }

    // Reads the next field of the record; true when another follows it.
    bool field(CsvField &f)
    {
        if (p_ < end_ && *p_ == kQuote) {
            f.start = qint32(++p_ - begin_);
            f.doubledQuotes = false;
            for (;;) {
                const char16_t *quote = std::find(p_, end_, kQuote);
                if (quote + 1 < end_ && quote[1] == kQuote) {
                    f.doubledQuotes = true;
                    p_ = quote + 2;
                    continue;
                }
                // A quote left open runs to the end of the file.
                f.length = qint32(quote - (begin_ + f.start));
                p_ = quote == end_ ? end_ : quote + 1;
                break;
            }
            // What stands between the closing quote and the separator is no
            // part of any field.
            skipToEndOfField();
        } else {
            const char16_t *start = p_;
            skipToEndOfField();
            f = {qint32(start - begin_), qint32(p_ - start), false};
        }
        if (p_ < end_ && *p_ == separator_) {
            ++p_;
            return true;
        }
        // CR LF, LF or CR ends the record.
        if (p_ < end_ && *p_ == u'\r')
            ++p_;
        if (p_ < end_ && *p_ == u'\n')
            ++p_;
        return false;
    }

private:
    void skipToEndOfField()
    {
        while (p_ < end_ && *p_ != separator_ && !isBreak(*p_))
            ++p_;
    }

    const char16_t *begin_;
    const char16_t *p_;
    const char16_t *end_;
    char16_t separator_;
};

// Whether the separator splits the first records into the same number of
// fields, more than one.
bool splitsEvenly(QStringView text, char16_t separator)
{
    Scanner scanner(text, separator);
    int fields = 0;
    for (int record = 0; record < kGuessRecords && scanner.startRecord(); ++record) {
        int count = 1;
        CsvField f;
        while (scanner.field(f))
            ++count;
        if (record > 0 && count != fields)
            return false;
        fields = count;
    }
    return fields > 1;
}

} // namespace

void CsvField::appendTo(QString &out, QStringView text) const
{
    const QStringView value = text.mid(start, length);
    if (!doubledQuotes) {
        out += value;
        return;
    }
    for (qsizetype i = 0; i < value.size(); ++i) {
        out += value[i];
        if (value[i] == QChar(kQuote) && i + 1 < value.size() && value[i + 1] == QChar(kQuote))
            ++i;
    }
}

QString CsvRecords::value(qint64 record, int field) const
{
    QString out;
    at(record, field).appendTo(out, text);
    return out;
}

QChar guessCsvSeparator(QStringView text)
{
    for (char16_t separator : {u',', u';', u'\t'})
        if (splitsEvenly(text, separator))
            return QChar(separator);
    return QLatin1Char(',');
}

CsvRecords readCsvRecords(QByteArrayView bytes, bool tabs)
{
    if (bytes.startsWith(kByteOrderMark))
        bytes = bytes.sliced(kByteOrderMark.size());
    CsvRecords records;
    records.text = codepage::decodeDetected(bytes);
    records.separator = tabs ? QLatin1Char('\t') : guessCsvSeparator(records.text);
    Scanner scanner(records.text, records.separator.unicode());
    while (scanner.startRecord()) {
        const size_t first = records.cells.size();
        int count = 0;
        CsvField f;
        for (bool more = true; more; ++count) {
            more = scanner.field(f);
            if (records.fields == 0 || count < records.fields)
                records.cells.push_back(f);
        }
        if (records.fields == 0)
            records.fields = count;
        records.cells.resize(first + size_t(records.fields));
    }
    return records;
}

} // namespace markup
