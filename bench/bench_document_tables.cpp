// The database-table command on a table of 100,000 records and 20 fields
// (character, number, date and logical fields, as a real table mixes them):
// reading the table into its HTML text, and the whole command, that text
// handed to ReplaceSelection of an empty document. The floor, measured in
// each iteration of the command: ReplaceSelection of the same text alone;
// the counter "ratio" is the command's median time over the floor's. A
// dBASE table written by shapelib, a Paradox table written by pxlib, and the
// same records as a CSV file and a SQLite database written by Qt SQL, so the
// readers meet files that another writer made.

#include "document/editor/editor.h"
#include "markup/csvtable.h"
#include "markup/dbasetable.h"
#include "markup/generators.h"
#include "markup/paradoxtable.h"
#include "markup/sqlitetable.h"
#include "runbenchmarks.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <shapefil.h>
#include <vector>
extern "C" {
#include <paradox.h>
}

using namespace markup;
using namespace document;

namespace {

constexpr int kRecords = 100'000;
constexpr int kFields = 20;

const char *const kWords[] = {"Иванов", "Smith", "Müller", "Петрова", "García", "Öberg", "Kowalski", "Nguyen"};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeDbase()
{
    const QString path = folder().filePath(QStringLiteral("bench.dbf"));
    DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "UTF-8");
    for (int f = 0; f < kFields; ++f) {
        const QByteArray name = "F" + QByteArray::number(f);
        switch (f % 5) {
        case 0: case 1: DBFAddNativeFieldType(h, name.constData(), 'C', 24, 0); break;
        case 2: DBFAddNativeFieldType(h, name.constData(), 'N', 12, f % 2 ? 2 : 0); break;
        case 3: DBFAddNativeFieldType(h, name.constData(), 'D', 8, 0); break;
        default: DBFAddNativeFieldType(h, name.constData(), 'L', 1, 0); break;
        }
    }
    const QDate start(1990, 1, 1);
    for (int r = 0; r < kRecords; ++r) {
        for (int f = 0; f < kFields; ++f) {
            switch (f % 5) {
            case 0: case 1: {
                const QByteArray text = QByteArray(kWords[(r + f) % 8]) + ' ' + QByteArray::number(r * 7 + f);
                DBFWriteStringAttribute(h, r, f, text.constData());
                break;
            }
            case 2: DBFWriteDoubleAttribute(h, r, f, (r % 1000) * 1.25 - 300); break;
            case 3: {
                const QByteArray date = start.addDays((r * 13 + f) % 12000).toString(QStringLiteral("yyyyMMdd")).toLatin1();
                DBFWriteAttributeDirectly(h, r, f, const_cast<char *>(date.constData()));
                break;
            }
            default: DBFWriteLogicalAttribute(h, r, f, (r + f) % 3 ? 'T' : 'F'); break;
            }
        }
    }
    DBFClose(h);
    return path;
}

QString writeParadox()
{
    const QString path = folder().filePath(QStringLiteral("bench.db"));
    PX_boot();
    pxdoc_t *doc = PX_new();
    auto *fields = static_cast<pxfield_t *>(doc->malloc(doc, kFields * sizeof(pxfield_t), "fields"));
    const char types[5] = {pxfAlpha, pxfAlpha, pxfNumber, pxfDate, pxfLogical};
    const int lengths[5] = {24, 24, 8, 4, 1};
    for (int f = 0; f < kFields; ++f)
        fields[f] = {PX_strdup(doc, ("F" + QByteArray::number(f)).constData()), types[f % 5], lengths[f % 5], 0};
    PX_create_file(doc, fields, kFields, QFile::encodeName(path).constData(), pxfFileTypNonIndexDB);
    PX_set_value(doc, "codepage", 1251);
    PX_set_parameter(doc, "inputencoding", "UTF-8");
    PX_set_parameter(doc, "targetencoding", "CP1251");
    auto **record = static_cast<pxval_t **>(doc->malloc(doc, kFields * sizeof(pxval_t *), "record"));
    for (int f = 0; f < kFields; ++f) {
        MAKE_PXVAL(doc, record[f]);
        record[f]->type = types[f % 5];
    }
    QByteArray texts[kFields];
    for (int r = 0; r < kRecords; ++r) {
        for (int f = 0; f < kFields; ++f) {
            switch (f % 5) {
            case 0: case 1:
                texts[f] = QByteArray(kWords[(r + f) % 8] == kWords[2] ? "Mueller" : kWords[(r + f) % 8]) + ' '
                           + QByteArray::number(r * 7 + f);
                record[f]->value.str.val = texts[f].data();
                record[f]->value.str.len = int(texts[f].size());
                break;
            case 2: record[f]->value.dval = (r % 1000) * 1.25 - 300; break;
            case 3: record[f]->value.lval = PX_GregorianToSdn(1990, 1, 1) - 1721425 + (r * 13 + f) % 12000; break;
            default: record[f]->value.lval = (r + f) % 3 ? 1 : 0; break;
            }
        }
        PX_insert_record(doc, record);
    }
    PX_close(doc);
    PX_delete(doc);
    return path;
}

