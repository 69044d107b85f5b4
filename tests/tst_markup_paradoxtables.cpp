// Reading Paradox tables: real tables written by Paradox and the BDE, tables
// written here byte by byte for what they do not show (nulls of every type,
// blobs, secondary indexes, a chain of blocks out of file order, damaged
// files), and one written by pxlib to check our reading against another
// writer.
//
// Real tables (copied into a temporary folder, licences beside them in the
// data folder):
//   paradox/paradoxdriver/       leonhad/paradoxdriver, src/test/resources (LGPL-3.0)
//   paradox/paradoxreader-java/  teverett/paradoxReader, src/test/resources/examples (BSD-3-Clause)

#include "markup/paradoxtable.h"
#include "markup/table.h"
#include "markup/tableerror.h"
#include "support/paradoxwriter.h"
#include "support/tabledata.h"
#include "support/tablereading.h"

#include <QTemporaryDir>
#include <QtTest>

extern "C" {
#include <paradox.h>
}

using namespace markup;

namespace px = paradoxwriter;

using tablereading::column;
using tablereading::namesOf;
using tablereading::readAll;
using tablereading::Rows;

namespace {

// A folder of table files written by the test.
struct Fixture : tablereading::Fixture<ParadoxTable> {
    void open(const QString &name = QStringLiteral("t.db")) { tablereading::Fixture<ParadoxTable>::open(name); }
};

const QList<px::Field> kPeople = {{"Id", paradox::Long, 4}, {"Name", paradox::Alpha, 10}};

QByteArray person(qint32 id, const QByteArray &name)
{
    return px::longInt(id) + px::alpha(name, 10);
}

} // namespace

