// Measures the Debian libraries for Paradox (pxlib) and dBASE (shapelib)
// against our own readers on every table of a folder (and its subfolders):
// the basis of the choice of reader per format (see the README).
//
//   compare_table_libraries FOLDER
//
// For each table, three ways of reading it, each in a child process of its
// own with a time limit, so that a crash or a hang is counted, not suffered:
//   library   the library as it comes: opened read-only, its blob or memo
//             files attached, every record read through it;
//   guarded   the library behind our own checks of the header, the fields
//             and the chain of blocks, without the .mb that crashes pxlib;
//             each cell it gives is shown as our reader would show it and
//             compared with our reader's text;
//   ours      our reader: open, every display text of every record.
// One line per table: outcome of each, records, the guarded cells that differ
// from ours, and milliseconds. Totals at the end.

#include "markup/dbaseheader.h"
#include "markup/dbasetable.h"
#include "markup/displayformat.h"
#include "markup/paradoxheader.h"
#include "markup/paradoxtable.h"
#include "markup/tablecodepage.h"
#include "markup/tabledates.h"
#include "markup/tableerror.h"
#include "markup/tablefiles.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <shapefil.h>
#include <sys/wait.h>
#include <unistd.h>
extern "C" {
#include <paradox.h>
}

using namespace markup;

namespace {

constexpr int kSecondsPerRead = 5;

struct Outcome {
    QString state;   // ok, error, crash, hang
    qint64 records = 0;
    qint64 cells = 0;
    qint64 differing = 0;
    qint64 ms = 0;
};

// Runs `work` in a child process; it reports records, cells and differing
// cells, or throws for an error.
Outcome isolated(const std::function<Outcome()> &work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {"error"};
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // Both libraries talk to stderr on damaged files.
        freopen("/dev/null", "w", stderr);
        Outcome result{"error"};
        try {
            result = work();
            result.state = "ok";
        } catch (...) {
        }
        const QByteArray line = QStringLiteral("%1 %2 %3 %4")
                                    .arg(result.state)
                                    .arg(result.records)
                                    .arg(result.cells)
                                    .arg(result.differing)
                                    .toLatin1();
        (void)!write(pipeEnds[1], line.constData(), size_t(line.size()));
        _exit(0);
    }
    close(pipeEnds[1]);
    int status = 0;
    bool hung = true;
    while (clock.elapsed() < kSecondsPerRead * 1000) {
        if (waitpid(child, &status, WNOHANG) == child) {
            hung = false;
            break;
        }
        usleep(2000);
    }
    Outcome outcome;
    outcome.ms = clock.elapsed();
    if (hung) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        outcome.state = "hang";
    } else if (WIFSIGNALED(status)) {
        outcome.state = "crash";
    } else {
        char buffer[256] = {};
        const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
        const QList<QByteArray> parts = QByteArray(buffer, n > 0 ? int(n) : 0).split(' ');
        if (parts.size() == 4) {
            outcome.state = QString::fromLatin1(parts[0]);
            outcome.records = parts[1].toLongLong();
            outcome.cells = parts[2].toLongLong();
            outcome.differing = parts[3].toLongLong();
        } else {
            outcome.state = "error";
        }
    }
    close(pipeEnds[0]);
    return outcome;
}

QString beside(const QString &table, const QString &suffix)
{
    const QFileInfo info(table);
    const QString name = fileBeside(DiskFolder(info.absolutePath()), info.fileName(), suffix);
    return name.isEmpty() ? QString() : info.absoluteDir().filePath(name);
}

// Every display text of every record, in our reader's order.
QList<QStringList> ourTexts(FileTable &table, const QString &path)
{
    table.setTableName(path);
    table.open();
    QList<QStringList> rows;
    for (table.first(); !table.eof(); table.next()) {
        QStringList row;
        for (int f = 0; f < table.fieldCount(); ++f)
            row << table.displayText(f);
        rows << row;
    }
    return rows;
}

// Our reader's texts, or nothing when it cannot read the table.
template <typename Reader>
std::optional<QList<QStringList>> ourRows(const QString &path)
{
    Reader table(QLocale::c());
    try {
        return ourTexts(table, path);
    } catch (const TableError &) {
        return std::nullopt;
    }
}

std::unique_ptr<ByteSource> openSource(const QString &path)
{
    std::unique_ptr<ByteSource> source = DiskFolder(QFileInfo(path).absolutePath()).open(QFileInfo(path).fileName());
    if (!source)
        throw TableError("no file");
    return source;
}

