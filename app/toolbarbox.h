#pragma once
// How a combo box on the frame's tool bars takes keys, the wheel and the
// mouse. The frame's menu shortcuts win over the edit field's own key
// bindings (on X11 Qt's line edit claims Ctrl+U, Ctrl+A, Ctrl+C and more);
// keys that no shortcut bears stay the box's. Enter in the edit field does
// nothing, the wheel does nothing to a box without the focus, and a
// double-click in the edit field is reported, and so is the box gaining the
// focus. Choices from the list come as the box's activated().

#include <QObject>

class QComboBox;

namespace app {

class ToolBarBox : public QObject {
    Q_OBJECT
public:
    // Belongs to the box.
    explicit ToolBarBox(QComboBox *box);

signals:
    void doubleClicked();
    void focused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *box_;
};

} // namespace app
