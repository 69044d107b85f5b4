#pragma once
// A table that cannot be read: no table at all, a damaged file, an index or
// memo that does not fit its table. The database-table command ends without a
// message on it, so the text only helps whoever debugs a reader.

#include <stdexcept>

namespace markup {

class TableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace markup
