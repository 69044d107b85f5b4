#pragma once
// The script lexers the control has no class for, the HTML lexer knowing the
// names of every HTML version, and the JavaScript lexer with the keyword
// lists the frame's highlighter tells apart.

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjavascript.h>

// HTML with its elements and attributes up to the living standard; the
// control's own list stops at HTML 4.

namespace document {

class HtmlLexer : public QsciLexerHTML {
    Q_OBJECT
public:
    using QsciLexerHTML::QsciLexerHTML;
    const char *keywords(int set) const override;
};

// PHP source without an opening "<?php": the HTML lexer in its PHP-only
// mode, so the HTML lexer's PHP style numbers (118..127, 104) apply.
class PhpLexer : public QsciLexerHTML {
    Q_OBJECT
public:
    // A variable inside a double-quoted string, "{$a->b}"; QsciLexerHTML has
    // no name for it.
    enum { ComplexVariable = 104 };
    using QsciLexerHTML::QsciLexerHTML;
    const char *language() const override;
    const char *lexer() const override;
    const char *keywords(int set) const override;
    QString description(int style) const override;
};

class VBScriptLexer : public QsciLexer {
    Q_OBJECT
public:
    // The style numbers of the VB lexer.
    // clang-format off
    enum {
        Default = 0, Comment, Number, Keyword, String, Preprocessor, Operator,
        Identifier, Date, UnclosedString, KeywordSet2, KeywordSet3, KeywordSet4,
    };
    // clang-format on
    using QsciLexer::QsciLexer;
    const char *language() const override;
    const char *lexer() const override;
    bool caseSensitive() const override;
    const char *keywords(int set) const override;
    QString description(int style) const override;
};

// Reserved words (set 1), other predefined names (set 2) and event names
// (set 4, the style of global classes).
class JavaScriptLexer : public QsciLexerJavaScript {
    Q_OBJECT
public:
    using QsciLexerJavaScript::QsciLexerJavaScript;
    const char *keywords(int set) const override;
};

} // namespace document
