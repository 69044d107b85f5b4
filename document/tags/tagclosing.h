#pragma once

// The end tags that closing tags puts in as a tag is typed: after the ">"
// of a start tag of an element with content, its end tag (unless that end
// tag follows already), with the caret before it; after "</", the rest of
// the innermost open element's end tag, with the caret after it. Nothing
// inside a comment, nor for a tag inside a script or a style.

#include "document/tags/tagscanner.h"

#include <QByteArray>

namespace document::tags {

struct Closing {
    QByteArray text; // empty: nothing goes in
    bool caretAfter = false;
};

// Once `typed` went in just before the caret.
Closing closingAfter(const TextSpan &text, qsizetype caret, char typed);

} // namespace document::tags
