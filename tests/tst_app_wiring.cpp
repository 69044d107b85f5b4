// The frame's wiring as people meet it: every menu shortcut from the editor
// and from each tool-bar box, the boxes' own keys, Enter, open lists and the
// wheel, each menu item against its tool button, and the active document
// while another program has the focus. On X11 the boxes' edit fields bring
// Qt's own key bindings, which the offscreen platform does not.

#include "app/colorbox.h"
#include "app/formdesign.h"
#include "support/framefixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QWheelEvent>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

const QStringList kBoxes = {"esccb", "metacb", "autocb", "execcb", "fcb", "colorb"};

// Three items in each list box; fcb and colorb bring their own.
void writeLists(FrameFixture &f)
{
    for (const char *file : {"Lists/escapesymbols.txt", "Lists/metatags.txt", "Lists/autos.txt", "Lists/execs.txt"})
        f.writeFile(file, "first item\r\nsecond item\r\nthird item\r\n");
}

QComboBox *box(FrameFixture &f, const QString &name)
{
    return f.frame->findChild<QComboBox *>(name);
}

QWidget *inputOf(FrameFixture &f, const QString &name)
{
    return name == QLatin1String("editor") ? f.editor()->editorWidget() : static_cast<QWidget *>(box(f, name));
}

// The frame active again, other windows a command opened put away, and the
// focus in the input.
void focusInput(FrameFixture &f, QWidget *input)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != f.frame.get() && top->isVisible())
            top->hide();
    f.frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
    input->setFocus();
    QTRY_VERIFY(input->hasFocus());
}

// The menu items that bear a shortcut.
QStringList shortcutItems()
{
    QStringList names;
    for (const Component &c : frameDesign())
        if (c.kind == Kind::TMenuItem && *c.shortcut)
            names << QLatin1String(c.name);
    return names;
}

void wheel(QWidget *widget, int steps)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The text a box puts in for its item at an index.
QString insertedFor(FrameFixture &f, const QString &name, int index)
{
    QComboBox *b = box(f, name);
    if (name == QLatin1String("fcb"))
        return QStringLiteral("filter: ") + b->itemText(index);
    if (name == QLatin1String("colorb"))
        return QStringLiteral("#") + colorBoxColor(*b, index).name().mid(1).toUpper();
    return b->itemText(index);
}

// Everything a command can change that a person could see, with the
// fixture's own folder written as <dir>.
QString outcome(FrameFixture &f)
{
    QStringList parts;
    TForm1 &frame = *f.frame;
    for (TForm2 *document : frame.documents()) {
        Editor *e = document->memo1();
        parts << QStringLiteral("window %1 [%2] modified %3 caret %4:%5 selected [%6] background %7 font %8 highlighter %9")
                     .arg(document->caption(), textOf(e))
                     .arg(int(e->isModified()))
                     .arg(e->caretLine())
                     .arg(e->caretColumn())
                     .arg(e->selectedText(), e->backgroundColor().name(), e->font().family())
                     .arg(int(e->highlighter()));
    }
    parts << QStringLiteral("active %1").arg(frame.ActiveDocument() ? frame.ActiveDocument()->caption() : "none");
    parts << QStringLiteral("clipboard [%1]").arg(QGuiApplication::clipboard()->text());
    parts << QStringLiteral("dialogs: open %1 save %2 input %3 confirm %4 error %5 colour %6 font %7 print %8")
                 .arg(f.dialogs.openRequests.size())
                 .arg(f.dialogs.saveRequests.size())
                 .arg(f.dialogs.inputCaptions.join('|'))
                 .arg(f.dialogs.questions.join('|'), f.dialogs.errors.join('|'))
                 .arg(f.dialogs.colorRequests.size())
                 .arg(f.dialogs.fontRequests.size())
                 .arg(f.dialogs.printDialogs);
    parts << QStringLiteral("opened [%1] ran [%2] about [%3] informed [%4] prompts [%5]")
                 .arg(f.system.opened.join('|'), f.system.ran.join('|'), f.dialogs.abouts.join('|'),
                      f.dialogs.informations.join('|'), f.dialogs.inputPrompts.join('|'));
    parts << QStringLiteral("saved [%1] printed %2")
                 .arg(QString::fromUtf8(f.readFile("work/saved.html")))
                 .arg(int(QFile::exists(f.dir.filePath("print.pdf"))));
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(top) && top->isVisible())
            parts << QStringLiteral("shown ") + top->objectName();
    return parts.join('\n').replace(f.dir.path(), QStringLiteral("<dir>"));
}

