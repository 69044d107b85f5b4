// The frame's life: View flags in config.ini, the list files, start-up with
// and without a file, document window names, the close questions, Esc and the
// frame's shortcuts winning over the editor's own keys.

#include "app/statusbar.h"
#include "platform/textfile.h"
#include "support/filesystemlimits.h"
#include "support/framefixture.h"
#include "support/nonregularfiles.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <optional>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

class FrameTest : public QObject {
    Q_OBJECT
private slots:
    void viewFlagsAreReadAtStart_data();
    void viewFlagsAreReadAtStart();
    void confirmedCloseWritesTheBarsOwnFlags();
    void closeAnsweredNoWritesNothing();
    void viewItemsTurnBarsOverAndTheBandHidesItsBars();
    void listFilesFillTheBoxes_data();
    void listFilesFillTheBoxes();
    void listFilesAreWrittenBackWithCrLf();
    void unreadableListFileIsReportedAndStartGoesOn_data();
    void unreadableListFileIsReportedAndStartGoesOn();
    void startsWithNew1_data();
    void startsWithNew1();
    void startsWithTheFileNamedOnTheCommandLine();
    void windowNamesTakeTheSmallestFreeNumber();
    void documentCloseAsksOnlyWhenModified();
    void escapeAsksTheWindowToClose();
    void frameShortcutsWinInTheFocusedEditor();
    void statusPanelsFollowTheWidth();
    void caretPositionUsesLinecolAfresh();
    void windowMenuListsTheDocuments();
    void windowMenuChecksTheCurrentWindow_data();
    void windowMenuChecksTheCurrentWindow();
};

void FrameTest::viewFlagsAreReadAtStart_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("2") << QByteArray("2") << true;
    QTest::newRow("yes is no integer") << QByteArray("yes") << true;
    QTest::newRow("empty is no integer") << QByteArray("") << true;
}

void FrameTest::viewFlagsAreReadAtStart()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, shown);
    FrameFixture f;
    f.writeFile("config.ini", "[VIEW]\r\nToolbar2=" + value + "\r\nStatusbar1=" + value + "\r\n");
    TForm1 &frame = f.start();
    QCOMPARE(frame.action("panel2m")->isChecked(), shown);
    QCOMPARE(frame.toolBar(1)->isVisible(), shown);
    QCOMPARE(frame.statusBar1()->isVisible(), shown);
    QVERIFY(frame.toolBar(0)->isVisible());
    QVERIFY(frame.action("panel1m")->isChecked());
}

void FrameTest::confirmedCloseWritesTheBarsOwnFlags()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.trigger("mainpanelm");   // the band goes, its bars with it
    QVERIFY(!frame.toolBar(0)->isVisible());
    QVERIFY(frame.barShown("Toolbar1"));
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(frame.close());
    QCOMPARE(f.dialogs.questions, QStringList("Действительно ли Вы хотите выйти?"));
    const QByteArray ini = f.readFile("config.ini");
    QVERIFY2(ini.contains("Coolbar=0"), ini);
    QVERIFY2(ini.contains("Toolbar1=1"), ini);
    QVERIFY2(ini.contains("Statusbar2=1"), ini);
}

void FrameTest::closeAnsweredNoWritesNothing()
{
    FrameFixture f;
    f.writeFile("Lists/autos.txt", "a\r\n");
    TForm1 &frame = f.start();
    frame.comboBox("autocb")->addItem("b");
    f.dialogs.confirmAnswers.enqueue(false);
    QVERIFY(!frame.close());
    QVERIFY(frame.isVisible());
    QVERIFY(!QFile::exists(f.dir.filePath("config.ini")));
    QCOMPARE(f.readFile("Lists/autos.txt"), QByteArray("a\r\n"));
}

void FrameTest::viewItemsTurnBarsOverAndTheBandHidesItsBars()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.trigger("panel3m");
    QVERIFY(!frame.action("panel3m")->isChecked());
    QVERIFY(!frame.toolBar(2)->isVisible());
    f.trigger("mainpanelm");
    f.trigger("mainpanelm");
    QVERIFY(frame.toolBar(0)->isVisible());
    QVERIFY(!frame.toolBar(2)->isVisible());   // its own flag still says hidden
    f.trigger("status2m");
    QVERIFY(!frame.statusBar2()->isVisible());
}

