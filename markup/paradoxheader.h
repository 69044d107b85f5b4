#pragma once
// The header of a Paradox data file (.db) or secondary index (.Xnn, .XGn),
// versions 3 to 7, and its chain of data blocks, read and checked against
// each other and against the file's size before any record is touched.

#include "markup/recordorder.h"

#include <QByteArray>
#include <vector>

namespace markup {

class ByteSource;

namespace paradox {

enum FieldType : quint8 {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoInc = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct Field {
    QByteArray name; // in the table's code page
    quint8 type = 0;
    int declared = 0; // the size byte: the length, or a BCD field's decimals
    int offset = 0;   // within the record
    int length = 0;   // bytes in the record
};

struct Header {
    int recordSize = 0;
    int fileType = 0; // 0 keyed, 2 unkeyed; 3, 5, 6, 8 secondary index
    int version = 0;  // the version byte: 3 for 3.0 ... 12 for 7
    int primaryKeyFields = 0;
    int codePage = 0; // 0 where the header has none
    std::vector<Field> fields;
    // The data blocks in the order of their chain, each a run of records.
    std::vector<RecordOrder::Run> blocks;
};

bool isKeyedTable(const Header &header);
// Throws TableError on a file that is no Paradox table of a known version,
// an encrypted one, one whose header does not fit its file, or one whose
// chain of blocks holds fewer records inside the file than the header
// promises. The blocks are cut to the records promised.
Header readHeader(ByteSource &file);

} // namespace paradox

} // namespace markup
