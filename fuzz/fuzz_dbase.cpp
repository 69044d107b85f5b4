// libFuzzer target of the dBASE reader: a table with its memo files, its
// production index, a single index and a code-page file, read as the
// database-table command reads them.

#include "fuzzfiles.h"
#include "walktable.h"

#include "markup/dbasetable.h"

using namespace markup;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    warmUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList names{QStringLiteral("t.dbf"), QStringLiteral("t.dbt"), QStringLiteral("t.fpt"),
                            QStringLiteral("t.mdx"), QStringLiteral("x.ndx"), QStringLiteral("t.cpg")};
    DbaseTable table(QLocale::c());
    walkTable(table, fuzzfiles::folderOf(data, size, names), names.first());
    return 0;
}
