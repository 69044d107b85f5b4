// Reading dBASE tables: real tables written by dBASE III to 7, Clipper,
// FoxPro and Visual FoxPro; tables written here for what they lack (nulls of
// every Visual FoxPro type, Cyrillic code pages, each kind of memo file,
// production and single indexes, dBASE 7 numbers, damaged files); and one
// written by shapelib to check our reading against another writer.
//
// Real tables (copied into a temporary folder, licences beside them in the
// data folder):
//   dbase/dans-dbf-lib/  DANS-KNAW/dans-dbf-lib, src/test/resources (Apache-2.0)
//   dbase/infused-dbf/   infused/dbf, its test fixtures folder (MIT)
//   dbase/dbase-rs/      tmontaigu/dbase-rs, tests/data and tests/fuzz (MIT)
//   dbase/go-dbase/      Valentin-Kaiser/go-dbase, examples/test_data (BSD-3-Clause)
//   dbase/dbase-net/     henck/dBASE.NET, dBASE.NET.Tests/fixtures (MIT)

#include "markup/dbasetable.h"
#include "markup/table.h"
#include "markup/tableerror.h"
#include "support/dbasewriter.h"
#include "support/tabledata.h"
#include "support/tablereading.h"

#include <QTemporaryDir>
#include <QtTest>

#include <shapefil.h>

using namespace markup;

namespace db = dbasewriter;

using tablereading::column;
using tablereading::namesOf;
using tablereading::readAll;
using tablereading::Rows;

namespace {

// A folder of table files written by the test.
struct Fixture : tablereading::Fixture<DbaseTable> {
    void open(const QString &name = QStringLiteral("t.dbf")) { tablereading::Fixture<DbaseTable>::open(name); }
};

// Opens a real table copied into `dir`.
void openReal(const QStringList &files, QTemporaryDir &dir, DbaseTable &table, const QString &as = QString())
{
    QVERIFY(tabledata::copy(files, dir.path()));
    QString name = QFileInfo(files.first()).fileName();
    if (!as.isEmpty() && as != name) {
        QVERIFY(QFile::rename(dir.filePath(name), dir.filePath(as)));
        name = as;
    }
    table.setTableName(dir.filePath(name));
    table.open();
}

// A people table: NAME C10, TOWN C10, AGE N3, BORN D8.
db::Table people(const QList<QByteArrayList> &rows)
{
    db::Table t;
    t.fields = {{"NAME", 'C', 10}, {"TOWN", 'C', 10}, {"AGE", 'N', 3}, {"BORN", 'D', 8}};
    for (const QByteArrayList &r : rows)
        t.records << r[0].leftJustified(10, ' ') + r[1].leftJustified(10, ' ') + r[2].rightJustified(3, ' ')
                         + r[3].leftJustified(8, ' ');
    return t;
}

// A Visual FoxPro table with a nullable field of every type and the hidden
// null flags; V holds "xy" with its length in the last byte (length bit 8).
struct VisualFoxProNulls {
    static inline const QStringList kTexts = {"abc", "12.50", "29 Feb 2024", "True", "-42", "-12.3456",
                                              "29 Feb 2024 06:07:08", "0.50", "xy", "a memo"};

    VisualFoxProNulls()
    {
        table.version = 0x30;
        table.fields = {{"C", 'C', 5, 0, 2}, {"N", 'N', 6, 2, 2}, {"D", 'D', 8, 0, 2}, {"L", 'L', 1, 0, 2},
                        {"I", 'I', 4, 0, 2}, {"Y", 'Y', 8, 4, 2}, {"T", 'T', 8, 0, 2}, {"B", 'B', 8, 2, 2},
                        {"V", 'V', 6, 0, 2}, {"M", 'M', 4, 0, 2}, {"_NullFlags", '0', 2, 0, 1}};
        memo = db::fpt({"a memo"}, 64, &blocks);
    }

    // The values above, with these null bits set besides V's length bit.
    QByteArray values(quint16 nullBits) const
    {
        QByteArray record = QByteArray("abc  ") + " 12.50" + "20240229" + "T";
        QByteArray i(4, '\0'), y(8, '\0'), ts(8, '\0'), b(8, '\0'), m(4, '\0'), flags(2, '\0');
        qToLittleEndian(qint32(-42), i.data());
        qToLittleEndian(qint64(-123456), y.data());
        qToLittleEndian(quint32(QDate(2024, 2, 29).toJulianDay()), ts.data());
        qToLittleEndian(quint32((6 * 3600 + 7 * 60 + 8) * 1000), ts.data() + 4);
        const double half = 0.5;
        std::memcpy(b.data(), &half, 8);
        qToLittleEndian(blocks[0], m.data());
        qToLittleEndian(quint16(nullBits | 1u << 8), flags.data());
        return record + i + y + ts + b + QByteArray("xy\0\0\0\x02", 6) + m + flags;
    }

    void addTo(Fixture &f) const
    {
        f.add("t.dbf", db::write(table));
        f.add("t.fpt", memo);
        f.open();
    }

