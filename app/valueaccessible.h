#pragma once
// What assistive tools (AT-SPI on Linux) learn of a control that shows a
// value: its accessible name says what it is for ("Caps Lock", "Key code"),
// and the value it shows is its text, which a screen reader reads through
// the text interface. Qt's own view of a label or a push button gives the
// shown text as the name and no text, so one of the two would be lost.

#include <QAccessible>

class QComboBox;
class QWidget;

namespace app {

// Gives the widget (a QLabel, or a QAbstractButton with the role Button, which
// then also presses) that view for as long as it lives; its value is its
// "text" property.
void describeValueControl(QWidget *widget, QAccessible::Role role);

// Tells assistive tools that the value a described control shows changed.
void announceValue(QWidget *widget, const QString &before);

// Gives a tool-bar box a view named by its accessible name (its hint) with
// its current text as the value; Qt's own names a box by its text on Linux.
void describeNamedBox(QComboBox *box);

} // namespace app
