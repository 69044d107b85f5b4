/*
 * Turns a Highlighter into a lexer and gives each of its styles a look. createLexer picks the
 * lexer class; applyLooks then sets the defaults and walks the style numbers, asking styleLook
 * about each. The two HTML highlighters share a lexer class and go through htmlClass, which folds
 * its many styles into a few token classes, while the script highlighters search a short table
 * from scriptLooks. A colour left invalid in a Look is filled in at the end with the caller's font
 * colour or background.
 */
#include "document/editor/lexers.h"

#include "document/editor/scriptlexers.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qsciscintilla.h>

#include <vector>

namespace document {

namespace {

// The HTML 4 colour names the highlighters use.
// clang-format off
const QColor black(0, 0, 0), gray(128, 128, 128), purple(128, 0, 128),
    teal(0, 128, 128), fuchsia(255, 0, 255), red(255, 0, 0), yellow(255, 255, 0),
    lime(0, 255, 0), navy(0, 0, 128), blue(0, 0, 255), maroon(128, 0, 0),
    violet(128, 0, 255), skyBlue(0, 128, 255);
// clang-format on

struct Look {
    QColor color; // invalid: the editor's font colour
    QColor paper; // invalid: the editor's background
    bool bold = false;
    bool italic = false;
};

// One row of a script highlighter's table. The style number has a meaning only together with the
// lexer that the row was written for.
struct StyleLook {
    int style;
    Look look;
};

Look colored(const QColor &color, bool bold = false, bool italic = false)
{
    return {color, QColor(), bold, italic};
}

// The token classes of an HTML highlighter.
enum HtmlClass { Comment, Escape, Identifier, Reserved, Unknown, Value, Symbol, Text, Asp };

// Folds a style of the HTML lexer into its token class. Styles named in the switch are settled
// first, then the server blocks are tested as ranges of style numbers, and what remains is Text.
// An HTMLNumber, for example, becomes Value, which both HTML looks draw in skyBlue without bold.
HtmlClass htmlClass(int style)
{
    using L = QsciLexerHTML;
    // clang-format off
    switch (style) {
    case L::HTMLComment: case L::SGMLComment: case L::SGMLParameterComment:
        return Comment;
    case L::Entity: case L::SGMLEntity:
        return Escape;
    case L::Attribute: case L::UnknownAttribute: case L::SGMLParameter:
        return Identifier;
    case L::Tag: case L::Script: case L::SGMLCommand:
        return Reserved;
    case L::UnknownTag: case L::SGMLError:
        return Unknown;
    case L::HTMLNumber: case L::HTMLDoubleQuotedString: case L::HTMLSingleQuotedString:
    case L::HTMLValue: case L::SGMLDoubleQuotedString: case L::SGMLSingleQuotedString:
        return Value;
    case L::OtherInTag: case L::XMLTagEnd: case L::XMLStart: case L::XMLEnd:
    case L::SGMLDefault: case L::SGMLSpecial:
        return Symbol;
    // These are named singly; the other server styles are caught by the ranges after the switch,
    // the last of which spans both ASP Python and PHP.
    case L::ASPAtStart: case L::ASPStart: case L::ASPXCComment: case L::PHPStart:
    case PhpLexer::ComplexVariable:
        return Asp;
    default:
        break;
    }
    // clang-format on
    // Server blocks: ASP JavaScript, ASP VBScript, ASP Python and PHP.
    if ((style >= L::ASPJavaScriptStart && style <= L::ASPJavaScriptRegex)
        || (style >= L::ASPVBScriptStart && style <= L::ASPVBScriptUnclosedString)
        || (style >= L::ASPPythonStart && style <= L::PHPOperator))
        return Asp;
    // Client scripts, CDATA and plain text read as text.
    return Text;
}

// Gives each class a colour of its own, so the caller's font colour does not show in styles that
// pass through here. Text is black even if that colour is something else.
Look windowHtmlLook(HtmlClass c)
{
    // clang-format off
    switch (c) {
    case Comment: return colored(gray, false, true);
    case Escape: return colored(fuchsia, true);
    case Identifier: return colored(purple, true);
    case Reserved: return colored(violet, true);
    case Unknown: return colored(red, true);
    case Value: return colored(skyBlue);
    case Symbol: return colored(teal, true);
    case Text: return colored(black);
    case Asp: return {black, yellow, false, false};
    }
    // clang-format on
    return {};
}

// Unlike the window's look, this leaves comments, identifiers, symbols and text without a colour,
// so they follow the caller's font colour; identifiers and symbols stand out by bold alone.
Look frameHtmlLook(HtmlClass c)
{
    // clang-format off
    switch (c) {
    case Comment: return {};
    case Escape: return colored(lime, true);
    case Identifier: return {QColor(), QColor(), true, false};
    case Reserved: return colored(violet, true);
    case Unknown: return colored(red, true);
    case Value: return colored(skyBlue);
    case Symbol: return {QColor(), QColor(), true, false};
    case Text: return {};
    case Asp: return {black, yellow, false, false};
    }
    // clang-format on
    return {};
}

// The script highlighters: comments italic and reserved words bold as the
// standard look, the colours as the frame sets them.
std::vector<StyleLook> scriptLooks(Highlighter highlighter)
{
    // clang-format off
    const Look comment = colored(teal, false, true), reserved = colored(blue, true),
               number = colored(purple), identifier = colored(navy);
    // Styles missing from a table get an empty Look from styleLook and so appear in the caller's
    // colours without bold or italic. JavaScript operators are one such case.
    switch (highlighter) {
    case Highlighter::JavaScript: {
        using L = QsciLexerJavaScript;
        const Look string = colored(black);
        return {{L::Comment, comment}, {L::CommentLine, comment}, {L::CommentDoc, comment},
                {L::CommentLineDoc, comment}, {L::CommentDocKeyword, comment},
                {L::CommentDocKeywordError, comment}, {L::Number, number},
                {L::Keyword, reserved}, {L::KeywordSet2, colored(red)},
                {L::GlobalClass, {QColor(), QColor(), true, false}},
                {L::Identifier, identifier}, {L::DoubleQuotedString, string},
                {L::SingleQuotedString, string}, {L::UnclosedString, string},
                {L::VerbatimString, string}, {L::RawString, string}};
    }
    // The PHP styles are numbered as part of the HTML lexer's set. Its markup styles are not
    // listed here, so HTML around the PHP code stays plain.
    case Highlighter::Php: {
        using L = QsciLexerHTML;
        const Look variable = colored(maroon);
        return {{L::PHPComment, comment}, {L::PHPCommentLine, comment},
                {L::PHPKeyword, reserved}, {L::PHPNumber, number},
                {L::PHPDefault, identifier}, {L::PHPVariable, variable},
                {L::PHPDoubleQuotedVariable, variable}, {PhpLexer::ComplexVariable, variable}};
    }
    case Highlighter::VBScript: {
        using L = VBScriptLexer;
        return {{L::Comment, comment}, {L::Identifier, identifier},
                {L::Keyword, reserved}, {L::Number, number}};
    }
    case Highlighter::Perl: {
        using L = QsciLexerPerl;
        return {{L::Comment, comment}, {L::POD, comment}, {L::Error, colored(red)},
                {L::Keyword, reserved}, {L::Number, number}, {L::Operator, colored(maroon)},
                {L::Identifier, identifier}, {L::Scalar, identifier}, {L::Array, identifier},
                {L::Hash, identifier}, {L::SymbolTable, identifier}};
    }
    // The HTML highlighters end up here too, but styleLook answers for them before it looks at the
    // table.
    default:
        return {};
    }
    // clang-format on
}

// The table is built once by the caller and passed in, so it is not made again for each style
// number.
Look styleLook(Highlighter highlighter, int style, const std::vector<StyleLook> &scripts)
{
    if (highlighter == Highlighter::WindowHtml)
        return windowHtmlLook(htmlClass(style));
    if (highlighter == Highlighter::FrameHtml)
        return frameHtmlLook(htmlClass(style));
    for (const StyleLook &s : scripts)
        if (s.style == style)
            return s.look;
    return {};
}

} // namespace

QsciLexer *createLexer(Highlighter highlighter, QObject *parent)
{
    QsciLexer *lexer = nullptr;
    // clang-format off
    switch (highlighter) {
    // Returns before the common setup below, which needs a lexer to work on. Callers have to test
    // for this before they can pass a reference to applyLooks.
    case Highlighter::None: return nullptr;
    case Highlighter::WindowHtml:
    case Highlighter::FrameHtml: lexer = new HtmlLexer(parent); break;
    case Highlighter::VBScript: lexer = new VBScriptLexer(parent); break;
    case Highlighter::JavaScript: lexer = new JavaScriptLexer(parent); break;
    case Highlighter::Php: lexer = new PhpLexer(parent); break;
    case Highlighter::Perl: lexer = new QsciLexerPerl(parent); break;
    }
    // clang-format on
    // Auto-indent copies the indentation of the line above, nothing more.
    lexer->setAutoIndentStyle(QsciScintilla::AiMaintain);
    return lexer;
}

// The highlighter must be the one the lexer was created for: the same style number means different
// tokens in different lexers, so a mismatch would colour the wrong ones.
void applyLooks(QsciLexer &lexer, Highlighter highlighter, const QFont &font, const QColor &fontColor,
                const QColor &background)
{
    // Only family and size are carried over, so bold or italic in the caller's font cannot leak
    // into every style. The font needs a size in points, as one set in pixels reports -1 here.
    QFont plain(font.family());
    plain.setPointSizeF(font.pointSizeF());
    lexer.setDefaultFont(plain);
    lexer.setDefaultColor(fontColor);
    lexer.setDefaultPaper(background);
    const std::vector<StyleLook> scripts = scriptLooks(highlighter);
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
        // A QScintilla lexer describes the styles it uses and returns an empty description for the
        // other numbers.
        if (lexer.description(style).isEmpty())
            continue;
        const Look look = styleLook(highlighter, style, scripts);
        QFont f = plain;
        f.setBold(look.bold);
        f.setItalic(look.italic);
        lexer.setFont(f, style);
        // A frame HTML comment has an empty Look and gets fontColor on background; a server block
        // has both colours set and stays black on yellow whatever the caller passes.
        lexer.setColor(look.color.isValid() ? look.color : fontColor, style);
        lexer.setPaper(look.paper.isValid() ? look.paper : background, style);
    }
}

} // namespace document
