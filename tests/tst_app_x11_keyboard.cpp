// The frame from the keyboard and the mouse on a real X server, through
// XTEST: typing after a click on the code tab, the caret panel as the keys
// move the caret, and the command palette from its key.

#include "app/commandpalette.h"
#include "app/statusbar.h"
#include "support/framefixture.h"
#include "support/shownpage.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

// After every Qt header.
#include "support/xtestkeys.h"

using namespace document;
using namespace app;
using xtest::press;

namespace {

// Types Latin letters one by one, as the keys carry them.
void typeLetters(const char *letters)
{
    for (const char *c = letters; *c; ++c)
        press({KeySym(*c)});
}

} // namespace

class X11KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typingAfterAClickOnTheCodeTab_data();
    void typingAfterAClickOnTheCodeTab();
    void caretPanelFollowsTheArrowKeys();
    void paletteFromTheKeysRunsAButtonAndABoxItem();
};

void X11KeyboardTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void X11KeyboardTest::typingAfterAClickOnTheCodeTab_data()
{
    QTest::addColumn<bool>("fromTheBrowser");
    QTest::newRow("the code tab shown") << false;
    QTest::newRow("back from the browser tab") << true;
}

void X11KeyboardTest::typingAfterAClickOnTheCodeTab()
{
    QFETCH(bool, fromTheBrowser);
    FrameFixture f;
    f.start();
    TForm2 *document = f.active();
    QTabBar *tabs = document->pageControl1()->tabBar();
    if (fromTheBrowser) {
        f.editor()->setLines({"<title>Shown</title>"});
        document->pageControl1()->setCurrentIndex(1);
        // The browser engine starts with the first page; the click comes after.
        QTRY_VERIFY(document->webBrowser1());
        QCOMPARE(shownPage(document->webBrowser1(), "Shown", ""), QStringLiteral("Shown|"));
        f.activate();
        f.editor()->setLines({});
    }
    // The row before clicked the same place: sooner, this would be a double click.
    QTest::qWait(QApplication::doubleClickInterval());
    xtest::click(tabs, tabs->tabRect(0).center());
    QTRY_COMPARE(document->pageControl1()->currentIndex(), 0);
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());
    press({XK_a});
    press({XK_b});
    QTRY_COMPARE(f.editor()->lines(), QStringList{"ab"});
}

void X11KeyboardTest::caretPanelFollowsTheArrowKeys()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("abcdef\r\nxy");
    f.editor()->focusEditor();
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());
    QCOMPARE(frame.statusBar2()->panelText(0), QStringLiteral("Стр: 2  Кол: 3"));
    press({XK_Up});
    QTRY_COMPARE(frame.statusBar2()->panelText(0), QStringLiteral("Стр: 1  Кол: 3"));
    press({XK_End});
    QTRY_COMPARE(frame.statusBar2()->panelText(0), QStringLiteral("Стр: 1  Кол: 7"));
    press({XK_Control_L, XK_Home});
    QTRY_COMPARE(frame.statusBar2()->panelText(0), QStringLiteral("Стр: 1  Кол: 1"));
    QCOMPARE(f.editor()->lines(), QStringList({"abcdef", "xy"}));
}

void X11KeyboardTest::paletteFromTheKeysRunsAButtonAndABoxItem()
{
    FrameFixture f;
    // English, so that the keys of this keyboard spell the commands.
    f.writeFile("config.ini", fileBytes(QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini")));
    f.writeFile("Lists/escapesymbols.txt", "&nbsp;\r\n&amp;\r\n");
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("Hello");
    f.editor()->selectAll();
    f.editor()->focusEditor();
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());

    // Bold has a tool button and no menu item.
    press({XK_Control_L, XK_Shift_L, XK_p});
    QTRY_VERIFY(frame.findChild<CommandPalette *>());
    CommandPalette *palette = frame.findChild<CommandPalette *>();
    QTRY_VERIFY(palette->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), palette->field());
    typeLetters("bold");
    QTRY_COMPARE(palette->field()->text(), QStringLiteral("bold"));
    QCOMPARE(palette->shownTexts().value(0), QStringLiteral("Bold"));
    press({XK_Return});
    QTRY_COMPARE(f.editor()->lines(), QStringList{"<strong>Hello</strong>"});
    QTRY_VERIFY(!palette->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());

    // An item of the character entities' box, found by its letters.
    press({XK_Control_L, XK_Shift_L, XK_p});
    QTRY_VERIFY(palette->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), palette->field());
    typeLetters("entamp");
    QTRY_COMPARE(palette->shownTexts(), QStringList{"Character entities: &amp;"});
    press({XK_Return});
    QTRY_COMPARE(f.editor()->lines(), QStringList{"<strong>Hello</strong>&amp;"});

    // Esc closes it and nothing runs.
    press({XK_Control_L, XK_Shift_L, XK_p});
    QTRY_VERIFY(palette->isVisible());
    QTRY_COMPARE(palette->field()->text(), QString());
    typeLetters("bold");
    press({XK_Escape});
    QTRY_VERIFY(!palette->isVisible());
    QTest::qWait(100);
    QCOMPARE(f.editor()->lines(), QStringList{"<strong>Hello</strong>&amp;"});
    QCOMPARE(frame.documents().size(), 1);
}

QTEST_MAIN(X11KeyboardTest)
#include "tst_app_x11_keyboard.moc"