// The records of the dBASE table as texts: a CSV file's fields.
QString csvField(int r, int f)
{
    const QDate start(1990, 1, 1);
    switch (f % 5) {
    case 0:
    case 1:
        return QString::fromUtf8(kWords[(r + f) % 8]) + u' ' + QString::number(r * 7 + f);
    case 2:
        return QString::number((r % 1000) * 1.25 - 300, 'f', f % 2 ? 2 : 0);
    case 3:
        return start.addDays((r * 13 + f) % 12000).toString(Qt::ISODate);
    default:
        return (r + f) % 3 ? QStringLiteral("T") : QStringLiteral("F");
    }
}

QString writeCsv()
{
    const QString path = folder().filePath(QStringLiteral("bench.csv"));
    QString text;
    for (int f = 0; f < kFields; ++f)
        text += (f ? QStringLiteral(",F") : QStringLiteral("F")) + QString::number(f);
    text += QStringLiteral("\r\n");
    for (int r = 0; r < kRecords; ++r) {
        for (int f = 0; f < kFields; ++f) {
            if (f)
                text += u',';
            text += csvField(r, f);
        }
        text += QStringLiteral("\r\n");
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text.toUtf8());
    return path;
}

// The same records with SQLite's storage classes: texts, reals, ISO dates and
// integers for the logical fields.
QString writeSqlite()
{
    const QString path = folder().filePath(QStringLiteral("bench.sqlite"));
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        database.setDatabaseName(path);
        database.open();
        QSqlQuery query(database);
        QStringList columns, marks;
        const char *const types[5] = {"TEXT", "TEXT", "REAL", "TEXT", "INTEGER"};
        for (int f = 0; f < kFields; ++f) {
            columns << QStringLiteral("F%1 %2").arg(f).arg(QLatin1String(types[f % 5]));
            marks << QStringLiteral("?");
        }
        query.exec(QStringLiteral("CREATE TABLE bench (%1)").arg(columns.join(u',')));
        database.transaction();
        query.prepare(QStringLiteral("INSERT INTO bench VALUES (%1)").arg(marks.join(u',')));
        for (int r = 0; r < kRecords; ++r) {
            for (int f = 0; f < kFields; ++f) {
                switch (f % 5) {
                case 2:
                    query.addBindValue((r % 1000) * 1.25 - 300);
                    break;
                case 4:
                    query.addBindValue((r + f) % 3 ? 1 : 0);
                    break;
                default:
                    query.addBindValue(csvField(r, f));
                    break;
                }
            }
            query.exec();
        }
        database.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    return path;
}

const QString &csvPath()
{
    static const QString path = writeCsv();
    return path;
}

const QString &sqlitePath()
{
    static const QString path = writeSqlite();
    return path;
}

const QString &dbasePath()
{
    static const QString path = writeDbase();
    return path;
}

const QString &paradoxPath()
{
    static const QString path = writeParadox();
    return path;
}

using MakeTable = std::function<std::unique_ptr<DatabaseTable>()>;

template <typename Reader>
MakeTable make()
{
    return [] { return std::make_unique<Reader>(); };
}

MakeTable makeSqlite()
{
    return [] { return std::make_unique<SqliteTable>(QLocale::system(), QStringLiteral(QS_MODULE_FOLDER), nullptr); };
}

QString tableText(DatabaseTable &table, const QString &path)
{
    table.setTableName(path);
    table.open();
    const std::optional<QString> text =
        markup::databaseTableText(table, QStringLiteral("center"), [](qint64, qint64) { return true; });
    table.close();
    return *text;
}

void toHtml(benchmark::State &state, const MakeTable &makeTable, const QString &path)
{
    const std::unique_ptr<DatabaseTable> table = makeTable();
    qsizetype size = 0;
    for (auto _ : state)
        size = tableText(*table, path).size();
    state.counters["characters"] = double(size);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each iteration times the command, then the floor: the same text handed to
// ReplaceSelection of an empty document. The ratio is of their medians.
void command(benchmark::State &state, const MakeTable &makeTable, const QString &path)
{
    const std::unique_ptr<DatabaseTable> table = makeTable();
    Editor editor;
    std::vector<double> commands, floors;
    for (auto _ : state) {
        state.PauseTiming();
        editor.loadUtf8(QByteArray(), 0);
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const QString text = tableText(*table, path);
        editor.ReplaceSelection(text);
        commands.push_back(double(timer.nsecsElapsed()) / 1e6);

        state.PauseTiming();
        editor.loadUtf8(QByteArray(), 0);
        timer.restart();
        editor.ReplaceSelection(text);
        floors.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["ratio"] = median(commands) / median(floors);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto each = [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMillisecond)->Iterations(5); };
    const struct {
        const char *name;
        MakeTable makeTable;
        const QString &(*path)();
    } kinds[] = {{"dBASE", make<DbaseTable>(), dbasePath},
                 {"Paradox", make<ParadoxTable>(), paradoxPath},
                 {"CSV", make<CsvTable>(), csvPath},
                 {"SQLite", makeSqlite(), sqlitePath}};
    for (const auto &kind : kinds) {
        const MakeTable makeTable = kind.makeTable;
        const auto path = kind.path;
        each(benchmark::RegisterBenchmark((QByteArray("TableToHtml/") + kind.name + "/100000x20").constData(),
                                          [=](benchmark::State &s) { toHtml(s, makeTable, path()); }));
        each(benchmark::RegisterBenchmark((QByteArray("Command/") + kind.name + "/100000x20").constData(),
                                          [=](benchmark::State &s) { command(s, makeTable, path()); }));
    }
    return runBenchmarks(argc, argv);
}
