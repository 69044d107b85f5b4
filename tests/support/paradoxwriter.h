#pragma once
// Writes Paradox tables byte by byte for the tests: what real files do not
// show (nulls of every type, a chain of blocks out of file order, a loop in
// the chain, blobs in a .mb file, secondary indexes) and what damaged files
// look like. Laid out as the header of version 4 and later (or 3) lays them
// out; values are encoded as Paradox encodes them.

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QTime>
#include <vector>

namespace paradoxwriter {

struct Field {
    QByteArray name;
    quint8 type;
    quint8 size;   // the size byte: a BCD field's decimals
};

struct Table {
    int version = 12;          // the version byte: 3, 4, 9, 11, 12
    int fileType = 2;          // 0 keyed, 2 unkeyed, 3 secondary index ...
    int primaryKeyFields = 0;
    int codePage = 1252;
    int blockKilobytes = 2;
    QList<Field> fields;
    QList<QByteArray> records;   // each exactly the record size
    int recordsPerBlock = 0;     // 0: as many as fit
    // The physical block numbers (from 1) in the order of the chain; empty:
    // 1, 2, 3 ... A number may repeat to make a loop.
    std::vector<int> chain;
};

int recordSize(const QList<Field> &fields);
QByteArray write(const Table &table);

// Values as a record holds them.
QByteArray alpha(const QByteArray &text, int size);
QByteArray date(const QDate &date);
QByteArray shortInt(int value);
QByteArray longInt(qint32 value);   // Long and AutoInc
QByteArray number(double value);    // Number and Currency
QByteArray logical(bool value);
QByteArray time(const QTime &time);
QByteArray timestamp(const QDate &date, const QTime &time);
QByteArray bcd(const QByteArray &digits, bool negative, int decimals);   // 32 digits
QByteArray null(int length);
// A blob field of `size` bytes: the leader, then its place in the .mb.
QByteArray blob(const QByteArray &leader, int size, quint32 mbOffset, quint32 length);

// A .mb file: a header block, then the blobs. Small ones share a block
// (suballocated); a blob above 2 KB gets whole blocks of its own. The
// offsets to put into the records come back in `offsets`.
QByteArray blobFile(const QList<QByteArray> &blobs, QList<quint32> *offsets);

} // namespace paradoxwriter
