#pragma once
// Element wrappers: the formatting and alignment buttons (`tClick`) and the
// heading items (`HClick`) enclose the selection in an element.

#include <QString>
#include <optional>
#include <utility>

namespace markup {

// Opening name (which may carry attributes) and closing name of an element.
using ElementNames = std::pair<QString, QString>;

// For the Tag of a formatting button, 1..8: strong, em, u, s, then the
// paragraphs aligned left, center, right and justify. The left paragraph
// closes with "p", the other three with "P". nullopt for any other Tag.
std::optional<ElementNames> formattingElement(int tag);

// For the Tag of a heading item, 1..6: h1..h6, the same name both ways.
// nullopt for any other Tag.
std::optional<ElementNames> headingElement(int tag);

// "<" open ">" selected "</" close ">", with no separator; a selection of
// several lines is wrapped as a whole.
QString wrapInElement(const QString &open, const QString &close, const QString &selected);

} // namespace markup