class ParadoxTablesTest : public QObject {
    Q_OBJECT
private slots:
    void realTables_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");
        const QString d = QStringLiteral("paradox/paradoxdriver/");
        QTest::newRow("Long with a null, version 5")
            << QStringList{d + "fields/long.db"} << QStringList{"Id", "LONG"} << 3 << 2 << QStringList{"3", ""};
        QTest::newRow("dates of version 3.5, no code page")
            << QStringList{d + "fields/date35.db"} << QStringList{"DATE"} << 3 << 1 << QStringList{"1 Feb 2018"};
        QTest::newRow("date and time, a null date")
            << QStringList{d + "fields/date7.db"} << QStringList{"DATE", "TIME"} << 5 << 3
            << QStringList{"", "10:00:00"};
        QTest::newRow("date and time, a null time")
            << QStringList{d + "fields/date7.db"} << QStringList{"DATE", "TIME"} << 5 << 4
            << QStringList{"1 Jan 2018", ""};
        QTest::newRow("time with a null")
            << QStringList{d + "fields/time.db"} << QStringList{"Time"} << 3 << 1 << QStringList{""};
        QTest::newRow("timestamp")
            << QStringList{d + "fields/timestamp.db"} << QStringList{"Timestamp"} << 2 << 1
            << QStringList{"1 Feb 2020 01:00:01"};
        QTest::newRow("logical")
            << QStringList{d + "fields/logical.db"} << QStringList{"BOOL"} << 4 << 1 << QStringList{"False"};
        QTest::newRow("BCD with 2, 0 and 32 decimals")
            << QStringList{d + "fields/bcd.db"} << QStringList{"A", "B", "C"} << 3 << 1
            << QStringList{"-1.23", "-1", "-0.12299999999999999800000000000000"};
        QTest::newRow("number")
            << QStringList{d + "db/DECIMAL.DB"} << QStringList{"DECIMAL"} << 9 << 6 << QStringList{"200.36"};
        QTest::newRow("currency, AutoInc, Chinese code page on Latin text")
            << QStringList{d + "db/GENERAL.DB", d + "db/GENERAL.PX"} << QStringList{"ID", "NAME", "MONEYS"} << 3 << 1
            << QStringList{"2", "Katty", "150.00"};
        QTest::newRow("memo in the leader")
            << QStringList{d + "fields/memo.db", d + "fields/memo.mb"} << QStringList{"Id", "MEMO"} << 2 << 1
            << QStringList{"2", "01234567890\n"};
        QTest::newRow("formatted memo")
            << QStringList{d + "fields/fmemo.db", d + "fields/fmemo.mb"} << QStringList{"Id", "FMEMO"} << 2 << 0
            << QStringList{"1", "123"};
        QTest::newRow("graphic shows nothing")
            << QStringList{d + "fields/graphic.db", d + "fields/graphic.mb"} << QStringList{"Id", "Graphic", "Type"}
            << 3 << 0 << QStringList{"1", "", "GIF"};
        QTest::newRow("OLE and bytes show nothing")
            << QStringList{d + "fields/ole.db", d + "fields/ole.mb"} << QStringList{"Id", "OLE"} << 1 << 0
            << QStringList{"1", ""};
        QTest::newRow("Paradox 7, memo, dates")
            << QStringList{d + "db/CUSTOMER.DB", d + "db/CUSTOMER.MB"}
            << QStringList{"CustNo", "FirstName", "LastName", "EMail", "Street", "City", "State/Prov",
                           "Zip/Postal Code", "Comments", "DateEntered"}
            << 20 << 0
            << QStringList{"1", "Luke", "Justice", "luke@fun.com", "4-976 Sugarloaf Hwy", "Santa Cruz", "CA",
                           "94766", "Small comment (less 100 symbols)", "2 Feb 1996"};
        QTest::newRow("Paradox 4, code page 437")
            << QStringList{d + "db/AREACODE.DB"} << QStringList{"Area Code", "Country", "Full State", "State"} << 135
            << 0 << QStringList{"201", "United States", "New Jersey", "NJ"};
        QTest::newRow("Paradox 3.0")
            << QStringList{"paradox/paradoxreader-java/PCLDATA/BOLDNESS.DB"} << QStringList{"Parameter", "Command"}
            << 15 << 0 << QStringList{"Black", "5"};
        QTest::newRow("dates and currency of many blocks")
            << QStringList{d + "db/ORDERS.DB"}
            << QStringList{"Order No", "Customer No", "Sale Date", "Ship Date", "Ship VIA", "Total Invoice",
                           "Amount Paid", "Balance Due", "Terms", "Payment Method", "Month"}
            << 224 << 0
            << QStringList{"1001", "1221", "3 Apr 1988", "5 Apr 1988", "UPS", "7320.00", "7320.00", "0.00", "FOB",
                           "Credit", "Apr"};
    }
    void realTables()
    {
        REQUIRE_TABLE_DATA();
        QFETCH(QStringList, files);
        QFETCH(QStringList, names);
        QFETCH(int, records);
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        QVERIFY(tabledata::copy(files, dir.path()));
        ParadoxTable table(QLocale::c());
        table.setTableName(dir.filePath(QFileInfo(files.first()).fileName()));
        table.open();
        QCOMPARE(namesOf(table), names);
        const Rows rows = readAll(table);
        QCOMPARE(rows.size(), records);
        QCOMPARE(rows[row], texts);
    }

    // Times of day keep their seconds in every locale, as the clock shows them.
    void timesInTheRussianLocale_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");
        const QString d = QStringLiteral("paradox/paradoxdriver/fields/");
        QTest::newRow("time") << d + "time.db" << 0 << QStringList{"01:00:01"};
        QTest::newRow("timestamp") << d + "timestamp.db" << 1 << QStringList{"01.02.2020 01:00:01"};
        QTest::newRow("date and time") << d + "date7.db" << 3 << QStringList{"", "10:00:00"};
    }
    void timesInTheRussianLocale()
    {
        REQUIRE_TABLE_DATA();
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        QVERIFY(tabledata::copy({file}, dir.path()));
        ParadoxTable table{QLocale(QLocale::Russian)};
        table.setTableName(dir.filePath(QFileInfo(file).fileName()));
        table.open();
        QCOMPARE(readAll(table).value(row), texts);
    }

    void longMemosComeFromTheBlobFile()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        const QString d = QStringLiteral("paradox/paradoxdriver/");
        QVERIFY(tabledata::copy({d + "fields/memo.db", d + "fields/memo.mb", d + "db/CUSTOMER.DB",
                                 d + "db/CUSTOMER.MB"}, dir.path()));
        ParadoxTable memo(QLocale::c());
        memo.setTableName(dir.filePath("memo.db"));
        memo.open();
        // 555 bytes in a shared block of the .mb; the leader holds only 240.
        const QString first = readAll(memo)[0][1];
        QCOMPARE(first.size(), 555);
        QVERIFY(first.startsWith("0123456789001234567890"));
        ParadoxTable customer(QLocale::c());
        customer.setTableName(dir.filePath("CUSTOMER.DB"));
        customer.open();
        // One memo of 56,864 bytes fills blocks of its own.
        QStringList comments = column(readAll(customer), 8);
        QVERIFY(std::any_of(comments.begin(), comments.end(), [](const QString &c) { return c.size() == 56864; }));
    }

    // PCL.DB's chain runs through block 34 between blocks 4 and 5.
    void recordsFollowTheChainOfBlocks()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        QVERIFY(tabledata::copy({"paradox/paradoxreader-java/PCLDATA/PCL.DB"}, dir.path()));
        ParadoxTable table(QLocale::c());
        table.setTableName(dir.filePath("PCL.DB"));
        table.open();
        const QStringList parameters = column(readAll(table), 3);
        QCOMPARE(parameters.size(), 161);
        QCOMPARE(parameters[18], QStringLiteral("Font ID #"));
        QCOMPARE(parameters[19], QStringLiteral("Copy/assign cur font as temp"));
        QCOMPARE(parameters.lastIndexOf("Copy/assign cur font as temp"), 19);
    }

    void realIndexes_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("indexFields");
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("firstValues");
        const QString d = QStringLiteral("paradox/paradoxdriver/db/");
        const QStringList customer{d + "CUSTOMER.DB", d + "CUSTOMER.MB", d + "CUSTOMER.PX", d + "CUSTOMER.X06",
                                   d + "CUSTOMER.Y06"};
        QTest::newRow("primary key") << customer << "CustNo" << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("primary key, other case") << customer << "custno" << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("no names: the table's own order") << customer << "" << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("secondary index, ties in key order") << customer << "City" << 0 << QStringList{"12", "13", "14"};
        QTest::newRow("secondary index, by its field") << customer << " city " << 5
            << QStringList{"Aptos", "Aptos", "Aptos", "Los Gatos"};
        QTest::newRow("primary key over two fields") << QStringList{d + "SERVER.DB", d + "SERVER.PX"}
            << "REQTYPE;URI" << 1 << QStringList{"/MAILLIST.HTM", "/SRCHLIST.HTM", "/NEWCUST"};
        QTest::newRow("two fields, blanks and case")
            << QStringList{d + "SERVER.DB", d + "SERVER.PX"} << " reqtype ; Uri" << 0 << QStringList{"G", "G", "P"};
        QTest::newRow("composite secondary index .XG0")
            << QStringList{d + "AREACODES.DB", d + "AREACODES.PX", d + "AREACODES.XG0", d + "AREACODES.YG0"}
            << "State" << 1 << QStringList{"--", "--", "--", "--"};
    }
    void realIndexes()
    {
        REQUIRE_TABLE_DATA();
        QFETCH(QStringList, files);
        QFETCH(QString, indexFields);
        QFETCH(int, field);
        QFETCH(QStringList, firstValues);
        QTemporaryDir dir;
        QVERIFY(tabledata::copy(files, dir.path()));
        ParadoxTable table(QLocale::c());
        table.setTableName(dir.filePath(QFileInfo(files.first()).fileName()));
        table.open();
        table.setIndexFieldNames(indexFields);
        const QStringList values = column(readAll(table), field);
        QCOMPARE(values.mid(0, firstValues.size()), firstValues);
        QCOMPARE(values.size(), int(table.recordCount()));
    }

    void secondaryIndexOrdersEveryRecord()
    {
        REQUIRE_TABLE_DATA();
        const QString d = QStringLiteral("paradox/paradoxdriver/db/");
        QTemporaryDir dir;
        QVERIFY(tabledata::copy({d + "AREACODES.DB", d + "AREACODES.XG0"}, dir.path()));
        ParadoxTable table(QLocale::c());
        table.setTableName(dir.filePath("AREACODES.DB"));
        table.open();
        table.setIndexFieldNames("State");
        const QStringList states = column(readAll(table), 1);
        QCOMPARE(states.size(), 370);
        QStringList sorted = states;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(states, sorted);
    }

    void noSuchIndex_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("indexFields");
        const QString d = QStringLiteral("paradox/paradoxdriver/db/");
        const QStringList customer{d + "CUSTOMER.DB", d + "CUSTOMER.X06"};
        QTest::newRow("a field without an index") << customer << "LastName";
        QTest::newRow("no such field") << customer << "Nothing";
        QTest::newRow("the secondary index's file is gone") << QStringList{d + "CUSTOMER.DB"} << "City";
        QTest::newRow("a part of a two-field key") << QStringList{d + "SERVER.DB"} << "REQTYPE";
        QTest::newRow("the two fields the other way round") << QStringList{d + "SERVER.DB"} << "URI;REQTYPE";
        QTest::newRow("an empty name among them") << QStringList{d + "SERVER.DB"} << "REQTYPE;;URI";
        QTest::newRow("an unkeyed table has no index") << QStringList{d + "CONTACTS.DB"} << "Last Name";
    }
    void noSuchIndex()
    {
        REQUIRE_TABLE_DATA();
        QFETCH(QStringList, files);
        QFETCH(QString, indexFields);
        QTemporaryDir dir;
        QVERIFY(tabledata::copy(files, dir.path()));
        ParadoxTable table(QLocale::c());
        table.setTableName(dir.filePath(QFileInfo(files.first()).fileName()));
        table.open();
        QVERIFY_THROWS_EXCEPTION(TableError, table.setIndexFieldNames(indexFields));
        // The table stays open for the next run to close.
        QVERIFY(table.isOpen());
    }

    // MEMBRE.DB comes without its .MB; its first memo lies there.
    void memoInAMissingBlobFile()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        QVERIFY(tabledata::copy({"paradox/paradoxreader-java/MEMBRE.DB"}, dir.path()));
        ParadoxTable table(QLocale::c());
        table.setTableName(dir.filePath("MEMBRE.DB"));
        table.open();
        QCOMPARE(table.fieldCount(), 92);
        QCOMPARE(table.fieldName(89), QStringLiteral("Marié"));
        QVERIFY_THROWS_EXCEPTION(TableError, readAll(table));
    }

    void nullsOfEveryType()
    {
        const QList<px::Field> fields = {
            {"A", paradox::Alpha, 8},  {"D", paradox::Date, 4},      {"S", paradox::Short, 2},
            {"I", paradox::Long, 4},   {"C", paradox::Currency, 8},  {"N", paradox::Number, 8},
            {"L", paradox::Logical, 1}, {"M", paradox::Memo, 20},    {"F", paradox::FormattedMemo, 10},
            {"B", paradox::Blob, 10},  {"T", paradox::Time, 4},      {"@", paradox::Timestamp, 8},
            {"+", paradox::AutoInc, 4}, {"#", paradox::Bcd, 2},      {"Y", paradox::Bytes, 3},
            {"G", paradox::Graphic, 10}, {"O", paradox::Ole, 10},
        };
        px::Table t;
        t.fields = fields;
        QByteArray values = px::alpha("Text", 8) + px::date(QDate(1999, 12, 31)) + px::shortInt(-5)
            + px::longInt(-123456) + px::number(12.5) + px::number(-0.25) + px::logical(false)
            + px::blob("memo", 20, 0, 4) + px::blob("", 10, 0, 0) + px::blob("", 10, 0, 0) + px::time(QTime(13, 45, 30))
            + px::timestamp(QDate(2001, 2, 3), QTime(4, 5, 6)) + px::longInt(7)
            + px::bcd("00000000000000000000000000012345", false, 2) + QByteArray("\x01\x02\x03")
            + px::blob("", 10, 0, 0) + px::blob("", 10, 0, 0);
        QByteArray nulls;
        for (const px::Field &f : fields)
            nulls += px::null(f.type == paradox::Bcd ? 17 : f.size);
        t.records = {values, nulls};
        Fixture f;
        f.add("t.db", px::write(t));
        f.open();
        const Rows rows = readAll(f.table);
        QCOMPARE(rows[0], (QStringList{"Text", "31 Dec 1999", "-5", "-123456", "12.50", "-0.25", "False", "memo", "",
                                       "", "13:45:30", "3 Feb 2001 04:05:06", "7", "123.45", "", "", ""}));
        QCOMPARE(rows[1], QStringList(fields.size(), QString()));
    }

    // A table written by pxlib reads back with the values pxlib was given.
    void writtenByPxlib()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("px.db"));
        PX_boot();
        pxdoc_t *doc = PX_new();
        struct Column {
            const char *name;
            char type;
            int length;
        };
        const Column columns[] = {{"Name", pxfAlpha, 20}, {"Born", pxfDate, 4},       {"Small", pxfShort, 2},
                              {"Big", pxfLong, 4},    {"Price", pxfCurrency, 8},  {"Ratio", pxfNumber, 8},
                              {"Ok", pxfLogical, 1},  {"At", pxfTime, 4},         {"When", pxfTimestamp, 8}};
        const int n = int(std::size(columns));
        auto *fields = static_cast<pxfield_t *>(doc->malloc(doc, n * sizeof(pxfield_t), "fields"));
        for (int i = 0; i < n; ++i)
            fields[i] = {PX_strdup(doc, columns[i].name), columns[i].type, columns[i].length, 0};
        QVERIFY(PX_create_file(doc, fields, n, path.constData(), pxfFileTypNonIndexDB) >= 0);
        PX_set_value(doc, "codepage", 1251);
        PX_set_parameter(doc, "inputencoding", "UTF-8");
        PX_set_parameter(doc, "targetencoding", "CP1251");
        const QByteArray name = QStringLiteral("Иванов").toUtf8();
        const long sdnOfDay0 = 1721425;
        for (int r = 0; r < 2; ++r) {
            auto **record = static_cast<pxval_t **>(doc->malloc(doc, n * sizeof(pxval_t *), "record"));
            for (int i = 0; i < n; ++i) {
                MAKE_PXVAL(doc, record[i]);
                record[i]->type = columns[i].type;
                record[i]->isnull = r == 1;
            }
            if (r == 0) {
                record[0]->value.str.val = const_cast<char *>(name.constData());
                record[0]->value.str.len = int(name.size());
                record[1]->value.lval = PX_GregorianToSdn(1999, 12, 31) - sdnOfDay0;
                record[2]->value.lval = -5;
                record[3]->value.lval = 123456;
                record[4]->value.dval = 12.5;
                record[5]->value.dval = -0.25;
                record[6]->value.lval = 1;
                record[7]->value.lval = (13 * 3600 + 45 * 60 + 30) * 1000;
                record[8]->value.dval = double(PX_GregorianToSdn(2001, 2, 3) - sdnOfDay0) * 86400000.0
                                        + (4 * 3600 + 5 * 60 + 6) * 1000.0;
            }
            QVERIFY(PX_insert_record(doc, record) >= 0);
            for (int i = 0; i < n; ++i)
                FREE_PXVAL(doc, record[i]);
            doc->free(doc, record);
        }
        PX_close(doc);
        PX_delete(doc);

        ParadoxTable table(QLocale::c());
        table.setTableName(dir.filePath("px.db"));
        table.open();
        QCOMPARE(namesOf(table), (QStringList{"Name", "Born", "Small", "Big", "Price", "Ratio", "Ok", "At", "When"}));
        const Rows rows = readAll(table);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0], (QStringList{"Иванов", "31 Dec 1999", "-5", "123456", "12.50", "-0.25", "True", "13:45:30",
                                       "3 Feb 2001 04:05:06"}));
        QCOMPARE(rows[1], QStringList(n, QString()));
    }

    void blobs()
    {
        const QByteArray shortMemo = "fits a shared block";
        const QByteArray longMemo = QByteArray("long ").repeated(1000);   // blocks of its own
        QList<quint32> offsets;
        const QByteArray mb = px::blobFile({shortMemo, longMemo}, &offsets);
        px::Table t;
        t.fields = {{"M", paradox::Memo, 20}};
        t.records = {px::blob("in the", 20, 0, 6), px::blob(shortMemo, 20, offsets[0], quint32(shortMemo.size())),
                     px::blob(longMemo, 20, offsets[1], quint32(longMemo.size())), px::blob("", 20, 0, 0)};
        Fixture f;
        f.add("t.db", px::write(t));
        f.add("T.MB", mb);   // found without regard to case
        f.open();
        QCOMPARE(column(readAll(f.table), 0),
                 (QStringList{"in the", QString::fromLatin1(shortMemo), QString::fromLatin1(longMemo), ""}));
    }

    void blobsOutsideTheirFile_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("withBlobFile");
        QTest::newRow("no .mb at all") << 1 << false;
        QTest::newRow("an offset past the end") << 2 << true;
        QTest::newRow("a slot that holds nothing") << 3 << true;
        QTest::newRow("longer than its slot") << 4 << true;
        QTest::newRow("longer than its own blocks") << 5 << true;
    }
    void blobsOutsideTheirFile()
    {
        QFETCH(int, record);
        QFETCH(bool, withBlobFile);
        QList<quint32> offsets;
        const QByteArray mb = px::blobFile({"abcdefghijklmnopqrstuvwxyz", QByteArray(3000, 'x')}, &offsets);
        const QList<QByteArray> records = {
            px::blob("", 14, 0, 0),
            px::blob("", 14, offsets[0], 26),
            px::blob("", 14, 0x100000 | 0, 26),
            px::blob("", 14, 4096 | 9, 26),
            px::blob("", 14, offsets[0], 300),
            px::blob("", 14, offsets[1], 10000),
        };
        px::Table t;
        t.fields = {{"M", paradox::Memo, 14}};
        t.records = {records[0], records[record]};
        Fixture f;
        f.add("t.db", px::write(t));
        if (withBlobFile)
            f.add("t.mb", mb);
        f.open();
        QCOMPARE(f.table.displayText(0), QString());
        f.table.next();
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.displayText(0));
    }

    void codePages_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("cpg");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        const QByteArray cp866("\x8f\xe0\xa8\xa2\xa5\xe2");
        const QByteArray cp1251("\xcf\xf0\xe8\xe2\xe5\xf2");
        QTest::newRow("cp866") << 866 << QByteArray() << cp866 << "Привет";
        QTest::newRow("Windows-1251") << 1251 << QByteArray() << cp1251 << "Привет";
        QTest::newRow("no code page, UTF-8 bytes") << 0 << QByteArray() << QStringLiteral("Привет").toUtf8() << "Привет";
        QTest::newRow("no code page, Windows-1251 bytes") << 0 << QByteArray() << cp1251 << "Привет";
        QTest::newRow("no code page, a .cpg names cp866") << 0 << QByteArray("866") << cp866 << "Привет";
        QTest::newRow(".cpg over the header") << 1251 << QByteArray("CP866") << cp866 << "Привет";
        QTest::newRow("a .cpg naming nothing known") << 866 << QByteArray("???") << cp866 << "Привет";
        QTest::newRow("trailing blanks go") << 1252 << QByteArray() << QByteArray("caf\xe9   ") << "café";
    }
    void codePages()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, cpg);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        px::Table t;
        t.codePage = codePage;
        t.fields = {{"\xc8\xec\xff", paradox::Alpha, 20}};   // "Имя" in Windows-1251
        t.records = {px::alpha(stored, 20)};
        Fixture f;
        f.add("t.db", px::write(t));
        if (!cpg.isEmpty())
            f.add("T.CPG", cpg);
        f.open();
        QCOMPARE(f.table.displayText(0), shown);
        if (codePage == 1251 && cpg.isEmpty())
            QCOMPARE(f.table.fieldName(0), QStringLiteral("Имя"));
    }

    void chainOutOfFileOrder()
    {
        px::Table t;
        t.fields = kPeople;
        t.recordsPerBlock = 2;
        t.chain = {3, 1, 2};
        for (int i = 1; i <= 6; ++i)
            t.records << person(i, "p" + QByteArray::number(i));
        Fixture f;
        f.add("t.db", px::write(t));
        f.open();
        const Rows whole = readAll(f.table);
        QCOMPARE(column(whole, 0), (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(f.table.recordCount(), 6);
        // Its parts, one after the other, read what the whole reads.
        Rows joined;
        for (const auto &[from, to] : {std::pair(0, 1), std::pair(1, 4), std::pair(4, 6)}) {
            const std::unique_ptr<DatabaseTable> part = f.table.part(from, to);
            QVERIFY(part);
            joined += readAll(*part);
        }
        QCOMPARE(joined, whole);
    }

    void emptyTable()
    {
        px::Table t;
        t.fields = kPeople;
        Fixture f;
        f.add("t.db", px::write(t));
        f.open();
        QCOMPARE(namesOf(f.table), (QStringList{"Id", "Name"}));
        QVERIFY(f.table.eof());
        QCOMPARE(f.table.recordCount(), 0);
        f.table.setIndexFieldNames(QString());
        QVERIFY(f.table.eof());
    }

    // A keyed table of people, and a secondary index over two fields
    // (Name, Town) whose own records name the people by their key.
    void secondaryIndexOverTwoFields()
    {
        const QList<px::Field> fields = {{"Id", paradox::Long, 4}, {"Name", paradox::Alpha, 10},
                                         {"Town", paradox::Alpha, 10}};
        px::Table t;
        t.fileType = 0;
        t.primaryKeyFields = 1;
        t.fields = fields;
        const QList<QByteArrayList> people = {{"1", "Ann", "Oslo"}, {"2", "Bob", "Bergen"}, {"3", "Ann", "Bergen"}};
        for (const QByteArrayList &p : people)
            t.records << px::longInt(p[0].toInt()) + px::alpha(p[1], 10) + px::alpha(p[2], 10);
        Fixture f;
        f.add("t.db", px::write(t));
        px::Table index;
        index.fileType = 8;
        index.primaryKeyFields = 3;
        index.fields = {{"Name", paradox::Alpha, 10}, {"Town", paradox::Alpha, 10}, {"Id", paradox::Long, 4},
                        {"Blk Num", paradox::Short, 2}};
        for (const auto &[name, town, id] : {std::tuple("Ann", "Bergen", 3), std::tuple("Ann", "Oslo", 1),
                                             std::tuple("Bob", "Bergen", 2)})
            index.records << px::alpha(name, 10) + px::alpha(town, 10) + px::longInt(id) + px::shortInt(1);
        f.add("T.XG1", px::write(index));
        f.open();
        f.table.setIndexFieldNames("name;town");
        QCOMPARE(column(readAll(f.table), 0), (QStringList{"3", "1", "2"}));
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.setIndexFieldNames("Name"));
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.setIndexFieldNames("Town;Name"));
    }

    void staleSecondaryIndexes_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<quint8>("keyType");
        QTest::newRow("a record left out") << QList<int>{1, 2} << quint8(paradox::Long);
        QTest::newRow("a record named twice") << QList<int>{1, 1, 2} << quint8(paradox::Long);
        QTest::newRow("a record the table lacks") << QList<int>{1, 2, 9} << quint8(paradox::Long);
        QTest::newRow("a key of another type") << QList<int>{1, 2, 3} << quint8(paradox::AutoInc);
    }
    void staleSecondaryIndexes()
    {
        QFETCH(QList<int>, ids);
        QFETCH(quint8, keyType);
        px::Table t;
        t.fileType = 0;
        t.primaryKeyFields = 1;
        t.fields = kPeople;
        t.records = {person(1, "a"), person(2, "b"), person(3, "c")};
        px::Table index;
        index.fileType = 5;
        index.primaryKeyFields = 2;
        index.fields = {{"Name", paradox::Alpha, 10}, {"Id", keyType, 4}, {"Blk Num", paradox::Short, 2}};
        for (int id : ids)
            index.records << px::alpha("x", 10) + px::longInt(id) + px::shortInt(1);
        Fixture f;
        f.add("t.db", px::write(t));
        f.add("t.X02", px::write(index));
        f.open();
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.setIndexFieldNames("Name"));
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        px::Table t;
        t.fields = kPeople;
        t.recordsPerBlock = 2;
        for (int i = 1; i <= 6; ++i)
            t.records << person(i, "p");
        const QByteArray good = px::write(t);
        const auto patched = [&](int at, QByteArray bytes) {
            QByteArray b = good;
            b.replace(at, bytes.size(), bytes);
            return b;
        };
        const int block1 = 2048, block2 = 2048 + 2048;
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("<html><body>no table</body></html>\n").repeated(20);
        for (int cut : {1, 60, 0x77, 0x100, 2047, 2048 + 3, 2048 + 20, int(good.size()) - 2048})
            QTest::newRow(qPrintable(QStringLiteral("cut at %1").arg(cut))) << good.left(cut);
        QTest::newRow("record size not the fields'") << patched(0x00, QByteArray("\x0f\x00", 2));
        QTest::newRow("record size 0") << patched(0x00, QByteArray("\x00\x00", 2));
        QTest::newRow("header larger than the file") << patched(0x02, QByteArray("\xff\xff", 2));
        QTest::newRow("file type of a primary index") << patched(0x04, QByteArray("\x01", 1));
        QTest::newRow("no such block size") << patched(0x05, QByteArray("\x05", 1));
        QTest::newRow("more fields than the header holds") << patched(0x21, QByteArray("\xff\xff", 2));
        QTest::newRow("no fields") << patched(0x21, QByteArray("\x00\x00", 2));
        QTest::newRow("a key of more fields than there are") << patched(0x23, QByteArray("\x03\x00", 2));
        QTest::newRow("version byte 0") << patched(0x39, QByteArray("\x00", 1));
        QTest::newRow("encrypted") << patched(0x5C, QByteArray("\x01\x02\x03\x04", 4));
        QTest::newRow("a field of length zero") << patched(0x78 + 3, QByteArray("\x00", 1));
        QTest::newRow("an unknown field type") << patched(0x78, QByteArray("\x42", 1));
        QTest::newRow("first block past the file") << patched(0x0E, QByteArray("\x09\x00", 2));
        QTest::newRow("a block pointing past the file") << patched(block1, QByteArray("\x63\x00", 2));
        QTest::newRow("a block pointing at itself") << patched(block1, QByteArray("\x01\x00", 2));
        QTest::newRow("two blocks in a loop") << patched(block2, QByteArray("\x01\x00", 2));
        QTest::newRow("records not a whole number") << patched(block1 + 4, QByteArray("\x05\x00", 2));
        QTest::newRow("more records than the block holds") << patched(block1 + 4, QByteArray("\x00\x7f", 2));
        QTest::newRow("the chain passes the blocks the header counts") << patched(0x0C, QByteArray("\x01\x00", 2));
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.add("t.db", bytes);
        QVERIFY_THROWS_EXCEPTION(TableError, {
            f.open();
            readAll(f.table);
        });
        QVERIFY(!f.table.isOpen());
    }

    // The records are those the header promises, read from the chain of
    // blocks; a file may end inside the unused tail of its last block, but
    // fewer records than promised is a damaged table, never an empty or a
    // shorter one.
    void recordsTheHeaderPromises_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("records"); // -1: refused
        px::Table t;
        t.fields = kPeople;
        t.recordsPerBlock = 2;
        for (int i = 1; i <= 5; ++i)
            t.records << person(i, "p");
        const QByteArray good = px::write(t);
        const auto patched = [](QByteArray b, int at, QByteArray bytes) { return b.replace(at, bytes.size(), bytes); };
        // Blocks of 2 KB after a header of 2 KB; the third block holds one record of 14 bytes.
        const int lastRecord = 2048 + 2 * 2048 + 6;
        QTest::newRow("the whole file") << good << 5;
        QTest::newRow("the file ends behind the last record") << good.left(lastRecord + 14) << 5;
        QTest::newRow("the file ends inside the last record") << good.left(lastRecord + 7) << -1;
        QTest::newRow("the file ends inside the last block's header") << good.left(lastRecord - 3) << -1;
        QTest::newRow("the header promises fewer than the blocks hold")
            << patched(good, 0x06, QByteArray("\x03\x00\x00\x00", 4)) << 3;
        QTest::newRow("the header promises more than the blocks hold")
            << patched(good, 0x06, QByteArray("\x06\x00\x00\x00", 4)) << -1;
        QTest::newRow("the header promises 2^32 - 1") << patched(good, 0x06, QByteArray("\xff\xff\xff\xff", 4)) << -1;
        QTest::newRow("a header of 0 records") << patched(good, 0x06, QByteArray(4, '\0')) << 0;
        QTest::newRow("a first block of 0") << patched(good, 0x0E, QByteArray(2, '\0')) << -1;
        QTest::newRow("a chain that yields none of them") << patched(good, 2048 + 4, QByteArray("\xff\xff", 2)) << -1;
        px::Table empty;
        empty.fields = kPeople;
        QTest::newRow("a table written without records") << px::write(empty) << 0;
    }
    void recordsTheHeaderPromises()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, records);
        Fixture f;
        f.add("t.db", bytes);
        if (records < 0) {
            QVERIFY_THROWS_EXCEPTION(TableError, f.open());
            QVERIFY(!f.table.isOpen());
            return;
        }
        f.open();
        QCOMPARE(f.table.fieldCount(), 2);
        const Rows rows = readAll(f.table);
        QCOMPARE(rows.size(), records);
        for (int i = 0; i < records; ++i)
            QCOMPARE(rows[i], (QStringList{QString::number(i + 1), "p"}));
    }

    // The header's count of blocks bounds the chain, and so does the file:
    // a count beyond the file is harmless while the chain stays inside it.
    void moreBlocksClaimedThanTheFileHas()
    {
        px::Table t;
        t.fields = kPeople;
        t.recordsPerBlock = 1;
        t.records = {person(1, "a"), person(2, "b")};
        QByteArray bytes = px::write(t);
        bytes[0x0C] = char(0xFF);
        Fixture f;
        f.add("t.db", bytes);
        f.open();
        QCOMPARE(readAll(f.table).size(), 2);
    }

    void tableChoosesByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow(".db") << "t.db" << true;
        QTest::newRow(".DB") << "T.DB" << true;
        QTest::newRow(".Db") << "t.Db" << true;
        QTest::newRow("a Paradox table named .dbf") << "t.dbf" << false;
        QTest::newRow("no extension") << "t" << false;
        QTest::newRow(".xls") << "t.xls" << false;
    }
    void tableChoosesByExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        px::Table t;
        t.fields = kPeople;
        t.records = {person(1, "a")};
        Fixture f;
        f.add(name, px::write(t));
        Table table(QLocale::c());
        table.setTableName(f.path(name));
        if (opens) {
            table.open();
            QCOMPARE(readAll(table), Rows{QStringList({"1", "a"})});
        } else {
            QVERIFY_THROWS_EXCEPTION(TableError, table.open());
            QVERIFY(!table.isOpen());
            QVERIFY(table.eof());
        }
    }
};

QTEST_GUILESS_MAIN(ParadoxTablesTest)
#include "tst_markup_paradoxtables.moc"
