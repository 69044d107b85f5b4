#pragma once
// Puts a widget made as a child of a tool bar into the bar as it is.
// QToolBar::addWidget takes the widget out of the bar and puts it back,
// and a box lays its whole list out again at each change of font that
// brings.

class QAction;
class QToolBar;
class QWidget;

namespace app {

QAction *addBarWidget(QToolBar &bar, QWidget &widget);

} // namespace app
