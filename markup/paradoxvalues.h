#pragma once
// The display text of a Paradox field from its bytes in the record. A field
// of all zero bytes is null and shows as the empty text; so do the binary,
// graphic and OLE kinds, and values outside their type's range.

#include <QString>

namespace markup {

class DisplayFormat;
class ParadoxBlobs;
class TableCodePage;

namespace paradox {

struct Field;

// Appends the text of the field whose bytes (field.length of them) are
// `bytes`. Throws TableError when a memo's text lies outside the blob file.
void appendDisplayText(QString &out, const Field &field, const char *bytes, ParadoxBlobs &blobs,
                       const TableCodePage &codePage, const DisplayFormat &format);

} // namespace paradox

} // namespace markup
