// The frame's windows and lists as a desktop user meets them: the frame's
// place kept between runs, the size and image of a new document window,
// drop-down lists wide enough for their items, and the View items' check boxes.

#include "app/icons.h"
#include "support/framefixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QMdiSubWindow *windowOf(TForm2 *document)
{
    return qobject_cast<QMdiSubWindow *>(document->parentWidget());
}

// Ends the run as the person does, answering the question with Yes.
void closeFrame(FrameFixture &f)
{
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(f.frame->close());
    f.frame.reset();
}

} // namespace

class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartCentresTheDesignedSize();
    void theFrameComesBackWhereItWas_data();
    void theFrameComesBackWhereItWas();
    void answeringNoKeepsThePlaceUnwritten();
    void aPlaceNoScreenShowsComesBackToTheMiddle_data();
    void aPlaceNoScreenShowsComesBackToTheMiddle();
    void newDocumentWindowsAreMaximisedOrLarge();
    void aDocumentWindowShowsTheProgramsImageBeforeTheApplicationHasOne();
    void dropDownListsAreAsWideAsTheirLongestItem();
    void viewItemsShowCheckBoxes();
};

void WindowsTest::firstStartCentresTheDesignedSize()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    QCOMPARE(frame.size(), QSize(704, 480));
    QVERIFY(!frame.isMaximized());
    // Within the window frame's own margins and title bar.
    QVERIFY(qAbs(frame.frameGeometry().center().x() - available().center().x()) <= 8);
    QVERIFY(qAbs(frame.frameGeometry().center().y() - available().center().y()) <= 32);
}

void WindowsTest::theFrameComesBackWhereItWas_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

void WindowsTest::theFrameComesBackWhereItWas()
{
    QFETCH(bool, maximised);
    FrameFixture f;
    const QRect place(available().topLeft() + QPoint(30, 40), QSize(600, 420));
    f.start().setGeometry(place);
    if (maximised)
        f.frame->showMaximized();
    closeFrame(f);
    const QByteArray ini = f.readFile("config.ini");
    // Written with the View flags; maximised, the normal place is the one kept.
    QVERIFY2(ini.contains("[VIEW]") && ini.contains("[WINDOW]"), ini);
    for (const QByteArray &line : {"Left=" + QByteArray::number(place.x()), "Top=" + QByteArray::number(place.y()),
                                   QByteArray("Width=600"), QByteArray("Height=420"),
                                   "Maximized=" + QByteArray::number(int(maximised))})
        QVERIFY2(ini.contains(line), line + "\n" + ini);

    TForm1 &again = f.start();
    QCOMPARE(again.isMaximized(), maximised);
    QCOMPARE(again.normalGeometry(), place);
}

void WindowsTest::answeringNoKeepsThePlaceUnwritten()
{
    FrameFixture f;
    f.start().move(available().topLeft() + QPoint(5, 5));
    f.dialogs.confirmAnswers.enqueue(false);
    QVERIFY(!f.frame->close());
    QVERIFY(!QFile::exists(f.dir.filePath("config.ini")));
}

void WindowsTest::aPlaceNoScreenShowsComesBackToTheMiddle_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QSize>("size");
    const QSize screen = available().size();
    QTest::newRow("off every screen") << QByteArray("Left=-5000\nTop=-5000\nWidth=500\nHeight=300\n") << QSize(500, 300);
    QTest::newRow("larger than the screen") << QByteArray("Left=0\nTop=0\nWidth=9000\nHeight=9000\n") << screen;
    QTest::newRow("no numbers") << QByteArray("Left=a\nTop=b\nWidth=wide\nHeight=\n") << QSize(704, 480);
    QTest::newRow("tiny") << QByteArray("Left=-2000\nTop=-2000\nWidth=3\nHeight=2\n") << QSize(320, 240);
}

