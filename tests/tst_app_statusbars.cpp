// The two status bars of a real frame: what the timer writes each second
// (font, counts, file name, clock, lock keys), the caret position, the hints
// and what happens with no document window or an error inside the tick.

#include "app/statusbar.h"
#include "document/find/findbar.h"
#include "markup/quickinserts.h"
#include "support/framefixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <stdexcept>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

Q_DECLARE_METATYPE(LockKeyState)

namespace {

// The four lock-key panels of StatusBar1, joined by "|".
QString lockPanels(const TForm1 &frame)
{
    QStringList texts;
    for (int i = 1; i <= 4; ++i)
        texts << frame.statusBar1()->panelText(i);
    return texts.join(QLatin1Char('|'));
}

// The texts of StatusBar2's panels 1 to 5: file, font, lines, characters, clock.
QStringList timedPanels(const TForm1 &frame)
{
    QStringList texts;
    for (int i = 1; i <= 5; ++i)
        texts << frame.statusBar2()->panelText(i);
    return texts;
}

// The count of a scan over every line: an oracle for the running count.
qint64 scannedCharacters(const Editor &editor)
{
    qint64 characters = 0;
    for (const QString &line : editor.lines())
        characters += line.toUcs4().size() + 2;
    return characters;
}

// A system whose lock keys fail while `failure` is set.
class FailingSystem : public ScriptedSystem {
public:
    QString failure;
    LockKeyState lockKeys() const override
    {
        if (!failure.isEmpty())
            throw std::runtime_error(failure.toStdString());
        return ScriptedSystem::lockKeys();
    }
};

// An error box during which the timer fires again, as its event loop lets it.
class ReenteredDialogs : public ScriptedDialogs {
public:
    std::function<void()> whileShown;
    void error(const QString &message) override
    {
        ScriptedDialogs::error(message);
        if (whileShown)
            whileShown();
    }
};

} // namespace

class StatusBarsTest : public QObject {
    Q_OBJECT
private slots:
    void panelsStartEmptyAndCentred();
    void timerRunsEverySecondAlsoWhileHidden();
    void countsOfTheActiveDocument_data();
    void countsOfTheActiveDocument();
    void runningCountAgreesWithAScanOnEveryEditPath();
    void fileNamePartOfDocumentPath_data();
    void fileNamePartOfDocumentPath();
    void fontNameOfTheEditor();
    void clockShowsWhatTheDateInsertWrites_data();
    void clockShowsWhatTheDateInsertWrites();
    void nothingChangesWithoutADocumentWindow();
    void lockKeys_data();
    void lockKeys();
    void capsHeldEmptiesItsPanelUntilReleased();
    void errorInTheTickIsShownAndTheTimerGoesOn();
    void caretPosition_data();
    void caretPosition();
    void caretFormatErrorsGoToTheErrorBox_data();
    void caretFormatErrorsGoToTheErrorBox();
    void caretPanelFollowsEveryCaretMove_data();
    void caretPanelFollowsEveryCaretMove();
    void hintOfTheControlUnderThePointer();
    void hintOfTheHighlightedMenuItem();
};

void StatusBarsTest::panelsStartEmptyAndCentred()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    for (StatusBar *bar : {frame.statusBar1(), frame.statusBar2()})
        for (int i = 0; i < bar->panelCount(); ++i) {
            const QString name = bar->objectName() + QStringLiteral("Panel") + QString::number(i);
            QCOMPARE(bar->panelText(i), QString());
            QCOMPARE(bar->findChild<QLabel *>(name)->alignment(), Qt::AlignCenter);
        }
}

void StatusBarsTest::timerRunsEverySecondAlsoWhileHidden()
{
    FrameFixture f;
    f.frame = std::make_unique<TForm1>(f.seams);
    auto *timer = f.frame->findChild<QTimer *>("Timer1");
    QVERIFY(timer);
    QCOMPARE(timer, f.frame->timer1());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());   // from creation, before the frame is shown
    f.frame->show();
    f.frame->hide();
    QVERIFY(timer->isActive());
}

