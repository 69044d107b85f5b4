// libFuzzer target of the CSV reader: the input is the file, read as the
// database-table command reads it; its first byte also picks a .tsv name and
// a locale whose numbers and text order the sorting uses.

#include "walktable.h"

#include "markup/csvtable.h"

using namespace markup;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    warmUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int choice = size > 0 ? data[0] : 0;
    CsvTable table(choice & 2 ? QLocale(QLocale::German) : QLocale::c());
    try {
        table.openBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                        choice & 1 ? QStringLiteral("t.tsv") : QStringLiteral("t.csv"));
    } catch (const TableError &) {
        return 0;
    }
    walkOpenTable(table);
    return 0;
}
