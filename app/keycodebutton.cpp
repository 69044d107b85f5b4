#include "app/keycodebutton.h"

#include <QKeyEvent>

namespace app {

void KeyCodeButton::keyPressEvent(QKeyEvent *event)
{
    emit keyDown(*event);
    QPushButton::keyPressEvent(event);
}

void KeyCodeButton::focusInEvent(QFocusEvent *event)
{
    emit focused();
    QPushButton::focusInEvent(event);
}

} // namespace app
