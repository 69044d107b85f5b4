#pragma once
// A table that cannot be read: no table at all, a damaged file, an index or
// memo that does not fit its table. The database-table command ends without a
// message on it, so the text only helps whoever debugs a reader.

#include <QString>
#include <stdexcept>

namespace markup {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reader that cannot work on this machine at all (the SQLite module or
// Qt SQL's driver does not load): unlike a damaged table, this is told.
class TableReaderMissing : public TableError {
public:
    TableReaderMissing(const QString &module, const QString &reason)
        : TableError("a table reader does not load"), module_(module), reason_(reason)
    {
    }
    const QString &module() const { return module_; }
    const QString &reason() const { return reason_; }

private:
    QString module_;
    QString reason_;
};

} // namespace markup
