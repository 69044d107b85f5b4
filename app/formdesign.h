#pragma once
// The frame's form design as data: every component of TForm1, in design order,
// with the properties it has as designed. The frame builds its menus, tool bars
// and boxes from this table, and the interface language walks it.

#include <QList>
#include <QString>

class TForm1;
using Handler = void (TForm1::*)();

// The component classes of the design; ChangeLang matches them exactly.
enum class Kind {
    TMainMenu,
    TPopupMenu,
    TMenuItem,
    TCoolBar,
    TToolBar,
    TToolButton,
    TComboBox,
    TColorBox,
    TButton,
    TStatusBar,
    TAction,
    TTimer,
    TDialog,
};

struct Component {
    const char *name;
    Kind kind;
    // The menu, bar or popup menu the component sits in; empty for top-level ones.
    const char *owner = "";
    // Menu items and buttons: the caption ("-" makes a menu item a separator).
    const char *caption = "";
    // Tool buttons and boxes: the hint; a menu item with one shows its caption.
    const char *hint = "";
    const char *shortcut = "";
    // The handler's name as designed, and the member that runs it (null while
    // the command is not built yet: it stands disabled).
    const char *handlerName = "";
    Handler handler = nullptr;
    int tag = 0;
    // Drop-down tool buttons: the popup menu their arrow opens.
    const char *dropDown = "";
    // Boxes and the key-code button: the designed width (and height) in pixels.
    int width = 0;
    int height = 0;
    // Separator tool buttons and menu separators as designed.
    bool separator = false;
    // View items: checkable, with their check mark set as designed.
    bool checkable = false;
};

// The frame's components in design order (owner order).
const QList<Component> &frameDesign();

// The component of that name, or null.
const Component *findComponent(const QString &name);

// The shortcut of the menu item that runs the same command as the component
// (same handler and tag); empty when there is none.
QString commandShortcut(const Component &component);

// The name of the image a command shows: an icon-theme name, or one of the
// program's own symbols ("quillstone-..."); empty for none.
const char *commandImage(const Component &component);
