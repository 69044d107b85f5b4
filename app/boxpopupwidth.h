#pragma once

// A tool-bar box whose drop-down list is as wide as its longest item,
// however narrow the box is. The items are measured as the list opens, so
// filling a box costs no measuring and the list follows the items as they
// come and go.

#include <QComboBox>

namespace app {

class WidePopupBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override;
};

} // namespace app
