// Reading SQLite databases the test writes itself: every storage class and
// nulls, the choice between several tables and views and its cancel, the
// order of named columns (checked and quoted, never typed into the query),
// names with quotes in them, a SQLite file named .db, and files that are
// damaged or no database; the file is only read. The kind of table a file
// is, by its first bytes and its name.

#include "markup/generators.h"
#include "markup/sqlitetable.h"
#include "markup/table.h"
#include "markup/tableerror.h"
#include "support/sqlitefiles.h"
#include "support/tablereading.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace markup;

using tablereading::column;
using tablereading::namesOf;
using tablereading::readAll;
using tablereading::Rows;

namespace {

// A folder of databases written by the test, read through the program's
// SQLite module in the C locale; the choice among several tables is
// scripted.
struct Fixture {
    QTemporaryDir dir;
    Table table{QLocale::c()};
    QList<QStringList> asked;      // the lists the chooser was shown
    std::optional<QString> answer; // what it answers

    Fixture()
    {
        table.setModuleFolder(QStringLiteral(QS_MODULE_FOLDER));
        table.setTableChooser([this](const QStringList &tables) {
            asked.append(tables);
            return answer;
        });
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    void write(const QString &name, const QStringList &statements)
    {
        QString error;
        QVERIFY2(sqlitefiles::write(path(name), statements, &error), qPrintable(error));
    }
    void open(const QString &name)
    {
        table.setTableName(path(name));
        table.open();
    }
};

const QStringList kTwoTables = {
    "CREATE TABLE people (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, town TEXT)",
    "INSERT INTO people (name, town) VALUES ('Olga', 'Oslo'), ('Anna', 'Bergen'), ('Boris', 'Oslo'), "
    "('Anna', 'Oslo')",
    "CREATE TABLE towns (name TEXT, size INTEGER)",
    "INSERT INTO towns VALUES ('Oslo', 700000), ('Bergen', 285000)",
    "CREATE VIEW big AS SELECT name FROM towns WHERE size > 300000",
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SqliteTablesTest : public QObject {
    Q_OBJECT
private slots:
    // Values as SQLite stores them: integers and reals in the locale's way,
    // texts as they are, nulls and blobs as nothing.
    void everyStorageClass()
    {
        Fixture f;
        f.write("t.sqlite", {"CREATE TABLE t (i INTEGER, r REAL, s TEXT, b BLOB, a)",
                             "INSERT INTO t VALUES (42, 2.5, 'Привет <b>', X'00FF', NULL)",
                             "INSERT INTO t VALUES (-9223372036854775808, 0.1, '', NULL, '007')",
                             "INSERT INTO t VALUES ('12', 1e22, 'x', X'', 3.0)",
                             "INSERT INTO t VALUES (NULL, NULL, NULL, NULL, 7)"});
        f.open("t.sqlite");
        QCOMPARE(namesOf(f.table), (QStringList{"i", "r", "s", "b", "a"}));
        QCOMPARE(f.table.recordCount(), 4);
        QCOMPARE(readAll(f.table), (Rows{{"42", "2.5", "Привет <b>", "", ""},
                                         {"-9223372036854775808", "0.1", "", "", "007"},
                                         {"12", "10000000000000000000000", "x", "", "3"},
                                         {"", "", "", "", "7"}}));
        QVERIFY(f.asked.isEmpty());
    }

    void numbersInTheLocalesWay()
    {
        Fixture f;
        f.write("t.sqlite", {"CREATE TABLE t (r REAL, i INTEGER)", "INSERT INTO t VALUES (-1234.5, 1999)"});
        Table table{QLocale(QLocale::German)};
        table.setModuleFolder(QStringLiteral(QS_MODULE_FOLDER));
        table.setTableName(f.path("t.sqlite"));
        table.open();
        QCOMPARE(readAll(table), Rows{QStringList({"-1234,5", "1999"})});
    }

    // Several tables and views: the person chooses, in the schema's order;
    // SQLite's own tables are not among them.
    void chooseATable_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Rows>("rows");
        QTest::newRow("a table") << "towns" << Rows{{"Oslo", "700000"}, {"Bergen", "285000"}};
        QTest::newRow("a view") << "big" << Rows{{"Oslo"}};
    }
    void chooseATable()
    {
        QFETCH(QString, answer);
        QFETCH(Rows, rows);
        Fixture f;
        f.write("t.sqlite3", kTwoTables);
        f.answer = answer;
        f.open("t.sqlite3");
        QCOMPARE(f.asked, (QList<QStringList>{{"people", "towns", "big"}}));
        QCOMPARE(readAll(f.table), rows);
    }

    void cancelTheChoice()
    {
        Fixture f;
        f.write("t.sqlite3", kTwoTables);
        f.answer = std::nullopt;
        QVERIFY_THROWS_EXCEPTION(TableError, f.open("t.sqlite3"));
        QCOMPARE(f.asked.size(), 1);
        QVERIFY(!f.table.isOpen());
    }

    void order_data()
    {
        QTest::addColumn<QString>("indexFields");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("the table's own order") << "" << QStringList{"1", "2", "3", "4"};
        QTest::newRow("one column") << "name" << QStringList{"2", "4", "3", "1"};
        QTest::newRow("two columns, in any case") << " TOWN ; Name " << QStringList{"2", "4", "3", "1"};
        QTest::newRow("the second column first") << "town;id" << QStringList{"2", "1", "3", "4"};
    }
    void order()
    {
        QFETCH(QString, indexFields);
        QFETCH(QStringList, ids);
        Fixture f;
        f.write("t.sqlite", kTwoTables);
        f.answer = QStringLiteral("people");
        f.open("t.sqlite");
        f.table.setIndexFieldNames(indexFields);
        QCOMPARE(column(readAll(f.table), 0), ids);
        // Walked again from the first record, the same.
        QCOMPARE(column(readAll(f.table), 0), ids);
    }

    // A name typed into the index part is only ever looked up among the
    // columns; nothing typed reaches the query.
    void unknownColumns_data()
    {
        QTest::addColumn<QString>("indexFields");
        QTest::newRow("no such column") << "price";
        QTest::newRow("a statement") << "name; DROP TABLE people";
        QTest::newRow("a quoted injection") << "name\" DESC, \"town";
        QTest::newRow("an empty name among them") << "name;;town";
    }
    void unknownColumns()
    {
        QFETCH(QString, indexFields);
        Fixture f;
        f.write("t.sqlite", kTwoTables);
        f.answer = QStringLiteral("people");
        f.open("t.sqlite");
        QVERIFY_THROWS_EXCEPTION(TableError, f.table.setIndexFieldNames(indexFields));
        f.table.close();
        f.open("t.sqlite");
        QCOMPARE(f.table.recordCount(), 4);
    }

    void namesWithQuotes()
    {
        Fixture f;
        f.write("t.sqlite", {"CREATE TABLE \"my \"\"table\"\"\" (\"he said \"\"hi\"\"\" TEXT, \"a.b\" INTEGER)",
                             "INSERT INTO \"my \"\"table\"\"\" VALUES ('z', 1), ('y', 2)"});
        f.open("t.sqlite");
        QCOMPARE(namesOf(f.table), (QStringList{"he said \"hi\"", "a.b"}));
        f.table.setIndexFieldNames(QStringLiteral("he said \"hi\""));
        QCOMPARE(readAll(f.table), (Rows{{"y", "2"}, {"z", "1"}}));
    }

    // Reading changes nothing in the file and writes nothing beside it.
    void theFileIsOnlyRead()
    {
        Fixture f;
        f.write("t.sqlite", kTwoTables);
        const QByteArray before = fileBytes(f.path("t.sqlite"));
        const QDateTime modified = QFileInfo(f.path("t.sqlite")).lastModified();
        f.answer = QStringLiteral("people");
        f.open("t.sqlite");
        readAll(f.table);
        f.table.close();
        QCOMPARE(fileBytes(f.path("t.sqlite")), before);
        QCOMPARE(QFileInfo(f.path("t.sqlite")).lastModified(), modified);
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{"t.sqlite"});
    }

