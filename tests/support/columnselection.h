#pragma once
// A column selection made as a person makes it: Ctrl+Shift+C, then
// Shift+Down and Shift+Right from a caret position.

#include "document/editor.h"

#include <QtTest>

inline void selectColumn(Editor *editor, int line, int column, int rows, int columns)
{
    QWidget *w = editor->editorWidget();
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());   // the mode key belongs to the focused editor
    editor->setCaret(line, column);
    QTest::keySequence(w, QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    for (int i = 1; i < rows; ++i)
        QTest::keyClick(w, Qt::Key_Down, Qt::ShiftModifier);
    for (int i = 0; i < columns; ++i)
        QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier);
}
