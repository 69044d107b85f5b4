/*
 * Loads the document's text into a hidden control with its own lexer and has that control lay out
 * the pages on the printer. Lexer, looks and text must be in place before the first
 * SCI_FORMATRANGE, and each of those calls returns the position where the next page starts.
 */
#include "document/editor/printengine.h"

#include "document/editor/editor.h"
#include "document/editor/fontfallback.h"
#include "document/editor/lexers.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QPainter>
#include <QPrinter>

namespace document {

using Sci = QsciScintillaBase;

bool PrintEngine::print(const Editor &editor, QPrinter &printer)
{
    // A private, never shown control formats the pages, so the looks of the
    // document's own editor (font, highlighter, colours) play no part.
    QsciScintilla formatter;
    formatter.setUtf8(true);
    formatter.setEolMode(QsciScintilla::EolUnix);
    formatter.setTabWidth(8);
    for (int margin = 0; margin < 5; ++margin)
        formatter.setMarginWidth(margin, 0);
    const QFont printFont = installedFont(QStringLiteral("MS Sans Serif"), 8, QFont::SansSerif);
    QsciLexer *lexer = createLexer(Highlighter::WindowHtml, &formatter);
    applyLooks(*lexer, Highlighter::WindowHtml, printFont, Qt::black, Qt::white);
    formatter.setLexer(lexer);
    const QByteArray text(editor.textUtf8().data(), editor.textUtf8().size());
    // The length is passed along, so a NUL byte in the text does not cut it short.
    formatter.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    formatter.SendScintilla(Sci::SCI_SETPRINTCOLOURMODE, Sci::SC_PRINT_BLACKONWHITE);
    formatter.SendScintilla(Sci::SCI_SETPRINTWRAPMODE, Sci::SC_WRAP_WORD);
    formatter.SendScintilla(Sci::SCI_SETPRINTMAGNIFICATION, 0L);

    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(25, 25, 15, 25), QPageLayout::Millimeter);
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);

    const long length = formatter.SendScintilla(Sci::SCI_GETLENGTH);
    // Leaving before the painter opens the printer means an empty document starts no print job.
    if (length == 0)
        return false;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page(0, 0, printer.width(), printer.height());
    long position = 0;
    while (position < length) {
        // The painter already begins on the first page, so a new one is needed only from the
        // second on.
        if (position > 0 && !printer.newPage())
            return false;
        // With 5000 bytes and a first page that ends at 3000, the second pass formats from 3000
        // and returns 5000, which ends the loop.
        const long next = formatter.SendScintilla(Sci::SCI_FORMATRANGE, 1UL, &painter, page, position, length);
        if (next <= position)
            break; // nothing fitted: stop rather than loop
        position = next;
    }
    return painter.end();
}

} // namespace document
