#pragma once

// Prints a document: a copy of the editor's lines in the print font with the
// bold and italic of the document window's own HTML token classes, black on
// white, long lines wrapped, no line numbers, no header or footer.

class QPrinter;

namespace document {

class Editor;

class PrintEngine {
public:
    // All pages, one copy. Sets the printer's margins (left 25, top 25,
    // right 15, bottom 25 mm) and copy count. False when the printer cannot
    // be opened or there is nothing to print.
    static bool print(const Editor &editor, QPrinter &printer);
};

} // namespace document
