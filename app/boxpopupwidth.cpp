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

void fitPopupToItems(QComboBox &box)
{
    fit(box);
    const auto refit = [&box] { fit(box); };
    const QAbstractItemModel *items = box.model();
    QObject::connect(items, &QAbstractItemModel::rowsInserted, &box, refit);
    QObject::connect(items, &QAbstractItemModel::rowsRemoved, &box, refit);
    QObject::connect(items, &QAbstractItemModel::modelReset, &box, refit);
    QObject::connect(items, &QAbstractItemModel::dataChanged, &box, refit);
}

} // namespace app
