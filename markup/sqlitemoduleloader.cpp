#include "markup/sqlitemoduleloader.h"

#include "markup/sqlitedatabase.h"
#include "platform/modulefile.h"

using namespace platform;

namespace markup {

LoadedSqliteModule loadSqliteModule(const QString &moduleFolder)
{
    const LoadedModuleFile file = loadModuleFile(moduleFolder, QStringLiteral("quillstone-sqlite.so"));
    if (!file.root)
        return {file.path, nullptr, file.error};
    auto *module = qobject_cast<SqliteModule *>(file.root);
    if (!module)
        return {file.path, nullptr, QStringLiteral("The file is no SQLite module of this program.")};
    return {file.path, module, QString()};
}

} // namespace markup
