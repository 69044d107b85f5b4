// The frame from the keyboard and the mouse on a real X server, through
// XTEST: typing after a click on the code tab, and the caret panel as the
// keys move the caret.

#include "app/statusbar.h"
#include "support/framefixture.h"
#include "support/shownpage.h"

#include <QGuiApplication>
#include <QTabBar>
#include <QTabWidget>

// After every Qt header.
#include "support/xtestkeys.h"

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;
using xtest::press;

class X11KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typingAfterAClickOnTheCodeTab_data();
    void typingAfterAClickOnTheCodeTab();
    void caretPanelFollowsTheArrowKeys();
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
    QTabBar *tabs = document->PageControl1->tabBar();
    if (fromTheBrowser) {
        f.editor()->setLines({"<title>Shown</title>"});
        document->PageControl1->setCurrentIndex(1);
        // The browser engine starts with the first page; the click comes after.
        QTRY_VERIFY(document->WebBrowser1);
        QCOMPARE(shownPage(document->WebBrowser1, "Shown", ""), QStringLiteral("Shown|"));
        f.activate();
        f.editor()->setLines({});
    }
    xtest::click(tabs, tabs->tabRect(0).center());
    QTRY_COMPARE(document->PageControl1->currentIndex(), 0);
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

QTEST_MAIN(X11KeyboardTest)
#include "tst_app_x11_keyboard.moc"