void StatusBarsTest::countsOfTheActiveDocument_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("characters");
    QTest::newRow("new document") << "" << "0" << "0";
    QTest::newRow("abc") << "abc" << "1" << "5";
    QTest::newRow("ab, empty, c") << "ab\r\n\r\nc" << "3" << "9";
    QTest::newRow("break at the end") << "ab\r\n" << "2" << "6";
    QTest::newRow("code points") << "я😀\t" << "1" << "5";
}

void StatusBarsTest::countsOfTheActiveDocument()
{
    QFETCH(QString, typed);
    QFETCH(QString, lines);
    QFETCH(QString, characters);
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection(typed);
    frame.Timer1Timer();
    QCOMPARE(frame.statusBar2()->panelText(3), lines);
    QCOMPARE(frame.statusBar2()->panelText(4), characters);
}

void StatusBarsTest::runningCountAgreesWithAScanOnEveryEditPath()
{
    FrameFixture f;
    f.writeFile("page.html", "<p>Привет</p>\r\n\r\nend");
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    auto check = [&](const char *step) {
        frame.Timer1Timer();
        QVERIFY2(frame.statusBar2()->panelText(4) == QString::number(scannedCharacters(*editor)), step);
        QVERIFY2(frame.statusBar2()->panelText(3) == QString::number(editor->lineCount()), step);
    };
    QVERIFY(frame.OpenDocument(f.dir.filePath("page.html")));
    editor = f.editor();
    check("loaded");
    editor->setCaret(1, 4);
    editor->ReplaceSelection("<b>ё</b>\r\n");
    check("inserted");
    f.trigger("XHTML1");   // a template appends lines without undo
    check("appended");
    editor->selectAll();
    editor->deleteSelection();
    check("deleted");
    editor->undo();
    check("undone");
    editor->redo();
    check("redone");
    QTest::keyClicks(editor->editorWidget(), "typed");
    check("typed");
    QTest::keyClick(editor->editorWidget(), Qt::Key_Backspace);
    check("backspace");
}

void StatusBarsTest::fileNamePartOfDocumentPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("path") << "/home/me/web/index.html" << "index.html";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no folder") << "index.html" << "index.html";
    // On Linux a backslash and a colon belong to the file name.
    QTest::newRow("backslash and colon") << "/srv/a\\b:c.html" << "a\\b:c.html";
    QTest::newRow("ends with a slash") << "/home/me/web/" << "";
}

void StatusBarsTest::fileNamePartOfDocumentPath()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.statusBar2()->setPanelText(1, QStringLiteral("before"));
    DocumentState state = f.active()->state();
    state.DocumentPath = path;
    f.active()->setFile(state);
    frame.Timer1Timer();
    QCOMPARE(frame.statusBar2()->panelText(1), shown);
}

void StatusBarsTest::fontNameOfTheEditor()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.Timer1Timer();
    QCOMPARE(frame.statusBar2()->panelText(2), f.editor()->font().family());
    QVERIFY(!frame.statusBar2()->panelText(2).isEmpty());
    f.editor()->setEditorFont(QFont(QStringLiteral("DejaVu Serif"), 12));
    frame.Timer1Timer();
    QCOMPARE(frame.statusBar2()->panelText(2), QStringLiteral("DejaVu Serif"));
}

void StatusBarsTest::clockShowsWhatTheDateInsertWrites_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("dateAlone");
    QTest::newRow("afternoon") << QTime(15, 4, 9) << false;
    QTest::newRow("midnight") << QTime(0, 0, 0) << true;
    QTest::newRow("second after midnight") << QTime(0, 0, 1) << false;
}

