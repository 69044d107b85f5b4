#pragma once
// Driving a document's editor as the insertion tests need it: its text, a
// text loaded without an edit step, a selection made with the keys, caret
// positions and the frame's actions by name.

#include "support/framefixture.h"

#include <QPair>

namespace insertsupport {

// The editor's text with CR LF between lines.
inline QString textOf(const Editor *editor)
{
    return editor->lines().join(QStringLiteral("\r\n"));
}

// Puts a text in as a file would come in: no undo step, not modified.
inline void load(Editor *editor, const QString &text)
{
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->loadUtf8(lf.toUtf8(), lf.size() - lf.count(QLatin1Char('\n')));
}

// Selects a text that starts at a position with the keys, the way the user
// does (Right stops at no line end, so a further line is reached with Down).
inline void select(Editor *editor, int line, int column, const QString &text)
{
    editor->setCaret(line, column);
    QWidget *view = editor->editorWidget();
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
        }
        for (int c = 0; c < lines[i].size(); ++c)
            QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    }
}

// Where the caret stands right behind a text that begins at line 1, column 1.
inline QPair<int, int> endOf(const QString &text)
{
    const qsizetype lastBreak = text.lastIndexOf(QStringLiteral("\r\n"));
    const qsizetype lineStart = lastBreak < 0 ? 0 : lastBreak + 2;
    return {int(text.count(QStringLiteral("\r\n"))) + 1, int(text.size() - lineStart) + 1};
}

inline QPair<int, int> caretOf(const Editor *editor)
{
    return {editor->caretLine(), editor->caretColumn()};
}

// Triggers a component's action, failing on a name the frame lacks.
inline void run(FrameFixture &f, const QString &name)
{
    QAction *action = f.frame->action(name);
    QVERIFY2(action, qPrintable(name));
    action->trigger();
}

inline void activate(TForm1 &frame)
{
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
}

} // namespace insertsupport
