#pragma once
// The records of a CSV file (RFC 4180): fields separated by a comma,
// semicolon or tab, a field in double quotes holding separators, line breaks
// and doubled quotes, records ended by CR LF, LF or CR. The bytes are read by
// the document rule (UTF-8 when valid, otherwise Windows-1251; a UTF-8 byte
// order mark is skipped). Every record has as many fields as the first: a
// short one is made up with empty fields, the fields past them are left out;
// an empty line is no record.

#include "markup/tablecodepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace markup {

struct CsvField {
    quint32 start = 0; // in the bytes
    quint32 length : 31;
    quint32 doubledQuotes : 1; // "" inside stands for one quote

    CsvField() : length(0), doubledQuotes(0) {}
    CsvField(qint64 at, qint64 size, bool doubled) : start(quint32(at)), length(quint32(size)), doubledQuotes(doubled)
    {
    }
};

struct CsvRecords {
    QByteArray bytes;       // the file without its byte order mark
    TableCodePage codePage; // UTF-8 or Windows-1251, for the whole file
    char separator = ',';
    int fields = 0;              // of every record: the first record's count
    std::vector<CsvField> cells; // record by record, the first record first

    qint64 count() const { return fields == 0 ? 0 : qint64(cells.size()) / fields; }
    const CsvField &at(qint64 record, int field) const { return cells[size_t(record * fields + field)]; }
    // Appends a field's value to a text, decoded: a table of millions of
    // fields is decoded as it is shown, side by side in its parts.
    void appendValue(QString &out, qint64 record, int field) const;
    QString value(qint64 record, int field) const;
};

// The separator of comma, semicolon and tab (in that order of preference)
// that splits the first 20 records into the same number of fields, at least
// two; a comma when none does.
char guessCsvSeparator(QByteArrayView bytes);

// `tabs`: the fields are separated by tabs (a .tsv file), whatever the text.
// The bytes must be fewer than 2^31.
CsvRecords readCsvRecords(QByteArray bytes, bool tabs);

} // namespace markup
