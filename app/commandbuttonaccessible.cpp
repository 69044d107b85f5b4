#include "app/commandbuttonaccessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace app {

namespace {

class CommandButtonAccessible : public QAccessibleWidget {
public:
    CommandButtonAccessible(QToolButton *button, const QKeySequence &shortcut)
        : QAccessibleWidget(button, QAccessible::Button), shortcut_(shortcut)
    {
    }

    QAccessible::Role role() const override { return hasMenu() ? QAccessible::ButtonDropDown : QAccessible::Button; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        s.hasPopup = hasMenu();
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            if (!button()->accessibleName().isEmpty())
                return button()->accessibleName();
            return button()->defaultAction() ? button()->defaultAction()->toolTip() : button()->toolTip();
        case QAccessible::Accelerator:
            return shortcut_.toString(QKeySequence::NativeText);
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (hasMenu())
            names << showMenuAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!button()->isEnabled())
            return;
        if (name == pressAction())
            button()->click();
        else if (name == showMenuAction() && hasMenu())
            button()->showMenu();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction() && !shortcut_.isEmpty())
            return {shortcut_.toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    QToolButton *button() const { return static_cast<QToolButton *>(widget()); }
    bool hasMenu() const
    {
        return button()->menu() || (button()->defaultAction() && button()->defaultAction()->menu());
    }

    QKeySequence shortcut_;
};

} // namespace

void describeCommandButton(QToolButton *button, const QKeySequence &shortcut)
{
    // Registered before anything asks, so this view stands in for Qt's own;
    // Qt drops it when the button goes.
    QAccessible::registerAccessibleInterface(new CommandButtonAccessible(button, shortcut));
}

} // namespace app