void FrameTest::listFilesFillTheBoxes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb") << QStringList{"a", "b"};
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("empty lines") << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    QTest::newRow("Windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2\r\n") << QStringList{"Привет"};
    QTest::newRow("NUL ends the text") << QByteArray("a\nb\0c\n", 6) << QStringList{"a", "b"};
}

void FrameTest::listFilesFillTheBoxes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, items);
    FrameFixture f;
    f.writeFile("Lists/metatags.txt", bytes);
    TForm1 &frame = f.start();
    QStringList got;
    for (int i = 0; i < frame.comboBox("metacb")->count(); ++i)
        got << frame.comboBox("metacb")->itemText(i);
    QCOMPARE(got, items);
    QCOMPARE(frame.comboBox("metacb")->currentIndex(), items.isEmpty() ? -1 : 0);
    QCOMPARE(frame.comboBox("metacb")->currentText(), items.value(0));
    QCOMPARE(frame.comboBox("esccb")->count(), 0);   // no file: an empty box
}

void FrameTest::listFilesAreWrittenBackWithCrLf()
{
    FrameFixture f;
    f.writeFile("Lists/execs.txt", "one\ntwo");
    f.writeFile("Lists/autos.txt", "\xe0\xe1\xe2\n");   // Windows-1251
    TForm1 &frame = f.start();
    frame.comboBox("execcb")->addItem("three");
    frame.comboBox("autocb")->addItem("где");
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(frame.close());
    QCOMPARE(f.readFile("Lists/execs.txt"), QByteArray("one\r\ntwo\r\nthree\r\n"));
    QCOMPARE(f.readFile("Lists/autos.txt"), QByteArray("\xe0\xe1\xe2\r\n\xe3\xe4\xe5\r\n"));
}

void FrameTest::unreadableListFileIsReportedAndStartGoesOn_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("kind");
    // A link to the kernel's write-only cache switch cannot be read even by root.
    QTest::newRow("metatags, no access") << "metatags.txt" << "write-only";
    QTest::newRow("metatags, named pipe") << "metatags.txt" << "pipe";
    // A list written back on close that could not be read stays as it is.
    QTest::newRow("autos, named pipe") << "autos.txt" << "pipe";
    QTest::newRow("autos, too large") << "autos.txt" << "too large";
    QTest::newRow("autos, mode 000") << "autos.txt" << "mode 000";
}

void FrameTest::unreadableListFileIsReportedAndStartGoesOn()
{
    QFETCH(QString, list);
    QFETCH(QString, kind);
    FrameFixture f;
    const QString path = f.dir.filePath("Lists/" + list);
    const QMap<QString, QByteArray> lists{{"metatags.txt", "m\r\n"},
                                          {"escapesymbols.txt", "e\r\n"},
                                          {"execs.txt", "x\r\n"},
                                          {"autos.txt", "a\r\n"}};
    for (auto it = lists.begin(); it != lists.end(); ++it)
        f.writeFile("Lists/" + it.key(), it.value());
    QFile::remove(path);
    std::optional<SpecialFile> special;
    if (kind == "write-only") {
        if (!QFileInfo(QStringLiteral("/proc/sys/vm/drop_caches")).isFile())
            QSKIP("no write-only file to link to");
        QVERIFY(QFile::link(QStringLiteral("/proc/sys/vm/drop_caches"), path));
    } else if (kind == "pipe") {
        QVERIFY(special.emplace(path, kind).made());
    } else if (kind == "too large") {
        QVERIFY(special.emplace(path, QStringLiteral("sparse:%1").arg(kTextFileLimit + 1)).made());
    } else {
        f.writeFile("Lists/" + list, lists.value(list));
        QVERIFY(QFile::setPermissions(path, {}));
    }
    std::optional<PermissionsBind> bound;
    if (kind == "mode 000")
        QVERIFY(bound.emplace().ok());
    f.writeFile("config.ini", "[VIEW]\nToolbar1=0\n");
    TForm1 &frame = f.start();
    QVERIFY(frame.isVisible());
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(list), qPrintable(f.dialogs.errors.first()));
    // The other lists are filled and the bar switched off is hidden.
    for (const auto &[file, box] : {std::pair("metatags.txt", "metacb"), std::pair("escapesymbols.txt", "esccb"),
                                    std::pair("execs.txt", "execcb"), std::pair("autos.txt", "autocb")})
        QCOMPARE(frame.comboBox(box)->count(), file == list ? 0 : 1);
    QVERIFY(!frame.action("panel1m")->isChecked());
    QVERIFY(!frame.toolBar(0)->isVisible());
    QVERIFY(frame.ActiveDocument());

    frame.comboBox("execcb")->addItem("run");
    frame.comboBox("autocb")->addItem("text");
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(frame.close());
    QCOMPARE(f.readFile("Lists/execs.txt"), QByteArray("x\r\nrun\r\n"));
    if (list == "autos.txt") {
        QCOMPARE(QFileInfo(path).isFile(), kind != "pipe");
        if (kind == "too large") {
            QCOMPARE(QFileInfo(path).size(), kTextFileLimit + 1);
        } else if (kind == "mode 000") {
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
            QCOMPARE(f.readFile("Lists/autos.txt"), lists.value(list));
        }
    } else {
        QCOMPARE(f.readFile("Lists/autos.txt"), QByteArray("a\r\ntext\r\n"));
    }
    QCOMPARE(f.readFile("Lists/escapesymbols.txt"), lists.value("escapesymbols.txt"));
}

