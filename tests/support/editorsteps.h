#pragma once
// Driving an editor as a person and a file would: its text, a text put in as
// a file comes in, selections made with the keys and caret positions. Include
// only from tests that link the document library.

#include "document/editor/editor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPair>
#include <QtTest>

// The editor's text with CR LF between lines.
inline QString textOf(const document::Editor *editor)
{
    return editor->lines().join(QStringLiteral("\r\n"));
}

// Puts a text in as a file comes in: no undo step, not modified. Lines end
// at CR LF or LF; characters are counted as code points.
inline void loadText(document::Editor *editor, const QString &text)
{
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->loadUtf8(lf.toUtf8(), lf.toUcs4().size() - lf.count(QLatin1Char('\n')));
}

// Types a text into the focused editor one character at a time, as an input
// method sends them (QTest's own key clicks carry Latin-1 only).
inline void typeText(document::Editor *editor, const QString &text)
{
    QWidget *view = editor->editorWidget();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
        QApplication::sendEvent(view, &press);
        QApplication::sendEvent(view, &release);
    }
}

// Selects `count` characters of one line from a position (counted from 1)
// with Shift+Right.
inline void selectCharacters(document::Editor *editor, int line, int column, int count)
{
    editor->setCaret(line, column);
    for (int i = 0; i < count; ++i)
        QTest::keyClick(editor->editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
}

// Selects a text that starts at a position with the keys, the way a person
// does (Right stops at no line end, so a further line is reached with Down).
inline void selectText(document::Editor *editor, int line, int column, const QString &text)
{
    editor->setCaret(line, column);
    QWidget *view = editor->editorWidget();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
        }
        for (int c = 0; c < lines[i].toUcs4().size(); ++c)
            QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    }
}

// A column selection: Ctrl+Shift+C, then Shift+Down and Shift+Right from a
// caret position.
inline void selectColumn(document::Editor *editor, int line, int column, int rows, int columns)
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

inline QPair<int, int> caretOf(const document::Editor *editor)
{
    return {editor->caretLine(), editor->caretColumn()};
}

// Where the caret stands right behind a text that begins at line 1, column 1.
inline QPair<int, int> endOf(const QString &text)
{
    const qsizetype lastBreak = text.lastIndexOf(QStringLiteral("\r\n"));
    const QString lastLine = text.mid(lastBreak < 0 ? 0 : lastBreak + 2);
    return {int(text.count(QStringLiteral("\r\n"))) + 1, int(lastLine.toUcs4().size()) + 1};
}
