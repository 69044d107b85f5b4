#pragma once
// Which element of a page stands at a line of its source, for scrolling the
// page to where the caret is. Elements are found by their start tags as the
// tag reader (tagscanner.h) reads them, each named by its tag name and its
// place among the elements of that name, as the page's own list of elements
// of that name counts them. The elements a page does not show (head, meta,
// script and the like) are passed over.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace document::tags {

struct SourceElement {
    QByteArray name; // lower case
    int ordinal = 0; // among the elements of that name, from 0
    int line = 1;    // of its start tag, counted from 1
};

// The shown element whose start tag lies nearest the line (counted from 1)
// of an HTML text (UTF-8, lines ending with LF); the one before the line
// where two are as near, the first of a line. Nothing for a text without one.
std::optional<SourceElement> elementNearLine(QByteArrayView html, int line);

// A script for the page that scrolls the element to the top of the view
// and gives "true", or "false" when the page has no such element.
QString scrollToElementScript(const SourceElement &element);

} // namespace document::tags
