#pragma once
// Builds the frame's components from its form design and wires each to its
// handler: menus and their items, the tool bars with their buttons, boxes and
// the key-code button, the status bars, the action New and the timer. Every
// Qt object carries its component's name as its objectName.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;
class QWidget;

namespace app {

class StatusBar;
class TForm1;

// What the builder made, by designed name.
struct FrameComponents {
    QHash<QString, QAction *> actions;
    QHash<QString, QMenu *> menus;
    QHash<QString, QComboBox *> boxes;
    QList<QToolBar *> toolBars; // ToolBar1..3, in design order
    QPushButton *keycodeb = nullptr;
    StatusBar *StatusBar1 = nullptr;
    StatusBar *StatusBar2 = nullptr;
    // Refreshes the status bars once a second, from creation to the end.
    QTimer *Timer1 = nullptr;
    // The tool-bar input (a box or the key-code button) that had the focus last.
    QPointer<QWidget> lastInput;
};

// Builds into the frame, whose handlers the components run; `parts` must
// live as long as the frame.
void buildForm(TForm1 &frame, FrameComponents &parts);

} // namespace app
