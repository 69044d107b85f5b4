#pragma once
// A SQLite database as the table reader reads it. Qt SQL lives in a module
// of its own (sqlite/), loaded by its full path at the first SQLite table
// (platform/moduleloader.h), so the program maps nothing of Qt SQL until then;
// this header is all the module and the reader share.

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace markup {

class SqliteDatabase {
public:
    // How SQLite stores a value.
    enum class Stored { Null, Integer, Real, Text, Blob };

    virtual ~SqliteDatabase() = default;
    // Opens the file read-only, so that nothing in it can change; false
    // when it cannot be opened.
    virtual bool open(const QString &path) = 0;
    // Its tables and views, in the order of its schema; empty for a file
    // that is no database.
    virtual QStringList tables() = 0;
    // Runs a query, a SELECT the reader made of identifiers it checked and
    // quoted, with the values (integers and texts) bound to its "?" in turn,
    // and stands before its first row; false when it fails.
    virtual bool select(const QString &query, const QVariantList &values = {}) = 0;
    // Moves to the next row; false after the last, or when reading fails
    // (failed() tells which).
    virtual bool next() = 0;
    virtual bool failed() const = 0;
    // A column of the row as SQLite stores it; a text in UTF-8, valid until
    // the next row.
    virtual Stored stored(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    virtual QByteArrayView text(int column) const = 0;
};

// What the module gives.
class SqliteModule {
public:
    virtual ~SqliteModule() = default;
    // Null when Qt SQL has no SQLite driver, with the reason.
    virtual std::unique_ptr<SqliteDatabase> createDatabase(QString *error) = 0;
};

} // namespace markup

#define QS_SQLITE_MODULE_IID "org.quillstone.SqliteModule/1"
Q_DECLARE_INTERFACE(markup::SqliteModule, QS_SQLITE_MODULE_IID)
