// The lock-key panels on a real X server: keys pressed and held through
// XTEST, read back by the frame's timer through the program's own lock-key
// layer (XKB indicators, the key map, the toggles it keeps itself).

#include "app/statusbar.h"
#include "platform/lockkeys.h"
#include "support/framefixture.h"

#include <QGuiApplication>

// After every Qt header.
#include "support/xtestkeys.h"

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;
using xtest::key;
using xtest::press;

namespace {

// The scripted system with the real lock keys.
class RealKeysSystem : public ScriptedSystem {
public:
    LockKeyState lockKeys() const override { return keys_.state(); }

private:
    LockKeys keys_;
};

} // namespace

class X11LockKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void capsOnThenHeldThenReleased();
    void numLockFromItsIndicator();
    void insertAndScrollLockAreToggledByTheirPresses();
    void insertHeldEmptiesItsPanel();

private:
    QString panel(int index)
    {
        frame_->Timer1Timer();
        return frame_->statusBar1()->panelText(index);
    }

    FrameFixture fixture_;
    std::unique_ptr<RealKeysSystem> system_;
    std::unique_ptr<Seams> seams_;
    std::unique_ptr<TForm1> frame_;
};

void X11LockKeysTest::init()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    system_ = std::make_unique<RealKeysSystem>();
    system_->folder = fixture_.system.folder;
    seams_ = std::make_unique<Seams>(Seams{fixture_.dialogs, *system_});
    frame_ = std::make_unique<TForm1>(*seams_);
    frame_->show();
    frame_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
}

void X11LockKeysTest::cleanup()
{
    // Every key up, every lock off, for the next test on the same server.
    for (KeySym symbol : {XK_Caps_Lock, XK_Num_Lock, XK_Insert, XK_Scroll_Lock})
        key(symbol, false);
    const LockKeyState keys = system_->lockKeys();
    if (keys.caps.on)
        press({XK_Caps_Lock});
    if (keys.num.on)
        press({XK_Num_Lock});
    frame_.reset();
}

void X11LockKeysTest::capsOnThenHeldThenReleased()
{
    QCOMPARE(panel(1), QString());
    press({XK_Caps_Lock});
    QCOMPARE(panel(1), QStringLiteral("CAPS"));
    key(XK_Caps_Lock, true);   // held down: still on, but the panel empties
    QCOMPARE(panel(1), QString());
    QCOMPARE(panel(1), QString());
    key(XK_Caps_Lock, false);   // X turns Caps Lock off on this release
    QCOMPARE(panel(1), QString());
    press({XK_Caps_Lock});
    QCOMPARE(panel(1), QStringLiteral("CAPS"));
}

void X11LockKeysTest::numLockFromItsIndicator()
{
    QCOMPARE(panel(3), QString());
    press({XK_Num_Lock});
    QCOMPARE(panel(3), QStringLiteral("NUM"));
    QCOMPARE(panel(1), QString());
}

void X11LockKeysTest::insertAndScrollLockAreToggledByTheirPresses()
{
    QCOMPARE(panel(4), QString());
    press({XK_Insert});
    QTRY_COMPARE(panel(4), QStringLiteral("INSERT"));
    press({XK_Insert});
    QTRY_COMPARE(panel(4), QString());
    QCOMPARE(panel(2), QString());
    press({XK_Scroll_Lock});
    QTRY_COMPARE(panel(2), QStringLiteral("SCROLL"));
    press({XK_Scroll_Lock});
    QTRY_COMPARE(panel(2), QString());
}

void X11LockKeysTest::insertHeldEmptiesItsPanel()
{
    press({XK_Insert});
    QTRY_COMPARE(panel(4), QStringLiteral("INSERT"));
    key(XK_Insert, true);
    QTRY_COMPARE(panel(4), QString());
    key(XK_Insert, false);   // the second press turned it off
    QTRY_COMPARE(panel(4), QString());
}

QTEST_MAIN(X11LockKeysTest)
#include "tst_app_x11_lockkeys.moc"