    // The first bytes decide before the name: a SQLite file named .db is a
    // database, not a Paradox table.
    void kindOfTable_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("database");
        QTest::newRow(".db") << "t.db" << true;
        QTest::newRow(".DB3") << "t.DB3" << true;
        QTest::newRow(".csv") << "t.csv" << true;
        QTest::newRow("no extension") << "t" << true;
    }
    void kindOfTable()
    {
        QFETCH(QString, name);
        Fixture f;
        f.write(name, {"CREATE TABLE t (a)", "INSERT INTO t VALUES ('x')"});
        f.open(name);
        QCOMPARE(readAll(f.table), Rows{{"x"}});
    }

    // A damaged file, or one that is no database, is refused; reading it
    // neither crashes nor hangs.
    void noDatabase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text named .sqlite") << "t.sqlite" << QByteArray("no database at all\n").repeated(300);
        QTest::newRow("an empty .sqlite3") << "t.sqlite3" << QByteArray();
        QTest::newRow("the header and nothing else") << "t.db" << QByteArray("SQLite format 3", 16);
        QTest::newRow("the header and noise") << "t.db" << QByteArray("SQLite format 3", 16) + QByteArray(8000, '\x5a');
        // An encrypted database is noise from its first byte.
        QByteArray noise(16384, '\0');
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QTest::newRow("an encrypted database") << "t.sqlite" << noise;
    }
    void noDatabase()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        Fixture f;
        QFile file(f.path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QVERIFY_THROWS_EXCEPTION(TableError, {
            f.open(name);
            readAll(f.table);
        });
    }

    // Pages of a real database overwritten or cut short: refused, or read as
    // far as SQLite can tell, never a crash.
    void damagedDatabase_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("length"); // -1: cut the file there
        QTest::newRow("the schema page overwritten") << 100 << 3000;
        QTest::newRow("a data page overwritten") << 4096 * 2 << 4096;
        QTest::newRow("cut after the header") << 100 << -1;
        QTest::newRow("cut inside the data") << 4096 * 2 + 100 << -1;
    }
    void damagedDatabase()
    {
        QFETCH(int, at);
        QFETCH(int, length);
        Fixture f;
        QStringList statements = {"CREATE TABLE t (a TEXT, b INTEGER)"};
        for (int i = 0; i < 40; ++i)
            statements
                << QStringLiteral("INSERT INTO t VALUES ('%1', %2)").arg(QString(200, QChar(u'a' + i % 26))).arg(i);
        f.write("t.sqlite", statements);
        QByteArray bytes = fileBytes(f.path("t.sqlite"));
        QVERIFY(bytes.size() > at + qMax(length, 0));
        if (length < 0)
            bytes.truncate(at);
        else
            bytes.replace(at, length, QByteArray(length, '\xa5'));
        QFile file(f.path("t.sqlite"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        try {
            f.open("t.sqlite");
            QVERIFY(readAll(f.table).size() <= 40);
        } catch (const TableError &) {
        }
    }

    // A large table is made in parts side by side, each through a connection
    // of its own; every row comes once, in the order asked for.
    void partsReadTheirShareOfTheRecords_data()
    {
        QTest::addColumn<QString>("indexFields");
        QTest::newRow("the table's own order") << "";
        QTest::newRow("a column of many ties") << "k";
    }
    void partsReadTheirShareOfTheRecords()
    {
        QFETCH(QString, indexFields);
        Fixture f;
        f.write("t.sqlite", {"CREATE TABLE t (id INTEGER, k INTEGER, name TEXT)",
                             "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40000) "
                             "INSERT INTO t SELECT x, x % 7, 'Имя ' || x FROM c"});
        f.open("t.sqlite");
        f.table.setIndexFieldNames(indexFields);
        const Rows whole = readAll(f.table);
        QCOMPARE(whole.size(), 40'000);
        Rows joined;
        for (const auto &[from, to] : {std::pair(0, 13'000), std::pair(13'000, 40'000)})
            joined += readAll(*f.table.part(from, to));
        QSet<QString> ids;
        for (qsizetype i = 0; i < joined.size(); ++i) {
            ids.insert(joined[i][0]);
            if (i > 0 && !indexFields.isEmpty())
                QVERIFY(joined[i - 1][1].toInt() <= joined[i][1].toInt());
        }
        QCOMPARE(ids.size(), 40'000);
        if (indexFields.isEmpty())
            QCOMPARE(joined, whole);
        const std::optional<QString> text = databaseTableText(f.table, QString(), [](qint64, qint64) { return true; });
        QVERIFY(text);
        QCOMPARE(text->count(QLatin1String("<tr align")), 40'000);
        QVERIFY(text->contains(QStringLiteral("<td>Имя 39999</td>")));
    }

    void theModuleMissing()
    {
        Fixture f;
        f.write("t.sqlite", {"CREATE TABLE t (a)"});
        QTemporaryDir empty;
        f.table.setModuleFolder(empty.path() + QLatin1Char('/'));
        try {
            f.open("t.sqlite");
            QFAIL("opened without its module");
        } catch (const TableReaderMissing &missing) {
            QCOMPARE(missing.module(), empty.filePath(QStringLiteral("quillstone-sqlite.so")));
            QVERIFY(!missing.reason().isEmpty());
        }
    }

    void quotedIdentifiers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "name"
                               << "\"name\"";
        QTest::newRow("a quote") << "a\"b"
                                 << "\"a\"\"b\"";
        QTest::newRow("a statement") << "x\"; DROP TABLE t; --"
                                     << "\"x\"\"; DROP TABLE t; --\"";
        QTest::newRow("empty") << ""
                               << "\"\"";
    }
    void quotedIdentifiers()
    {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        QCOMPARE(quotedIdentifier(name), quoted);
    }
};

QTEST_GUILESS_MAIN(SqliteTablesTest)
#include "tst_markup_sqlitetables.moc"
