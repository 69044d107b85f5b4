#include "app/documentplacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace app {

void showNewDocument(QMdiArea &area, QMdiSubWindow &window, const QMdiSubWindow *previous)
{
    if (!previous || previous->isMaximized()) {
        window.showMaximized();
        return;
    }
    const QRect room = area.viewport()->rect();
    const QSize size((room.width() * 2 + 2) / 3, (room.height() * 2 + 2) / 3);
    const int step = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    QRect place(previous->isMinimized() ? QPoint() : previous->pos() + QPoint(step, step), size);
    if (!room.contains(place))
        place.moveTopLeft(room.topLeft());
    // Placed by hand, the area leaves it where it is.
    window.setGeometry(place);
    window.show();
}

} // namespace app
