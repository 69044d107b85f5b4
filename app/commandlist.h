#pragma once
// The commands the command palette offers, built from the frame's design
// rows: every menu item, tool button and drop-down menu item with a handler
// (a menu item and the tool button of one command are one entry, named by
// the item's caption and the button's hint), the key-code button, every item
// of every tool-bar box as "<the box's hint>: <item text>", and the plug-ins'
// items. Texts are the frame's own at the moment, so they follow the language
// file; a row added to the design is offered without more code.

#include <QList>
#include <QString>
#include <functional>

namespace app {

class TForm1;

struct PaletteCommand {
    QString text;
    QString keys;              // the command's shortcut as the menus show it; may be empty
    std::function<void()> run; // as its menu item, button or box would
};

QList<PaletteCommand> paletteCommands(TForm1 &frame);

// Whether the typed letters occur in the text in their order, letter case aside.
bool matchesInOrder(const QString &text, const QString &typed);

// How well the typed text picks a command, for the order of the list: 0 when
// a word of the text starts with it, 1 when the text holds it elsewhere, 2
// when only its letters are there in their order; -1 when they are not.
int matchRank(const QString &text, const QString &typed);

} // namespace app