void StatusBarsTest::clockShowsWhatTheDateInsertWrites()
{
    QFETCH(QTime, time);
    QFETCH(bool, dateAlone);
    FrameFixture f;
    TForm1 &frame = f.start();
    const QDate day(2024, 12, 20);
    f.system.clock = QDateTime(day, time);
    frame.Timer1Timer();
    const QString shown = frame.statusBar2()->panelText(5);
    f.trigger("datetimeb");
    QCOMPARE(shown, f.editor()->lines().value(0));
    if (dateAlone)
        QCOMPARE(shown, QLocale::system().toString(day, QLocale::ShortFormat));
    else
        QVERIFY2(shown.startsWith(QLocale::system().toString(day, QLocale::ShortFormat) + u' '), qPrintable(shown));
}

void StatusBarsTest::nothingChangesWithoutADocumentWindow()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.system.clock = QDateTime(QDate(2024, 12, 20), QTime(10, 0, 0));
    f.editor()->ReplaceSelection("abc");
    DocumentState state = f.active()->state();
    state.DocumentPath = QStringLiteral("/web/a.html");
    f.active()->setFile(state);
    frame.Timer1Timer();
    const QStringList before = timedPanels(frame);
    const QString locksBefore = lockPanels(frame);

    f.dialogs.confirmAnswers.enqueue(true);   // close it unsaved
    FrameFixture::closeWindow(f.active());
    QVERIFY(frame.documents().isEmpty());
    f.system.clock = f.system.clock.addSecs(5);
    f.system.keys.caps.on = true;
    frame.Timer1Timer();
    QCOMPARE(timedPanels(frame), before);
    QCOMPARE(lockPanels(frame), locksBefore);

    frame.NewExecute();   // the panels resume with the next window
    frame.Timer1Timer();
    QCOMPARE(frame.statusBar2()->panelText(5), markup::dateTimeText(f.system.clock, QLocale::system()));
}

void StatusBarsTest::lockKeys_data()
{
    QTest::addColumn<LockKeyState>("keys");
    QTest::addColumn<QString>("panels");
    auto state = [](LockKey caps, LockKey scroll, LockKey num, LockKey insert) {
        LockKeyState s;
        s.caps = caps;
        s.scroll = scroll;
        s.num = num;
        s.insert = insert;
        return s;
    };
    const LockKey off, on{true, false}, onHeld{true, true}, held{false, true};
    QTest::newRow("all off") << state(off, off, off, off) << "|||";
    QTest::newRow("caps") << state(on, off, off, off) << "CAPS|||";
    QTest::newRow("caps held") << state(onHeld, off, off, off) << "|||";
    QTest::newRow("caps pressed, not on") << state(held, off, off, off) << "|||";
    QTest::newRow("scroll") << state(off, on, off, off) << "|SCROLL||";
    QTest::newRow("num") << state(off, off, on, off) << "||NUM|";
    QTest::newRow("insert") << state(off, off, off, on) << "|||INSERT";
    QTest::newRow("insert held") << state(off, off, off, onHeld) << "|||";
    QTest::newRow("all on") << state(on, on, on, on) << "CAPS|SCROLL|NUM|INSERT";
}

void StatusBarsTest::lockKeys()
{
    QFETCH(LockKeyState, keys);
    QFETCH(QString, panels);
    FrameFixture f;
    TForm1 &frame = f.start();
    for (int i = 1; i <= 4; ++i)
        frame.statusBar1()->setPanelText(i, QStringLiteral("before"));
    f.system.keys = keys;
    frame.Timer1Timer();
    QCOMPARE(lockPanels(frame), panels);
}

void StatusBarsTest::capsHeldEmptiesItsPanelUntilReleased()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const struct {
        LockKey caps;
        const char *shown;
    } steps[] = {
        {{true, false}, "CAPS"},   // pressed and released: on
        {{true, true}, ""},        // pressed again and held
        {{true, true}, ""},
        {{true, false}, "CAPS"},   // released at last
        {{false, false}, ""},
    };
    for (const auto &step : steps) {
        f.system.keys.caps = step.caps;
        frame.Timer1Timer();
        QCOMPARE(frame.statusBar1()->panelText(1), QLatin1String(step.shown));
    }
}

