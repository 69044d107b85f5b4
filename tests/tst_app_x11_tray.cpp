// The tray on a real X server, with a window manager and a notification area
// (trayer): the three states and their transitions, the task-bar entry as the
// window manager sees it, and the ordinary minimise where no tray is.

#include "app/tray.h"
#include "support/framefixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSystemTrayIcon>
#include <functional>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString windowId(QWidget &window)
{
    return QString::number(window.winId());
}

QString netWmState(QWidget &window)
{
    return run("xprop", {"-id", windowId(window), "_NET_WM_STATE"});
}

bool skipsTaskbar(QWidget &window)
{
    return netWmState(window).contains("_NET_WM_STATE_SKIP_TASKBAR");
}

// The window's place as the window manager keeps it: Normal, Iconic or Withdrawn.
QString wmState(QWidget &window)
{
    const QString out = run("xprop", {"-id", windowId(window), "WM_STATE"});
    for (const char *state : {"Normal", "Iconic", "Withdrawn"})
        if (out.contains(QLatin1String("window state: ") + QLatin1String(state)))
            return QLatin1String(state);
    return QStringLiteral("Withdrawn");   // no WM_STATE: not managed
}

bool hasWindowManager()
{
    return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

// The icons docked in the notification area, as windows embedded in trayer's.
int dockedIcons()
{
    int count = 0;
    const QStringList lines = run("xwininfo", {"-root", "-tree"}).split('\n');
    for (const QString &line : lines)
        if (line.contains(QLatin1String("\"") + QCoreApplication::applicationName() + "\"")
            && line.contains("22x22"))
            ++count;
    return count;
}

QSystemTrayIcon *iconOf(TForm1 &frame)
{
    return frame.tray().findChild<QSystemTrayIcon *>();
}

// The window that draws the icon in the notification area.
QWidget *iconWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0)
            return widget;
    return nullptr;
}

bool iconWindowExposed()
{
    QWidget *window = iconWindow();
    return window && QTest::qWaitForWindowExposed(window);
}

// Clicks the icon until it answers: a new icon is placed by the notification
// area in its own time, and a click that lands before that reaches the area
// itself. The same click twice is what a hand would do.
bool clickUntil(QSystemTrayIcon *icon, int button, const std::function<bool()> &answered)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const QPoint centre = icon->geometry().center();
        run("xdotool", {"mousemove", "0", "0"});
        run("xdotool", {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click",
                        QString::number(button)});
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 1000) {
            QTest::qWait(20);
            if (answered())
                return true;
        }
    }
    return false;
}

} // namespace

class TrayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void minimiseHidesTheProgramInTheTray();
    void leftClickBringsTheFrameBackInFront();
    void trayMenuShowsTheFrameAndKeepsTheIcon_data();
    void trayMenuShowsTheFrameAndKeepsTheIcon();
    void minimisingAgainGoesToTheTrayWithOneIcon_data();
    void minimisingAgainGoesToTheTrayWithOneIcon();
    void trayMenuMinimisesAfterARestore();
    void leftClickAfterMaximiseRestores();
    void trayHostGoneBringsTheFrameBack_data();
    void trayHostGoneBringsTheFrameBack();
    void theEndRemovesTheIcon_data();
    void theEndRemovesTheIcon();
    void withoutATrayMinimiseIsOrdinary();

private:
    void startTrayer();
    void minimise(TForm1 &frame);
    void toTray(FrameFixture &f);
    void chooseFromTrayMenu(TForm1 &frame, const QString &item);
    QProcess windowManager_, trayer_;
};

void TrayTest::startTrayer()
{
    trayer_.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width",
                             "100", "--height", "24", "--SetDockType", "true"});
    QVERIFY2(trayer_.waitForStarted(), "trayer is missing");
    QTRY_VERIFY_WITH_TIMEOUT(Tray::available(), 10000);
}

void TrayTest::initTestCase()
{
    if (!hasWindowManager()) {
        windowManager_.start("openbox", {});
        QVERIFY2(windowManager_.waitForStarted(), "openbox is missing");
        QTRY_VERIFY_WITH_TIMEOUT(hasWindowManager(), 10000);
    }
    startTrayer();
}

void TrayTest::cleanupTestCase()
{
    for (QProcess *process : {&trayer_, &windowManager_}) {
        process->kill();
        process->waitForFinished();
    }
}

