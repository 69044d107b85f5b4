#pragma once
// The tag menu of a document window: each line of Lists/tags.lst is an entry
// that puts itself in around the selection.

#include <QString>

namespace markup {

// The entry split in two before the character in front of its first "/"
// ("<b>" and "</b>" of "<b></b>"), with the selected text between the parts;
// an entry whose "/" stands first or second goes wholly after it, one without
// a "/" wholly before it. Every "&" of the result is removed.
QString tagMenuText(const QString &entry, const QString &selected);

} // namespace markup
