// The split of a document window's editor tab for the live preview: where
// the editor and the page's pane stand, the divider, and when the page is
// due: after a pause in typing, never during it, not while the pane cannot
// be seen, and not while the last page loads.

#include "document/livepreview.h"
#include "support/editorsteps.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QVBoxLayout>

using namespace document;

namespace {

// An editor tab: the editor in the tab's layout, or above a panel in a
// splitter, as the document window builds it; split, the panel stays under
// the editor.
struct Tab {
    explicit Tab(bool withPanel = false)
    {
        widget.resize(800, 400);
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        if (withPanel) {
            column = new QSplitter(Qt::Vertical, &widget);
            editor = new Editor(column);
            panel = new QWidget(column);
            column->addWidget(editor);
            column->addWidget(panel);
            layout->addWidget(column);
        } else {
            editor = new Editor(&widget);
            layout->addWidget(editor);
        }
        live = new LivePreview(*editor, column ? *static_cast<QWidget *>(column) : *editor, &widget);
        // As a page view would: each page ends loading at once unless held.
        QObject::connect(live, &LivePreview::pageDue, live, [this] {
            if (!holdPages)
                live->pageEnded();
        });
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }

    QWidget widget;
    QSplitter *column = nullptr;
    Editor *editor = nullptr;
    QWidget *panel = nullptr;
    LivePreview *live = nullptr;
    bool holdPages = false; // pages end only when the test says
};

// The splitter of the editor's half and the page's; null before the first split.
QSplitter *splitterOf(const Tab &tab)
{
    return tab.widget.findChild<QSplitter *>(QStringLiteral("LiveSplitter"));
}

} // namespace

class LivePreviewTest : public QObject {
    Q_OBJECT
private slots:
    void splitsTheTabAndJoinsItAgain_data();
    void splitsTheTabAndJoinsItAgain();
    void pageIsDueAfterAPauseAndNotDuringTyping();
    void pageWaitsWhileThePaneCannotBeSeen();
    void changesWhileAPageLoadsAreDueOnceWhenItEnds();
    void dividerKeepsTheShareItIsGiven();
    void joinedTheEditorTakesTheKeysThePageHad();
};

void LivePreviewTest::splitsTheTabAndJoinsItAgain_data()
{
    QTest::addColumn<bool>("withPanel");
    QTest::newRow("in a layout") << false;
    QTest::newRow("above a panel") << true;
}

void LivePreviewTest::splitsTheTabAndJoinsItAgain()
{
    QFETCH(bool, withPanel);
    Tab tab(withPanel);
    QSignalSpy due(tab.live, &LivePreview::pageDue);
    QVERIFY(!splitterOf(tab));
    QVERIFY(!tab.live->pane());
    tab.editor->focusEditor();

    tab.live->setOn(true);
    QSplitter *splitter = splitterOf(tab);
    QVERIFY(splitter);
    QCOMPARE(splitter->widget(0), withPanel ? static_cast<QWidget *>(tab.column) : tab.editor);
    QCOMPARE(splitter->widget(1), tab.live->pane());
    // Where the editor stood, in the tab: no window of its own.
    QCOMPARE(splitter->window(), &tab.widget);
    if (withPanel) {
        // The panel under the editor, in the editor's half.
        QCOMPARE(tab.column->widget(0), tab.editor);
        QCOMPARE(tab.column->widget(1), tab.panel);
    }
    QTRY_VERIFY(tab.live->pane()->isVisible());
    QVERIFY(tab.editor->editorWidget()->hasFocus());
    // Shown at once, without waiting for a pause.
    QTRY_COMPARE(due.size(), 1);
    QTRY_VERIFY(qAbs(tab.editor->width() - tab.live->pane()->width()) < 20);
    if (withPanel)
        QCOMPARE(tab.panel->width(), tab.editor->width());

    tab.live->setOn(false);
    QVERIFY(!tab.live->pane()->isVisible());
    QTRY_VERIFY(tab.editor->width() > 780);
    QCOMPARE(tab.editor->window(), &tab.widget);
    typeText(tab.editor, "x");
    QTest::qWait(LivePreview::kPauseMs + 100);
    QCOMPARE(due.size(), 1);
}

void LivePreviewTest::pageIsDueAfterAPauseAndNotDuringTyping()
{
    Tab tab;
    tab.live->setOn(true);
    QSignalSpy due(tab.live, &LivePreview::pageDue);
    QTRY_COMPARE(due.size(), 1);
    due.clear();

    // Keys a little apart; a gap as long as the pause (a busy machine) may
    // let the page through, and only such a gap.
    QElapsedTimer clock;
    int longGaps = 0;
    for (int i = 0; i < 15; ++i) {
        clock.start();
        typeText(tab.editor, "a");
        QTest::qWait(40);
        longGaps += clock.elapsed() >= LivePreview::kPauseMs;
    }
    QVERIFY2(due.size() <= longGaps, qPrintable(QString::number(due.size())));
    const qsizetype duringTyping = due.size();
    clock.start();
    QTRY_COMPARE(due.size(), duringTyping + 1);
    QVERIFY(clock.elapsed() >= LivePreview::kPauseMs - 60);
    QTest::qWait(LivePreview::kPauseMs + 100);
    QCOMPARE(due.size(), duringTyping + 1);   // once per pause
}

