// The generator commands on a real frame: what each asks and in which order,
// what goes into the document (one undo step, the caret behind it), what
// happens without a document window, OpenDialog2 and its filter, Table1
// staying open between runs, the progress dialog of a long run and its
// cancel, and texts too large to insert.

#include "markup/generators.h"
#include "platform/messages.h"
#include "support/dbasewriter.h"
#include "support/framefixture.h"
#include "support/sqlitefiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <sched.h>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;
namespace db = dbasewriter;

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QString kAsk = QStringLiteral("Введите параметры через знак \"\\\"");

QString crlf(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1String("\r\n");
    return text;
}

// Holds this thread, and the threads it starts, to one processor while it lives.
class OneProcessor {
public:
    OneProcessor()
    {
        sched_getaffinity(0, sizeof before_, &before_);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &one);
                break;
            }
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof before_, &before_); }
    OneProcessor(const OneProcessor &) = delete;
    OneProcessor &operator=(const OneProcessor &) = delete;

private:
    cpu_set_t before_;
};

// A dBASE table of `fields` one-character fields: enough records make a run
// of seconds.
QByteArray wide(int records, int fields)
{
    db::Table t;
    for (int i = 0; i < fields; ++i)
        t.fields << db::Field{"F" + QByteArray::number(i), 'C', 1};
    t.records = QList<QByteArray>(records, QByteArray(fields, 'x'));
    return db::write(t);
}

// A dBASE table of two fields and `records` records.
QByteArray goods(int records)
{
    db::Table t;
    t.fields = {{"NAME", 'C', 8}, {"QTY", 'N', 3}};
    for (int i = 0; i < records; ++i)
        t.records << QByteArray("item").leftJustified(8, ' ') + QByteArray::number(i % 1000).rightJustified(3, ' ');
    return db::write(t);
}

const QString kTwoGoods = crlf({"<table border=\"1\">", "<tr>", "<th>NAME</th>", "<th>QTY</th>", "</tr>",
                                "<tr align=\"center\">", "<td>item</td>", "<td>0</td>", "</tr>",
                                "<tr align=\"center\">", "<td>item</td>", "<td>1</td>", "</tr>", "</table>"});

// How often the process holds the file open (other threads open files of
// their own meanwhile, so all descriptors would not do).
int openCountOf(const QString &file)
{
    const QString target = QFileInfo(file).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System))
        count += QFileInfo(fds.filePath(fd)).symLinkTarget() == target;
    return count;
}

} // namespace

class GeneratorCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void listAndTableInsertAtTheCaret_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("list ul\\3") << "listm" << "ul\\3"
            << crlf({"<ul>", "<li></li>", "<li></li>", "<li></li>", "</ul>"});
        QTest::newRow("list button") << "listb" << "ol\\$1" << crlf({"<ol>", "<li></li>", "</ol>"});
        QTest::newRow("table 2\\3") << "tablem" << "2\\3"
            << crlf({"<table border=\"1\">", "<tr>", "<td></td>", "<td></td>", "<td></td>", "</tr>", "<tr>",
                     "<td></td>", "<td></td>", "<td></td>", "</tr>", "</table>"});
        QTest::newRow("table button 0\\abc") << "tableb" << "0\\abc" << crlf({"<table border=\"1\">", "</table>"});
    }
    void listAndTableInsertAtTheCaret()
    {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        QFETCH(QString, inserted);
        FrameFixture f;
        f.start();
        Editor *editor = f.editor();
        loadText(editor, "ab");
        editor->setCaret(1, 2);
        f.dialogs.inputAnswers.enqueue(typed);
        f.trigger(command);
        QCOMPARE(textOf(editor), "a" + inserted + "b");
        QCOMPARE(caretOf(editor), endOf("a" + inserted));
        QVERIFY(editor->isModified());
        editor->undo();
        QCOMPARE(textOf(editor), QStringLiteral("ab"));
    }

    void typedTextThatIsNoNumberInsertsNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<std::optional<QString>>("typed");
        QTest::newRow("list without a backslash") << "listm" << std::optional<QString>("ul");
        QTest::newRow("list with a space after the count") << "listm" << std::optional<QString>("ul\\3 ");
        QTest::newRow("list cancelled") << "listm" << std::optional<QString>();
        QTest::newRow("table 2\\") << "tablem" << std::optional<QString>("2\\");
        QTest::newRow("table cancelled") << "tablem" << std::optional<QString>();
    }
    void typedTextThatIsNoNumberInsertsNothing()
    {
        QFETCH(QString, command);
        QFETCH(std::optional<QString>, typed);
        FrameFixture f;
        f.start();
        loadText(f.editor(), "ab");
        f.dialogs.inputAnswers.enqueue(typed);
        f.trigger(command);
        QCOMPARE(textOf(f.editor()), QStringLiteral("ab"));
        QVERIFY(!f.editor()->isModified());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void promptsAndCaptionsReadAfresh_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("captionKey");
        QTest::addColumn<QString>("promptKey");
        QTest::addColumn<QString>("caption");
        QTest::newRow("list") << "listm" << "Listcap" << "List" << "Создание списка";
        QTest::newRow("table") << "tablem" << "Tablecap" << "Table" << "Создание таблицы";
        QTest::newRow("database table") << "dbtablem" << "DBTablecap" << "DBTable" << "Создание таблицы на основе БД";
    }
    void promptsAndCaptionsReadAfresh()
    {
        QFETCH(QString, command);
        QFETCH(QString, captionKey);
        QFETCH(QString, promptKey);
        QFETCH(QString, caption);
        FrameFixture f;
        f.start();
        f.trigger(command);
        f.writeFile("config.ini", QStringLiteral("[MESSAGES]\n%1=Mine\n%2=Type it\n").arg(captionKey, promptKey).toUtf8());
        f.trigger(command);
        QCOMPARE(f.dialogs.inputCaptions, (QStringList{caption, "Mine"}));
        QCOMPARE(f.dialogs.inputPrompts, (QStringList{kAsk, "Type it"}));
    }

    // The list command looks for a document first; the table commands ask
    // first, and the database command reads its table, with none open.
    void withoutADocument()
    {
        FrameFixture f;
        f.start();
        FrameFixture::closeWindow(f.active());
        QVERIFY(!f.active());
        f.writeFile("work/goods.dbf", goods(2));
        // The list command takes no answer: it asks nothing.
        f.dialogs.inputAnswers << QString("2\\3") << QString("center\\");
        f.dialogs.openAnswers << f.dir.filePath("work/goods.dbf");
        f.trigger("listm");
        QVERIFY(f.dialogs.inputCaptions.isEmpty());
        f.trigger("tablem");
        f.trigger("dbtablem");
        QCOMPARE(f.dialogs.inputCaptions.size(), 2);
        QCOMPARE(f.dialogs.openRequests.size(), 1);
        QVERIFY(f.frame->Table1->isOpen());
        QVERIFY(f.frame->Table1->eof());
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void databaseTableInsertsAtTheCaret()
    {
        FrameFixture f;
        f.start();
        f.writeFile("work/goods.dbf", goods(2));
        Editor *editor = f.editor();
        loadText(editor, "ab");
        editor->setCaret(1, 2);
        f.dialogs.inputAnswers.enqueue(QString("center\\"));
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/goods.dbf"));
        f.trigger("datab");
        QCOMPARE(textOf(editor), "a" + kTwoGoods + "b");
        QCOMPARE(caretOf(editor), endOf("a" + kTwoGoods));
        editor->undo();
        QCOMPARE(textOf(editor), QStringLiteral("ab"));
    }

    // A cancelled box is an empty line: rows align to "", the table's own order.
    void databaseTableWithTheBoxCancelled()
    {
        FrameFixture f;
        f.start();
        f.writeFile("work/goods.dbf", goods(2));
        f.dialogs.inputAnswers.enqueue(std::nullopt);
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/goods.dbf"));
        f.trigger("dbtablem");
        QString expected = kTwoGoods;
        expected.replace("align=\"center\"", "align=\"\"");
        QCOMPARE(textOf(f.editor()), expected);
    }

    void openDialog2_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("matching");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("Paradox and dBASE, first") << 0 << "Paradox и DBASE файлы (*.dbf, *.db)"
                                                  << QStringList{"a.dbf", "A.DBF", "b.Dbf", "c.db", "D.DB", "e.Db"}
                                                  << QStringList{"a.dbt", "a.mb", "a.txt", "a.dbff"};
        QTest::newRow("CSV") << 1 << "Таблицы CSV (*.csv, *.tsv, *.txt)"
                             << QStringList{"a.csv", "B.CSV", "c.tsv", "d.Txt"} << QStringList{"a.dbf", "a.csv.bak"};
        QTest::newRow("SQLite") << 2 << "Базы SQLite (*.sqlite, *.sqlite3, *.db3, *.db)"
                                << QStringList{"a.sqlite", "B.SQLITE3", "c.db3", "d.db"}
                                << QStringList{"a.dbf", "a.sql"};
    }
    void openDialog2()
    {
        QFETCH(int, filter);
        QFETCH(QString, name);
        QFETCH(QStringList, matching);
        QFETCH(QStringList, others);
        FrameFixture f;
        f.start();
        f.trigger("dbtablem");
        QCOMPARE(f.dialogs.openRequests.size(), 1);
        const FileDialogRequest request = f.dialogs.openRequests.first();
        QCOMPARE(request.filters.size(), 3);
        QCOMPARE(request.selectedFilter, 0);
        QVERIFY(request.filters[filter].startsWith(name + " ("));
        QCOMPARE(request.defaultSuffix.toLower(), QStringLiteral("dbf"));
        // Names match without regard to case.
        const QString patterns = request.filters[filter].section('(', -1).chopped(1);
        const auto matches = [&](const QString &file) {
            for (const QString &pattern : patterns.split(' ', Qt::SkipEmptyParts))
                if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(file).hasMatch())
                    return true;
            return false;
        };
        for (const QString &file : matching)
            QVERIFY2(matches(file), qPrintable(file));
        for (const QString &file : others)
            QVERIFY2(!matches(file), qPrintable(file));
    }

    // A CSV file and a SQLite database give the same HTML as a dBASE table
    // of the same records.
    void csvAndSqliteTables_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("CSV") << "work/goods.csv";
        QTest::newRow("SQLite") << "work/goods.sqlite";
    }
    void csvAndSqliteTables()
    {
        QFETCH(QString, file);
        FrameFixture f;
        f.start();
        f.writeFile("work/goods.csv", "NAME;QTY\r\nitem;0\r\nitem;1\r\n");
        QVERIFY(sqlitefiles::write(
            f.dir.filePath("work/goods.sqlite"),
            {"CREATE TABLE goods (NAME TEXT, QTY INTEGER)", "INSERT INTO goods VALUES ('item', 0), ('item', 1)"}));
        f.dialogs.inputAnswers.enqueue(QString("center\\QTY"));
        f.dialogs.openAnswers.enqueue(f.dir.filePath(file));
        f.trigger("dbtablem");
        QCOMPARE(textOf(f.editor()), kTwoGoods);
        QVERIFY(f.dialogs.listTitles.isEmpty());
    }

    // Several tables: the person chooses one in a list titled "Выберите
    // таблицу"; Cancel inserts nothing.
    void chooseATableOfADatabase_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("chosen") << std::optional<QString>("towns")
                                << crlf({"<table border=\"1\">", "<tr>", "<th>name</th>", "</tr>", "<tr align=\"\">",
                                         "<td>Oslo</td>", "</tr>", "</table>"});
        QTest::newRow("cancelled") << std::optional<QString>() << QString();
    }
    void chooseATableOfADatabase()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, text);
        FrameFixture f;
        f.start();
        QVERIFY(
            sqlitefiles::write(f.dir.filePath("work/data.db"),
                               {"CREATE TABLE people (name TEXT)", "CREATE TABLE towns (name TEXT)",
                                "INSERT INTO towns VALUES ('Oslo')", "CREATE VIEW everyone AS SELECT * FROM people"}));
        f.dialogs.inputAnswers.enqueue(QString());
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/data.db"));
        f.dialogs.listAnswers.enqueue(answer);
        f.trigger("dbtablem");
        QCOMPARE(f.dialogs.listTitles, QStringList{"Выберите таблицу"});
        QCOMPARE(f.dialogs.listItems, (QList<QStringList>{{"people", "towns", "everyone"}}));
        QCOMPARE(textOf(f.editor()), text);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    // Without its module a SQLite database cannot be read, and the person is told why.
    void sqliteModuleMissing()
    {
        FrameFixture f;
        f.system.modules = f.dir.filePath("nomodules/");
        f.start();
        loadText(f.editor(), "ab");
        QVERIFY(sqlitefiles::write(f.dir.filePath("work/t.sqlite"), {"CREATE TABLE t (a)"}));
        f.dialogs.inputAnswers.enqueue(QString());
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/t.sqlite"));
        f.trigger("dbtablem");
        QCOMPARE(textOf(f.editor()), QStringLiteral("ab"));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().startsWith(
            messageDefault(Message::NoSqlite).arg(f.dir.filePath("nomodules/quillstone-sqlite.so"), QString())));
    }

    void tableErrorsEndSilently_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("staysOpen");
        QTest::newRow("a file that is no table") << "\\" << "notes.dbf" << QByteArray("<p>hello</p>\n") << false;
        QTest::newRow("a Paradox name of a dBASE file") << "\\" << "goods.db" << goods(2) << false;
        QTest::newRow("another extension") << "\\"
                                           << "goods.xls" << goods(2) << false;
        QTest::newRow("no index over the fields") << "left\\QTY" << "goods.dbf" << goods(2) << true;
        QTest::newRow("a file cut short") << "\\" << "cut.dbf" << goods(10).left(120) << false;
    }
    void tableErrorsEndSilently()
    {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, staysOpen);
        FrameFixture f;
        f.start();
        loadText(f.editor(), "ab");
        f.writeFile("work/" + file, bytes);
        f.dialogs.inputAnswers.enqueue(typed);
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/" + file));
        f.trigger("dbtablem");
        QCOMPARE(textOf(f.editor()), QStringLiteral("ab"));
        QVERIFY(f.dialogs.errors.isEmpty());
        QCOMPARE(f.frame->Table1->isOpen(), staysOpen);
    }

    // Table1 stays open after a run and is closed at the start of the next,
    // which closes it even when its file dialog is then cancelled.
    void table1StaysOpenUntilTheNextRun()
    {
        FrameFixture f;
        f.start();
        f.writeFile("work/goods.dbf", goods(2));
        const QString goodsFile = f.dir.filePath("work/goods.dbf");
        f.dialogs.inputAnswers << QString("\\") << QString("\\");
        f.dialogs.openAnswers << goodsFile;
        f.trigger("dbtablem");
        QVERIFY(f.frame->Table1->isOpen());
        QCOMPARE(openCountOf(goodsFile), 1);
        for (int i = 0; i < 20; ++i) {
            f.dialogs.inputAnswers << QString("\\");
            f.dialogs.openAnswers << goodsFile;
            f.trigger("dbtablem");
        }
        QCOMPARE(openCountOf(goodsFile), 1);
        f.trigger("dbtablem");   // the file dialog cancelled
        QVERIFY(!f.frame->Table1->isOpen());
        QCOMPARE(openCountOf(goodsFile), 0);
    }

    void openDialog2RemembersItsFileAndMovesTheCurrentFolder()
    {
        FrameFixture f;
        f.start();
        QDir(f.dir.path()).mkpath("tables");
        f.writeFile("tables/goods.dbf", goods(1));
        const QString goodsFile = f.dir.filePath("tables/goods.dbf");
        f.dialogs.inputAnswers << QString("\\") << QString("\\");
        f.dialogs.openAnswers << goodsFile;
        f.trigger("dbtablem");
        f.trigger("dbtablem");
        QCOMPARE(f.dialogs.openRequests[1].initialFile, goodsFile);
        QCOMPARE(QDir(f.system.currentFolder()).canonicalPath(), QDir(f.dir.filePath("tables")).canonicalPath());
    }

    void tooLargeIsRefusedByName_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("typed");
        QTest::newRow("list") << "listm" << "ul\\2147483647";
        QTest::newRow("table") << "tablem" << "100000\\100000";
    }
    void tooLargeIsRefusedByName()
    {
        QFETCH(QString, command);
        QFETCH(QString, typed);
        FrameFixture f;
        f.start();
        loadText(f.editor(), "ab");
        f.dialogs.inputAnswers.enqueue(typed);
        f.trigger(command);
        QCOMPARE(textOf(f.editor()), QStringLiteral("ab"));
        QCOMPARE(f.dialogs.errors.size(), 1);
        QVERIFY(f.dialogs.errors.first().contains("«" + typed + "»"));
        QVERIFY(f.dialogs.errors.first().contains(QString::number(markup::kMaxGeneratedLines)));
    }

    // A run longer than half a second shows the progress dialog of a large
    // open; cancelling it inserts nothing.
    void longRunShowsProgressAndCancels()
    {
        // On one processor the table is made in this thread, which the watch
        // below slows; the parts made side by side are cancelled in the
        // generators' own test.
        const OneProcessor oneProcessor;
        FrameFixture f;
        f.start();
        loadText(f.editor(), "ab");
        f.writeFile("work/many.dbf", wide(300'000, 20));
        f.dialogs.inputAnswers.enqueue(QString("\\"));
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/many.dbf"));
        bool shown = false;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QProgressDialog *dialog : f.frame->findChildren<QProgressDialog *>())
                if (dialog->isVisible()) {
                    shown = true;
                    QCOMPARE(dialog->labelText(), f.dir.filePath("work/many.dbf"));
                    dialog->cancel();
                    return;
                }
            // A fast machine reads the table in less than the half second
            // the dialog waits for: make this run a slow one.
            QThread::msleep(50);
        });
        watch.start(20);
        f.trigger("dbtablem");
        QVERIFY(shown);
        QCOMPARE(textOf(f.editor()), QStringLiteral("ab"));
        QVERIFY(!f.editor()->isModified());
    }
};

QTEST_MAIN(GeneratorCommandsTest)
#include "tst_app_generators.moc"
