#pragma once
// The texts of the list, table and database-table generators. Each takes the
// one line the person typed: its first backslash splits it into two
// parameters (the second keeps any further backslashes). Counts are whole
// numbers (platform/wholenumber.h); a count that is no number gives no text.
// Every line of a text ends with CR LF, the last one too.

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace markup {

class DatabaseTable;

// No generator makes a text of more lines or characters than these: a
// mistyped count, or a damaged table whose records all name one long memo,
// must not run the program out of memory.
constexpr qint64 kMaxGeneratedLines = 10'000'000;
constexpr qint64 kMaxGeneratedCharacters = 128 * 1024 * 1024;

// Thrown when a text would grow past one of the limits.
class GeneratedTooLarge : public std::runtime_error {
public:
    GeneratedTooLarge() : std::runtime_error("generated text too large") {}
};

// "ul\3": the element's opening tag, three empty items, its closing tag. The
// element name goes into both tags unchanged, attributes and all.
std::optional<QString> listText(const QString &parameters);

// "2\3": a table with a border, two rows of three empty cells. The cell
// count is read for each row, so with no rows it need not be a number.
std::optional<QString> tableText(const QString &parameters);

// A table of the database table's records, all of them from the first: a
// header row of the field names, then one row per record, aligned by
// `alignment`, a cell per field holding its display text ("&nbsp;" for an
// empty one). Names, texts and the alignment go in unchanged. `progress` is
// told now and then how many records are done of how many; when it answers
// false the walk ends and there is no text. Throws TableError.
//
// A large table that can be read in parts (DatabaseTable::part) is made in
// up to six parts side by side, each in a thread of its own; `progress` is
// still told in the calling thread, and the text is the same.
std::optional<QString> databaseTableText(DatabaseTable &table, const QString &alignment,
                                         const std::function<bool(qint64 done, qint64 total)> &progress);

} // namespace markup
