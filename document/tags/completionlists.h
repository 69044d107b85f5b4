#pragma once

// What the tag completion offers at the caret, from the text before it:
// after "<" the names of the HTML5 elements; after "</" the elements open
// there, innermost first, then the other names; in a start tag after a
// blank, the attributes its element takes that it does not have yet. What
// was typed of a name narrows the list to the entries that begin with it,
// in any case. Inside a comment, a script or a style nothing is offered.

#include "document/tags/tagscanner.h"

#include <QByteArrayList>

namespace document::tags {

struct Completion {
    // Bytes of the entry typed before the caret; choosing an entry replaces them.
    qsizetype typed = 0;
    QByteArrayList entries;
};

Completion completionAt(const TextSpan &text, qsizetype caret);

} // namespace document::tags
