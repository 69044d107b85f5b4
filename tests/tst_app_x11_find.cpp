// The find bar's keys on a real X server, pressed through XTEST: Ctrl+Shift+F
// from the editor, typing, Enter, F3 and Shift+F3 in the editor, and Esc,
// which closes the bar and never the document window.

#include "document/find/findbar.h"
#include "support/framefixture.h"

#include <QGuiApplication>
#include <QLineEdit>

// After every Qt header.
#include "support/xtestkeys.h"

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;
using xtest::press;

class X11FindTest : public QObject {
    Q_OBJECT
private slots:
    void keysOfTheFindBar();
};

void X11FindTest::keysOfTheFindBar()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    f.editor()->setLines({"one two one", "three one"});   // modified: closing would ask
    f.editor()->setCaret(1, 1);
    f.editor()->focusEditor();
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());
    FindBar *bar = f.active()->findBar();

    press({XK_Control_L, XK_Shift_L, XK_f});
    QTRY_VERIFY(bar->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), bar->field());
    for (KeySym letter : {XK_o, XK_n, XK_e})
        press({letter});
    QTRY_COMPARE(bar->field()->text(), QStringLiteral("one"));
    QCOMPARE(f.editor()->selectionStartByte(), 0);
    QCOMPARE(bar->status(), QStringLiteral("1 из 3"));
    QCOMPARE(f.editor()->lines(), QStringList({"one two one", "three one"}));   // typed into the bar only

    press({XK_Return});
    QTRY_COMPARE(f.editor()->selectionStartByte(), 8);
    // F3 and Shift+F3 from the editor too.
    f.editor()->focusEditor();
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());
    press({XK_F3});
    QTRY_COMPARE(f.editor()->selectionStartByte(), 18);
    press({XK_F3});
    QTRY_COMPARE(f.editor()->selectionStartByte(), 0);
    press({XK_Shift_L, XK_F3});
    QTRY_COMPARE(f.editor()->selectionStartByte(), 18);
    QCOMPARE(f.editor()->lines(), QStringList({"one two one", "three one"}));

    // Esc in the bar closes the bar alone.
    bar->field()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), bar->field());
    press({XK_Escape});
    QTRY_VERIFY(!bar->isVisible());
    QCOMPARE(frame.documents().size(), 1);
    QVERIFY(f.dialogs.questions.isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());
}

QTEST_MAIN(X11FindTest)
#include "tst_app_x11_find.moc"
