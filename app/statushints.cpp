#include "app/statushints.h"

#include "app/statusbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace app {

namespace {

// The hint of the control or of the nearest one around it, within its window.
QString nearestHint(const QWidget *widget)
{
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (!widget->statusTip().isEmpty())
            return widget->statusTip();
    return QString();
}

} // namespace

QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

StatusHints::StatusHints(StatusBar &bar, QMenuBar *menuBar, QObject *parent) : QObject(parent), bar_(bar)
{
    connect(menuBar, &QMenuBar::hovered, this, &StatusHints::menuHovered);
    QCoreApplication::instance()->installEventFilter(this);
}

bool StatusHints::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (watched->isWidgetType())
            show(nearestHint(static_cast<QWidget *>(watched)));
        break;
    case QEvent::Leave:
        // The pointer is now over the control around it, or outside the window.
        if (watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            show(widget->isWindow() ? QString() : nearestHint(widget->parentWidget()));
        }
        break;
    case QEvent::Show:
        // Menus come and go (the document windows' tag menus, context menus).
        if (auto *menu = qobject_cast<QMenu *>(watched)) {
            connect(menu, &QMenu::hovered, this, &StatusHints::menuHovered, Qt::UniqueConnection);
            connect(menu, &QMenu::aboutToHide, this, &StatusHints::menuHidden, Qt::UniqueConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void StatusHints::show(const QString &hint)
{
    bar_.setPanelText(0, longHint(hint));
}

void StatusHints::menuHovered(QAction *item)
{
    show(item->statusTip());
}

void StatusHints::menuHidden()
{
    show(QString());
}

} // namespace app