void StatusBarsTest::errorInTheTickIsShownAndTheTimerGoesOn()
{
    FrameFixture f;
    ReenteredDialogs dialogs;
    FailingSystem system;
    system.folder = f.system.folder;
    Seams seams{dialogs, system};
    TForm1 frame(seams);
    frame.show();
    system.failure = QStringLiteral("The keyboard is gone");
    int nested = 0;
    dialogs.whileShown = [&] {
        ++nested;
        frame.Timer1Timer();   // the timer fires while the box is open
    };
    frame.Timer1Timer();
    QCOMPARE(dialogs.errors, QStringList{"The keyboard is gone"});
    QCOMPARE(nested, 1);
    QVERIFY(frame.timer1()->isActive());

    system.failure.clear();
    system.keys.num.on = true;
    frame.Timer1Timer();
    QCOMPARE(frame.statusBar1()->panelText(3), QStringLiteral("NUM"));
    QCOMPARE(dialogs.errors.size(), 1);
}

void StatusBarsTest::caretPosition_data()
{
    QTest::addColumn<QByteArray>("linecol");
    QTest::addColumn<QString>("shown");
    QTest::newRow("built in") << QByteArray() << "Стр: 2  Кол: 4";
    QTest::newRow("line only") << QByteArray("%d") << "2";
    QTest::newRow("no specifier") << QByteArray("Caret") << "Caret";
    QTest::newRow("swapped") << QByteArray("%1:d/%0:d") << "4/2";
    QTest::newRow("padded") << QByteArray("Ln %-3d|Col %.3d") << "Ln 2  |Col 004";
}

void StatusBarsTest::caretPosition()
{
    QFETCH(QByteArray, linecol);
    QFETCH(QString, shown);
    FrameFixture f;
    if (!linecol.isNull())
        f.writeFile("config.ini", "[MESSAGES]\r\nLinecol=" + linecol + "\r\n");
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("ab\r\n\tcd");
    QCOMPARE(frame.statusBar2()->panelText(0), shown);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void StatusBarsTest::caretFormatErrorsGoToTheErrorBox_data()
{
    QTest::addColumn<QByteArray>("linecol");
    QTest::addColumn<QString>("error");
    QTest::newRow("string") << QByteArray("Ln %s") << "Format 'Ln %s' invalid or incompatible with argument";
    QTest::newRow("lone percent") << QByteArray("50%") << "Format '50%' invalid or incompatible with argument";
    QTest::newRow("third") << QByteArray("%d %d %d") << "No argument for format '%d %d %d'";
}

void StatusBarsTest::caretFormatErrorsGoToTheErrorBox()
{
    QFETCH(QByteArray, linecol);
    QFETCH(QString, error);
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("a");
    const QString before = frame.statusBar2()->panelText(0);
    f.writeFile("config.ini", "[MESSAGES]\r\nLinecol=" + linecol + "\r\n");
    f.editor()->ReplaceSelection("b");
    QCOMPARE(f.dialogs.errors, QStringList{error});
    QCOMPARE(frame.statusBar2()->panelText(0), before);
    // Every refresh fails alike, and the box tells of each format text once.
    f.editor()->ReplaceSelection("c");
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_Left);
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_Home);
    QTest::qWait(50);
    QCOMPARE(f.dialogs.errors, QStringList{error});
    f.writeFile("config.ini", "[MESSAGES]\r\nLinecol=x " + linecol + "\r\n");
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_End);
    QTRY_COMPARE(f.dialogs.errors.size(), 2);
    QVERIFY(f.dialogs.errors.last().contains(QString::fromUtf8("'x " + linecol + "'")));
    f.writeFile("config.ini", "[MESSAGES]\r\nLinecol=" + linecol + "\r\n");
    f.editor()->ReplaceSelection("d");
    QTest::qWait(50);
    QCOMPARE(f.dialogs.errors.size(), 2);
    QCOMPARE(frame.statusBar2()->panelText(0), before);
}

