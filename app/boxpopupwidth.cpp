#include "app/boxpopupwidth.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>

namespace app {

namespace {

void fit(QComboBox &box)
{
    QAbstractItemView *list = box.view();
    // The delegate's own measure of each item: text, image and padding.
    int width = qMax(0, list->sizeHintForColumn(0)) + 2 * list->frameWidth();
    if (box.count() > box.maxVisibleItems())
        width += list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    list->setMinimumWidth(width);
}

} // namespace

void WidePopupBox::showPopup()
{
    fit(*this);
    QComboBox::showPopup();
}

} // namespace app
