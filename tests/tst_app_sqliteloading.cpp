// Qt SQL is mapped into the program at its first SQLite table, and not
// before: not at start, not for a CSV or dBASE table. A program of its own,
// since the module, once loaded, stays for the run.

#include "support/dbasewriter.h"
#include "support/framefixture.h"
#include "support/mappedlibraries.h"
#include "support/sqlitefiles.h"

namespace db = dbasewriter;

class SqliteLoadingTest : public QObject {
    Q_OBJECT
private slots:
    void qtSqlLoadsAtTheFirstSqliteTable()
    {
        FrameFixture f;
        f.start();
        QVERIFY(!libraryMapped("libQt6Sql"));
        db::Table goods;
        goods.fields = {{"NAME", 'C', 4}};
        goods.records = {"item"};
        f.writeFile("work/goods.dbf", db::write(goods));
        f.writeFile("work/goods.csv", "NAME,QTY\nitem,0\n");
        for (const char *file : {"work/goods.csv", "work/goods.dbf"}) {
            f.dialogs.inputAnswers.enqueue(QString());
            f.dialogs.openAnswers.enqueue(f.dir.filePath(file));
            f.trigger("dbtablem");
        }
        QCOMPARE(textOf(f.editor()).count("<table"), 2);
        QVERIFY(!libraryMapped("libQt6Sql"));
        QVERIFY(sqlitefiles::write(f.dir.filePath("work/goods.sqlite"), {"CREATE TABLE t (a)"}));
        f.dialogs.inputAnswers.enqueue(QString());
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/goods.sqlite"));
        f.trigger("dbtablem");
        QVERIFY(libraryMapped("libQt6Sql"));
        QCOMPARE(textOf(f.editor()).count("<table"), 3);
    }
};

QTEST_MAIN(SqliteLoadingTest)
#include "tst_app_sqliteloading.moc"
