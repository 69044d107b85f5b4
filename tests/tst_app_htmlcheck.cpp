// Writing HTML through the frame: the Tools items in their order and the
// Matching tag item in Edit; F7, F8, Shift+F8 and Ctrl+Shift+M from the
// editor; the list in the editor's tab; the typing options, on and off as
// designed, remembered in config.ini and given to every window; and nothing
// of the checker mapped before the first check.

#include "document/check/pagecheckpanel.h"
#include "support/framefixture.h"
#include "support/mappedlibraries.h"

#include <QMenu>
#include <QSplitter>
#include <QTableView>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QStringList itemNames(QMenu *menu)
{
    QStringList names;
    for (QAction *a : menu->actions())
        names << a->objectName();
    return names;
}

const QString kPage = QStringLiteral("<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n"
                                     "<p>a <foo>x</foo></p>\r\n</body></html>");

} // namespace

class HtmlCheckFrameTest : public QObject {
    Q_OBJECT
private slots:
    void itemsStandInTheirMenus();
    void keysCheckAndGoToTheProblems();
    void matchingTagKeyJumps();
    void optionsAreRememberedAndReachEveryWindow();
    void optionsWithoutConfigAreAsDesigned();
};

void HtmlCheckFrameTest::itemsStandInTheirMenus()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QStringList tools = itemNames(frame.popupMenu("servm"));
    const int run = int(tools.indexOf("runm"));
    QVERIFY(run >= 0);
    QCOMPARE(tools.mid(run, 8), QStringList({"runm", "N261", "checkm", "nextproblemm", "prevproblemm", "N262",
                                               "suggesttagsm", "closetagsm"}));
    QCOMPARE(itemNames(frame.popupMenu("editmm")).last(), QStringLiteral("matchtagm"));
    QCOMPARE(frame.action("checkm")->text(), QStringLiteral("Проверить HTML"));
    QCOMPARE(frame.action("matchtagm")->shortcut(), QKeySequence("Ctrl+Shift+M"));
    QCOMPARE(frame.action("prevproblemm")->shortcut(), QKeySequence("Shift+F8"));
}

void HtmlCheckFrameTest::keysCheckAndGoToTheProblems()
{
    FrameFixture f;
    f.start();
    QVERIFY(!libraryMapped("libtidy"));
    loadText(f.editor(), kPage);
    f.editor()->focusEditor();
    QTRY_VERIFY(f.editor()->editorWidget()->hasFocus());
    PageCheckPanel *panel = f.active()->htmlCheck();
    // In the editor's tab, under the editor.
    auto *pane = qobject_cast<QSplitter *>(panel->parentWidget());
    QVERIFY(pane);
    QCOMPARE(pane->widget(0), f.editor());
    QVERIFY(f.active()->tb1()->isAncestorOf(pane));
    QVERIFY(!panel->isVisible());

    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_F7);
    QVERIFY(panel->isVisible());
    QTRY_VERIFY(!panel->checking());
    QVERIFY(libraryMapped("libtidy"));
    QCOMPARE(panel->list()->model()->rowCount(), 3);
    QVERIFY(!f.editor()->isModified());

    f.editor()->setCaret(1, 1);
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_F8);
    QCOMPARE(caretOf(f.editor()), qMakePair(3, 6));
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_F8);
    QCOMPARE(caretOf(f.editor()), qMakePair(3, 12));
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(caretOf(f.editor()), qMakePair(3, 6));
    // Each document window has its own list.
    f.frame->NewExecute();
    QVERIFY(!f.active()->htmlCheck()->isVisible());
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_F8);
    QCOMPARE(caretOf(f.editor()), qMakePair(1, 1));
}

void HtmlCheckFrameTest::matchingTagKeyJumps()
{
    FrameFixture f;
    f.start();
    loadText(f.editor(), "<div>\r\n<p>x</p>\r\n</div>");
    f.editor()->focusEditor();
    QTRY_VERIFY(f.editor()->editorWidget()->hasFocus());
    f.editor()->setCaret(1, 3);
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(caretOf(f.editor()), qMakePair(3, 1));
    f.trigger("matchtagm");
    QCOMPARE(caretOf(f.editor()), qMakePair(1, 1));
    QCOMPARE(textOf(f.editor()), QStringLiteral("<div>\r\n<p>x</p>\r\n</div>"));
}

void HtmlCheckFrameTest::optionsAreRememberedAndReachEveryWindow()
{
    {
        FrameFixture f;
        f.start();
        f.frame->NewExecute();
        f.trigger("suggesttagsm");
        f.trigger("closetagsm");
        QVERIFY(!f.frame->action("suggesttagsm")->isChecked());
        QVERIFY(f.frame->action("closetagsm")->isChecked());
        // Both windows take them at once.
        for (TForm2 *document : f.frame->documents()) {
            document->memo1()->focusEditor();
            typeText(document->memo1(), "<p>");
            QCOMPARE(textOf(document->memo1()), QStringLiteral("<p></p>"));
        }
        f.dialogs.confirmAnswers.enqueue(true);
        QVERIFY(f.frame->close());
        const QByteArray config = f.readFile("config.ini");
        QVERIFY2(config.contains("[EDITOR]"), config.constData());
        QVERIFY(config.contains("SuggestTags=0"));
        QVERIFY(config.contains("CloseTags=1"));

        FrameFixture again;
        again.writeFile("config.ini", config);
        again.start();
        QVERIFY(!again.frame->action("suggesttagsm")->isChecked());
        QVERIFY(again.frame->action("closetagsm")->isChecked());
        again.editor()->focusEditor();
        typeText(again.editor(), "<ul>");
        QCOMPARE(textOf(again.editor()), QStringLiteral("<ul></ul>"));
        // Turned off, typing puts in what is typed.
        again.trigger("closetagsm");
        again.editor()->selectAll();
        again.editor()->deleteSelection();
        typeText(again.editor(), "<ul>");
        QCOMPARE(textOf(again.editor()), QStringLiteral("<ul>"));
    }
}

void HtmlCheckFrameTest::optionsWithoutConfigAreAsDesigned()
{
    FrameFixture f;
    f.start();
    QVERIFY(f.frame->action("suggesttagsm")->isCheckable());
    QVERIFY(f.frame->action("suggesttagsm")->isChecked());
    QVERIFY(f.frame->action("closetagsm")->isCheckable());
    QVERIFY(!f.frame->action("closetagsm")->isChecked());
    f.editor()->focusEditor();
    typeText(f.editor(), "<p>");
    QCOMPARE(textOf(f.editor()), QStringLiteral("<p>"));
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(f.frame->close());
    const QByteArray config = f.readFile("config.ini");
    QVERIFY(config.contains("SuggestTags=1"));
    QVERIFY(config.contains("CloseTags=0"));
}

QTEST_MAIN(HtmlCheckFrameTest)
#include "tst_app_htmlcheck.moc"
