// libFuzzer target of the Paradox reader: a table, its blob file and two
// secondary indexes, read as the database-table command reads them.

#include "fuzzfiles.h"
#include "walktable.h"

#include "markup/paradoxtable.h"

using namespace markup;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    warmUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList names{QStringLiteral("t.db"), QStringLiteral("t.mb"), QStringLiteral("t.X02"),
                            QStringLiteral("t.XG0")};
    ParadoxTable table(QLocale::c());
    walkTable(table, fuzzfiles::folderOf(data, size, names), names.first());
    return 0;
}