// One run of a command on a fresh frame: a document with text, a selection,
// something to undo and to redo, and an answer ready for every dialog.
QString runOnce(const QString &command)
{
    FrameFixture f;
    f.system.user = QStringLiteral("tester");
    f.system.clock = QDateTime(QDate(2024, 12, 20), QTime(15, 4, 9));
    f.writeFile("work/page.html", "<p>opened</p>\r\n");
    f.writeFile("Lists/execs.txt", "page.html\r\n");
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(QStringLiteral("Hello <b>world</b>\r\nsecond line"));
    editor->ReplaceSelection(QStringLiteral("!"));
    editor->undo();
    editor->setCaret(1, 7);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(editor->editorWidget(), Qt::Key_Right, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("from the clipboard"));
    f.dialogs.openAnswers.enqueue(f.dir.filePath("work/page.html"));
    f.dialogs.saveAnswers.enqueue(f.dir.filePath("work/saved.html"));
    f.dialogs.inputAnswers.enqueue(QStringLiteral("[~]"));
    f.dialogs.colorAnswers.enqueue(QColor(0xab, 0x0c, 0xff));
    f.dialogs.fontAnswers.enqueue(FontChoice{QFont(QStringLiteral("DejaVu Serif"), 14), Qt::darkRed});
    f.dialogs.printToPdf = f.dir.filePath("print.pdf");
    frame.action(command)->trigger();
    return outcome(f);
}

} // namespace

class WiringTest : public QObject {
    Q_OBJECT
private slots:
    void everyMenuShortcutRunsItsItemFromEveryInput_data();
    void everyMenuShortcutRunsItsItemFromEveryInput();
    void keysNoMenuItemBearsStayTheBoxs();
    void enterInABoxInsertsNothing_data();
    void enterInABoxInsertsNothing();
    void anOpenListInsertsEachChoice_data();
    void anOpenListInsertsEachChoice();
    void theWheelLeavesABoxWithoutTheFocusAlone_data();
    void theWheelLeavesABoxWithoutTheFocusAlone();
    void menuItemsDoWhatTheirToolButtonsDo_data();
    void menuItemsDoWhatTheirToolButtonsDo();
    void theActiveDocumentIsFoundWhileAnotherProgramIsActive();
};

void WiringTest::everyMenuShortcutRunsItsItemFromEveryInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::newRow("editor") << "editor";
    for (const QString &name : kBoxes)
        QTest::newRow(qPrintable(name)) << name;
}

void WiringTest::everyMenuShortcutRunsItsItemFromEveryInput()
{
    QFETCH(QString, input);
    FrameFixture f;
    writeLists(f);
    TForm1 &frame = f.start();
    const QStringList items = shortcutItems();
    QStringList missed, edited;
    for (const QString &name : items) {
        QAction *item = frame.action(name);
        QWidget *target = inputOf(f, input);
        focusInput(f, target);
        if (QTest::currentTestFailed())
            return;
        const QString boxText = input == "editor" ? QString() : box(f, input)->currentText();
        QSignalSpy ran(item, &QAction::triggered);
        QTest::keySequence(target, item->shortcut());
        const QString keys = item->shortcut().toString();
        if (ran.count() != 1)
            missed << keys + " " + name;
        // The key went to the item alone.
        if (input != "editor" && box(f, input)->currentText() != boxText)
            edited << keys;
    }
    QVERIFY2(missed.isEmpty(), qPrintable("not run: " + missed.join(", ")));
    QVERIFY2(edited.isEmpty(), qPrintable("the box was edited too: " + edited.join(", ")));
}

