#pragma once
// An INI file such as config.ini, read and written by the private-profile
// rules. Sections and keys match without regard to case; the first of
// duplicate sections or keys wins; blanks around a value and one pair of
// enclosing quotes are dropped; at most 2047 characters of a value are read.
// The file is read by the code-page rule (UTF-8 when valid, else
// Windows-1251) and written back in the code page it was read in.
//
// Nothing is cached: every call opens the file (a Snapshot opens it once).
// Reading never fails; a missing or unreadable file, section or key gives
// the default. Writing changes only the bytes of the one value (or adds its
// line or section) and replaces the file atomically; every other value reads
// as before. When a Windows-1251 file cannot keep its code page (the value
// has a character it lacks, or the bytes would then read as UTF-8), the whole
// file is rewritten as UTF-8.

#include "platform/codepage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace platform {

namespace ini {

QString readString(const QString &path, const QString &section, const QString &key, const QString &def);
// Any integer counts (hexadecimal after "0x"): zero is false, others true; a
// value that is no integer gives the default.
bool readBool(const QString &path, const QString &section, const QString &key, bool def);

// The file read once for many values in a row, each read as readString
// would have read it then.
class Snapshot {
public:
    explicit Snapshot(const QString &path);
    QString readString(const QString &section, const QString &key, const QString &def) const;

private:
    std::optional<QByteArray> data_;
    codepage::CodePage page_ = codepage::CodePage::Utf8;
};

// A value is one line: CR and LF in it become spaces. A value whose blanks or
// quotes at its ends would be lost on reading is written in double quotes.
// Throws FileError("Unable to write to <path>") and leaves the file as it was
// when it cannot be written.
void writeString(const QString &path, const QString &section, const QString &key, const QString &value);
// Several values of one section, key and value in turn, in one write.
void writeStrings(const QString &path, const QString &section, const QList<std::pair<QString, QString>> &values);
// Written as "1" or "0".
void writeBool(const QString &path, const QString &section, const QString &key, bool value);

} // namespace ini

} // namespace platform
