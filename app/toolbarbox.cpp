#include "app/toolbarbox.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace app {

ToolBarBox::ToolBarBox(QComboBox *box)
    : QObject(box), box_(box)
{
    // Enter never adds the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The wheel alone never takes the focus.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(this);
    if (QLineEdit *edit = box->lineEdit())
        edit->installEventFilter(this);
}

bool ToolBarBox::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Left unclaimed, a key that a shortcut bears runs it; any other
        // key comes back as a key press and edits the box.
        return true;
    case QEvent::KeyPress: {
        // The line edit would take a typed or completed item as chosen.
        const int key = static_cast<QKeyEvent *>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    case QEvent::Wheel:
        return !box_->hasFocus();
    case QEvent::FocusIn:
        if (watched == box_)
            emit focused();
        return false;
    case QEvent::MouseButtonDblClick:
        if (watched == box_->lineEdit())
            emit doubleClicked();
        return false;
    default:
        return false;
    }
}

} // namespace app