void WiringTest::keysNoMenuItemBearsStayTheBoxs()
{
    FrameFixture f;
    writeLists(f);
    f.start();
    for (const char *name : {"esccb", "metacb", "autocb", "execcb", "fcb"}) {
        QComboBox *b = box(f, QLatin1String(name));
        focusInput(f, b);
        b->setEditText(QStringLiteral("abc def"));
        QTest::keyClick(b, Qt::Key_End);
        QTest::keyClick(b, Qt::Key_Backspace, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Home);
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, QStringLiteral("x"));
        QCOMPARE(b->currentText(), QStringLiteral("xbc "));
        QCOMPARE(textOf(f.editor()), QString());
    }
}

void WiringTest::enterInABoxInsertsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    for (const char *name : {"esccb", "metacb", "autocb", "fcb"}) {
        const QString item = QLatin1String(name) == QLatin1String("fcb") ? "chroma" : "second item";
        QTest::newRow(qPrintable(QStringLiteral("%1, an item").arg(name))) << name << item;
        QTest::newRow(qPrintable(QStringLiteral("%1, the start of an item").arg(name))) << name << item.left(3);
        QTest::newRow(qPrintable(QStringLiteral("%1, no item").arg(name))) << name << "not listed";
    }
}

// Only a choice from the list or a double-click inserts a box's text; the
// lists grow only through their own commands.
void WiringTest::enterInABoxInsertsNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    FrameFixture f;
    writeLists(f);
    f.start();
    QComboBox *b = box(f, name);
    const int count = b->count();
    focusInput(f, b);
    b->setEditText(QString());
    QTest::keyClicks(b, typed);
    QTest::keyClick(b, Qt::Key_Return);
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(textOf(f.editor()), QString());
    QCOMPARE(b->count(), count);
}

void WiringTest::anOpenListInsertsEachChoice_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"esccb", "metacb", "autocb", "fcb", "colorb"})
        QTest::newRow(name) << name;
}

void WiringTest::anOpenListInsertsEachChoice()
{
    QFETCH(QString, name);
    FrameFixture f;
    writeLists(f);
    f.start();
    QComboBox *b = box(f, name);
    focusInput(f, b);
    b->setCurrentIndex(0);
    b->showPopup();
    QAbstractItemView *list = b->view();
    QTRY_VERIFY(list->isVisible());
    QTRY_VERIFY(list->hasFocus());
    // Each move by the arrow keys in the open list is a selection of its own.
    const QString second = insertedFor(f, name, 1);
    const QString third = insertedFor(f, name, 2);
    QTest::keyClick(list, Qt::Key_Down);
    QTRY_COMPARE(textOf(f.editor()), second);
    QCOMPARE(b->currentIndex(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    QTRY_COMPARE(textOf(f.editor()), second + third);
    QCOMPARE(b->currentIndex(), 2);
    QVERIFY(list->isVisible());
    // Enter on the item the keys moved to closes the list, choosing nothing again.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QTest::qWait(20);
    QCOMPARE(textOf(f.editor()), second + third);

    // So does a click on an item. For a double-click's time the list takes
    // a release for the end of the click that opened it, so the click is
    // made again until the list answers.
    b->showPopup();
    QTRY_VERIFY(list->isVisible());
    const QPoint secondItem = list->visualRect(list->model()->index(1, 0)).center();
    QVERIFY(QTest::qWaitFor([&] {
        if (list->isVisible())
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, secondItem);
        return !list->isVisible();
    }));
    QCOMPARE(textOf(f.editor()), second + third + second);
}

void WiringTest::theWheelLeavesABoxWithoutTheFocusAlone_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : kBoxes)
        QTest::newRow(qPrintable(name)) << name;
}

