#pragma once
// The frame's form design as data: every component of TForm1, in design order,
// with the properties it has as designed. One row is the whole definition of
// a command: its caption or hint, shortcut, image, tag, View key, what its box
// runs and its handler. The frame's builder makes the menus, tool bars and
// boxes from this table and wires each to its handler; the interface language
// walks the same table.

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

class QKeyEvent;

namespace app {

class TForm1;
struct Component;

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

// What a component runs: a frame member, by its designed name. A handler that
// takes a value gets it from the component's row: a tagged handler its tag, a
// View item's handler the [VIEW] key of its bar. The key-code button's handler
// takes the key pressed.
class Handler {
public:
    using Plain = void (TForm1::*)();
    using Tagged = void (TForm1::*)(int tag);
    using Viewed = void (TForm1::*)(const QString &viewKey);
    using KeyDown = void (TForm1::*)(const QKeyEvent &event);

    Handler() = default;
    template <typename Member>
    Handler(const char *name, Member member) : name_(name), member_(member)
    {
    }

    const char *name() const { return name_; }
    // False for the rows that run nothing: menus, separators, drop-down buttons,
    // the Run box.
    bool isBuilt() const { return !std::holds_alternative<std::monostate>(member_); }
    // The same member, whatever the name.
    bool operator==(const Handler &other) const { return member_ == other.member_; }
    bool operator!=(const Handler &other) const { return !(*this == other); }

    // Runs the handler for its row; a key-down handler runs only from keyDown().
    void run(TForm1 &frame, const Component &row) const;
    void keyDown(TForm1 &frame, const QKeyEvent &event) const;

private:
    const char *name_ = "";
    std::variant<std::monostate, Plain, Tagged, Viewed, KeyDown> member_;
};

struct Component {
    Component(const char *componentName, Kind componentKind) : name(componentName), kind(componentKind) {}

    const char *name;
    Kind kind;
    // The menu, bar or popup menu the component sits in; empty for top-level ones.
    const char *owner = "";
    // Menu items and buttons: the caption ("-" makes a menu item a separator).
    const char *caption = "";
    // Tool buttons and boxes: the hint; a menu item with one shows its caption.
    const char *hint = "";
    const char *shortcut = "";
    // An icon-theme name, or one of the program's own symbols
    // ("quillstone-..."); empty for none. A command's menu item and tool
    // button show the same image.
    const char *image = "";
    // Handed to a tagged handler.
    int tag = 0;
    // View items: the bar they show and hide, and its key in [VIEW].
    const char *bar = "";
    const char *viewKey = "";
    // Run by a menu item, a tool button, the timer, the key-code button, and by
    // a box when an item is chosen from its list.
    Handler handler;
    // Boxes: run by a double-click in the edit field.
    Handler doubleClick;
    // Boxes whose items are fixed: the items, in list order.
    QStringList (*items)() = nullptr;
    // Drop-down tool buttons: the popup menu their arrow opens.
    const char *dropDown = "";
    // Boxes and the key-code button: the designed width (and height) in pixels.
    int width = 0;
    int height = 0;
    // Separator tool buttons and menu separators as designed.
    bool separator = false;
    // View items and options: checkable, with their check mark set as designed.
    bool checkable = false;
    bool checked = false;
    // Options: their section and key in config.ini, where the check mark is kept.
    const char *optionSection = "";
    const char *optionKey = "";
};

// The frame's components in design order (owner order).
const QList<Component> &frameDesign();

// The component of that name, or null.
const Component *findComponent(const QString &name);

// The shortcut of the menu item that runs the same command as the component
// (same handler and tag); empty when there is none.
QString commandShortcut(const Component &component);

} // namespace app