// As the window manager's minimise button does, once the window manager has
// settled the window it mapped.
void TrayTest::minimise(TForm1 &frame)
{
    QTRY_COMPARE(wmState(frame), QStringLiteral("Normal"));
    // Qt reads the window manager's state when it handles the change notice,
    // not as it was sent: let it see "Normal" before the minimise.
    QTest::qWait(100);
    run("xdotool", {"windowminimize", windowId(frame)});
}

void TrayTest::toTray(FrameFixture &f)
{
    TForm1 &frame = f.start();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    minimise(frame);
    QTRY_VERIFY(!frame.isVisible());
    QTRY_COMPARE(wmState(frame), QStringLiteral("Withdrawn"));
    QVERIFY(frame.tray().iconShown());
    QTRY_COMPARE(dockedIcons(), 1);
    QTRY_VERIFY(iconWindowExposed());
    QTRY_VERIFY(iconOf(frame)->geometry().isValid());
}

void TrayTest::minimiseHidesTheProgramInTheTray()
{
    FrameFixture f;
    toTray(f);
    QCOMPARE(iconOf(*f.frame)->toolTip(), QStringLiteral("Quillstone 6.0"));
    QTRY_COMPARE(dockedIcons(), 1);
}

void TrayTest::leftClickBringsTheFrameBackInFront()
{
    FrameFixture f;
    toTray(f);
    TForm1 &frame = *f.frame;
    frame.NewExecute();   // document windows come back with the frame
    QVERIFY(clickUntil(iconOf(frame), 1, [&] { return frame.isVisible(); }));
    QTRY_COMPARE(wmState(frame), QStringLiteral("Normal"));
    QTRY_VERIFY(frame.isActiveWindow());
    QVERIFY(!frame.isMinimized());
    QVERIFY(!frame.tray().iconShown());
    QTRY_COMPARE(dockedIcons(), 0);
    QVERIFY(!skipsTaskbar(frame));
    for (QMdiSubWindow *sub : frame.mdiArea()->subWindowList())
        QVERIFY(sub->isVisible());
}

void TrayTest::trayMenuShowsTheFrameAndKeepsTheIcon_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("state");
    QTest::newRow("Свернуть") << "N11" << int(Qt::WindowMinimized);
    QTest::newRow("Нормально") << "N12" << int(Qt::WindowNoState);
    QTest::newRow("Развернуть") << "N13" << int(Qt::WindowMaximized);
}

void TrayTest::trayMenuShowsTheFrameAndKeepsTheIcon()
{
    QFETCH(QString, item);
    QFETCH(int, state);
    FrameFixture f;
    toTray(f);
    TForm1 &frame = *f.frame;
    QMenu *menu = frame.popupMenu("traymenu");
    QVERIFY(clickUntil(iconOf(frame), 3, [&] { return menu->isVisible(); }));
    // At the pointer, moved inside the screen where it would not fit.
    QVERIFY(menu->geometry().adjusted(-30, -30, 30, 30).contains(QCursor::pos()));
    for (QAction *a : menu->actions())
        if (a->objectName() == item)
            menu->setActiveAction(a);
    QTest::keyClick(menu, Qt::Key_Return);

    QTRY_COMPARE(wmState(frame), QLatin1String(state == Qt::WindowMinimized ? "Iconic" : "Normal"));
    QTRY_COMPARE(int(frame.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)), state);
    QVERIFY(frame.isVisible());
    QVERIFY(frame.tray().iconShown());
    QCOMPARE(dockedIcons(), 1);
    QVERIFY(skipsTaskbar(frame));
}

void TrayTest::minimisingAgainGoesToTheTrayWithOneIcon_data()
{
    QTest::addColumn<QStringList>("items");   // the tray menu's, in order
    QTest::newRow("after Нормально") << QStringList{"N12"};
    // The tray menu's own minimise only minimises; the next one is the person's.
    QTest::newRow("after Свернуть, then Нормально") << QStringList{"N11", "N12"};
    QTest::newRow("after Свернуть, then Развернуть") << QStringList{"N11", "N13"};
}

void TrayTest::minimisingAgainGoesToTheTrayWithOneIcon()
{
    QFETCH(QStringList, items);
    FrameFixture f;
    toTray(f);
    TForm1 &frame = *f.frame;
    for (const QString &item : items) {
        f.trigger(item);
        QTRY_COMPARE(wmState(frame), QLatin1String(item == "N11" ? "Iconic" : "Normal"));
    }
    minimise(frame);
    QTRY_VERIFY(!frame.isVisible());
    QTRY_COMPARE(wmState(frame), QStringLiteral("Withdrawn"));
    QTest::qWait(200);
    QCOMPARE(dockedIcons(), 1);
}

