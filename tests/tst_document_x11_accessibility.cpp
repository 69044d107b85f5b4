// The editor with an accessibility client active: run on X11 beside an
// accessibility bus (scripts/with-a11y-bus.sh), so Qt's own bridge
// reports a client. The editor then holds its line index from the start,
// drops it when the client goes, and sends notices of changes and caret
// moves with offsets in code points.

#include "document/editor/editor.h"
#include "support/editorsteps.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QMainWindow>
#include <QTest>

using namespace document;

using Sci = QsciScintillaBase;

namespace {

struct Notice {
    QAccessible::Event type;
    int offset;
    QString text;
};

QList<Notice> notices;
QObject *watched = nullptr;

// Takes the notices of the watched control instead of the bridge.
void record(QAccessibleEvent *event)
{
    if (event->object() != watched)
        return;
    if (event->type() == QAccessible::TextInserted) {
        auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        notices.append({e->type(), e->changePosition(), e->textInserted()});
    } else if (event->type() == QAccessible::TextRemoved) {
        auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        notices.append({e->type(), e->changePosition(), e->textRemoved()});
    } else if (event->type() == QAccessible::TextCaretMoved) {
        notices.append({event->type(), static_cast<QAccessibleTextCursorEvent *>(event)->cursorPosition(), {}});
    }
}

long lineIndex(Editor &editor)
{
    return static_cast<Sci *>(editor.editorWidget())->SendScintilla(Sci::SCI_GETLINECHARACTERINDEX);
}

} // namespace

class X11AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void lineIndexFollowsTheClient();
    void noticesOfChangesAndCaret();
};

void X11AccessibilityTest::initTestCase()
{
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility bus: run through with-a11y-bus.sh", 10000);
}

void X11AccessibilityTest::lineIndexFollowsTheClient()
{
    Editor editor;
    QCOMPARE(lineIndex(editor), long(Sci::SC_LINECHARACTERINDEX_UTF32));
    QAccessible::setActive(false);   // the client goes away
    QCOMPARE(lineIndex(editor), long(Sci::SC_LINECHARACTERINDEX_NONE));
    QAccessible::setActive(true);
    QCOMPARE(lineIndex(editor), long(Sci::SC_LINECHARACTERINDEX_UTF32));
}

void X11AccessibilityTest::noticesOfChangesAndCaret()
{
    QMainWindow frame;
    auto *editor = new Editor;
    frame.setCentralWidget(editor);
    frame.resize(600, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QString text = QStringLiteral("Привет, мир! 😀 ok\n𝄞 ноты\n\nЁж");
    loadText(editor, text);
    watched = editor->editorWidget();
    const QAccessible::UpdateHandler bridge = QAccessible::installUpdateHandler(record);

    editor->setCaret(2, 7);   // after "ноты"
    QTRY_VERIFY(!notices.isEmpty() && notices.last().type == QAccessible::TextCaretMoved);
    QCOMPARE(notices.last().offset, 24);

    notices.clear();
    editor->ReplaceSelection(QStringLiteral(" 🎵"));
    QTRY_VERIFY(!notices.isEmpty() && notices.first().type == QAccessible::TextInserted);
    QCOMPARE(notices.first().offset, 24);
    QCOMPARE(notices.first().text, QStringLiteral(" 🎵"));
    QTRY_VERIFY(notices.last().type == QAccessible::TextCaretMoved && notices.last().offset == 26);

    notices.clear();
    auto *accessible = QAccessible::queryAccessibleInterface(editor->editorWidget());
    accessible->textInterface()->setSelection(0, 13, 19);
    editor->deleteSelection();
    QCOMPARE(notices.first().type, QAccessible::TextRemoved);
    QCOMPARE(notices.first().offset, 13);
    QCOMPARE(notices.first().text, QStringLiteral("😀 ok\n𝄞"));

    QAccessible::installUpdateHandler(bridge);
    watched = nullptr;
}

QTEST_MAIN(X11AccessibilityTest)
#include "tst_document_x11_accessibility.moc"
