#pragma once
// What the Paradox and dBASE tables share: the table is named by the path of
// its file, and opening it reads the files of that file's folder. Opening
// from files held in memory takes the same way (openIn).

#include "markup/databasetable.h"
#include "markup/tablefiles.h"

#include <memory>

class FileTable : public DatabaseTable {
public:
    void setTableName(const QString &path) override;
    // Closes what is open, then opens the named table; a table that cannot be
    // opened leaves the object closed.
    void open() override;
    // The same for a table file of a folder.
    void openIn(std::unique_ptr<TableFolder> folder, const QString &fileName);

protected:
    // Reads the table; close() has run before. Throws TableError.
    virtual void read(std::unique_ptr<TableFolder> folder, const QString &fileName) = 0;

private:
    QString path_;
};
