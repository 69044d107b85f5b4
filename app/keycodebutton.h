#pragma once
// The key-code button keycodeb: a push button that reports every key pressed
// on it before handling the key as a button does, and when it gains the focus.

#include <QPushButton>

class QKeyEvent;

namespace app {

class KeyCodeButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void keyDown(const QKeyEvent &event);
    void focused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};

} // namespace app
