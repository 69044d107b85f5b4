#pragma once
// The colour box colorb: the standard and extended colours, then the system
// colours, which are resolved from the current palette only when used.

#include <QColor>

class QComboBox;

namespace app {

void fillColorBox(QComboBox &box);
// The colour of an item; a system colour as the palette shows it now.
QColor colorBoxColor(const QComboBox &box, int index);

} // namespace app
