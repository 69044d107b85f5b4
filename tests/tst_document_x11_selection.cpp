// The editor's X selection as another program pastes it (a middle click):
// after Select All of a large text, after Shift and the caret keys, after
// Shift and a click and after a selection made with the mouse, the other
// program gets exactly the selected text; once the selection is cleared it
// still gets what was selected, as long as the text stays as it was.

#include "document/editor/editor.h"
#include "support/editorsteps.h"
#include "support/pagetext.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTest>

#include <Qsci/qsciscintillabase.h>

using namespace document;

using Sci = QsciScintillaBase;

namespace {

// What readselection prints for a text.
QByteArray summary(const QByteArray &utf8)
{
    return QByteArray::number(utf8.size()) + ' ' + QCryptographicHash::hash(utf8, QCryptographicHash::Sha1).toHex();
}

// The selection's text with LF between lines, as the X selection holds it.
QByteArray selectedBytes(const Editor &editor)
{
    return editor.selectedText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8();
}

// Runs the other program, answering its request meanwhile.
QByteArray pasted()
{
    QProcess reader;
    reader.start(QStringLiteral(QS_READ_SELECTION));
    QElapsedTimer clock;
    clock.start();
    while (reader.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        reader.waitForFinished(5);
    }
    return reader.readAllStandardOutput().trimmed();
}

struct Shown {
    QMainWindow frame;
    Editor *editor = new Editor;
    explicit Shown(const QString &text)
    {
        frame.setCentralWidget(editor);
        frame.resize(700, 500);
        frame.show();
        loadText(editor, text);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        editor->focusEditor();
        QTRY_VERIFY(editor->editorWidget()->hasFocus());
    }
    QWidget *viewport() const { return static_cast<Sci *>(editor->editorWidget())->viewport(); }
    // Where the character at a byte position is drawn.
    QPoint pointAt(qint64 byte) const
    {
        auto *control = static_cast<Sci *>(editor->editorWidget());
        return QPoint(int(control->SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, long(byte))) + 1,
                      int(control->SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, long(byte))) + 4);
    }
};

} // namespace

class X11SelectionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selectAllOfALargeText();
    void keysAndShiftClickOnALargeText_data();
    void keysAndShiftClickOnALargeText();
    void aDragAfterShiftAndAClickGoesOnFromTheAnchor();
    void aSelectionMadeWithTheMouse();
    void whatWasSelectedOnceCleared_data();
    void whatWasSelectedOnceCleared();
};

void X11SelectionTest::initTestCase()
{
    QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), "run on X11 (x11-session.sh)");
}

void X11SelectionTest::selectAllOfALargeText()
{
    const QString text = pageText(12 * 1000 * 1000);
    Shown shown(text);
    shown.editor->selectAll();
    QCOMPARE(pasted(), summary(text.toUtf8().replace("\r\n", "\n")));
}

void X11SelectionTest::keysAndShiftClickOnALargeText_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Ctrl+Shift+End from the start") << "Ctrl+Shift+End";
    QTest::newRow("Shift+Up after Select All") << "Shift+Up";
    QTest::newRow("Shift and a click at the start after Select All") << "click";
}

void X11SelectionTest::keysAndShiftClickOnALargeText()
{
    QFETCH(QString, how);
    Shown shown(pageText(10 * 1000 * 1000));
    Editor &editor = *shown.editor;
    QWidget *view = editor.editorWidget();
    if (how == QLatin1String("Ctrl+Shift+End")) {
        editor.setCaret(2, 3);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(editor.selectionStartByte(), editor.textUtf8().indexOf('\n') + 3);
        QCOMPARE(editor.selectionEndByte(), editor.byteLength());
    } else if (how == QLatin1String("Shift+Up")) {
        editor.selectAll();
        QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(editor.selectionStartByte(), 0);
        QCOMPARE(editor.caretLine(), editor.lineCount() - 1);
    } else {
        // The caret at the start, the view at the end: the click goes to a
        // line shown there.
        editor.setCaret(1, 3);
        auto *control = static_cast<Sci *>(view);
        control->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, long(editor.lineCount() - 20));
        const qint64 target =
            control->SendScintilla(Sci::SCI_POSITIONFROMLINE, control->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE) + 1);
        QTest::mouseClick(shown.viewport(), Qt::LeftButton, Qt::ShiftModifier, shown.pointAt(target + 2));
        QCOMPARE(editor.selectionStartByte(), 2);
        QCOMPARE(editor.selectionEndByte(), target + 2);
    }
    QCOMPARE(pasted(), summary(selectedBytes(editor)));
}

void X11SelectionTest::aDragAfterShiftAndAClickGoesOnFromTheAnchor()
{
    Shown shown(QStringLiteral("первая строка\r\nsecond line\r\nthird"));
    Editor &editor = *shown.editor;
    editor.setCaret(1, 3);
    QTest::mousePress(shown.viewport(), Qt::LeftButton, Qt::ShiftModifier, shown.pointAt(editor.byteAt(2, 3)));
    QTest::mouseMove(shown.viewport(), shown.pointAt(editor.byteAt(3, 2)));
    QTest::mouseRelease(shown.viewport(), Qt::LeftButton, Qt::ShiftModifier, shown.pointAt(editor.byteAt(3, 2)));
    QCOMPARE(editor.selectedText(), QStringLiteral("рвая строка\r\nsecond line\r\nt"));
    QCOMPARE(pasted(), summary(selectedBytes(editor)));
}

void X11SelectionTest::aSelectionMadeWithTheMouse()
{
    Shown shown(QStringLiteral("первая строка\r\nsecond line\r\nthird"));
    Editor &editor = *shown.editor;
    QTest::mousePress(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pointAt(editor.byteAt(2, 1)));
    QTest::mouseMove(shown.viewport(), shown.pointAt(editor.byteAt(2, 7)));
    QTest::mouseRelease(shown.viewport(), Qt::LeftButton, Qt::NoModifier, shown.pointAt(editor.byteAt(2, 7)));
    QCOMPARE(editor.selectedText(), QStringLiteral("second"));
    QCOMPARE(pasted(), summary("second"));
}

void X11SelectionTest::whatWasSelectedOnceCleared_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::newRow("a large selection, read when asked") << qsizetype(10 * 1000 * 1000);
    QTest::newRow("a small one, copied") << qsizetype(1000);
}

void X11SelectionTest::whatWasSelectedOnceCleared()
{
    QFETCH(qsizetype, size);
    const QString text = pageText(size);
    Shown shown(text);
    Editor &editor = *shown.editor;
    editor.selectAll();
    const QByteArray all = summary(text.toUtf8().replace("\r\n", "\n"));
    editor.setCaret(1, 1);
    QCOMPARE(pasted(), all);
    // A large text is read when asked for: once it has changed, what was
    // selected is gone; a small one was copied and stays.
    editor.ReplaceSelection(QStringLiteral("x"));
    QCOMPARE(pasted(), size > 1000 * 1000 ? summary(QByteArray()) : all);
}

QTEST_MAIN(X11SelectionTest)
#include "tst_document_x11_selection.moc"