void StatusBarsTest::caretPanelFollowsEveryCaretMove_data()
{
    QTest::addColumn<QString>("move");
    for (const char *move : {"arrow keys", "Home", "Go to line", "Find", "mouse release", "no change of the text"})
        QTest::newRow(move) << QString::fromLatin1(move);
}

void StatusBarsTest::caretPanelFollowsEveryCaretMove()
{
    QFETCH(QString, move);
    FrameFixture f;
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection("abcdef\r\nxy");
    QCOMPARE(frame.statusBar2()->panelText(0), QStringLiteral("Стр: 2  Кол: 3"));
    QWidget *view = editor->editorWidget();
    if (move == "arrow keys") {
        QTest::keyClick(view, Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(editor->caretLine(), 1);
    } else if (move == "Home") {
        QTest::keyClick(view, Qt::Key_Home);
    } else if (move == "Go to line") {
        f.dialogs.inputAnswers.enqueue(QStringLiteral("1"));
        f.trigger("gotom");
    } else if (move == "Find") {
        f.trigger("findm");
        f.active()->findBar()->field()->setText(QStringLiteral("cd"));
        QTRY_COMPARE(editor->caretLine(), 1);
    } else if (move == "mouse release") {
        // A click at the right of the first line.
        QWidget *viewport = view->findChild<QWidget *>("qt_scrollarea_viewport");
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(viewport->width() - 5, 3));
        QCOMPARE(editor->caretLine(), 1);
    } else {
        // The caret moves beyond the line's end, where the text stays as it is.
        QTest::keyClick(view, Qt::Key_End);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(editor->caretColumn(), 4);
    }
    QVERIFY(editor->caretLine() != 2 || editor->caretColumn() != 3);
    QTRY_COMPARE(frame.statusBar2()->panelText(0),
                 QStringLiteral("Стр: %1  Кол: %2").arg(editor->caretLine()).arg(editor->caretColumn()));
    QCOMPARE(editor->lines(), QStringList({"abcdef", "xy"}));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void StatusBarsTest::hintOfTheControlUnderThePointer()
{
    FrameFixture f;
    f.writeFile("config.ini", "[LANGUAGE]\r\nForm1openb=Open|Opens a document\r\n");
    TForm1 &frame = f.start();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto button = [&](const char *name) { return frame.findChild<QToolButton *>(name); };
    auto hint = [&] { return frame.statusBar1()->panelText(0); };

    // On X11 the pointer really moves, and the window system tells of it in
    // its own time.
    QTest::mouseMove(button("newb"));
    QTRY_COMPARE(hint(), QStringLiteral("Новый"));
    QTest::mouseMove(button("openb"));   // the long part of a hint
    QTRY_COMPARE(hint(), QStringLiteral("Opens a document"));
    QTest::mouseMove(frame.comboBox("metacb")->lineEdit());   // the box around the edit field
    QTRY_COMPARE(hint(), QStringLiteral("Метатеги"));
    QTest::mouseMove(frame.mdiArea()->viewport());   // nothing around it has a hint
    QTRY_COMPARE(hint(), QString());
    QTest::mouseMove(frame.keycodeButton());
    QTRY_COMPARE(hint(), frame.keycodeButton()->toolTip());
    QVERIFY(!hint().isEmpty());
}

void StatusBarsTest::hintOfTheHighlightedMenuItem()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    QMenu *file = frame.popupMenu("filemm");
    frame.action("savem")->setStatusTip(QStringLiteral("Save|Saves the document"));
    file->popup(frame.mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    file->setActiveAction(frame.action("savem"));
    QCOMPARE(frame.statusBar1()->panelText(0), QStringLiteral("Saves the document"));
    file->setActiveAction(frame.action("newm"));   // an item without a hint
    QCOMPARE(frame.statusBar1()->panelText(0), QString());
    file->setActiveAction(frame.action("savem"));
    file->hide();
    QCOMPARE(frame.statusBar1()->panelText(0), QString());
}

QTEST_MAIN(StatusBarsTest)
#include "tst_app_statusbars.moc"