    db::Table table;
    QList<quint32> blocks;
    QByteArray memo;
};

const QList<QByteArrayList> kPeople = {
    {"Olga", "Oslo", "30", "19940105"}, {"Anna", "Bergen", "7", "20170301"}, {"Olga", "Bergen", "102", "19220101"},
    {"Boris", "Oslo", "", ""},          {"anna", "Oslo", "45", "19790630"},
};

} // namespace

class DbaseTablesTest : public QObject {
    Q_OBJECT
private slots:
    void realTables_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("texts");
        const QString d = QStringLiteral("dbase/dans-dbf-lib/");
        const QString i = QStringLiteral("dbase/infused-dbf/");
        QTest::newRow("numbers kept digit for digit, blanks null")
            << QStringList{d + "dbase3plus/types/NUMBER.DBF"} << 10 << 0
            << QStringList{"1", "1", "1111111111111111040", "111.111111111111100", "1.1"};
        QTest::newRow("a blank record")
            << QStringList{d + "dbase3plus/types/NUMBER.DBF"} << 10 << 9 << QStringList{"", "", "", "", ""};
        QTest::newRow("dates up to 2970") << QStringList{d + "dbase3plus/types/DATE9999.DBF"} << 3 << 2
            << QStringList{"1 Jan 2970"};
        QTest::newRow("logical Y") << QStringList{d + "dbase3plus/types/BOOLEAN.DBF"} << 5 << 2
            << QStringList{"true", "True"};
        QTest::newRow("dBASE III memo (.dbt), a deleted record left out")
            << QStringList{d + "dbase3plus/cars_del/cars.dbf", d + "dbase3plus/cars_del/cars.dbt"} << 3 << 1
            << QStringList{"JETTA", "1990", "True", "12 Feb 1990", "999.999", "DESCRIPTION OF VOLKSAWGEN JETTA, YEAR MODEL 1990"};
        QTest::newRow("dBASE IV memo (.dbt)")
            << QStringList{i + "dbase_8b.dbf", i + "dbase_8b.dbt"} << 10 << 0
            << QStringList{"One", "1.00", "1 Jan 1970", "True", "1.234567890123460000", "First memo\r\n"};
        QTest::newRow("FoxPro 2 memo (.fpt)")
            << QStringList{d + "foxpro26/types/MEMOTEST.DBF", d + "foxpro26/types/MEMOTEST.FPT"} << 4 << 0
            << QStringList{"One character memo", "m"};
        QTest::newRow("Windows-1251 by the language driver")
            << QStringList{i + "cp1251.dbf"} << 4 << 0 << QStringList{"1", "амбулаторно-поликлиническое"};
        QTest::newRow("UTF-8 by the document rule")
            << QStringList{i + "dbase_03_cyrillic.dbf"} << 2 << 0 << QStringList{"Номер", "36.30"};
        QTest::newRow("GBK by the language driver")
            << QStringList{"dbase/dbase-rs/data/cp936.dbf"} << 1 << 0 << QStringList{"测试中文"};
        QTest::newRow("Visual FoxPro integer, currency, logical, hidden null flags")
            << QStringList{i + "dbase_31.dbf"} << 77 << 0
            << QStringList{"1", "Chai", "1", "1", "10 boxes x 20 bags", "18.0000", "39", "0", "10", "False"};
        QTest::newRow("Visual FoxPro varying, double, datetime, memo; a deleted record left out")
            << QStringList{"dbase/go-dbase/table/TEST.DBF", "dbase/go-dbase/table/TEST.FPT"} << 2 << 0
            << QStringList{"1", "TEST PRODUCT", "12.3456", "78.9000", "10 Apr 2022", "10 Apr 2022 00:00:00", "4.56",
                           "123", "True", "PRODUCT DESCRIPTION", "19.99", "1", "", "", "Test value with variable length",
                           ""};
        QTest::newRow("a record length one short of the fields")
            << QStringList{"dbase/dbase-rs/data/stations_with_deleted.dbf"} << 5 << 0
            << QStringList{"Franconia-Springfield", "#0000ff", "rail-metro", "blue"};
        QTest::newRow("overflow stars are null")
            << QStringList{"dbase/dbase-rs/data/contain_none_float.dbf"} << 1 << 0
            << QStringList{"tralala", "12.345", "", "4", ""};
        QTest::newRow("leading blanks of a character field kept")
            << QStringList{"dbase/dbase-rs/data/stations_optional.dbf"} << 6 << 1
            << QStringList{" Franconia-Springfield", " #0000ff", " rail-metro", ""};
        QTest::newRow("no fields") << QStringList{i + "polygon.dbf"} << 1 << 0 << QStringList{};
        QTest::newRow("Clipper's padding byte after the field list")
            << QStringList{d + "clipper5/rndtrip/TABLE1.DBF"} << 4 << 0
            << QStringList{"1", "String data 01", "True", "18 Mar 1909", "1234.56"};
        QTest::newRow("Visual FoxPro's backlink area after the field list")
            << QStringList{i + "foxprodb/setup.dbf"} << 3 << 0 << QStringList{"CALLS", "21"};
        QTest::newRow("cp866 without a language driver, chosen for the table")
            << QStringList{d + "russian_foxpro/rus.dbf", d + "russian_foxpro/rus.fpt"} << 2 << 0
            << QStringList{"1", "Рефакторинг. Улучшение существующего кода",
                           "Мартин Фаулер,Кент Бек,Джон Браун,Вильям Апдайк,Дон Робертс"};
        QTest::newRow("cp866 without a language driver, dBASE III")
            << QStringList{"dbase/dbase-net/CP866/SPXXXX0159.dbf"} << 1 << 0
            << QStringList{"", "", "123456789", "00", "1300.52", "ПОРОШЕНКО", "ПЕТР", "АЛЕКСЕЕВИЧ"};
    }
    void realTables()
    {
        REQUIRE_TABLE_DATA();
        QFETCH(QStringList, files);
        QFETCH(int, records);
        QFETCH(int, row);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        DbaseTable table(QLocale::c());
        openReal(files, dir, table);
        const Rows rows = readAll(table);
        QCOMPARE(rows.size(), records);
        QCOMPARE(rows[row].mid(0, texts.size()), texts);
    }

    // Visual FoxPro date-times keep their seconds in every locale, as the clock shows them.
    void dateTimesInTheRussianLocale()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        DbaseTable table{QLocale(QLocale::Russian)};
        openReal({"dbase/infused-dbf/foxprodb/calls.dbf"}, dir, table);
        QCOMPARE(table.displayText(2), QStringLiteral("21.11.1994 13:35:39"));
    }

    void fieldNamesAndHiddenFields()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        DbaseTable table(QLocale::c());
        openReal({"dbase/infused-dbf/dbase_03_cyrillic.dbf"}, dir, table);
        QCOMPARE(namesOf(table), (QStringList{"ШАР", "ПЛОЩА"}));
        QTemporaryDir other;
        DbaseTable vfp(QLocale::c());
        openReal({"dbase/infused-dbf/dbase_32.dbf"}, other, vfp);
        QCOMPARE(namesOf(vfp), QStringList{"NAME"});
    }

    void everyRecordDeleted()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        DbaseTable table(QLocale::c());
        openReal({"dbase/dans-dbf-lib/dbase3plus/cars_del2/cars.dbf", "dbase/dans-dbf-lib/dbase3plus/cars_del2/cars.dbt"},
                 dir, table);
        QCOMPARE(table.fieldCount(), 6);
        QVERIFY(table.eof());
    }

    // Both tables are cp866 with no language driver; a .cpg beside them names it.
    void cp866NamedByACpgFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("FoxPro with a memo")
            << QStringList{"dbase/dans-dbf-lib/russian_foxpro/rus.dbf", "dbase/dans-dbf-lib/russian_foxpro/rus.fpt"} << 2
            << "Мартин Фаулер,Кент Бек,Джон Браун,Вильям Апдайк,Дон Робертс";
        QTest::newRow("dBASE III") << QStringList{"dbase/dbase-net/CP866/SPXXXX0159.dbf"} << 5 << "ПОРОШЕНКО";
    }
    void cp866NamedByACpgFile()
    {
        REQUIRE_TABLE_DATA();
        QFETCH(QStringList, files);
        QFETCH(int, field);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(tabledata::copy(files, dir.path()));
        const QString name = QFileInfo(files.first()).fileName();
        QFile cpg(dir.filePath(QFileInfo(name).completeBaseName() + ".CPG"));
        QVERIFY(cpg.open(QIODevice::WriteOnly));
        cpg.write("866\n");
        cpg.close();
        DbaseTable table(QLocale::c());
        table.setTableName(dir.filePath(name));
        table.open();
        QCOMPARE(table.displayText(field), text);
        if (table.fieldCount() > 1 && table.fieldName(1) == "BOOK")
            QVERIFY(table.displayText(1).startsWith("Рефакторинг."));
    }

    void damagedRealTables_data()
    {
        QTest::addColumn<QStringList>("files");
        const QString d = QStringLiteral("dbase/dans-dbf-lib/dbase3plus/fileExceptions/");
        QTest::newRow("one byte") << QStringList{d + "EMPTY.DBF"};
        QTest::newRow("memo pointers past the .dbt") << QStringList{d + "PNTRERR.DBF", d + "PNTRERR.DBT"};
        QTest::newRow("a memo table without its .dbt") << QStringList{d + "MISSMEMO.DBF"};
        QTest::newRow("a .dbt of one byte") << QStringList{d + "MEMEMPTY.DBF", d + "MEMEMPTY.DBT"};
        QTest::newRow("no .dbt beside it") << QStringList{"dbase/infused-dbf/dbase_83_missing_memo.dbf"};
        QTest::newRow("FoxBase 0x02") << QStringList{"dbase/infused-dbf/dbase_02.dbf"};
        for (const char *fuzzed : {"read_all/empty-logical-field.bin", "read_all/invalid-time-word.bin",
                                   "read_all/julian-day-overflow.bin", "read_all/oob-memo-field-bytes.bin",
                                   "reader_new/reader-new-overflow.bin"})
            QTest::newRow(fuzzed) << QStringList{QStringLiteral("dbase/dbase-rs/fuzz/") + fuzzed};
    }
    void damagedRealTables()
    {
        REQUIRE_TABLE_DATA();
        QFETCH(QStringList, files);
        QTemporaryDir dir;
        DbaseTable table(QLocale::c());
        QVERIFY_THROWS_EXCEPTION(TableError, {
            openReal(files, dir, table, QFileInfo(files.first()).completeBaseName() + ".dbf");
            readAll(table);
        });
    }

    // dBASE 7: a long field name with a blank, an AutoInc stored the dBASE 7
    // way; its memo file is not there.
    void dBase7()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        DbaseTable table(QLocale::c());
        openReal({"dbase/infused-dbf/dbase_8c.dbf"}, dir, table);
        QCOMPARE(namesOf(table), (QStringList{"ID", "Name", "Species", "Length CM", "Description", "OLE Graphic"}));
        QCOMPARE(table.displayText(0), QStringLiteral("1"));
        QCOMPARE(table.displayText(1), QStringLiteral("Clown Triggerfish"));
        QCOMPARE(table.displayText(3), QStringLiteral("100.0000"));
        QCOMPARE(table.displayText(5), QString());
        QVERIFY_THROWS_EXCEPTION(TableError, table.displayText(4));
    }

    void dBase7Numbers()
    {
        db::Table t;
        t.version = 0x04;
        t.fields = {{"COUNT", '+', 4}, {"LONG", 'I', 4}, {"DOUBLE", 'O', 8}, {"STAMP", '@', 8}};
        const auto sortable32 = [](qint32 v) {
            QByteArray b(4, '\0');
            qToBigEndian(quint32(v) ^ 0x80000000u, b.data());
            return b;
        };
        const auto sortableDouble = [](double v) {
            quint64 raw;
            std::memcpy(&raw, &v, 8);
            raw = v < 0 ? ~raw : raw ^ (quint64(1) << 63);
            QByteArray b(8, '\0');
            qToBigEndian(raw, b.data());
            return b;
        };
        // 16 August 2000 17:21:41 as dBASE 7 writes it: a plain big-endian double.
        const QByteArray stamp = QByteArray::fromHex("42ccb20e0340df00");
        t.records = {sortable32(3) + sortable32(-70000) + sortableDouble(-2.5) + stamp,
                     QByteArray(4, '\0') + QByteArray(4, '\0') + QByteArray(8, '\0') + QByteArray(8, '\0')};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.open();
        const Rows rows = readAll(f.table);
        QCOMPARE(rows[0], (QStringList{"3", "-70000", "-2.5", "16 Aug 2000 17:21:41"}));
        QCOMPARE(rows[1], QStringList(4, QString()));
    }

    void visualFoxProNullsOfEveryType()
    {
        // Every null bit set, beside values that are blank or zero.
        VisualFoxProNulls t;
        QByteArray nulls = QByteArray(5 + 6 + 8 + 1, ' ') + QByteArray(4 + 8 + 8 + 8 + 6 + 4, '\0');
        nulls += QByteArray("\xff\x07", 2);
        t.table.records = {t.values(0), nulls};
        Fixture f;
        t.addTo(f);
        QCOMPARE(f.table.fieldCount(), 10);
        const Rows rows = readAll(f.table);
        QCOMPARE(rows[0], VisualFoxProNulls::kTexts);
        QCOMPARE(rows[1], QStringList(10, QString()));
    }

    // A number written with an exponent keeps its own digits: its field
    // cannot hold the 309 digits of 1e308 written out.
    void numbersWithAnExponent()
    {
        db::Table t;
        t.fields = {{"HUGE", 'N', 10}, {"LARGE", 'N', 20, 3}, {"SMALL", 'F', 10, 2}};
        t.records = {QByteArray("     1e308") + QByteArray("1e15").rightJustified(20, ' ') + QByteArray("  2.5E-003")};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.open();
        QCOMPARE(readAll(f.table), Rows{QStringList({"1e+308", "1e+15", "0.0025"})});
    }

    // A character field's decimals are its length's high byte (Clipper)
    // only where the header's record length says so; Excel writes decimals
    // there that mean nothing.
    void characterFieldDecimals_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("the plain length, as Excel writes it") << 8 << 2 << QByteArray("0507121 ");
        QTest::newRow("the long length, as Clipper writes it") << 520 << 2 << QByteArray("x").repeated(519) + "y";
    }
    void characterFieldDecimals()
    {
        QFETCH(int, length);
        QFETCH(int, decimals);
        QFETCH(QByteArray, stored);
        db::Table t;
        t.fields = {{"CODE", 'C', length}, {"N", 'N', 3}};
        t.records = {stored + "  7", QByteArray(length, ' ') + "  8"};
        QByteArray bytes = db::write(t);
        bytes[32 + 17] = char(decimals); // the writer puts the length's high byte there
        Fixture f;
        f.add("t.dbf", bytes);
        f.open();
        QCOMPARE(readAll(f.table), (Rows{{QString::fromLatin1(stored.trimmed()), "7"}, {"", "8"}}));
    }

    void visualFoxProNullFlagEmptiesItsOwnField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("bit");
        // The varying field's length bit is 8, its null bit the next.
        const QList<int> bits = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10};
        const VisualFoxProNulls t;
        for (int field = 0; field < bits.size(); ++field)
            QTest::addRow("%s, bit %d", t.table.fields[field].name.constData(), bits[field]) << field << bits[field];
    }

    // One flag at a time, so each flag is seen to belong to its own field.
    void visualFoxProNullFlagEmptiesItsOwnField()
    {
        QFETCH(int, field);
        QFETCH(int, bit);
        VisualFoxProNulls t;
        t.table.records = {t.values(1 << bit)};
        Fixture f;
        t.addTo(f);
        QStringList expected = VisualFoxProNulls::kTexts;
        expected[field].clear();
        QCOMPARE(readAll(f.table), Rows{expected});
    }

    void blankValuesAreNull()
    {
        db::Table t = people({{"", "", "", ""}});
        t.fields << db::Field{"OK", 'L', 1} << db::Field{"MEMO", 'M', 10};
        t.records[0] += " ?"[1] + QByteArray(10, ' ');
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.open();
        QCOMPARE(readAll(f.table), Rows{QStringList(6, QString())});
    }

    void deletedRecordsAmidLiveOnes()
    {
        db::Table t = people(kPeople);
        t.deleted = {0, 2, 4};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.open();
        QCOMPARE(column(readAll(f.table), 0), (QStringList{"Anna", "Boris"}));
        QCOMPARE(f.table.recordCount(), 5);   // an upper bound for progress
    }

    // The parts of a table read, one after the other, what the whole reads,
    // in its own order or an index's, its deleted records left out.
    void partsReadTheirShareOfTheRecords_data()
    {
        QTest::addColumn<QString>("indexFields");
        QTest::newRow("the file's order") << "";
        QTest::newRow("an index's order") << "NAME";
    }
    void partsReadTheirShareOfTheRecords()
    {
        QFETCH(QString, indexFields);
        db::Table t = people(kPeople);
        t.deleted = {1, 4};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.add("t.mdx", db::mdx({{"NAME", "NAME"}}));
        f.open();
        f.table.setIndexFieldNames(indexFields);
        const Rows whole = readAll(f.table);
        Rows joined;
        for (const auto &[from, to] : {std::pair(0, 2), std::pair(2, 3), std::pair(3, 5)}) {
            const std::unique_ptr<DatabaseTable> part = f.table.part(from, to);
            QVERIFY(part);
            QCOMPARE(part->fieldCount(), f.table.fieldCount());
            joined += readAll(*part);
        }
        QCOMPARE(joined, whole);
        QCOMPARE(whole.size(), 3);
    }

    void codePages_data()
    {
        QTest::addColumn<quint8>("driver");
        QTest::addColumn<QByteArray>("cpg");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        const QByteArray cp866("\x8f\xe0\xa8\xa2\xa5\xe2");
        const QByteArray cp1251("\xcf\xf0\xe8\xe2\xe5\xf2");
        const QByteArray cp866World("\x8f\xe0\xa8\xa2\xa5\xe2, \xac\xa8\xe0");
        QTest::newRow("driver 0x65, cp866") << quint8(0x65) << QByteArray() << cp866 << "Привет";
        QTest::newRow("driver 0x26, cp866") << quint8(0x26) << QByteArray() << cp866 << "Привет";
        QTest::newRow("driver 0xC9, Windows-1251") << quint8(0xC9) << QByteArray() << cp1251 << "Привет";
        QTest::newRow("driver 0x64, cp852") << quint8(0x64) << QByteArray() << QByteArray("\xa5\x9f") << "ąč";
        QTest::newRow(".cpg UTF-8") << quint8(0) << QByteArray("UTF-8") << QStringLiteral("Привет").toUtf8() << "Привет";
        QTest::newRow(".cpg over the driver") << quint8(0xC9) << QByteArray("CP866") << cp866 << "Привет";
        QTest::newRow("a .cpg naming nothing known") << quint8(0x65) << QByteArray("???") << cp866 << "Привет";
        QTest::newRow("no driver: UTF-8 when valid") << quint8(0) << QByteArray() << QStringLiteral("Ёж").toUtf8() << "Ёж";
        QTest::newRow("no driver: else Windows-1251") << quint8(0) << QByteArray() << cp1251 << "Привет";
        QTest::newRow("an unknown driver") << quint8(0xF0) << QByteArray() << cp1251 << "Привет";
        QTest::newRow("no driver: cp866 by its letters") << quint8(0) << QByteArray() << cp866World << "Привет, мир";
        QTest::newRow("a .cpg wins over the letters") << quint8(0) << QByteArray("1251") << cp866World << "ЏаЁўҐв, ¬Ёа";
    }
    void codePages()
    {
        QFETCH(quint8, driver);
        QFETCH(QByteArray, cpg);
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        db::Table t;
        t.languageDriver = driver;
        t.fields = {{"NAME", 'C', 20}};
        t.records = {stored};
        Fixture f;
        f.add("t.dbf", db::write(t));
        if (!cpg.isEmpty())
            f.add("T.cpg", cpg);
        f.open();
        QCOMPARE(f.table.displayText(0), shown);
    }

    // A table without a code page is read in one code page throughout: the
    // cells of a Windows-1251 table that happen to be valid UTF-8 too are
    // Windows-1251 like the rest.
    void oneCodePageForTheWholeTable()
    {
        db::Table t;
        t.fields = {{"NAME", 'C', 12}};
        t.records = {QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2").leftJustified(12, ' '), // Привет
                     QByteArray("\xd2\xb9\x35").leftJustified(12, ' '),             // Т№5
                     QByteArray("Ok").leftJustified(12, ' ')};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.open();
        QCOMPARE(column(readAll(f.table), 0), (QStringList{"Привет", "Т№5", "Ok"}));
    }

    void memoFiles_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("dBASE III .dbt") << QByteArray("\x83") << "III" << "t.dbt";
        QTest::newRow("dBASE IV .dbt, blocks of 64") << QByteArray("\x8b") << "IV" << "T.DBT";
        QTest::newRow("FoxPro .fpt, blocks of 64") << QByteArray("\xf5") << "fpt" << "t.FPT";
    }
    void memoFiles()
    {
        QFETCH(QByteArray, version);
        QFETCH(QString, kind);
        QFETCH(QString, file);
        const QList<QByteArray> memos = {"short", QByteArray("a longer memo\r\nover lines ").repeated(40),
                                         QStringLiteral("Ёлка").toUtf8()};
        QList<quint32> blocks;
        const QByteArray memo = kind == "III" ? db::dbtIII(memos, &blocks)
                              : kind == "IV"  ? db::dbtIV(memos, 64, &blocks)
                                              : db::fpt(memos, 64, &blocks);
        db::Table t;
        t.version = quint8(version[0]);
        t.fields = {{"MEMO", 'M', 10}};
        for (quint32 block : blocks)
            t.records << db::memoField(block);
        t.records << QByteArray(10, ' ');
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.add(file, memo);
        f.open();
        QCOMPARE(column(readAll(f.table), 0),
                 (QStringList{"short", QString::fromLatin1(memos[1]), "Ёлка", ""}));
    }

    void softReturnsOfDbaseMemos()
    {
        QList<quint32> blocks;
        const QByteArray memo = db::dbtIII({"one \x8d\ntwo\r\nthree"}, &blocks);
        db::Table t;
        t.version = 0x83;
        t.fields = {{"MEMO", 'M', 10}};
        t.records = {db::memoField(blocks[0])};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.add("t.dbt", memo);
        f.open();
        QCOMPARE(f.table.displayText(0), QStringLiteral("one two\r\nthree"));
    }

    void memosOutsideTheirFile_data()
    {
        QTest::addColumn<QByteArray>("pointer");
        QTest::addColumn<bool>("withMemoFile");
        QTest::newRow("no memo file") << db::memoField(1) << false;
        QTest::newRow("a block past the end") << db::memoField(400) << true;
        QTest::newRow("the largest block number") << db::memoField(4294967295u) << true;
        QTest::newRow("a pointer that is no number") << QByteArray("    12x456") << true;
        QTest::newRow("a pointer past 32 bits") << QByteArray("9999999999") << true;
    }
    void memosOutsideTheirFile()
    {
        QFETCH(QByteArray, pointer);
        QFETCH(bool, withMemoFile);
        QList<quint32> blocks;
        db::Table t;
        t.version = 0x8B;
        t.fields = {{"MEMO", 'M', 10}};
        t.records = {pointer};
        Fixture f;
        f.add("t.dbf", db::write(t));
        if (withMemoFile)
            f.add("t.dbt", db::dbtIV({"memo"}, 512, &blocks));
        f.open();
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.displayText(0));
    }

    // A FoxPro memo claiming more bytes than its file holds.
    void fptMemoLongerThanItsFile()
    {
        QList<quint32> blocks;
        QByteArray memo = db::fpt({"memo"}, 64, &blocks);
        qToBigEndian(quint32(1'000'000), memo.data() + blocks[0] * 64 + 4);
        db::Table t;
        t.version = 0xF5;
        t.fields = {{"MEMO", 'M', 10}};
        t.records = {db::memoField(blocks[0])};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.add("t.fpt", memo);
        f.open();
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.displayText(0));
    }

    void indexes_data()
    {
        QTest::addColumn<QList<db::Tag>>("tags");
        QTest::addColumn<QByteArray>("ndx");
        QTest::addColumn<QString>("indexFields");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("towns");
        const QList<db::Tag> tags = {{"NAMETOWN", "NAME+TOWN"}, {"AGE", "AGE"}, {"BORN", "BORN", true},
                                     {"UPNAME", "UPPER(NAME)"}, {"TOWN", "TOWN", false, true}};
        QTest::newRow("no names: the file's order") << tags << QByteArray() << ""
            << QStringList{"Olga", "Anna", "Olga", "Boris", "anna"} << QStringList{"Oslo", "Bergen", "Bergen", "Oslo", "Oslo"};
        QTest::newRow("a tag over two fields, by bytes")
            << tags << QByteArray() << "name;town" << QStringList{"Anna", "Boris", "Olga", "Olga", "anna"}
            << QStringList{"Bergen", "Oslo", "Bergen", "Oslo", "Oslo"};
        QTest::newRow("numbers by value, a blank first")
            << tags << QByteArray() << "Age" << QStringList{"Boris", "Anna", "Olga", "anna", "Olga"}
            << QStringList{"Oslo", "Bergen", "Oslo", "Oslo", "Bergen"};
        QTest::newRow("a descending tag of dates")
            << tags << QByteArray() << "BORN" << QStringList{"Anna", "Olga", "anna", "Olga", "Boris"}
            << QStringList{"Bergen", "Oslo", "Oslo", "Bergen", "Oslo"};
        QTest::newRow("a unique tag keeps the first record of each key")
            << tags << QByteArray() << "TOWN" << QStringList{"Anna", "Olga"} << QStringList{"Bergen", "Oslo"};
        QTest::newRow("a single index beside the table")
            << QList<db::Tag>{} << QByteArray("TOWN + AGE") << "town; age"
            << QStringList{"Anna", "Olga", "Boris", "Olga", "anna"} << QStringList{"Bergen", "Bergen", "Oslo", "Oslo", "Oslo"};
    }
    void indexes()
    {
        QFETCH(QList<db::Tag>, tags);
        QFETCH(QByteArray, ndx);
        QFETCH(QString, indexFields);
        QFETCH(QStringList, names);
        QFETCH(QStringList, towns);
        Fixture f;
        f.add("t.dbf", db::write(people(kPeople)));
        if (!tags.isEmpty())
            f.add("T.MDX", db::mdx(tags));
        if (!ndx.isEmpty())
            f.add("byTown.NDX", db::ndx(ndx));
        f.open();
        f.table.setIndexFieldNames(indexFields);
        const Rows rows = readAll(f.table);
        QCOMPARE(column(rows, 0), names);
        QCOMPARE(column(rows, 1), towns);
    }

    void deletedRecordsLeaveTheIndexOrderToo()
    {
        db::Table t = people(kPeople);
        t.deleted = {1};
        Fixture f;
        f.add("t.dbf", db::write(t));
        f.add("t.mdx", db::mdx({{"NAME", "NAME"}}));
        f.open();
        f.table.setIndexFieldNames("NAME");
        QCOMPARE(column(readAll(f.table), 0), (QStringList{"Boris", "Olga", "Olga", "anna"}));
    }

    void noSuchIndex_data()
    {
        QTest::addColumn<QString>("indexFields");
        QTest::newRow("a field without a tag") << "BORN";
        QTest::newRow("the tag's fields the other way round") << "TOWN;NAME";
        QTest::newRow("a part of a two-field tag") << "NAME";
        QTest::newRow("an expression tag is no field list") << "UPPER(NAME)";
        QTest::newRow("an index of another table's fields") << "CODE";
        QTest::newRow("no such field") << "NOTHING";
    }
    void noSuchIndex()
    {
        QFETCH(QString, indexFields);
        Fixture f;
        f.add("t.dbf", db::write(people(kPeople)));
        f.add("t.mdx", db::mdx({{"NAMETOWN", "NAME+TOWN"}, {"UPNAME", "UPPER(NAME)"}}));
        f.add("other.ndx", db::ndx("CODE"));
        f.add("damaged.ndx", QByteArray("short"));
        f.open();
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.setIndexFieldNames(indexFields));
        QVERIFY(f.table.isOpen());
    }

    void noIndexFilesAtAll()
    {
        REQUIRE_TABLE_DATA();
        QTemporaryDir dir;
        DbaseTable table(QLocale::c());
        // Its header says a production index exists; there is none.
        openReal({"dbase/dbase-rs/data/KUNDEN-schema-only.DBF"}, dir, table);
        QCOMPARE(table.fieldCount(), 49);
        QVERIFY(table.eof());
        QVERIFY_THROWS_EXCEPTION(TableError, table.setIndexFieldNames("K_N"));
    }

    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = db::write(people(kPeople));
        const auto patched = [&](int at, QByteArray bytes) {
            QByteArray b = good;
            b.replace(at, bytes.size(), bytes);
            return b;
        };
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text") << QByteArray("<html><body>no table</body></html>\n").repeated(20);
        for (int cut : {1, 31, 40, 100, 160, 170})
            QTest::newRow(qPrintable(QStringLiteral("cut at %1").arg(cut))) << good.left(cut);
        QTest::newRow("cut inside the records") << good.left(good.size() - 20);
        QTest::newRow("an unknown version") << patched(0, QByteArray("\x07", 1));
        QTest::newRow("more records claimed than held") << patched(4, QByteArray("\x06\x00\x00\x00", 4));
        QTest::newRow("2^32 - 1 records claimed") << patched(4, QByteArray("\xff\xff\xff\xff", 4));
        QTest::newRow("header length past the file") << patched(8, QByteArray("\xff\xff", 2));
        QTest::newRow("header length cutting a descriptor") << patched(8, QByteArray("\x30\x00", 2));
        QTest::newRow("record length 0") << patched(10, QByteArray("\x00\x00", 2));
        QTest::newRow("a field of length zero") << patched(32 + 16, QByteArray("\x00", 1));
        QTest::newRow("an unknown field type") << patched(32 + 11, QByteArray("Z", 1));
        QTest::newRow("a date field of 7 bytes") << patched(32 * 4 + 16, QByteArray("\x07", 1));
        QTest::newRow("dBASE 7 layout under a dBASE III header") << patched(0, QByteArray("\x04", 1));
        // 161 bytes of header, records of 32.
        QTest::newRow("records starting a byte before the stated header length")
            << patched(8, QByteArray("\xa2\x00", 2));
        QTest::newRow("a zero byte for the end of the field list") << patched(32 + 4 * 32, QByteArray("\x00", 1));
    }
    void damagedFiles()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.add("t.dbf", bytes);
        QVERIFY_THROWS_EXCEPTION(TableError, {
            f.open();
            readAll(f.table);
        });
        QVERIFY(!f.table.isOpen());
    }

    // A record further on that does not start with its deletion flag ends
    // the walk: the table is not what its header says.
    void aRecordWithoutItsDeletionFlag()
    {
        QByteArray bytes = db::write(people(kPeople));
        bytes[161 + 2 * 32] = 'X';
        Fixture f;
        f.add("t.dbf", bytes);
        f.open();
        QVERIFY_THROWS_EXCEPTION(TableError, readAll(f.table));
        f.table.close();
        bytes[161 + 2 * 32] = '\0'; // as some writers leave a live record's flag
        f.add("t.dbf", bytes);
        f.open();
        QCOMPARE(readAll(f.table).size(), 5);
    }

    // A table written by shapelib reads back with the values it was given.
    void writtenByShapelib()
    {
        QTemporaryDir dir;
        const QByteArray path = QFile::encodeName(dir.filePath("shp.dbf"));
        DBFHandle h = DBFCreateEx(path.constData(), "LDID/201");
        QVERIFY(h);
        DBFAddNativeFieldType(h, "NAME", 'C', 20, 0);
        DBFAddNativeFieldType(h, "QTY", 'N', 5, 0);
        DBFAddNativeFieldType(h, "PRICE", 'N', 10, 2);
        DBFAddNativeFieldType(h, "BORN", 'D', 8, 0);
        DBFAddNativeFieldType(h, "OK", 'L', 1, 0);
        DBFWriteStringAttribute(h, 0, 0, "\xc8\xe2\xe0\xed\xee\xe2");   // Иванов in Windows-1251
        DBFWriteIntegerAttribute(h, 0, 1, -42);
        DBFWriteDoubleAttribute(h, 0, 2, 1234.5);
        DBFWriteAttributeDirectly(h, 0, 3, const_cast<char *>("19991231"));
        DBFWriteLogicalAttribute(h, 0, 4, 'T');
        for (int field = 0; field < 5; ++field)
            DBFWriteNULLAttribute(h, 1, field);
        DBFWriteStringAttribute(h, 2, 0, "gone");
        DBFMarkRecordDeleted(h, 2, 1);
        DBFClose(h);

        DbaseTable table(QLocale::c());
        table.setTableName(dir.filePath("shp.dbf"));
        table.open();
        QCOMPARE(namesOf(table), (QStringList{"NAME", "QTY", "PRICE", "BORN", "OK"}));
        QCOMPARE(readAll(table), (Rows{{"Иванов", "-42", "1234.50", "31 Dec 1999", "True"}, QStringList(5, QString())}));
    }

    void tableChoosesByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("opens");
        QTest::newRow(".dbf") << "t.dbf" << true;
        QTest::newRow(".DBF") << "T.DBF" << true;
        QTest::newRow(".Dbf") << "t.Dbf" << true;
        QTest::newRow("a dBASE table named .db") << "t.db" << false;
    }
    void tableChoosesByExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, opens);
        Fixture f;
        f.add(name, db::write(people(kPeople.mid(0, 1))));
        Table table(QLocale::c());
        table.setTableName(f.path(name));
        if (opens) {
            table.open();
            QCOMPARE(readAll(table), Rows{QStringList({"Olga", "Oslo", "30", "5 Jan 1994"})});
        } else {
            QVERIFY_THROWS_EXCEPTION(TableError, table.open());
        }
    }

    // Every open of the one table object closes the file it had open before.
    void reopeningKeepsOneFileOpen()
    {
        Fixture f;
        f.add("a.dbf", db::write(people(kPeople)));
        f.add("b.dbf", db::write(people(kPeople.mid(0, 2))));
        const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
        Table table(QLocale::c());
        table.setTableName(f.path("a.dbf"));
        table.open();
        const qsizetype before = openFiles();
        for (int i = 0; i < 50; ++i) {
            table.close();
            table.setTableName(f.path(i % 2 ? "a.dbf" : "b.dbf"));
            table.open();
            readAll(table);
        }
        QCOMPARE(openFiles(), before);
        table.close();
        QCOMPARE(openFiles(), before - 1);
    }
};

QTEST_GUILESS_MAIN(DbaseTablesTest)
#include "tst_markup_dbasetables.moc"
