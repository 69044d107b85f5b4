#pragma once

// The drop-down list of a tool-bar box as wide as its longest item, however
// narrow the box is; it follows the items as they come and go.

class QComboBox;

namespace app {

void fitPopupToItems(QComboBox &box);

} // namespace app