void WiringTest::theWheelLeavesABoxWithoutTheFocusAlone()
{
    QFETCH(QString, name);
    FrameFixture f;
    writeLists(f);
    f.start();
    QComboBox *b = box(f, name);
    b->setCurrentIndex(0);
    QWidget *editor = f.editor()->editorWidget();
    focusInput(f, editor);
    wheel(b, 1);
    wheel(b->lineEdit() ? static_cast<QWidget *>(b->lineEdit()) : b, 1);
    QCOMPARE(b->currentIndex(), 0);
    QVERIFY(editor->hasFocus());
    QCOMPARE(textOf(f.editor()), QString());

    // In the box with the focus the wheel moves like the arrow keys.
    focusInput(f, b);
    wheel(b, 1);
    QCOMPARE(b->currentIndex(), 1);
    if (name != "execcb")
        QCOMPARE(textOf(f.editor()), insertedFor(f, name, 1));
}

void WiringTest::menuItemsDoWhatTheirToolButtonsDo_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("button");
    // The commands that have both as designed; none may drop out of the
    // comparison because its item and button came to run different handlers.
    QStringList twins = {"newm newb",         "openm openb",         "savem saveb",       "printm printb",
                         "undom undob",       "redom redob",         "copym copyb",       "cutm cutb",
                         "pastem pasteb",     "selallm selectallb",  "delm deleteb",      "replacem replaceb",
                         "gotom gotob",       "datetimem datetimeb", "filenamem filenameb",
                         "ffilenamem fullfilenameb",                 "usernamem usernameb",
                         "filem insfileb",    "colorm hexb",         "framem frameb",     "listm listb",
                         "tablem tableb",     "dbtablem datab",      "mcolorm pagecolorb", "fontm fontcolorb",
                         "numm numb",         "revm revb",           "delspm delspaceb",  "htmlm htmltextb",
                         "chsm changestrb",   "runm execb",          "helpm helpb",       "aboutm aboutb"};
    for (const Component &c : frameDesign()) {
        if (c.kind != Kind::TMenuItem || !*c.handler.name())
            continue;
        for (const Component &b : frameDesign())
            if (b.kind == Kind::TToolButton && QLatin1String(b.handler.name()) == QLatin1String(c.handler.name())
                && b.tag == c.tag) {
                const QString pair = QStringLiteral("%1 %2").arg(c.name, b.name);
                QTest::newRow(qPrintable(pair)) << c.name << b.name;
                twins.removeOne(pair);
            }
    }
    QVERIFY2(twins.isEmpty(), qPrintable("not paired: " + twins.join(", ")));
}

void WiringTest::menuItemsDoWhatTheirToolButtonsDo()
{
    QFETCH(QString, item);
    QFETCH(QString, button);
    {
        FrameFixture f;
        TForm1 &frame = f.start();
        QCOMPARE(frame.action(item)->isEnabled(), frame.action(button)->isEnabled());
        QCOMPARE(frame.action(item)->icon().pixmap(16).toImage(), frame.action(button)->icon().pixmap(16).toImage());
    }
    const QString byItem = runOnce(item);
    const QString byButton = runOnce(button);
    QCOMPARE(byItem, byButton);
    // The command did something a person sees.
    QVERIFY2(byItem != runOnce(QStringLiteral("N1")), qPrintable(byItem));
}

void WiringTest::theActiveDocumentIsFoundWhileAnotherProgramIsActive()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("another program's window needs an X server");
    const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
    if (xmessage.isEmpty())
        QSKIP("xmessage is not installed");
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.NewExecute();
    TForm2 *second = f.active();
    QVERIFY(second);

    QProcess other;
    other.start(xmessage, {QStringLiteral("another program")});
    QVERIFY(other.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::applicationState(), Qt::ApplicationInactive, 20000);
    QVERIFY(!frame.isActiveWindow());
    QCOMPARE(frame.mdiArea()->activeSubWindow(), nullptr);

    QCOMPARE(frame.ActiveDocument(), second);
    f.system.user = QStringLiteral("tester");
    f.trigger(QStringLiteral("usernamem"));
    QCOMPARE(textOf(second->memo1()), QStringLiteral("tester"));
    QCOMPARE(textOf(frame.documents().first()->memo1()), QString());
    other.kill();
    other.waitForFinished();
}

QTEST_MAIN(WiringTest)
#include "tst_app_wiring.moc"
