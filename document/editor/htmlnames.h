#pragma once

// The names of HTML: every element and attribute that some version of HTML
// defines (2.0 to 4.01, XHTML 1, HTML5 and the living standard, obsolete ones
// included), in lower case and separated by spaces, as the HTML lexer takes
// its keyword list. A tag name missing here is drawn as unknown.

namespace document {

const char *htmlNames();

} // namespace document
