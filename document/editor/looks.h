#pragma once
// How the editor shows its text: the highlighters that colour it by token
// class, and how one character comes out. The lexers and printing take
// these without the editor itself.

#include <QColor>
#include <QFont>

namespace document {

enum class Highlighter {
    WindowHtml, // the document window's own HTML highlighter, used from creation
    None,       // plain text in the font colour
    FrameHtml,  // the frame's shared highlighters
    VBScript,
    JavaScript,
    Php,
    Perl,
};

// How a character is shown: as the control draws it.
struct CharacterLook {
    QFont font;
    QColor color;
    QColor background;
};

} // namespace document
