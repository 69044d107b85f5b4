// The generators' keys on a real X server, pressed through XTEST while the
// editor has the focus: Ctrl+L, Ctrl+T and Ctrl+Alt+T run the frame's
// commands, never the editor's own bindings for them (cutting or swapping a
// line).

#include "support/framefixture.h"

#include <QGuiApplication>

// After every Qt header.
#include "support/xtestkeys.h"

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

class X11GeneratorKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keysRunTheGenerators_data()
    {
        QTest::addColumn<int>("letter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("Ctrl+L") << int(XK_l) << "ol\\1"
                                << "<ol>\r\n<li></li>\r\n</ol>\r\n";
        QTest::newRow("Ctrl+T") << int(XK_t) << "1\\1"
                                << "<table border=\"1\">\r\n<tr>\r\n<td></td>\r\n</tr>\r\n</table>\r\n";
    }
    void keysRunTheGenerators()
    {
        QFETCH(int, letter);
        QFETCH(QString, typed);
        QFETCH(QString, inserted);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        FrameFixture f;
        f.start();
        f.activate();
        Editor *editor = f.editor();
        loadText(editor, "first\r\nsecond");
        editor->setCaret(2, 1);
        editor->focusEditor();
        QTRY_VERIFY(editor->editorWidget()->hasFocus());
        f.dialogs.inputAnswers.enqueue(typed);
        xtest::press({XK_Control_L, KeySym(letter)});
        QTRY_COMPARE(textOf(editor), "first\r\n" + inserted + "second");
        QCOMPARE(f.dialogs.inputCaptions.size(), 1);
    }

    void ctrlAltTAsksForTheTableFile()
    {
        FrameFixture f;
        f.start();
        f.activate();
        Editor *editor = f.editor();
        loadText(editor, "first\r\nsecond");
        editor->focusEditor();
        QTRY_VERIFY(editor->editorWidget()->hasFocus());
        f.dialogs.inputAnswers.enqueue(QString("center\\"));
        xtest::press({XK_Control_L, XK_Alt_L, XK_t});
        QTRY_COMPARE(f.dialogs.openRequests.size(), 1);
        QCOMPARE(f.dialogs.inputCaptions, QStringList("Создание таблицы на основе БД"));
        QCOMPARE(textOf(editor), QStringLiteral("first\r\nsecond"));
    }
};

QTEST_MAIN(X11GeneratorKeysTest)
#include "tst_app_x11_generators.moc"
