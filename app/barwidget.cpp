#include "app/barwidget.h"

#include <QPointer>
#include <QToolBar>
#include <QWidgetAction>

namespace app {

namespace {

class BarWidgetAction : public QWidgetAction {
public:
    BarWidgetAction(QToolBar &bar, QWidget &widget) : QWidgetAction(&bar), widget_(&widget) {}

protected:
    // The bar gets the widget, once; anywhere else the action shows as text.
    QWidget *createWidget(QWidget *parent) override
    {
        if (given_ || !widget_ || parent != widget_->parentWidget())
            return nullptr;
        given_ = true;
        return widget_;
    }

private:
    QPointer<QWidget> widget_;
    bool given_ = false;
};

} // namespace

QAction *addBarWidget(QToolBar &bar, QWidget &widget)
{
    auto *action = new BarWidgetAction(bar, widget);
    bar.addAction(action);
    return action;
}

} // namespace app
