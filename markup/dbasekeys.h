#pragma once
// Index keys of dBASE records as bytes that compare as the values do:
// character fields by their bytes, numbers, dates and times by value, null
// values before all others.

#include <QByteArray>

namespace markup {

namespace dbase {

struct Field;
struct Header;

// Whether an index key can be made of a field of this kind (memo, binary and
// general fields cannot).
bool isKeyField(const Header &header, const Field &field);
// Appends the field's key bytes; every record's key of a field has the same
// length, so keys of several fields compare field by field.
void appendKey(const Header &header, const Field &field, const char *record, QByteArray &key);

} // namespace dbase

} // namespace markup
