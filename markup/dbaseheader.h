#pragma once
// The header of a dBASE table (.dbf): dBASE III, IV, 5 and 7, FoxPro and
// Visual FoxPro, read and checked against the file's size. The version byte
// decides the layout: dBASE 7 has longer field descriptors, Visual FoxPro
// binary field types, flags per field and a hidden field of null flags.

#include <QByteArray>
#include <vector>

namespace markup {

class ByteSource;

namespace dbase {

enum class Flavour {
    DBase, // dBASE III to 5, Clipper, FoxPro 2 and FoxBASE
    VisualFoxPro,
    DBase7,
};

struct Field {
    QByteArray name; // in the table's code page
    char type = 0;
    int length = 0;
    int decimals = 0;
    int offset = 0;      // within the record, after the deletion flag
    bool hidden = false; // Visual FoxPro system fields (_NullFlags)
    int nullBit = -1;    // bit of _NullFlags that marks the field null
    int lengthBit = -1;  // bit that says a varying field's length is in its last byte
};

struct Header {
    quint8 version = 0;
    Flavour flavour = Flavour::DBase;
    qint64 headerLength = 0;
    qint64 recordLength = 0;
    qint64 recordCount = 0;
    quint8 languageDriver = 0;
    std::vector<Field> fields; // hidden fields included
    int nullFlags = -1;        // the index of _NullFlags in fields
};

// Throws TableError on a file that is no dBASE table, or whose header claims
// more than the file holds.
Header readHeader(ByteSource &file);

} // namespace dbase

} // namespace markup
