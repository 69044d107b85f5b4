#pragma once
// The highlighters as shared definitions: each editor builds its own lexer
// object from one (a lexer serves a single editor) and gives it the looks of
// its definition.

#include "document/editor/looks.h"

class QsciLexer;
class QObject;

namespace document {

// A new lexer for the highlighter, or nullptr for None.
QsciLexer *createLexer(Highlighter highlighter, QObject *parent);

// Every style of the lexer gets the family and size of font with its token
// class's bold and italic, the class's colour (fontColor where the class has
// none) and the class's background (background where it has none).
void applyLooks(QsciLexer &lexer, Highlighter highlighter, const QFont &font, const QColor &fontColor,
                const QColor &background);

} // namespace document