void TrayTest::chooseFromTrayMenu(TForm1 &frame, const QString &item)
{
    QMenu *menu = frame.popupMenu("traymenu");
    QVERIFY(clickUntil(iconOf(frame), 3, [&] { return menu->isVisible(); }));
    for (QAction *a : menu->actions())
        if (a->objectName() == item)
            menu->setActiveAction(a);
    QTest::keyClick(menu, Qt::Key_Return);
}

void TrayTest::trayMenuMinimisesAfterARestore()
{
    FrameFixture f;
    toTray(f);
    TForm1 &frame = *f.frame;
    QVERIFY(clickUntil(iconOf(frame), 1, [&] { return frame.isVisible(); }));
    QTRY_COMPARE(wmState(frame), QStringLiteral("Normal"));
    QTRY_COMPARE(dockedIcons(), 0);
    // To the tray again, then Свернуть: the frame stands minimised.
    minimise(frame);
    QTRY_VERIFY(!frame.isVisible());
    QTRY_COMPARE(dockedIcons(), 1);
    QTRY_VERIFY(iconWindowExposed());
    chooseFromTrayMenu(frame, "N11");
    QTRY_COMPARE(wmState(frame), QStringLiteral("Iconic"));
    QTest::qWait(200);
    QCOMPARE(wmState(frame), QStringLiteral("Iconic"));
    QVERIFY(frame.isMinimized());
    QVERIFY(frame.tray().iconShown());
    QVERIFY(skipsTaskbar(frame));
}

void TrayTest::leftClickAfterMaximiseRestores()
{
    FrameFixture f;
    toTray(f);
    TForm1 &frame = *f.frame;
    chooseFromTrayMenu(frame, "N13");
    QTRY_VERIFY(frame.isMaximized());
    QTRY_COMPARE(wmState(frame), QStringLiteral("Normal"));
    QVERIFY(clickUntil(iconOf(frame), 1, [&] { return !frame.tray().iconShown(); }));
    QTRY_VERIFY(!frame.isMaximized());
    QVERIFY(!frame.isMinimized());
    QTRY_COMPARE(wmState(frame), QStringLiteral("Normal"));
    QVERIFY(!skipsTaskbar(frame));
}

void TrayTest::trayHostGoneBringsTheFrameBack_data()
{
    QTest::addColumn<QString>("item");   // a tray menu item chosen first, if any
    QTest::newRow("in the tray") << QString();
    QTest::newRow("shown from the tray menu") << "N12";
}

void TrayTest::trayHostGoneBringsTheFrameBack()
{
    QFETCH(QString, item);
    FrameFixture f;
    toTray(f);
    TForm1 &frame = *f.frame;
    if (!item.isEmpty()) {
        chooseFromTrayMenu(frame, item);
        QTRY_VERIFY(frame.isVisible());
    }
    trayer_.kill();
    trayer_.waitForFinished();
    QTRY_VERIFY_WITH_TIMEOUT(frame.isVisible(), 10000);
    QTRY_COMPARE(wmState(frame), QStringLiteral("Normal"));
    QTRY_VERIFY(!skipsTaskbar(frame));
    QVERIFY(!frame.isMinimized());
    QVERIFY(!frame.tray().iconShown());
    // Without a tray, minimising is the ordinary one again.
    minimise(frame);
    QTRY_COMPARE(wmState(frame), QStringLiteral("Iconic"));
    QVERIFY(frame.isVisible());
    startTrayer();
}

void TrayTest::theEndRemovesTheIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("in the tray") << 0;
    QTest::newRow("shown from the tray menu") << 1;
}

void TrayTest::theEndRemovesTheIcon()
{
    QFETCH(int, state);
    FrameFixture f;
    toTray(f);
    if (state == 1)
        f.frame->N13Click();
    QTRY_COMPARE(dockedIcons(), 1);
    f.frame.reset();
    QTRY_COMPARE(dockedIcons(), 0);
}

void TrayTest::withoutATrayMinimiseIsOrdinary()
{
    trayer_.kill();
    trayer_.waitForFinished();
    QTRY_VERIFY_WITH_TIMEOUT(!Tray::available(), 10000);
    FrameFixture f;
    TForm1 &frame = f.start();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    minimise(frame);
    QTRY_COMPARE(wmState(frame), QStringLiteral("Iconic"));
    QTest::qWait(200);
    QVERIFY(frame.isVisible());
    QVERIFY(frame.isMinimized());
    QVERIFY(!frame.tray().iconShown());
    startTrayer();
}

QTEST_MAIN(TrayTest)
#include "tst_app_x11_tray.moc"
