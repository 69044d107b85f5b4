#pragma once
// The fifteen CSS filter declarations of the filter box `fcb`.

#include <QString>
#include <QStringList>
#include <optional>

namespace markup {

// The item names of `fcb`, in list order; index i of this list selects
// filterText(i). The box's edit field starts with the first one, "fliph".
QStringList filterNames();

// The declaration put in for item `index` (0..14), without a line break;
// nullopt for any other index, such as -1 when no item is selected.
std::optional<QString> filterText(int index);

} // namespace markup
