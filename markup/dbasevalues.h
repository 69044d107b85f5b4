#pragma once
// The display text of a dBASE field from its record. Blank numbers, dates and
// logical values are null, as are Visual FoxPro fields whose null flag is
// set; they show as the empty text, as do binary, general and picture fields.

#include <QString>

namespace markup {

class DbaseMemo;
class DisplayFormat;
class TableCodePage;

namespace dbase {

struct Field;
struct Header;

// Appends the text of the field of `record`, the whole record
// (header.recordLength bytes). Throws TableError when a memo lies outside
// its file.
void appendDisplayText(QString &out, const Header &header, const Field &field, const char *record, DbaseMemo &memo,
                       const TableCodePage &codePage, const DisplayFormat &format);

// Whether a Visual FoxPro flag bit of the record is set.
bool flagSet(const Header &header, const char *record, int bit);

} // namespace dbase

} // namespace markup
