// The texts of the list, table and database-table generators: the
// parameter line split at its first backslash, counts read as whole numbers
// (the cell count once per row), and a database table walked into rows.

#include "markup/databasetable.h"
#include "markup/generators.h"
#include "markup/tableerror.h"

#include <QtTest>
#include <atomic>
#include <memory>
#include <thread>

using namespace markup;

using namespace markup;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

QString crlf(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

QStringList repeated(const QString &line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines;
}

// A table held in memory: rows of display texts under field names.
class MemoryTable : public DatabaseTable {
public:
    QStringList names;
    QList<QStringList> rows;
    int failAtRow = -1;   // displayText throws there, as a damaged memo does
    bool inParts = false; // read in parts side by side, as a table file is
    std::chrono::microseconds perRow{0};                                              // how long each record takes
    std::shared_ptr<std::atomic<int>> walked = std::make_shared<std::atomic<int>>(0); // by all its parts

    void close() override {}
    void setTableName(const QString &) override {}
    void open() override {}
    bool isOpen() const override { return true; }
    void setIndexFieldNames(const QString &) override {}
    int fieldCount() const override { return int(names.size()); }
    QString fieldName(int field) const override { return names.value(field); }
    void first() override { row_ = 0; }
    void next() override
    {
        ++row_;
        ++*walked;
        std::this_thread::sleep_for(perRow);
    }
    bool eof() const override { return row_ >= rows.size(); }
    qint64 recordCount() const override { return rows.size(); }
    void appendDisplayText(int field, QString &out) override
    {
        if (row_ == failAtRow)
            throw TableError("a damaged record");
        out += rows[row_].value(field);
    }
    std::unique_ptr<DatabaseTable> part(qint64 from, qint64 to) const override
    {
        if (!inParts)
            return nullptr;
        auto part = std::make_unique<MemoryTable>(*this);
        part->rows = rows.mid(from, to - from);
        part->failAtRow = failAtRow - int(from);
        return part;
    }

private:
    int row_ = 0;
};

std::optional<QString> walk(DatabaseTable &table, const QString &alignment)
{
    return databaseTableText(table, alignment, [](qint64, qint64) { return true; });
}

} // namespace

