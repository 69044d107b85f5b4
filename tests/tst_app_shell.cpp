// The frame's window-level commands: arranging and closing the document
// windows, Run, Help, About, the key-code button, and minimising where the
// desktop has no notification area.

#include "app/aboutdialog.h"
#include "app/qtseams.h"
#include "app/tray.h"
#include "app/windowmenu.h"
#include "support/framefixture.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QUrl>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QList<QMdiSubWindow *> windowsOf(TForm1 &frame)
{
    return frame.mdiArea()->subWindowList(QMdiArea::CreationOrder);
}

QStringList captions(TForm1 &frame)
{
    QStringList list;
    for (TForm2 *document : frame.documents())
        list << document->caption();
    return list;
}

QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void tileRectsShareTheArea_data();
    void tileRectsShareTheArea();
    void tilingArrangesTheOpenWindows_data();
    void tilingArrangesTheOpenWindows();
    void cascadeStaggersTheWindows();
    void closeAllAsksEachModifiedWindowItsOwnQuestion();
    void closeAllWithoutDocumentsDoesNothing();
    void runAppendsANewTextOnce_data();
    void runAppendsANewTextOnce();
    void runStartsAProgramDetached();
    void runNeverGoesThroughAShell();
    void theDesktopOpenerIsNeverTakenFromTheCurrentFolder_data();
    void theDesktopOpenerIsNeverTakenFromTheCurrentFolder();
    void helpOpensThePageOfTheInterfaceLanguage_data();
    void helpOpensThePageOfTheInterfaceLanguage();
    void aboutShowsTheAboutTextReadAfresh();
    void aboutDialogShowsNameTextAndOneButton();
    void keyCodeButtonShowsTheCode_data();
    void keyCodeButtonShowsTheCode();
    void minimiseStaysOrdinaryWithoutANotificationArea();
};

void ShellTest::tileRectsShareTheArea_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("tiling");
    QTest::addColumn<QList<QRect>>("rects");
    const int stacked = int(Tiling::Stacked), side = int(Tiling::SideBySide);
    QTest::newRow("none") << 0 << stacked << QList<QRect>{};
    QTest::newRow("one fills the area") << 1 << stacked
                                        << QList<QRect>{QRect(10, 20, 300, 200)};
    QTest::newRow("three stacked") << 3 << stacked
                                   << QList<QRect>{QRect(10, 20, 300, 66), QRect(10, 86, 300, 67),
                                                   QRect(10, 153, 300, 67)};
    QTest::newRow("three side by side") << 3 << side
                                        << QList<QRect>{QRect(10, 20, 100, 200), QRect(110, 20, 100, 200),
                                                        QRect(210, 20, 100, 200)};
    QTest::newRow("seven side by side") << 7 << side
                                        << QList<QRect>{QRect(10, 20, 42, 200), QRect(52, 20, 43, 200),
                                                        QRect(95, 20, 43, 200), QRect(138, 20, 43, 200),
                                                        QRect(181, 20, 43, 200), QRect(224, 20, 43, 200),
                                                        QRect(267, 20, 43, 200)};
}

void ShellTest::tileRectsShareTheArea()
{
    QFETCH(int, count);
    QFETCH(int, tiling);
    QFETCH(QList<QRect>, rects);
    QCOMPARE(tileRects(QRect(10, 20, 300, 200), count, Tiling(tiling)), rects);
}

void ShellTest::tilingArrangesTheOpenWindows_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("tiling");
    QTest::newRow("horizontally: stacked") << "horzm" << int(Tiling::Stacked);
    QTest::newRow("vertically: side by side") << "vertm" << int(Tiling::SideBySide);
}

void ShellTest::tilingArrangesTheOpenWindows()
{
    QFETCH(QString, command);
    QFETCH(int, tiling);
    FrameFixture f;
    TForm1 &frame = f.start();
    windowsOf(frame).first()->showNormal();   // the later windows open beside it
    for (int i = 0; i < 3; ++i)
        frame.NewExecute();
    const QList<QMdiSubWindow *> subs = windowsOf(frame);
    subs[2]->showMinimized();
    subs[1]->showMaximized();
    QVERIFY(subs[1]->isMaximized() && subs[2]->isMinimized());
    f.trigger(command);

    const QList<QRect> expected =
        tileRects(frame.mdiArea()->viewport()->rect(), 3, Tiling(tiling));
    QCOMPARE(subs[0]->geometry(), expected[0]);
    QVERIFY(!subs[1]->isMaximized());
    QCOMPARE(subs[1]->geometry(), expected[1]);
    QVERIFY(subs[2]->isMinimized());   // left where it is
    QCOMPARE(subs[3]->geometry(), expected[2]);
}

