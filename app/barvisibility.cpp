#include "app/barvisibility.h"

#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "app/statusbar.h"
#include "platform/settings.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

using namespace platform;

namespace app {

BarVisibility::BarVisibility(QMainWindow &frame, const FrameComponents &parts) : QObject(&frame), frame_(frame)
{
    for (const Component &c : frameDesign()) {
        if (!*c.viewKey)
            continue;
        Pair pair;
        pair.viewKey = QLatin1String(c.viewKey);
        pair.item = parts.actions.value(QLatin1String(c.name));
        const QString bar = QLatin1String(c.bar);
        for (QToolBar *toolBar : parts.toolBars)
            if (toolBar->objectName() == bar)
                pair.toolBar = toolBar;
        if (pair.toolBar)
            pair.bar = pair.toolBar;
        else if (bar == parts.StatusBar1->objectName())
            pair.bar = parts.StatusBar1;
        else if (bar == parts.StatusBar2->objectName())
            pair.bar = parts.StatusBar2;
        else
            bandKey_ = pair.viewKey;
        // A bar floated off the band or docked back shows by its new place.
        if (pair.toolBar)
            connect(pair.toolBar, &QToolBar::topLevelChanged, this, &BarVisibility::apply);
        pairs_.append(pair);
        shown_.insert(pair.viewKey, true);
    }
}

void BarVisibility::readViewItems(const Settings &settings)
{
    for (const Pair &pair : pairs_)
        pair.item->setChecked(settings.boolean(QStringLiteral("VIEW"), pair.viewKey, shown_.value(pair.viewKey)));
}

void BarVisibility::takeViewItems()
{
    for (const Pair &pair : pairs_)
        if (!pair.item->isChecked())
            shown_.insert(pair.viewKey, false);
}

void BarVisibility::write(const Settings &settings) const
{
    for (const Pair &pair : pairs_)
        settings.writeBool(QStringLiteral("VIEW"), pair.viewKey, shown_.value(pair.viewKey));
}

void BarVisibility::toggle(const QString &viewKey)
{
    shown_.insert(viewKey, !shown_.value(viewKey));
    apply();
}

void BarVisibility::apply()
{
    const bool band = shown_.value(bandKey_);
    for (const Pair &pair : pairs_) {
        if (!pair.bar)
            continue;
        // A bar docked in the band is shown only while the band is.
        const bool inBand =
            pair.toolBar && !pair.toolBar->isFloating() && frame_.toolBarArea(pair.toolBar) == Qt::TopToolBarArea;
        const bool shown = shown_.value(pair.viewKey) && (band || !inBand);
        // A bar never shown or hidden shows with the frame; showing it before
        // would lay it out at once, at a size the frame does not have yet.
        if (shown && !frame_.isVisible() && !pair.bar->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        pair.bar->setVisible(shown);
    }
}

} // namespace app
