#include "app/windowmenu.h"

#include "app/tform1.h"
#include "document/tform2.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

using namespace document;

namespace app {

QList<QRect> tileRects(const QRect &area, int count, Tiling tiling)
{
    QList<QRect> rects;
    const int length = tiling == Tiling::Stacked ? area.height() : area.width();
    for (int i = 0; i < count; ++i) {
        const int from = int(qint64(length) * i / count);
        const int to = int(qint64(length) * (i + 1) / count);
        rects.append(tiling == Tiling::Stacked ? QRect(area.left(), area.top() + from, area.width(), to - from)
                                               : QRect(area.left() + from, area.top(), to - from, area.height()));
    }
    return rects;
}

WindowMenu::WindowMenu(TForm1 &frame, QMenu &menu) : QObject(&frame), frame_(frame), menu_(menu)
{
    connect(&menu_, &QMenu::aboutToShow, this, &WindowMenu::rebuild);
}

QList<QMdiSubWindow *> WindowMenu::documentWindows() const
{
    QList<QMdiSubWindow *> windows;
    for (TForm2 *document : frame_.documents())
        windows.append(document->subWindow());
    return windows;
}

void WindowMenu::cascade()
{
    frame_.mdiArea()->cascadeSubWindows();
}

void WindowMenu::tile(Tiling tiling)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : documentWindows())
        if (!sub->isMinimized() && !sub->isHidden())
            windows.append(sub);
    const QList<QRect> rects = tileRects(frame_.mdiArea()->viewport()->rect(), int(windows.size()), tiling);
    for (int i = 0; i < windows.size(); ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(rects[i]);
    }
}

void WindowMenu::closeAll()
{
    // Windows that agree are deleted later, so the list stays valid.
    for (QMdiSubWindow *sub : documentWindows())
        sub->close();
}

void WindowMenu::rebuild()
{
    qDeleteAll(entries_);
    entries_.clear();
    const QList<TForm2 *> documents = frame_.documents();
    if (documents.isEmpty())
        return;
    entries_.append(menu_.addSeparator());
    for (int i = 0; i < documents.size(); ++i) {
        QMdiSubWindow *sub = documents[i]->subWindow();
        const QString caption = documents[i]->caption().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Access keys for the first nine only.
        const QString text =
            i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(caption) : QStringLiteral("%1 %2").arg(i + 1).arg(caption);
        QAction *entry = menu_.addAction(text);
        entry->setCheckable(true);
        entry->setChecked(sub == frame_.mdiArea()->currentSubWindow());
        connect(entry, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(sub)] {
            if (window)
                frame_.mdiArea()->setActiveSubWindow(window);
        });
        entries_.append(entry);
    }
}

} // namespace app
