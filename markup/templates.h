#pragma once
// The fixed texts of the templates menu: four page templates, appended to
// the document line by line, and four script blocks, put in with
// ReplaceSelection as textlines::joinCrLf(lines) (ending with CR LF).

#include <QStringList>

namespace markup {

// Page templates, one entry per line, without line breaks.
QStringList xhtmlTemplate();         // 12 lines
QStringList htmlTemplate();          // 11 lines
QStringList wmlTemplate();           // 8 lines
QStringList xslStylesheetTemplate(); // 19 lines

// Script blocks, one entry per line, without line breaks.
QStringList javaScriptBlock(); // 5 lines
QStringList vbScriptBlock();   // 5 lines
QStringList perlScriptBlock(); // 3 lines
QStringList phpBlock();        // 5 lines

} // namespace markup
