#pragma once
// The Window menu's work on the document windows: cascade, the two tilings,
// closing them all, and the list of open documents below the fixed items,
// rebuilt each time the menu opens.

#include <QList>
#include <QObject>
#include <QRect>

class QAction;
class QMdiSubWindow;
class QMenu;

namespace app {

class TForm1;

enum class Tiling {
    Stacked,    // one above another, each the area's full width
    SideBySide, // next to one another, each the area's full height
};

// count rectangles filling the area, the shared length split as evenly as
// whole pixels allow.
QList<QRect> tileRects(const QRect &area, int count, Tiling tiling);

class WindowMenu : public QObject {
    Q_OBJECT
public:
    // Works on the frame's document windows, as the frame lists them.
    WindowMenu(TForm1 &frame, QMenu &menu);

    void cascade();
    void tile(Tiling tiling);
    // Asks each document window in turn to close, as its close box does; a
    // window that refuses stays and the next is asked.
    void closeAll();

private:
    // The open document windows in window-list order.
    QList<QMdiSubWindow *> documentWindows() const;
    void rebuild();

    TForm1 &frame_;
    QMenu &menu_;
    QList<QAction *> entries_;
};

} // namespace app