void FrameTest::startsWithNew1_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no argument") << QStringList{};
    QTest::newRow("missing file") << QStringList{"no-such-file.html"};
    QTest::newRow("a folder") << QStringList{"."};
}

void FrameTest::startsWithNew1()
{
    QFETCH(QStringList, args);
    FrameFixture f;
    TForm1 &frame = f.start(args);
    QCOMPARE(frame.documents().size(), 1);
    QCOMPARE(f.active()->caption(), QStringLiteral("New1"));
    QVERIFY(!f.editor()->isModified());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void FrameTest::startsWithTheFileNamedOnTheCommandLine()
{
    FrameFixture f;
    QFile file("page.html");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<p>hi</p>\r\n");
    file.close();
    TForm1 &frame = f.start({"page.html"});
    QCOMPARE(f.active()->caption(), QStringLiteral("page.html"));
    QCOMPARE(f.editor()->lines(), QStringList{"<p>hi</p>"});
    QVERIFY(!f.editor()->isModified());
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
    frame.NewExecute();
    QCOMPARE(f.active()->caption(), QStringLiteral("New2"));
}

void FrameTest::windowNamesTakeTheSmallestFreeNumber()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.NewExecute();
    frame.NewExecute();
    QList<TForm2 *> docs = frame.documents();
    QCOMPARE(docs[0]->objectName(), QStringLiteral("Form2"));
    QCOMPARE(docs[1]->objectName(), QStringLiteral("Form2_1"));
    QCOMPARE(docs[2]->objectName(), QStringLiteral("Form2_2"));
    FrameFixture::closeWindow(docs[0]);
    frame.NewExecute();
    QCOMPARE(f.active()->objectName(), QStringLiteral("Form2"));
    QCOMPARE(f.active()->caption(), QStringLiteral("New3"));
    FrameFixture::closeWindow(docs[1]);
    frame.NewExecute();
    QCOMPARE(f.active()->objectName(), QStringLiteral("Form2_1"));
}

void FrameTest::documentCloseAsksOnlyWhenModified()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("text");
    f.dialogs.confirmAnswers.enqueue(false);
    FrameFixture::closeWindow(f.active());
    QCOMPARE(f.dialogs.questions, QStringList("Файл не сохранён! Вы действительно хотите выйти?"));
    QCOMPARE(frame.documents().size(), 1);
    QCOMPARE(f.editor()->lines(), QStringList{"text"});
    f.dialogs.confirmAnswers.enqueue(true);
    FrameFixture::closeWindow(f.active());
    QCOMPARE(frame.documents().size(), 0);
    frame.NewExecute();
    FrameFixture::closeWindow(f.active());   // not modified: no question
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(frame.documents().size(), 0);
}

void FrameTest::escapeAsksTheWindowToClose()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.activateWindow();
    f.editor()->ReplaceSelection("x");
    f.dialogs.confirmAnswers.enqueue(false);
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(frame.documents().size(), 1);
    f.editor()->undo();
    QVERIFY(!f.editor()->isModified());
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(frame.documents().size(), 0);
    QCOMPARE(f.dialogs.questions.size(), 1);
}

