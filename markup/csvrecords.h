#pragma once
// The records of a CSV file (RFC 4180): fields separated by a comma,
// semicolon or tab, a field in double quotes holding separators, line breaks
// and doubled quotes, records ended by CR LF, LF or CR. The bytes are read by
// the document rule (UTF-8 when valid, otherwise Windows-1251; a UTF-8 byte
// order mark is skipped). Every record has as many fields as the first: a
// short one is made up with empty fields, the fields past them are left out;
// an empty line is no record.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <vector>

namespace markup {

struct CsvField {
    qint32 start = 0;    // in the text
    qint32 length = 0;
    bool doubledQuotes = false;   // "" inside stands for one quote

    // Appends the field's value to a text.
    void appendTo(QString &out, QStringView text) const;
};

struct CsvRecords {
    QString text;     // the file, decoded
    QChar separator;
    int fields = 0;   // of every record: the first record's count
    std::vector<CsvField> cells;   // record by record, the first record first

    qint64 count() const { return fields == 0 ? 0 : qint64(cells.size()) / fields; }
    const CsvField &at(qint64 record, int field) const { return cells[size_t(record * fields + field)]; }
    QString value(qint64 record, int field) const;
};

// The separator of comma, semicolon and tab (in that order of preference)
// that splits the first 20 records into the same number of fields, at least
// two; a comma when none does.
QChar guessCsvSeparator(QStringView text);

// `tabs`: the fields are separated by tabs (a .tsv file), whatever the text.
CsvRecords readCsvRecords(QByteArrayView bytes, bool tabs);

} // namespace markup
