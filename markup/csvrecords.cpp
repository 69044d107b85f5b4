#include "markup/csvrecords.h"

#include "platform/codepage.h"

#include <algorithm>
#include <array>

using namespace platform;

namespace markup {

namespace {

constexpr int kGuessRecords = 20;
constexpr char kQuote = '"';
// Room for the fields of a file, guessed from its size, so that the list of
// them is not copied over and over as it grows.
constexpr qsizetype kBytesPerField = 8;
const QByteArrayView kByteOrderMark("\xef\xbb\xbf");

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Reads the records of a file field by field; separators, quotes and line
// breaks are ASCII in both code pages.
class Scanner {
public:
    Scanner(QByteArrayView bytes, char separator)
        : begin_(bytes.data()), p_(begin_), end_(begin_ + bytes.size()), separator_(separator)
    {
        // The bytes that end a field, looked up rather than compared one by
        // one: a file of millions of fields is scanned byte by byte.
        ends_[uchar(separator)] = ends_[uchar('\r')] = ends_[uchar('\n')] = true;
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
            f = CsvField(++p_ - begin_, 0, false);
            for (;;) {
                const char *quote = std::find(p_, end_, kQuote);
                if (quote + 1 < end_ && quote[1] == kQuote) {
                    f.doubledQuotes = true;
                    p_ = quote + 2;
                    continue;
                }
                // A quote left open runs to the end of the file.
                f.length = quint32(quote - (begin_ + f.start));
                p_ = quote == end_ ? end_ : quote + 1;
                break;
            }
            // What stands between the closing quote and the separator is no
            // part of any field.
            skipToEndOfField();
        } else {
            const char *start = p_;
            skipToEndOfField();
            f = CsvField(start - begin_, p_ - start, false);
        }
        if (p_ < end_ && *p_ == separator_) {
            ++p_;
            return true;
        }
        // CR LF, LF or CR ends the record.
        if (p_ < end_ && *p_ == '\r')
            ++p_;
        if (p_ < end_ && *p_ == '\n')
            ++p_;
        return false;
    }

private:
    void skipToEndOfField()
    {
        while (p_ < end_ && !ends_[uchar(*p_)])
            ++p_;
    }

    const char *begin_;
    const char *p_;
    const char *end_;
    char separator_;
    std::array<bool, 256> ends_{};
};

// Whether the separator splits the first records into the same number of
// fields, more than one.
bool splitsEvenly(QByteArrayView bytes, char separator)
{
    Scanner scanner(bytes, separator);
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

void CsvRecords::appendValue(QString &out, qint64 record, int field) const
{
    const CsvField &f = at(record, field);
    const QByteArrayView value(bytes.constData() + f.start, f.length);
    if (!f.doubledQuotes) {
        codePage.appendDecoded(out, value);
        return;
    }
    QByteArray undoubled;
    undoubled.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        undoubled += value[i];
        if (value[i] == kQuote && i + 1 < value.size() && value[i + 1] == kQuote)
            ++i;
    }
    codePage.appendDecoded(out, undoubled);
}

QString CsvRecords::value(qint64 record, int field) const
{
    QString out;
    appendValue(out, record, field);
    return out;
}

char guessCsvSeparator(QByteArrayView bytes)
{
    for (char separator : {',', ';', '\t'})
        if (splitsEvenly(bytes, separator))
            return separator;
    return ',';
}

CsvRecords readCsvRecords(QByteArray bytes, bool tabs)
{
    if (bytes.startsWith(kByteOrderMark))
        bytes.remove(0, kByteOrderMark.size());
    CsvRecords records;
    records.bytes = std::move(bytes);
    // The document rule, once for the whole file.
    records.codePage = TableCodePage(codepage::isValidUtf8(records.bytes) ? 65001 : 1251);
    records.separator = tabs ? '\t' : guessCsvSeparator(records.bytes);
    records.cells.reserve(size_t(records.bytes.size() / kBytesPerField));
    Scanner scanner(records.bytes, records.separator);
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