void ShellTest::cascadeStaggersTheWindows()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.NewExecute();
    frame.NewExecute();
    f.trigger("cascm");
    const QList<QMdiSubWindow *> subs = windowsOf(frame);
    QVERIFY(subs[0]->pos() != subs[1]->pos());
    QVERIFY(subs[1]->pos() != subs[2]->pos());
}

void ShellTest::closeAllAsksEachModifiedWindowItsOwnQuestion()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("kept");
    frame.NewExecute();   // New2, unmodified
    frame.NewExecute();
    f.editor()->ReplaceSelection("dropped");
    f.dialogs.confirmAnswers << false << true;
    f.trigger("closeallwm");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(captions(frame), QStringList("New1"));
    QCOMPARE(frame.documents().first()->memo1()->lines(), QStringList("kept"));
}

void ShellTest::closeAllWithoutDocumentsDoesNothing()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    FrameFixture::closeWindow(f.active());
    QVERIFY(frame.documents().isEmpty());
    f.trigger("closeallwm");
    QVERIFY(f.dialogs.questions.isEmpty());
    QVERIFY(frame.documents().isEmpty());
}

void ShellTest::runAppendsANewTextOnce_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("list");
    QTest::newRow("letter case ignored") << QStringList{"notepad", "Notepad"}
                                         << QStringList{"calc", "notepad"};
    QTest::newRow("Cyrillic case ignored") << QStringList{"Блокнот", "БЛОКНОТ"}
                                           << QStringList{"calc", "Блокнот"};
    QTest::newRow("already listed") << QStringList{"CALC"} << QStringList{"calc"};
    QTest::newRow("the empty text too, once") << QStringList{"", ""} << QStringList{"calc", ""};
    QTest::newRow("blanks are part of the text") << QStringList{"calc "} << QStringList{"calc", "calc "};
}

void ShellTest::runAppendsANewTextOnce()
{
    QFETCH(QStringList, typed);
    QFETCH(QStringList, list);
    FrameFixture f;
    f.writeFile("Lists/execs.txt", "calc\r\n");
    TForm1 &frame = f.start();
    for (const QString &text : typed) {
        frame.comboBox("execcb")->setEditText(text);
        f.trigger("runm");
    }
    QCOMPARE(f.system.ran, typed);   // the whole text, each time
    QCOMPARE(items(frame.comboBox("execcb")), list);
}

void ShellTest::runStartsAProgramDetached()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("ran");
    const QString script = dir.filePath("make marker");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho $# > '" + marker.toUtf8() + "'\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QDir::setCurrent(dir.path());
    QtSystem().run(script);
    const auto written = [&] {
        QFile result(marker);
        return result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray();
    };
    QTRY_COMPARE_WITH_TIMEOUT(written(), QByteArray("0\n"), 10000);   // started with no arguments
}

void ShellTest::runNeverGoesThroughAShell()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("marker");
    QtSystem system;
    system.run(QStringLiteral("touch ") + marker);
    system.run(QStringLiteral("true; touch ") + marker);
    system.run(QStringLiteral("$(touch ") + marker + QStringLiteral(")"));
    system.run(QStringLiteral("true | touch ") + marker);
    QTest::qWait(1500);
    QVERIFY(!QFileInfo::exists(marker));
}

void ShellTest::theDesktopOpenerIsNeverTakenFromTheCurrentFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Run of an address") << "run";
    QTest::newRow("Run of a document") << "document";
    QTest::newRow("Help") << "help";
}

void ShellTest::theDesktopOpenerIsNeverTakenFromTheCurrentFolder()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    // Each opener writes what it was handed into a marker of its own.
    const auto opener = [&](const QString &folder, const QString &marker) {
        QVERIFY(QDir(dir.path()).mkpath(folder));
        QFile file(dir.filePath(folder + "/xdg-open"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + dir.filePath(marker).toUtf8() + "'\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    opener("bin", "desktop");
    opener("site", "planted");
    writeBytes(dir.filePath("site/page.html"), "<p>page</p>");
    const QByteArray path = qgetenv("PATH");
    // The current folder first, by a relative entry and an empty one.
    qputenv("PATH", ".::" + QFile::encodeName(dir.filePath("bin")) + ":" + path);
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.filePath("site"));
    QString expected;
    if (how == "run") {
        QtSystem().run(QStringLiteral("https://example.org/a b"));
        expected = QStringLiteral("https://example.org/a b");
    } else if (how == "document") {
        QtSystem().run(QStringLiteral("page.html"));
        expected = QUrl::fromLocalFile(dir.filePath("site/page.html")).toString();
    } else {
        // Where this test program stands the help page may not be there:
        // the opener is handed its name as it is then.
        QtSystem system;
        const QString page = system.programFolder() + QStringLiteral("Help.html");
        system.shellOpen(page);
        expected = QFileInfo::exists(page) ? QUrl::fromLocalFile(page).toString() : page;
    }
    QDir::setCurrent(before);
    qputenv("PATH", path);
    QTRY_COMPARE_WITH_TIMEOUT(fileBytes(dir.filePath("desktop")), expected.toUtf8(), 10000);
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(dir.filePath("planted")));
}

