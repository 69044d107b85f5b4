#pragma once
// Writes dBASE tables, memo files and index headers byte by byte for the
// tests: what the real files lack (a table in cp866, Visual FoxPro nulls of
// each type, deleted records amid live ones, memos in each kind of memo
// file, production and single indexes) and damaged variants.

#include <QByteArray>
#include <QList>

namespace dbasewriter {

struct Field {
    QByteArray name;
    char type;
    int length;
    int decimals = 0;
    quint8 flags = 0;   // Visual FoxPro: 0x01 system, 0x02 nullable
};

struct Table {
    quint8 version = 0x03;      // 0x04 and 0x8C take dBASE 7's layout
    quint8 languageDriver = 0;
    QList<Field> fields;
    // Each record without its deletion flag; a record to delete is listed
    // in `deleted`.
    QList<QByteArray> records;
    QList<int> deleted;
    qint64 claimedRecords = -1;  // -1: the number of records
};

int recordLength(const QList<Field> &fields);
QByteArray write(const Table &table);

// Memo files whose memos start at the block numbers given back.
QByteArray dbtIII(const QList<QByteArray> &memos, QList<quint32> *blocks);
QByteArray dbtIV(const QList<QByteArray> &memos, int blockSize, QList<quint32> *blocks);
QByteArray fpt(const QList<QByteArray> &memos, int blockSize, QList<quint32> *blocks);
// A block number as a ten-character memo field.
QByteArray memoField(quint32 block);

// Index headers, without key pages (the reader takes the order from the key).
struct Tag {
    QByteArray name;
    QByteArray expression;
    bool descending = false;
    bool unique = false;
};
QByteArray mdx(const QList<Tag> &tags);
QByteArray ndx(const QByteArray &expression, bool unique = false);

} // namespace dbasewriter
