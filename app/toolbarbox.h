#pragma once
// How a combo box on the frame's tool bars takes keys, the wheel and the
// mouse. The frame's menu shortcuts win over the edit field's own key
// bindings (on X11 Qt's line edit claims Ctrl+U, Ctrl+A, Ctrl+C and more);
// keys that no shortcut bears stay the box's. Enter in the edit field does
// nothing, the wheel does nothing to a box without the focus, and a
// double-click in the edit field is reported, and so is the box gaining the
// focus. A selection is reported as chosen(): an item picked from the list,
// a move by the arrow keys in the closed box, and each move by the arrow
// keys in the open list, which makes the item the box's own at once; the
// item the keys moved to is not chosen again when the list closes on it.

#include <QObject>

class QComboBox;

namespace app {

class ToolBarBox : public QObject {
    Q_OBJECT
public:
    // Belongs to the box.
    explicit ToolBarBox(QComboBox *box);

signals:
    void chosen();
    void doubleClicked();
    void focused();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void movedInList(int before);

    QComboBox *box_;
    int movedTo_ = -1; // the row the keys chose while the list is open
};

} // namespace app
