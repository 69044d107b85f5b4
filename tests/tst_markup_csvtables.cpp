// Reading CSV files: the separator each file uses, quoted fields with
// separators, doubled quotes and line breaks, ragged rows, a byte order
// mark, the document rule's code pages, empty files and a header alone; the
// order of the index field names, by number or as text; and the parts of a
// large file read side by side.

#include "markup/csvtable.h"
#include "markup/generators.h"
#include "markup/tableerror.h"
#include "support/nonregularfiles.h"
#include "support/tablereading.h"

#include <QtTest>

using namespace markup;

using tablereading::column;
using tablereading::namesOf;
using tablereading::readAll;
using tablereading::Rows;

namespace {

using Fixture = tablereading::Fixture<CsvTable>;

// Qty holds a tie (Apple and Cherry, both 9) and a blank (apple), and Apple and apple differ only
// in case. A sort by number, by code point or by two fields therefore gives a different order each
// time.
const QByteArray kGoods = "name,qty,note\r\n"
                          "pear,10,\r\n"
                          "Apple,9,b\r\n"
                          "apple,,a\r\n"
                          "banana,1.5,\r\n"
                          "Cherry,9,c\r\n";

} // namespace

// Qt Test calls a slot once for each row its _data slot adds. The type and name in QFETCH must
// match the addColumn call exactly.
class CsvTablesTest : public QObject {
    Q_OBJECT
private slots:
    void files_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("comma") << "t.csv" << QByteArray("a,b\r\n1,2\r\n") << QStringList{"a", "b"} << Rows{{"1", "2"}};
        // Commas appear 0, 1 and 1 times in the three lines, semicolons once in each. Only the
        // semicolon splits header and records evenly, so the commas stay inside the fields.
        QTest::newRow("semicolon, decimal commas in the fields")
            << "t.csv" << QByteArray("a;b\n1,5;2\n3;4,25\n") << QStringList{"a", "b"}
            << Rows{{"1,5", "2"}, {"3", "4,25"}};
        QTest::newRow("tab") << "t.txt" << QByteArray("a\tb\n1\t2\n") << QStringList{"a", "b"} << Rows{{"1", "2"}};
        // Comma and tab both split this text evenly, so only the extension can settle it. It
        // counts in upper case too.
        QTest::newRow(".tsv takes tabs, whatever the text")
            << "t.TSV" << QByteArray("a,b\tc\n1,2\t3\n") << QStringList{"a,b", "c"} << Rows{{"1,2", "3"}};
        // The semicolon count is 1 in the header and 0 in the next line, so it is no separator.
        // The fallback comma does not occur at all, which leaves one field named "a;b".
        QTest::newRow("a comma when no separator splits evenly")
            << "t.csv" << QByteArray("a;b\nc\n") << QStringList{"a;b"} << Rows{{"c"}};
        // In the second record the first field is a quoted empty string, and the four quotes after
        // the comma are an outer pair around one doubled quote, which reads as a single quote
        // character.
        QTest::newRow("quotes around separators, doubled quotes")
            << "t.csv" << QByteArray("name,note\n\"Smith, J\",\"say \"\"hi\"\"\"\n\"\",\"\"\"\"\n")
            << QStringList{"name", "note"} << Rows{{"Smith, J", "say \"hi\""}, {"", "\""}};
        // The break inside quotes is kept as written, CRLF or LF, even though the records
        // themselves end in LF.
        QTest::newRow("a line break in quotes") << "t.csv" << QByteArray("a,b\n\"one\r\ntwo\",x\n\"3\n4\",y\n")
                                                << QStringList{"a", "b"} << Rows{{"one\r\ntwo", "x"}, {"3\n4", "y"}};
        // The header sets the width to three: "1" gains two empty fields, and the 4 of "1,2,3,4"
        // is dropped.
        QTest::newRow("a ragged row: short ones made up, long ones cut")
            << "t.csv" << QByteArray("a,b,c\n1\n1,2,3,4\n") << QStringList{"a", "b", "c"}
            << Rows{{"1", "", ""}, {"1", "2", "3"}};
        // The literal is split after the mark because a hex escape takes every hex digit that
        // follows it, so the field name "a" would become part of the escape.
        QTest::newRow("a byte order mark") << "t.csv"
                                           << QByteArray("\xef\xbb\xbf"
                                                         "a,b\n1,2\n")
                                           << QStringList{"a", "b"} << Rows{{"1", "2"}};
        // The byte 0xC8 followed by 0xEC cannot be UTF-8, so the file is read as Windows-1251.
        QTest::newRow("Windows-1251") << "t.csv" << QByteArray("\xc8\xec\xff,b\n\xcf\xf0\xe8\xe2\xe5\xf2,2\n")
                                      << QStringList{"Имя", "b"} << Rows{{"Привет", "2"}};
        QTest::newRow("UTF-8") << "t.csv" << QStringLiteral("Имя;b\nЁж;2\n").toUtf8() << QStringList{"Имя", "b"}
                               << Rows{{"Ёж", "2"}};
        QTest::newRow("a header only") << "t.csv" << QByteArray("a,b\n") << QStringList{"a", "b"} << Rows{};
        // A line with only a separator missing its first value is a record, while a line with
        // nothing on it is skipped, whether it ends in LF or CRLF.
        QTest::newRow("empty fields; empty lines are no records")
            << "t.csv" << QByteArray("a,b\n,x\n\n\r\n1,\n") << QStringList{"a", "b"} << Rows{{"", "x"}, {"1", ""}};
        QTest::newRow("no line break at the end")
            << "t.csv" << QByteArray("a,b\n1,2") << QStringList{"a", "b"} << Rows{{"1", "2"}};
        QTest::newRow("CR alone ends a record")
            << "t.csv" << QByteArray("a,b\r1,2\r3,4") << QStringList{"a", "b"} << Rows{{"1", "2"}, {"3", "4"}};
        // Separator and line break both fall inside the open quote, so the first field swallows
        // "open,x" with its LF and the second is made up empty.
        QTest::newRow("a quote left open runs to the end")
            << "t.csv" << QByteArray("a,b\n\"open,x\n") << QStringList{"a", "b"} << Rows{{"open,x\n", ""}};
        QTest::newRow("text after a closing quote is left out")
            << "t.csv" << QByteArray("a,b\n\"x\"yz,2\n") << QStringList{"a", "b"} << Rows{{"x", "2"}};
        QTest::newRow("blanks stay") << "t.csv" << QByteArray("a,b\n  1 , x\n") << QStringList{"a", "b"}
                                     << Rows{{"  1 ", " x"}};
    }
    void files()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(Rows, rows);
        Fixture f;
        f.add(name, bytes);
        f.open(name);
        QCOMPARE(namesOf(f.table), names);
        // The count leaves out the header and is exact here, unlike the upper bound that a dBASE
        // table gives.
        QCOMPARE(f.table.recordCount(), rows.size());
        QCOMPARE(readAll(f.table), rows);
    }

    // With no record there is no header to name the fields, so opening must fail. A header without
    // records, by contrast, opens as an empty table in files().
    void noTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("an empty file") << QByteArray();
        QTest::newRow("only line breaks") << QByteArray("\r\n\n\r");
        QTest::newRow("only a byte order mark") << QByteArray("\xef\xbb\xbf");
    }
    void noTable()
    {
        QFETCH(QByteArray, bytes);
        Fixture f;
        f.add("t.csv", bytes);
        QVERIFY_THROWS_EXCEPTION(TableError, f.open("t.csv"));
        QVERIFY(!f.table.isOpen());
    }

    void missingFile()
    {
        Fixture f;
        QVERIFY_THROWS_EXCEPTION(TableError, f.open("none.csv"));
    }

    // A file larger than any text within the limit is refused before it is read.
    void tooLargeAFile()
    {
        Fixture f;
        // The length is one byte over twice kMaxGeneratedCharacters. A sparse file can claim it
        // without that much data being written to disk.
        const SpecialFile sparse(f.path("huge.csv"), QStringLiteral("sparse:%1").arg(2 * kMaxGeneratedCharacters + 1));
        QVERIFY(sparse.made());
        QVERIFY_THROWS_EXCEPTION(GeneratedTooLarge, f.open("huge.csv"));
    }

    void order_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("indexFields");
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("the file's own order")
            << kGoods << "" << 0 << QStringList{"pear", "Apple", "apple", "banana", "Cherry"};
        // The quantities are 10, 9, blank, 1.5 and 9. By value that gives blank, 1.5, 9, 9, 10,
        // with Apple before Cherry as in the file; compared as text, 10 would come before 9.
        QTest::newRow("a number field by value, nulls first, ties stay in order")
            << kGoods << "qty" << 0 << QStringList{"apple", "banana", "Apple", "Cherry", "pear"};
        // "Name" finds the field "name" whatever its case. Capitals have lower code points than
        // small letters, so Cherry comes before apple.
        QTest::newRow("a text field, in the C locale by code point")
            << kGoods << "Name" << 0 << QStringList{"Apple", "Cherry", "apple", "banana", "pear"};
        // Blanks around the names and their case are ignored. Qty orders first, and note decides
        // between the two records with 9: "b", then "c".
        QTest::newRow("two fields") << kGoods << " QTY ; note " << 2 << QStringList{"a", "", "b", "c", ""};
        // The single "x" turns the whole field into text, and then "10" sorts before "9" because
        // the digit 1 comes before 9.
        QTest::newRow("a field not all numbers goes as text")
            << QByteArray("n\n10\n9\nx\n") << "n" << 0 << QStringList{"10", "9", "x"};
        QTest::newRow("numbers in the C locale, with exponents and signs")
            << QByteArray("n\n1e3\n-2\n+30\n0.5\n") << "n" << 0 << QStringList{"-2", "0.5", "+30", "1e3"};
    }
    void order()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, indexFields);
        QFETCH(int, field);
        QFETCH(QStringList, values);
        Fixture f;
        f.add("t.csv", bytes);
        f.open("t.csv");
        f.table.setIndexFieldNames(indexFields);
        QCOMPARE(column(readAll(f.table), field), values);
    }

    // Numbers written in the table's locale sort by value too.
    void numbersInTheLocalesForm()
    {
        // In the Russian locale the comma is the decimal sign, so the keys are -3.25, 1.5 and 10.
        // The values come back spelled as they were in the file.
        CsvTable table{QLocale(QLocale::Russian)};
        table.openBytes("n;m\n10;a\n1,5;b\n-3,25;c\n", QStringLiteral("t.csv"));
        table.setIndexFieldNames(QStringLiteral("n"));
        QCOMPARE(column(readAll(table), 0), (QStringList{"-3,25", "1,5", "10"}));
    }

    // Text sorts as the table's locale sorts it.
    void textInTheLocalesOrder_data()
    {
        // By code point "ёж" would follow "яма", but both locales sort ё beside е, so it comes
        // before "Ель". The Russian locale also puts Cyrillic before Latin, the English one after
        // it.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("English") << QLocale(QLocale::English)
                                 << QStringList{"apple", "Apple", "banana", "Cherry", "ёж", "Ель", "яма"};
        QTest::newRow("Russian") << QLocale(QLocale::Russian)
                                 << QStringList{"ёж", "Ель", "яма", "apple", "Apple", "banana", "Cherry"};
    }
    void textInTheLocalesOrder()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, values);
        CsvTable table(locale);
        table.openBytes(QStringLiteral("w\nяма\nApple\nЕль\nbanana\napple\nёж\nCherry\n").toUtf8(),
                        QStringLiteral("t.csv"));
        table.setIndexFieldNames(QStringLiteral("w"));
        QCOMPARE(column(readAll(table), 0), values);
    }

    // An empty string for the whole list means the file's own order, but an empty name between two
    // others is an error.
    void unknownFields_data()
    {
        QTest::addColumn<QString>("indexFields");
        QTest::newRow("no such field") << "price";
        QTest::newRow("one of two unknown") << "name;price";
        QTest::newRow("an empty name among them") << "name;;qty";
    }
    void unknownFields()
    {
        QFETCH(QString, indexFields);
        Fixture f;
        f.add("t.csv", kGoods);
        f.open("t.csv");
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.setIndexFieldNames(indexFields));
        // A refused index must leave the table open.
        QVERIFY(f.table.isOpen());
    }

    // A large file is made into text in parts side by side; the parts of it
    // read, one after the other, what the whole reads.
    void partsReadTheirShareOfTheRecords()
    {
        // There are 40,000 records but only 13 different names, so the sort meets long runs of
        // equal keys. Parts that ordered ties differently from the whole would show up in the
        // comparison.
        QByteArray bytes = "id,name,note\n";
        for (int i = 0; i < 40'000; ++i)
            bytes += QByteArray::number(i) + ",\"Имя " + QByteArray::number(i % 13) + "\"," + (i % 3 ? "x" : "") + "\n";
        Fixture f;
        f.add("t.csv", bytes);
        f.open("t.csv");
        // The order is set before any part is made, since the parts are expected to follow it.
        f.table.setIndexFieldNames("name");
        const Rows whole = readAll(f.table);
        Rows joined;
        // The ranges share the bound 15,000, which belongs to the second part only. A record read
        // twice or lost at the seam would make the joined rows differ.
        for (const auto &[from, to] : {std::pair(0, 15'000), std::pair(15'000, 40'000)})
            joined += readAll(*f.table.part(from, to));
        QCOMPARE(joined, whole);
        const std::optional<QString> text = databaseTableText(f.table, QString(), [](qint64, qint64) { return true; });
        // The text is optional, so it is checked before it is dereferenced below.
        QVERIFY(text);
        QCOMPARE(text->count(QLatin1String("<tr align")), 40'000);
        QVERIFY(text->contains(QStringLiteral("<td>Имя 12</td>")));
    }
};

QTEST_GUILESS_MAIN(CsvTablesTest)
#include "tst_markup_csvtables.moc"