Outcome readOurs(const QString &path, bool paradox)
{
    std::unique_ptr<FileTable> table;
    if (paradox)
        table = std::make_unique<ParadoxTable>(QLocale::c());
    else
        table = std::make_unique<DbaseTable>(QLocale::c());
    const QList<QStringList> rows = ourTexts(*table, path);
    Outcome o;
    o.records = rows.size();
    for (const QStringList &row : rows)
        o.cells += row.size();
    return o;
}

// --- pxlib -----------------------------------------------------------------

void quiet(pxdoc_t *, int, const char *, void *) {}

pxdoc_t *openPx(const QString &path, FILE **file)
{
    *file = fopen(QFile::encodeName(path).constData(), "rb");
    if (!*file)
        throw TableError("no file");
    pxdoc_t *doc = PX_new2(quiet, nullptr, nullptr, nullptr);
    if (PX_open_fp(doc, *file) < 0)
        throw TableError("refused");
    return doc;
}

Outcome readPxlib(const QString &path)
{
    FILE *file = nullptr;
    pxdoc_t *doc = openPx(path, &file);
    const QString mb = beside(path, QStringLiteral(".mb"));
    if (FILE *blobs = mb.isEmpty() ? nullptr : fopen(QFile::encodeName(mb).constData(), "rb"))
        PX_set_blob_fp(doc, blobs);
    Outcome o;
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        pxval_t **values = PX_retrieve_record(doc, r);
        if (!values)
            throw TableError("a record it cannot read");
        o.records++;
        o.cells += PX_get_num_fields(doc);
    }
    return o;
}

// pxlib's value as our reader would show it.
QString pxText(const pxval_t *v, const pxfield_t *f, const TableCodePage &codePage, const DisplayFormat &format)
{
    QString out;
    if (v->isnull)
        return out;
    switch (f->px_ftype) {
    case pxfAlpha: case pxfMemoBLOb: case pxfFmtMemoBLOb: {
        QByteArray bytes(v->value.str.val, v->value.str.len);
        bytes.truncate(int(qstrnlen(bytes.constData(), bytes.size())));
        while (f->px_ftype == pxfAlpha && bytes.endsWith(' '))
            bytes.chop(1);
        codePage.appendDecoded(out, bytes);
        break;
    }
    case pxfShort: case pxfLong: case pxfAutoInc:
        format.appendInteger(out, v->value.lval);
        break;
    case pxfCurrency: format.appendNumber(out, v->value.dval, 2); break;
    case pxfNumber: format.appendNumber(out, v->value.dval, -1); break;
    case pxfLogical: DisplayFormat::appendLogical(out, v->value.lval != 0); break;
    case pxfDate:
        if (const QDate d = dateFromDayNumber(v->value.lval); d.isValid())
            format.appendDate(out, d);
        break;
    case pxfTime:
        if (const QTime t = timeFromMilliseconds(v->value.lval); t.isValid())
            format.appendTime(out, t);
        break;
    case pxfTimestamp: {
        QDate d;
        QTime t;
        if (splitTimestamp(v->value.dval, &d, &t))
            format.appendTimestamp(out, d, t);
        break;
    }
    case pxfBCD:
        format.appendDecimal(out, QByteArray(v->value.str.val, v->value.str.len), f->px_fdc);
        break;
    default:
        break;   // binary kinds show nothing
    }
    return out;
}

Outcome readPxlibGuarded(const QString &path)
{
    paradox::readHeader(*openSource(path));   // our checks of header, fields and chain first
    const std::optional<QList<QStringList>> ours = ourRows<ParadoxTable>(path);
    FILE *file = nullptr;
    pxdoc_t *doc = openPx(path, &file);
    const TableCodePage codePage(doc->px_head->px_doscodepage);
    const DisplayFormat format(QLocale::c());
    Outcome o;
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        pxval_t **values = PX_retrieve_record(doc, r);
        if (!values)
            throw TableError("a record it cannot read");
        o.records++;
        for (int f = 0; f < PX_get_num_fields(doc); ++f) {
            o.cells++;
            const QString text = pxText(values[f], PX_get_field(doc, f), codePage, format);
            if (ours && (r >= ours->size() || (*ours)[r].value(f) != text))
                o.differing++;
        }
    }
    if (!ours)
        o.differing = -1;   // nothing to compare with
    return o;
}

// --- shapelib -----------------------------------------------------------------

DBFHandle openDbf(const QString &path)
{
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    hooks.Error = [](const char *) {};
    DBFHandle h = DBFOpenLL(QFile::encodeName(path).constData(), "rb", &hooks);
    if (!h)
        throw TableError("refused");
    return h;
}