void WindowsTest::aPlaceNoScreenShowsComesBackToTheMiddle()
{
    QFETCH(QByteArray, window);
    QFETCH(QSize, size);
    FrameFixture f;
    f.writeFile("config.ini", "[WINDOW]\n" + window);
    TForm1 &frame = f.start();
    QCOMPARE(frame.size(), size);
    QVERIFY(available().intersects(frame.geometry()));
    QVERIFY(qAbs(frame.geometry().center().x() - available().center().x()) <= 8);
}

void WindowsTest::newDocumentWindowsAreMaximisedOrLarge()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    // The only window is maximised, and so is the one after a maximised one.
    QVERIFY(windowOf(f.active())->isMaximized());
    frame.NewExecute();
    QVERIFY(windowOf(f.active())->isMaximized());
    windowOf(f.active())->showNormal();
    frame.NewExecute();
    QMdiSubWindow *third = windowOf(f.active());
    QVERIFY(!third->isMaximized());
    const QSize area = frame.mdiArea()->viewport()->size();
    QVERIFY(third->width() * 3 >= area.width() * 2);
    QVERIFY(third->height() * 3 >= area.height() * 2);
    QVERIFY(frame.mdiArea()->viewport()->rect().contains(third->geometry()));
    // The next one cascades from it.
    frame.NewExecute();
    QMdiSubWindow *fourth = windowOf(f.active());
    QVERIFY(fourth->x() > third->x() && fourth->y() > third->y());
    QVERIFY(frame.mdiArea()->viewport()->rect().contains(fourth->geometry()));
    // With none open the next is maximised again.
    for (TForm2 *document : frame.documents())
        FrameFixture::closeWindow(document);
    frame.NewExecute();
    QVERIFY(windowOf(f.active())->isMaximized());
}

void WindowsTest::aDocumentWindowShowsTheProgramsImageBeforeTheApplicationHasOne()
{
    // The application's image comes after the first paint; the maximised
    // window's image at the start of the menu bar is drawn before it.
    QVERIFY(QApplication::windowIcon().isNull());
    FrameFixture f;
    f.start();
    const QImage shown = windowOf(f.active())->windowIcon().pixmap(16, 16).toImage();
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, applicationIcon().pixmap(16, 16).toImage());
}

void WindowsTest::dropDownListsAreAsWideAsTheirLongestItem()
{
    FrameFixture f;
    const QByteArray longest = "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">";
    f.writeFile("Lists/metatags.txt", "<meta charset=\"utf-8\">\r\n" + longest + "\r\n");
    TForm1 &frame = f.start();
    const auto fits = [](QComboBox *box, const QString &text) {
        box->showPopup();
        const int needed = box->view()->fontMetrics().horizontalAdvance(text);
        const bool wide = box->view()->viewport()->width() >= needed;
        box->hidePopup();
        return wide;
    };
    QVERIFY(frame.comboBox("metacb")->width() < 300);
    QVERIFY(fits(frame.comboBox("metacb"), QString::fromUtf8(longest)));
    // Items added later widen it too.
    const QString added = QStringLiteral("an auto text much longer than its narrow box could ever show");
    frame.comboBox("autocb")->addItem(added);
    QVERIFY(fits(frame.comboBox("autocb"), added));
}

void WindowsTest::viewItemsShowCheckBoxes()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    // An image would be drawn framed instead of a check box.
    for (const char *name : {"panel1m", "panel2m", "panel3m", "mainpanelm", "status1m", "status2m"}) {
        QAction *item = frame.action(QLatin1String(name));
        QVERIFY2(item->isCheckable() && item->isChecked(), name);
        QVERIFY2(item->icon().isNull(), name);
    }
    // Separators carry no "-" for a style to draw.
    QVERIFY(frame.action(QStringLiteral("N62"))->isSeparator());
    QVERIFY(frame.action(QStringLiteral("N62"))->text().isEmpty());
}

QTEST_MAIN(WindowsTest)
#include "tst_app_windows.moc"