void LivePreviewTest::pageWaitsWhileThePaneCannotBeSeen()
{
    Tab tab;
    tab.live->setOn(true);
    QSignalSpy due(tab.live, &LivePreview::pageDue);
    QTRY_COMPARE(due.size(), 1);

    tab.widget.hide();
    typeText(tab.editor, "hidden");
    QTest::qWait(LivePreview::kPauseMs + 100);
    QCOMPARE(due.size(), 1);
    tab.widget.show();
    QTRY_COMPARE(due.size(), 2);
    QTest::qWait(LivePreview::kPauseMs + 100);
    QCOMPARE(due.size(), 2);
}

void LivePreviewTest::changesWhileAPageLoadsAreDueOnceWhenItEnds()
{
    Tab tab;
    tab.holdPages = true;
    QSignalSpy due(tab.live, &LivePreview::pageDue);
    tab.live->setOn(true);
    QTRY_COMPARE(due.size(), 1);

    // Pauses while the page loads: nothing more is due until it ends, and
    // then once, for all of them.
    for (const char *text : {"a", "b"}) {
        typeText(tab.editor, text);
        QTest::qWait(LivePreview::kPauseMs + 100);
        QCOMPARE(due.size(), 1);
    }
    tab.live->pageEnded();
    QTRY_COMPARE(due.size(), 2);
    QTest::qWait(LivePreview::kPauseMs + 100);
    QCOMPARE(due.size(), 2);

    // Ending while the typing goes on, the page waits for its pause.
    typeText(tab.editor, "c");
    QTest::qWait(LivePreview::kPauseMs + 100);
    typeText(tab.editor, "d");
    QElapsedTimer sinceKey;
    sinceKey.start();
    tab.live->pageEnded();
    QTRY_COMPARE(due.size(), 3);
    QVERIFY(sinceKey.elapsed() >= LivePreview::kPauseMs - 60);

    // A page that ends with nothing changed meanwhile brings no other.
    tab.live->pageEnded();
    QTest::qWait(LivePreview::kPauseMs + 100);
    QCOMPARE(due.size(), 3);

    // Turned off and on while a page loads: the new page is due at once.
    typeText(tab.editor, "e");
    tab.live->setOn(false);
    tab.live->setOn(true);
    QTRY_COMPARE(due.size(), 4);
}

void LivePreviewTest::dividerKeepsTheShareItIsGiven()
{
    Tab tab;
    QSignalSpy moved(tab.live, &LivePreview::editorShareMoved);
    tab.live->setEditorShare(300);
    tab.live->setOn(true);
    QTRY_VERIFY(tab.live->pane()->isVisible());
    QTRY_VERIFY(qAbs(tab.editor->width() * 1000 / tab.widget.width() - 300) < 20);
    QCOMPARE(tab.live->editorShare(), 300);
    QCOMPARE(moved.size(), 0);

    // The person drags the divider.
    QSplitter *splitter = splitterOf(tab);
    splitter->setSizes({600, 200});
    emit splitter->splitterMoved(600, 1);
    QCOMPARE(moved.size(), 1);
    QVERIFY(qAbs(moved.first().first().toInt() - 750) < 20);
    QCOMPARE(tab.live->editorShare(), moved.first().first().toInt());
    // Out of range, kept inside.
    tab.live->setEditorShare(0);
    QCOMPARE(tab.live->editorShare(), 1);
}

void LivePreviewTest::joinedTheEditorTakesTheKeysThePageHad()
{
    Tab tab(true);
    tab.live->setOn(true);
    QTRY_VERIFY(tab.live->pane()->isVisible());
    // A page stands in the pane, and the person clicked into it; another
    // control follows it in the order of the keyboard.
    auto *page = new QLineEdit(tab.live->pane());
    tab.live->pane()->layout()->addWidget(page);
    auto *next = new QLineEdit(&tab.widget);
    tab.widget.layout()->addWidget(next);
    page->show();
    next->show();
    page->setFocus();
    QTRY_VERIFY(page->hasFocus());

    tab.live->setOn(false);
    QTRY_VERIFY(tab.editor->editorWidget()->hasFocus());
    typeText(tab.editor, "x");
    QCOMPARE(tab.editor->lines(), QStringList{"x"});
    // A page without the keys leaves them where they are.
    tab.live->setOn(true);
    QTRY_VERIFY(tab.live->pane()->isVisible());
    tab.panel->setFocusPolicy(Qt::StrongFocus);
    tab.panel->setFocus();
    QTRY_VERIFY(tab.panel->hasFocus());
    tab.live->setOn(false);
    QVERIFY(tab.panel->hasFocus());
}

QTEST_MAIN(LivePreviewTest)
#include "tst_document_livepreview.moc"