Outcome readShapelib(const QString &path)
{
    DBFHandle h = openDbf(path);
    Outcome o;
    for (int r = 0; r < DBFGetRecordCount(h); ++r) {
        o.records++;
        for (int f = 0; f < DBFGetFieldCount(h); ++f, o.cells++)
            DBFReadStringAttribute(h, r, f);
    }
    DBFClose(h);
    return o;
}

Outcome readShapelibGuarded(const QString &path)
{
    const dbase::Header header = dbase::readHeader(*openSource(path));   // our checks of version, fields and size first
    const std::optional<QList<QStringList>> ours = ourRows<DbaseTable>(path);
    DBFHandle h = openDbf(path);
    const int records = int(qMin<qint64>(DBFGetRecordCount(h), header.recordCount));
    // The code page as our reader chooses it, from the same character fields.
    TableCodePage codePage(codePageOfLanguageDriver(header.languageDriver));
    if (codePage.number() == 0) {
        CodePageGuess guess;
        for (int r = 0; r < qMin(records, 1000); ++r)
            for (int f = 0; f < DBFGetFieldCount(h); ++f)
                if (DBFGetNativeFieldType(h, f) == 'C')
                    guess.add(DBFReadStringAttribute(h, r, f));
        codePage = guess.result();
    }
    const DisplayFormat format(QLocale::c());
    Outcome o;
    for (int r = 0; r < records; ++r) {
        if (DBFIsRecordDeleted(h, r))
            continue;
        int shown = 0;
        for (int f = 0; f < DBFGetFieldCount(h); ++f) {
            if (DBFGetNativeFieldType(h, f) == '0')
                continue;   // Visual FoxPro's hidden null flags
            QString text;
            int width = 0, decimals = 0;
            DBFGetFieldInfo(h, f, nullptr, &width, &decimals);
            if (!DBFIsAttributeNULL(h, r, f)) {
                const QByteArray raw(DBFReadStringAttribute(h, r, f));
                switch (DBFGetNativeFieldType(h, f)) {
                case 'N': case 'F': format.appendDecimal(text, raw, decimals); break;
                case 'D':
                    if (const QDate d = QDate::fromString(QString::fromLatin1(raw), QStringLiteral("yyyyMMdd")); d.isValid())
                        format.appendDate(text, d);
                    break;
                case 'L':
                    if (!raw.isEmpty() && QByteArray("TtYyFfNn").contains(raw[0]))
                        DisplayFormat::appendLogical(text, QByteArray("TtYy").contains(raw[0]));
                    break;
                default: codePage.appendDecoded(text, raw); break;
                }
            }
            const int row = int(o.records);
            o.cells++;
            if (ours && (row >= ours->size() || (*ours)[row].value(shown) != text))
                o.differing++;
            ++shown;
        }
        o.records++;
    }
    DBFClose(h);
    if (!ours)
        o.differing = -1;   // nothing to compare with
    return o;
}

QString cell(const Outcome &o)
{
    const QString differing = o.differing < 0 ? QStringLiteral("-") : QString::number(o.differing);
    return QStringLiteral("%1 %2r %3c %4d %5ms").arg(o.state).arg(o.records).arg(o.cells).arg(differing).arg(o.ms);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "compare_table_libraries FOLDER\n");
        return 2;
    }
    PX_boot();
    QStringList tables;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("db") || suffix == QLatin1String("dbf"))
            tables << path;
    }
    tables.sort();
    QHash<QString, int> totals;
    std::printf("table\tlibrary\tguarded\tours\n");
    for (const QString &path : tables) {
        const bool paradox = QFileInfo(path).suffix().toLower() == QLatin1String("db");
        const Outcome library = isolated([&] { return paradox ? readPxlib(path) : readShapelib(path); });
        const Outcome guarded = isolated([&] { return paradox ? readPxlibGuarded(path) : readShapelibGuarded(path); });
        const Outcome ours = isolated([&] { return readOurs(path, paradox); });
        const QString format = paradox ? QStringLiteral("paradox") : QStringLiteral("dbase");
        totals[format + " library " + library.state]++;
        totals[format + " guarded " + guarded.state]++;
        totals[format + " ours " + ours.state]++;
        if (guarded.differing >= 0) {
            totals[format + " guarded cells, where ours read the table"] += int(guarded.cells);
            totals[format + " guarded cells differing from ours"] += int(guarded.differing);
        }
        std::printf("%s\t%s\t%s\t%s\n", qPrintable(QDir(QString::fromLocal8Bit(argv[1])).relativeFilePath(path)),
                    qPrintable(cell(library)), qPrintable(cell(guarded)), qPrintable(cell(ours)));
    }
    QStringList keys = totals.keys();
    keys.sort();
    for (const QString &key : keys)
        std::printf("%s: %d\n", qPrintable(key), totals[key]);
    return 0;
}
