#include "app/toolbarbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace app {

ToolBarBox::ToolBarBox(QComboBox *box) : QObject(box), box_(box)
{
    // Enter never adds the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    // The wheel alone never takes the focus.
    box->setFocusPolicy(Qt::StrongFocus);
    // The list first: made while the box is watched, its making would
    // be watched too, and the watching asks for the list.
    box->view()->installEventFilter(this);
    box->installEventFilter(this);
    if (QLineEdit *edit = box->lineEdit())
        edit->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this](int row) {
        const bool movedThere = row == movedTo_;
        movedTo_ = -1;
        if (!movedThere)
            emit chosen();
    });
}

void ToolBarBox::movedInList(int before)
{
    const QAbstractItemView *list = box_->view();
    const int row = list->currentIndex().row();
    if (!list->isVisible() || row < 0 || row == before)
        return;
    movedTo_ = row;
    box_->setCurrentIndex(row);
    emit chosen();
}

bool ToolBarBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_->view()) {
        if (event->type() == QEvent::Show) {
            movedTo_ = -1;
        } else if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Home:
            case Qt::Key_End: {
                // Judged once the list has moved.
                const int before = box_->view()->currentIndex().row();
                QTimer::singleShot(0, this, [this, before] { movedInList(before); });
                break;
            }
            default:
                break;
            }
        }
        return false;
    }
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
