#pragma once
// Loads the SQLite module (markup/sqlitedatabase.h) by its full path, once
// per run: the program maps nothing of Qt SQL until the first SQLite table.

#include <QString>

namespace markup {

class SqliteModule;

struct LoadedSqliteModule {
    QString path;                   // the module's file
    SqliteModule *module = nullptr; // stays loaded for the run
    QString error;                  // why not, when module is null
};

// From the folder of the program's modules (ProgramFolders::modules); a
// module that cannot be loaded is tried again at the next call.
LoadedSqliteModule loadSqliteModule(const QString &moduleFolder);

} // namespace markup