void ShellTest::helpOpensThePageOfTheInterfaceLanguage_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("page");
    QTest::newRow("no config.ini: built-in Russian") << QByteArray() << "Help.html";
    QTest::newRow("no language named") << QByteArray("[LANGUAGE]\nForm1newm=New\n") << "Help.html";
    QTest::newRow("Russian") << QByteArray("[LOCALE]\nLanguage=ru\n") << "Help.html";
    QTest::newRow("Russian of Russia") << QByteArray("[LOCALE]\nLanguage=ru_RU\n") << "Help.html";
    QTest::newRow("empty: English page") << QByteArray("[LOCALE]\nLanguage=\n") << "Help.en.html";
    QTest::newRow("English") << QByteArray("[LOCALE]\nLanguage=en\n") << "Help.en.html";
    QTest::newRow("German: English page") << QByteArray("[LOCALE]\nLanguage=de\n") << "Help.en.html";
    QTest::newRow("unknown: English page") << QByteArray("[LOCALE]\nLanguage=xx\n") << "Help.en.html";
}

void ShellTest::helpOpensThePageOfTheInterfaceLanguage()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, page);
    FrameFixture f;   // no help page in the program folder: still no message
    if (!config.isEmpty())
        f.writeFile("config.ini", config);
    f.start();
    f.trigger("helpm");
    f.trigger("helpb");
    QCOMPARE(f.system.opened, QStringList(2, f.system.folder + page));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void ShellTest::aboutShowsTheAboutTextReadAfresh()
{
    FrameFixture f;
    f.start();
    f.trigger("aboutm");
    QVERIFY(f.dialogs.abouts.first().startsWith("Quillstone 6.0\nQuillstone 6.0, "));
    f.writeFile("config.ini", "[MESSAGES]\r\nAbout=Written by hand\r\n");
    f.trigger("aboutb");
    QCOMPARE(f.dialogs.abouts.last(), QStringLiteral("Quillstone 6.0\nWritten by hand"));
}

void ShellTest::aboutDialogShowsNameTextAndOneButton()
{
    AboutDialog dialog(QStringLiteral("Quillstone 6.0"), QStringLiteral("<b>not bold</b> & more"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quillstone 6.0"));
    QCOMPARE(dialog.findChild<QLabel *>("name")->text(), QStringLiteral("Quillstone 6.0"));
    auto *text = dialog.findChild<QLabel *>("text");
    QCOMPARE(text->text(), QStringLiteral("<b>not bold</b> & more"));
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QVERIFY(!dialog.findChild<QLabel *>("image")->pixmap().isNull());
    QCOMPARE(dialog.findChildren<QPushButton *>().size(), 1);
    QCOMPARE(dialog.findChild<QDialogButtonBox *>()->standardButtons(), QDialogButtonBox::Ok);
}

void ShellTest::keyCodeButtonShowsTheCode_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("caption");
    QTest::newRow("A") << int(Qt::Key_A) << 0 << "65";
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << "32";
    QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << "45";
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << "116";
    QTest::newRow("keypad 1") << int(Qt::Key_1) << int(Qt::KeypadModifier) << "97";
    QTest::newRow("Tab moves the focus") << int(Qt::Key_Tab) << 0 << "Код";
    QTest::newRow("an arrow moves the focus") << int(Qt::Key_Left) << 0 << "Код";
    QTest::newRow("Enter presses the button") << int(Qt::Key_Return) << 0 << "Код";
    QTest::newRow("F1 runs Help") << int(Qt::Key_F1) << 0 << "Код";
}

void ShellTest::keyCodeButtonShowsTheCode()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, caption);
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.keycodeButton()->setFocus();
    QTest::keyClick(frame.keycodeButton(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(frame.keycodeButton()->text(), caption);
    if (key == Qt::Key_F1)
        QCOMPARE(f.system.opened.size(), 1);
}

void ShellTest::minimiseStaysOrdinaryWithoutANotificationArea()
{
    QVERIFY(!Tray::available());   // the offscreen platform has none
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.showMinimized();
    QTest::qWait(50);
    QVERIFY(frame.isVisible());
    QVERIFY(frame.isMinimized());
    QVERIFY(!frame.tray().iconShown());
}

QTEST_MAIN(ShellTest)
#include "tst_app_shell.moc"