void FrameTest::frameShortcutsWinInTheFocusedEditor()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QWidget *editor = f.editor()->editorWidget();
    editor->setFocus();
    f.editor()->ReplaceSelection("line one\r\nline two");
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);   // new document, not a new line
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(frame.documents().first()->memo1()->lines(), QStringList({"line one", "line two"}));

    Editor *second = f.editor();
    second->editorWidget()->setFocus();
    second->ReplaceSelection("abc");
    QTest::keyClick(second->editorWidget(), Qt::Key_Z, Qt::ControlModifier);   // the frame's undo
    QCOMPARE(second->lines(), QStringList());
    QTest::keyClick(second->editorWidget(), Qt::Key_Y, Qt::ControlModifier);   // redo, not delete line
    QCOMPARE(second->lines(), QStringList{"abc"});
    second->selectAll();
    QTest::keyClick(second->editorWidget(), Qt::Key_Delete, Qt::ShiftModifier);   // delete without copying
    QCOMPARE(second->lines(), QStringList());
}

void FrameTest::statusPanelsFollowTheWidth()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    QCOMPARE(frame.width(), 704);
    QCOMPARE(frame.statusBar1()->panelCount(), 5);
    QCOMPARE(frame.statusBar2()->panelCount(), 6);
    // From the start the outer width, the window manager's frame included
    // (on X11 once it has framed the window; offscreen there is none).
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QTRY_VERIFY(frame.frameGeometry().width() > frame.width());
    QTRY_COMPARE(frame.statusBar1()->panelWidth(0), frame.frameGeometry().width() / 5);
    QCOMPARE(frame.statusBar2()->panelWidth(5), frame.frameGeometry().width() / 6);
    // The panels never hold the frame wider than the person makes it.
    for (int width : {1000, 600, 704}) {
        frame.resize(width, 480);
        QCOMPARE(frame.width(), width);
        QCOMPARE(frame.statusBar1()->panelWidth(0), frame.frameGeometry().width() / 5);
        QCOMPARE(frame.statusBar2()->panelWidth(5), frame.frameGeometry().width() / 6);
    }
}

void FrameTest::caretPositionUsesLinecolAfresh()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("ab\r\ncd");
    QCOMPARE(frame.statusBar2()->panelText(0), QStringLiteral("Стр: 2  Кол: 3"));
    f.writeFile("config.ini", "[MESSAGES]\nLinecol=Ln %d Col %d\n");
    f.editor()->ReplaceSelection("e");
    QCOMPARE(frame.statusBar2()->panelText(0), QStringLiteral("Ln 2 Col 4"));
}

void FrameTest::windowMenuListsTheDocuments()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.NewExecute();
    QMenu *menu = frame.popupMenu("winsmm");
    QVERIFY(menu);
    emit menu->aboutToShow();
    QStringList entries;
    QAction *first = nullptr;
    for (QAction *a : menu->actions())
        // The designed items bear their names; the entries do not.
        if (a->objectName().isEmpty() && !a->isSeparator()) {
            entries << a->text();
            first = first ? first : a;
        }
    QCOMPARE(entries, QStringList({"&1 New1", "&2 New2"}));
    first->trigger();
    QCOMPARE(f.active()->caption(), QStringLiteral("New1"));
}

void FrameTest::windowMenuChecksTheCurrentWindow_data()
{
    QTest::addColumn<int>("current");
    QTest::newRow("first") << 0;
    QTest::newRow("middle") << 1;
    QTest::newRow("last") << 2;
}

void FrameTest::windowMenuChecksTheCurrentWindow()
{
    QFETCH(int, current);
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.NewExecute();
    frame.NewExecute();
    frame.mdiArea()->setActiveSubWindow(frame.documents().at(current)->subWindow());
    QMenu *menu = frame.popupMenu("winsmm");
    emit menu->aboutToShow();
    QList<bool> checked;
    for (QAction *a : menu->actions())
        if (a->objectName().isEmpty() && !a->isSeparator())
            checked << (a->isCheckable() && a->isChecked());
    QList<bool> wanted(3, false);
    wanted[current] = true;
    QCOMPARE(checked, wanted);
}

QTEST_MAIN(FrameTest)
#include "tst_app_frame.moc"
