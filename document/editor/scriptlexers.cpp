/*
 * Supplies the editor control with lexer names, keyword lists and style names for HTML, PHP,
 * VBScript and JavaScript. QScintilla numbers keyword sets from 1 and takes a null list as no such
 * set; an empty style description likewise means no such style. The overrides hold no state and
 * answer from constants or from the base class, so what a set number means depends on the
 * Scintilla lexer behind each class.
 */
#include "document/editor/scriptlexers.h"

#include "document/editor/htmlnames.h"

namespace document {

// Passing the other sets to the base keeps the embedded scripts' words; a null answer there would
// leave those words without keyword colouring.
const char *HtmlLexer::keywords(int set) const
{
    // Set 1 holds the HTML names; the others are the embedded scripts'.
    return set == 1 ? htmlNames() : QsciLexerHTML::keywords(set);
}

const char *PhpLexer::language() const
{
    return "PHP";
}

const char *PhpLexer::lexer() const
{
    // Scintilla finds its lexer by this exact name, while language() is only the name of the
    // language. A misspelt name here would leave the text unstyled.
    return "phpscript";
}

const char *PhpLexer::keywords(int set) const
{
    // The HTML lexer's lists: 1 HTML, 2 JavaScript, 3 VBScript, 4 Python,
    // 5 PHP. PHP words are matched in lower case.
    if (set != 5)
        return nullptr;
    // Every entry has to be lower case, __class__ included, or it would never match. The literals
    // are joined as they stand, so each piece but the last needs its closing space: without it
    // "const" and "continue" would become the single word "constcontinue".
    return "abstract and array as break callable case catch class clone const "
           "continue declare default die do echo else elseif empty enddeclare "
           "endfor endforeach endif endswitch endwhile eval exit extends false "
           "final finally fn for foreach function global goto if implements "
           "include include_once instanceof insteadof interface isset list "
           "match namespace new null or print private protected public "
           "readonly require require_once return static switch this throw "
           "trait true try unset use var while xor yield "
           "__class__ __dir__ __file__ __function__ __line__ __method__ "
           "__namespace__ __trait__";
}

QString PhpLexer::description(int style) const
{
    // Tested before the base is asked, whose empty answer would make style 104 count as undefined.
    if (style == ComplexVariable)
        return tr("PHP complex variable");
    return QsciLexerHTML::description(style);
}

const char *VBScriptLexer::language() const
{
    return "VBScript";
}

const char *VBScriptLexer::lexer() const
{
    return "vbscript";
}

// Governs how the control treats case for this language, for example in autocompletion. Keyword
// colouring does not depend on it but on the list below being in lower case.
bool VBScriptLexer::caseSensitive() const
{
    return false;
}

const char *VBScriptLexer::keywords(int set) const
{
    // The VB lexer compares lower-cased words.
    if (set != 1)
        return nullptr;
    return "and as byref byval call case class const dim do each else elseif "
           "empty end eqv erase error execute exit explicit false for function "
           "get goto if imp in is let loop me mod new next not nothing null "
           "on option or preserve private property public randomize redim rem "
           "resume select set step sub then to true until wend while with xor";
}

// The names follow the enum's numbers, 0 to 12: style 8 gives "Date", while 13 falls to the
// default and gives an empty string, which marks it as no style.
QString VBScriptLexer::description(int style) const
{
    // clang-format off
    switch (style) {
    case Default: return tr("Default");
    case Comment: return tr("Comment");
    case Number: return tr("Number");
    case Keyword: return tr("Keyword");
    case String: return tr("String");
    case Preprocessor: return tr("Preprocessor");
    case Operator: return tr("Operator");
    case Identifier: return tr("Identifier");
    case Date: return tr("Date");
    case UnclosedString: return tr("Unclosed string");
    case KeywordSet2: return tr("Keyword set 2");
    case KeywordSet3: return tr("Keyword set 3");
    case KeywordSet4: return tr("Keyword set 4");
    default: return QString();
    }
    // clang-format on
}

const char *JavaScriptLexer::keywords(int set) const
{
    // Unlike the PHP and VBScript lists these keep their capitals, since JavaScript words are
    // matched with case: "Date" is in set 2, "date" in none of these lists. Set 3, the
    // documentation comment words, goes to the base with the remaining numbers.
    switch (set) {
    case 1:
        return "abstract boolean break byte case catch char class const continue "
               "debugger default delete do double else enum export extends false "
               "final finally float for function goto if implements import in "
               "instanceof int interface let long native new null package private "
               "protected public return short static super switch synchronized "
               "this throw throws transient true try typeof var void volatile "
               "while with yield";
    case 2:
        return "Array Boolean Date Error Function Infinity JSON Math NaN Number "
               "Object RegExp String alert anchor appendChild apply blur call "
               "charAt charCodeAt clearInterval clearTimeout close concat confirm "
               "console createElement decodeURI decodeURIComponent document "
               "encodeURI encodeURIComponent escape eval focus forms frames "
               "fromCharCode getElementById getElementsByTagName history "
               "indexOf innerHTML isFinite isNaN join lastIndexOf length "
               "location match navigator open parent parseFloat parseInt pop "
               "prompt push replace reverse screen search self setInterval "
               "setTimeout shift slice sort splice split status style substr "
               "substring toLowerCase toString toUpperCase top undefined "
               "unescape unshift value window write writeln";
    case 4:
        return "onabort onblur onchange onclick oncontextmenu ondblclick onerror "
               "onfocus oninput onkeydown onkeypress onkeyup onload onmousedown "
               "onmousemove onmouseout onmouseover onmouseup onreset onresize "
               "onscroll onselect onsubmit onunload";
    default:
        return QsciLexerJavaScript::keywords(set);
    }
}

} // namespace document
