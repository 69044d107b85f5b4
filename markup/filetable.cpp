#include "markup/filetable.h"

#include "markup/tableerror.h"

#include <QFileInfo>

void FileTable::setTableName(const QString &path)
{
    path_ = path;
}

void FileTable::open()
{
    const QFileInfo file(path_);
    if (path_.isEmpty() || !file.isFile())
        throw TableError("no table file");
    openIn(std::make_unique<DiskFolder>(file.absolutePath()), file.fileName());
}

void FileTable::openIn(std::unique_ptr<TableFolder> folder, const QString &fileName)
{
    close();
    try {
        read(std::move(folder), fileName);
    } catch (...) {
        close();
        throw;
    }
}