class GeneratorsTest : public QObject {
    Q_OBJECT
private slots:
    void list_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<std::optional<QString>>("text");
        const QString items3 = crlf(QStringList{"<ul>"} + repeated("<li></li>", 3) + QStringList{"</ul>"});
        QTest::newRow("ul\\3: five lines") << "ul\\3" << std::optional<QString>(items3);
        QTest::newRow("count 0") << "ol\\0" << std::optional<QString>(crlf({"<ol>", "</ol>"}));
        QTest::newRow("negative count") << "ol\\-4" << std::optional<QString>(crlf({"<ol>", "</ol>"}));
        QTest::newRow("no backslash") << "ul" << std::optional<QString>();
        QTest::newRow("space after the count") << "ul\\3 " << std::optional<QString>();
        QTest::newRow("empty line (a cancelled box)") << "" << std::optional<QString>();
        const QString items10 = crlf(QStringList{"<ul>"} + repeated("<li></li>", 10) + QStringList{"</ul>"});
        QTest::newRow("$A") << "ul\\$A" << std::optional<QString>(items10);
        QTest::newRow("0xA") << "ul\\0xA" << std::optional<QString>(items10);
        QTest::newRow("leading spaces and a sign") << "ul\\  +2"
            << std::optional<QString>(crlf({"<ul>", "<li></li>", "<li></li>", "</ul>"}));
        QTest::newRow("attributes go into both tags")
            << "ul class=\"x\"\\1" << std::optional<QString>(crlf({"<ul class=\"x\">", "<li></li>", "</ul class=\"x\">"}));
        QTest::newRow("a second backslash belongs to the count") << "ul\\1\\2" << std::optional<QString>();
        QTest::newRow("empty element") << "\\1" << std::optional<QString>(crlf({"<>", "<li></li>", "</>"}));
    }
    void list()
    {
        QFETCH(QString, parameters);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(listText(parameters), text);
    }

    void table_data()
    {
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<std::optional<QString>>("text");
        const QStringList row3 = QStringList{"<tr>"} + repeated("<td></td>", 3) + QStringList{"</tr>"};
        QTest::newRow("2\\3: twelve lines")
            << "2\\3" << std::optional<QString>(crlf(QStringList{"<table border=\"1\">"} + row3 + row3 + QStringList{"</table>"}));
        QTest::newRow("0\\abc: no rows, the cell text is never read")
            << "0\\abc" << std::optional<QString>(crlf({"<table border=\"1\">", "</table>"}));
        QTest::newRow("negative rows with no cell text")
            << "-1" << std::optional<QString>(crlf({"<table border=\"1\">", "</table>"}));
        QTest::newRow("3\\0: rows without cells")
            << "3\\0"
            << std::optional<QString>(crlf({"<table border=\"1\">", "<tr>", "</tr>", "<tr>", "</tr>", "<tr>", "</tr>", "</table>"}));
        QTest::newRow("2\\: the first row's cell text is no number") << "2\\" << std::optional<QString>();
        QTest::newRow("rows no number") << "x\\3" << std::optional<QString>();
        QTest::newRow("empty line") << "" << std::optional<QString>();
        QTest::newRow("hexadecimal counts") << "$1\\0x2"
            << std::optional<QString>(crlf({"<table border=\"1\">", "<tr>", "<td></td>", "<td></td>", "</tr>", "</table>"}));
    }
    void table()
    {
        QFETCH(QString, parameters);
        QFETCH(std::optional<QString>, text);
        QCOMPARE(tableText(parameters), text);
    }

    // A count typed by mistake must not eat the memory: the text is refused
    // before it is made.
    void countsTooLarge_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("parameters");
        QTest::newRow("list of the largest count") << "list" << "ul\\2147483647";
        QTest::newRow("list just past the limit") << "list" << QStringLiteral("ul\\%1").arg(kMaxGeneratedLines - 1);
        QTest::newRow("table of many cells") << "table" << "2\\$7FFFFFFF";
        QTest::newRow("table of many empty rows") << "table" << "2147483647\\0";
    }
    void countsTooLarge()
    {
        QFETCH(QString, command);
        QFETCH(QString, parameters);
        QVERIFY_THROWS_EXCEPTION(GeneratedTooLarge,
                                 command == "list" ? listText(parameters) : tableText(parameters));
    }

    void listAtTheLimit()
    {
        const std::optional<QString> text = listText(QStringLiteral("ul\\%1").arg(kMaxGeneratedLines - 2));
        QVERIFY(text);
        QCOMPARE(text->count(QLatin1String("\r\n")), kMaxGeneratedLines);
    }

    void databaseTable_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("text");
        QTest::newRow("header row and aligned data rows")
            << QStringList{"Name", "Qty"} << QList<QStringList>{{"Pen", "2"}, {"Ink", "10"}} << "center"
            << crlf({"<table border=\"1\">", "<tr>", "<th>Name</th>", "<th>Qty</th>", "</tr>",
                     "<tr align=\"center\">", "<td>Pen</td>", "<td>2</td>", "</tr>",
                     "<tr align=\"center\">", "<td>Ink</td>", "<td>10</td>", "</tr>", "</table>"});
        QTest::newRow("empty alignment, empty text")
            << QStringList{"A", "B"} << QList<QStringList>{{"", "x"}} << ""
            << crlf({"<table border=\"1\">", "<tr>", "<th>A</th>", "<th>B</th>", "</tr>", "<tr align=\"\">",
                     "<td>&nbsp;</td>", "<td>x</td>", "</tr>", "</table>"});
        QTest::newRow("no records")
            << QStringList{"A"} << QList<QStringList>{} << "left"
            << crlf({"<table border=\"1\">", "<tr>", "<th>A</th>", "</tr>", "</table>"});
        QTest::newRow("names, texts and alignment unchanged, markup included")
            << QStringList{"<b>&"} << QList<QStringList>{{"a<b>\"c\"\r\nline 2"}} << "x\" onclick=\"y"
            << crlf({"<table border=\"1\">", "<tr>", "<th><b>&</th>", "</tr>", "<tr align=\"x\" onclick=\"y\">",
                     "<td>a<b>\"c\"\r\nline 2</td>", "</tr>", "</table>"});
        QTest::newRow("no fields")
            << QStringList{} << QList<QStringList>{{}, {}} << "r"
            << crlf({"<table border=\"1\">", "<tr>", "</tr>", "<tr align=\"r\">", "</tr>", "<tr align=\"r\">",
                     "</tr>", "</table>"});
    }
    void databaseTable()
    {
        QFETCH(QStringList, names);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, alignment);
        QFETCH(QString, text);
        MemoryTable table;
        table.names = names;
        table.rows = rows;
        QCOMPARE(walk(table, alignment), std::optional<QString>(text));
        QVERIFY(table.eof());
    }

    void databaseTableStartsAtTheFirstRecord()
    {
        MemoryTable table;
        table.names = {"A"};
        table.rows = {{"1"}, {"2"}};
        table.first();
        table.next();
        table.next();
        QVERIFY(walk(table, "")->contains("<td>1</td>"));
    }

    void databaseTableCancelledGivesNothing()
    {
        MemoryTable table;
        table.names = {"A"};
        for (int i = 0; i < 1000; ++i)
            table.rows.append({QString::number(i)});
        QList<qint64> told;
        qint64 totals = 0;
        const std::optional<QString> text = databaseTableText(table, "", [&](qint64 done, qint64 total) {
            told.append(done);
            totals = total;
            return done < 500;
        });
        QVERIFY(!text);
        QVERIFY(told.size() >= 2);
        QCOMPARE(told.first(), 0);
        QCOMPARE(totals, 1000);
    }

    void databaseTableErrorPropagates()
    {
        MemoryTable table;
        table.names = {"A"};
        table.rows = {{"1"}, {"2"}};
        table.failAtRow = 1;
        QVERIFY_THROWS_EXCEPTION(TableError, walk(table, ""));
    }

    // A large table is made in parts side by side, into the same text.
    void databaseTableInParts()
    {
        MemoryTable table;
        table.names = {"Id", "Name", "Note"};
        for (int i = 0; i < 100'003; ++i)
            table.rows.append({QString::number(i), QStringLiteral("Имя %1").arg(i % 97), i % 7 ? "" : "x"});
        const std::optional<QString> whole = walk(table, "left");
        table.inParts = true;
        qint64 lastDone = -1, told = 0;
        const std::optional<QString> inParts = databaseTableText(table, "left", [&](qint64 done, qint64 total) {
            lastDone = done;
            told = total;
            return true;
        });
        QVERIFY(whole && inParts);
        QCOMPARE(inParts->size(), whole->size());
        QVERIFY(*inParts == *whole);
        QCOMPARE(told, 100'003);
        QVERIFY(lastDone >= 0 && lastDone <= told);
    }

    void databaseTableInPartsFailsAsAWhole()
    {
        MemoryTable table;
        table.names = {"A"};
        table.rows = QList<QStringList>(70'000, {"1"});
        table.inParts = true;
        table.failAtRow = 69'000;
        QVERIFY_THROWS_EXCEPTION(TableError, walk(table, ""));
    }

    void databaseTableInPartsCancelled()
    {
        MemoryTable table;
        table.names = {"A"};
        table.rows = QList<QStringList>(70'000, {"1"});
        table.inParts = true;
        table.perRow = std::chrono::microseconds(20);
        int calls = 0;
        const std::optional<QString> text = databaseTableText(table, "", [&](qint64, qint64) { return ++calls < 3; });
        QVERIFY(!text);
        QCOMPARE(calls, 3);
        // The parts stop when the person cancels, not at their end.
        QVERIFY(*table.walked < 70'000);
    }

    // The limits hold for the whole text, not for each part.
    void databaseTableInPartsTooLarge()
    {
        MemoryTable table;
        table.names = {"A"};
        table.rows = QList<QStringList>(40'000, {QString(4000, QLatin1Char('x'))});
        table.inParts = true;
        QVERIFY_THROWS_EXCEPTION(GeneratedTooLarge, walk(table, ""));
    }

    void databaseTableTooLarge()
    {
        MemoryTable table;
        table.names = {"A"};
        table.rows = QList<QStringList>(4, {QString(kMaxGeneratedCharacters / 3, QLatin1Char('x'))});
        QVERIFY_THROWS_EXCEPTION(GeneratedTooLarge, walk(table, ""));
    }
};

QTEST_GUILESS_MAIN(GeneratorsTest)
#include "tst_markup_generators.moc"
