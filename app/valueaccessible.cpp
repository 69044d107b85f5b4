/*
 * Builds two replacement accessibility views and registers each with Qt for its widget, so
 * assistive tools query them in place of the stock ones. Neither view stores the value: each query
 * reads the widget afresh. A tool may still hold the old text, so code that changes a value
 * control has to call announceValue afterwards with the text from before the change. Roles and
 * actions the views don't handle go on to QAccessibleWidget.
 */
#include "app/valueaccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QVariant>

namespace app {

namespace {

class ValueControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ValueControlAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    // Qt reaches the text interface only through this cast. The static_cast is needed because the
    // second base lies at another address than the object, and a bare this would lose that offset
    // once it became a void pointer.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // Without an accessible name the value serves as the name too, so the control is not
            // left nameless.
            return widget()->accessibleName().isEmpty() ? value() : widget()->accessibleName();
        case QAccessible::Value:
            return value();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override
    {
        if (role() == QAccessible::Button)
            return QStringList{pressAction()} + QAccessibleWidget::actionNames();
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        auto *button = qobject_cast<QAbstractButton *>(widget());
        // A disabled button, or a widget that is no button, falls through to the base class
        // instead of being clicked.
        if (name == pressAction() && button && button->isEnabled())
            button->click();
        else
            QAccessibleWidget::doAction(name);
    }

    // The text interface: the shown value, read only, nothing selected.
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // The end is exclusive while mid() takes a length: for "144", text(1, 3) asks for mid(1, 2)
    // and gives "44".
    QString text(int start, int end) const override { return value().mid(start, end - start); }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // Reports the whole value as a single run without attributes.
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    // Read as a property because labels and buttons share no base class with a text() method; a
    // widget without that property yields an empty string.
    QString value() const { return widget()->property("text").toString(); }
};

class NamedBoxAccessible : public QAccessibleWidget {
public:
    explicit NamedBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return box()->accessibleName().isEmpty() ? box()->toolTip() : box()->accessibleName();
        case QAccessible::Value:
            return box()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        // Read at each query, so a later switch of the box's editability shows.
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override
    {
        // Both names lead to the same result in doAction, opening the list.
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if ((name == showMenuAction() || name == pressAction()) && box()->isEnabled())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The cast holds because the constructor accepts nothing but a QComboBox.
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

} // namespace

void describeValueControl(QWidget *widget, QAccessible::Role role)
{
    // Registered before anything asks, so this view stands in for Qt's own;
    // Qt drops it when the widget goes.
    QAccessible::registerAccessibleInterface(new ValueControlAccessible(widget, role));
}

void announceValue(QWidget *widget, const QString &before)
{
    if (!QAccessible::isActive())
        return;
    // Sent as a replacement of the whole text from position 0: going from "12" to "13" reports
    // "12" removed and "13" inserted, not one changed digit.
    QAccessibleTextUpdateEvent event(widget, 0, before, widget->property("text").toString());
    QAccessible::updateAccessibility(&event);
}

void describeNamedBox(QComboBox *box)
{
    QAccessible::registerAccessibleInterface(new NamedBoxAccessible(box));
}

} // namespace app
