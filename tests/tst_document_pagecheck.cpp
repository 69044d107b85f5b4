// The HTML check: the messages of pages with known faults and the places
// they are put at, through the check module loaded as the program loads it;
// then the list under a real editor: the caret after Enter on a row, the
// next and previous problem, marks that move with an edit, and the pages
// that are not checked.

#include "document/check/checkmessagemodel.h"
#include "document/check/pagecheck.h"
#include "document/check/pagecheckpanel.h"
#include "document/check/pagecheckresults.h"
#include "document/editor/editor.h"
#include "platform/moduleloader.h"
#include "platform/messages.h"
#include "support/editorsteps.h"
#include "support/scriptedseams.h"

#include <Qsci/qsciscintillabase.h>

#include <QMainWindow>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

using namespace platform;
using namespace document;

namespace {

// Gives a level one letter, so that an expected message fits in a short string. The switch has no
// default, which lets a compiler that checks enum switches point out a level added later; any
// other value gives an empty string, and the comparison with the expected text then fails.
QString levelLetter(CheckMessage::Level level)
{
    switch (level) {
    case CheckMessage::Level::Info:
        return QStringLiteral("I");
    case CheckMessage::Level::Warning:
        return QStringLiteral("W");
    case CheckMessage::Level::Access:
        return QStringLiteral("A");
    case CheckMessage::Level::Error:
        return QStringLiteral("E");
    }
    return QString();
}

// "W 3:6 text" for each message, in the list's order.
QStringList described(const CheckedPage &page)
{
    QStringList lines;
    // The message's own text is put in last: QString::arg replaces the lowest numbered marker it
    // finds, so a "%1" inside a text put in earlier would be taken for a marker.
    for (const CheckMessage &m : page.messages)
        lines << QStringLiteral("%1 %2:%3 %4").arg(levelLetter(m.level)).arg(m.line).arg(m.column).arg(m.text);
    return lines;
}

// The text each place covers.
QStringList placed(const QByteArray &page, const CheckedPage &checked)
{
    QStringList texts;
    // The places are byte offsets into the UTF-8 page, with the end left out, so the piece is cut
    // from the bytes and decoded afterwards. After "Привет" a byte offset is six ahead of the
    // count of characters; cutting a decoded string would give the wrong piece.
    for (const CheckedPage::Place &p : checked.places)
        texts << QString::fromUtf8(page.mid(p.from, p.to - p.from));
    return texts;
}

// Loads the check module from the folder that the build hands in as a macro. Just the module
// pointer is passed on, so a caller has to test it for null before it calls the module.
PageCheckModule *checkModule()
{
    return loadModule<PageCheckModule>(QStringLiteral(QS_MODULE_FOLDER) + QLatin1String(kPageCheckModuleFile), QString())
        .module;
}

const QByteArray kHead = "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n";
const QByteArray kTail = "\n</body></html>\n";

// A document's editor with the check's list under it, in a shown window.
struct Checked {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    ScriptedSystem system;
    // Built from the two objects above, so it has to be declared after them: members are
    // constructed in the order of their declaration.
    Seams seams{dialogs, system};
    // Declared after the seams on purpose of lifetime: members are destroyed backwards, so the
    // window goes first and takes the pane, with the editor and the panel in it, while the seams
    // the panel was given still exist.
    QMainWindow window;
    QSplitter *pane = new QSplitter(Qt::Vertical);
    Editor *editor = new Editor(pane);
    PageCheckPanel *panel = new PageCheckPanel(*editor, seams, pane);

    explicit Checked(const QByteArray &page)
    {
        system.folder = dir.path() + QLatin1Char('/');
        pane->addWidget(editor);
        pane->addWidget(panel);
        // From here the window owns the pane, which was made without a parent, and through it the
        // editor and the panel; none of the three is deleted by hand.
        window.setCentralWidget(pane);
        window.resize(800, 600);
        window.show();
        // A window that does not appear gives a warning and the set-up goes on; a test that needs
        // focus or visibility then fails at its own check.
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
        loadText(editor, QString::fromUtf8(page));
    }

    // Checks as F7 does and waits for the list.
    void check(const QString &name = QStringLiteral("page.html"))
    {
        panel->check(name);
        // The check ends later, through the event loop, so the wait has to run that loop. If the
        // wait times out, the macro leaves this helper and not the test, which goes on to its next
        // comparison.
        QTRY_VERIFY(!panel->checking());
    }
    int rows() const { return panel->list()->model()->rowCount(); }
    QString cell(int row, int column) const
    {
        return panel->list()->model()->index(row, column).data().toString();
    }
    // Enter on a row of the list, as a person presses it.
    void enterOn(int row)
    {
        // The key acts on the current row, so the row is made current first. Column 0 will do,
        // since the place belongs to the whole row.
        panel->list()->setCurrentIndex(panel->list()->model()->index(row, 0));
        QTest::keyClick(panel->list(), Qt::Key_Return);
    }
};

} // namespace

// Lets a column of a test's table hold this enum. The macro has to stand outside any namespace and
// before the column is used, hence the full name.
Q_DECLARE_METATYPE(document::CheckRefusal)

class PageCheckTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, except that a slot whose name ends in _data fills
    // the table for the test of the same name; renaming one of a pair parts them.
    void pagesWithFaultsGiveTheirMessagesAndPlaces_data();
    void pagesWithFaultsGiveTheirMessagesAndPlaces();
    void onlyHtmlPagesUpToTheLimitAreChecked_data();
    void onlyHtmlPagesUpToTheLimitAreChecked();
    void theListShowsLevelsLinesAndColumns();
    void enterOrADoubleClickPutsTheCaretAtTheRowsPlace();
    void nextAndPreviousProblemGoRound();
    void marksMoveWithAnInsertionAboveThem();
    void aMarkShowsItsMessagesAsItsTip();
    void anEditDuringTheCheckLeavesTheTextUnmarked();
    void aPageWithoutFaultsSaysSo();
    void aDocumentThatIsNoPageIsNotChecked();
    void aMissingModuleIsNamed();
};

// Messages are written as described() gives them, places as the text they cover. Messages that
// start at the same spot share one place, so a row may list fewer places than messages.
void PageCheckTest::pagesWithFaultsGiveTheirMessagesAndPlaces_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("places");
    // "<p>a " takes columns 1 to 5, so <foo> starts at 6; "<foo>x" takes six more, which puts
    // </foo> at 12. The two messages at 3:6 share the place of <foo>: three messages, two places.
    QTest::newRow("unknown element") << kHead + "<p>a <foo>x</foo></p>" + kTail
                                     << QStringList{"E 3:6 <foo> is not recognized!",
                                                    "W 3:6 discarding unexpected <foo>",
                                                    "W 3:12 discarding unexpected </foo>"}
                                     << QStringList{"<foo>", "</foo>"};
    // An end tag that is missing has no text to mark, so the start tag it belongs to is marked.
    QTest::newRow("missing end tag") << kHead + "<div>\n<p>x</p>" + kTail << QStringList{"W 3:1 missing </div>"}
                                     << QStringList{"<div>"};
    QTest::newRow("image without alt") << kHead + "<img src=\"a.png\">" + kTail
                                       << QStringList{"W 3:1 <img> lacks \"alt\" attribute"}
                                       << QStringList{"<img src=\"a.png\">"};
    // The tab is column 1, <p> 2 to 4, the six Cyrillic letters 5 to 10 and the blank 11, so <foo>
    // stands at 12. Counted in bytes it would be 18, with a tab widened to a stop another number
    // again.
    QTest::newRow("columns in characters, a tab one") << kHead + "\t<p>Привет <foo>x</p>" + kTail
                                                      << QStringList{"E 3:12 <foo> is not recognized!",
                                                                     "W 3:12 discarding unexpected <foo>"}
                                                      << QStringList{"<foo>"};
    // Without kHead the page starts at once, so three messages about the whole page fall on 1:1
    // and share the place of <p>. The missing </b> is placed at the <b> that was left open, column
    // 5, and not where </p> closes it.
    QTest::newRow("in the order of the text") << QByteArray("<p>a<b>b</p>\n")
                                              << QStringList{"W 1:1 missing <!DOCTYPE> declaration",
                                                             "W 1:1 inserting implicit <body>",
                                                             "W 1:1 inserting missing 'title' element",
                                                             "W 1:5 missing </b> before </p>"}
                                              << QStringList{"<p>", "<b>"};
    // The place covers the whole tag with both attributes: 21 characters, then "z</a> " up to
    // column 27, so the empty <p> is at 28.
    QTest::newRow("repeated attribute") << kHead + "<a href=\"x\" href=\"y\">z</a> <p>" + kTail
                                        << QStringList{"W 3:1 <a> dropping value \"x\" for repeated attribute \"href\"",
                                                       "W 3:28 trimming empty <p>"}
                                        << QStringList{"<a href=\"x\" href=\"y\">", "<p>"};
    // The message names the entity without its semicolon, while the place takes the semicolon in.
    QTest::newRow("unknown entity") << kHead + "<table><tr><td>x</td></tr></table><p>a &nosuch; b" + kTail
                                    << QStringList{"W 3:40 unescaped & or unknown entity \"&nosuch\""}
                                    << QStringList{"&nosuch;"};
    QTest::newRow("no faults") << kHead + "<p>fine</p>" + kTail << QStringList{} << QStringList{};
}

// Runs a page through the module and then through placeMessages(), which turns lines and columns
// into stretches of the text. Both results are compared as lists of strings, so a failure shows
// the text that differs.
void PageCheckTest::pagesWithFaultsGiveTheirMessagesAndPlaces()
{
    QFETCH(QByteArray, page);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, places);
    PageCheckModule *module = checkModule();
    QVERIFY(module);
    const CheckedPage checked = placeMessages(page, module->check(page));
    QCOMPARE(described(checked), messages);
    QCOMPARE(placed(page, checked), places);
    // One entry for each message, whether it has a place or not; the list looks up a row's place
    // by this index.
    QCOMPARE(checked.placeOf.size(), checked.messages.size());
}

void PageCheckTest::onlyHtmlPagesUpToTheLimitAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<CheckRefusal>("refusal");
    // The ending decides, in any case of letters, and an ending that is not a known script or
    // style passes, as does a name with none. The ".js" in "/a.js/page.html" belongs to a folder
    // and does not count.
    for (const char *name : {"page.html", "page.HTM", "page.shtml", "New1", "notes.txt", "/a.js/page.html"})
        QTest::addRow("%s", name) << name << qint64(100) << CheckRefusal::None;
    for (const char *name : {"style.css", "app.js", "index.php", "run.PL", "macro.vbs", "/site/page.Css"})
        QTest::addRow("%s", name) << name << qint64(100) << CheckRefusal::NotHtml;
    // The limit itself is still checked; one byte more is refused.
    QTest::newRow("128 MiB") << "page.html" << kLargestCheckedPage << CheckRefusal::None;
    QTest::newRow("a byte more") << "page.html" << kLargestCheckedPage + 1 << CheckRefusal::TooLarge;
    // Both reasons hold here, and the name's comes first: the size is reported just for what could
    // be a page.
    QTest::newRow("large and no page") << "app.js" << kLargestCheckedPage + 1 << CheckRefusal::NotHtml;
}

void PageCheckTest::onlyHtmlPagesUpToTheLimitAreChecked()
{
    QFETCH(QString, name);
    QFETCH(qint64, bytes);
    QFETCH(CheckRefusal, refusal);
    QCOMPARE(checkRefusal(name, bytes), refusal);
    // Pins the limit to 134217728 bytes, since the rows above use the constant itself and would
    // follow it if it changed.
    QCOMPARE(kLargestCheckedPage, qint64(128) * 1024 * 1024);
}

// Tests the model by itself, with a page made by hand, so neither an editor nor the check module
// is needed.
void PageCheckTest::theListShowsLevelsLinesAndColumns()
{
    CheckMessageModel model;
    // The first list heads the columns, the second names the levels in the order info, warning,
    // access, error. The rows below depend on that order: an access message shows the third name.
    model.setTexts({{"Уровень", "Строка", "Столбец", "Сообщение"}, {"Сведения", "Предупреждение", "Доступность", "Ошибка"}});
    CheckedPage page;
    page.messages = {{CheckMessage::Level::Info, 0, 0, "about the page"},
                     {CheckMessage::Level::Access, 2, 3, "no alt"},
                     {CheckMessage::Level::Error, 4, 1, "unknown"}};
    // Message 0 has no place, hence -1; messages 1 and 2 have places 0 and 1.
    page.placeOf = {-1, 0, 1};
    page.places = {{10, 12, false}, {20, 25, true}};
    model.setPage(page);
    const auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c).data().toString();
        return cells;
    };
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Столбец"));
    QCOMPARE(row(0), QStringList({"Сведения", "", "", "about the page"}));
    QCOMPARE(row(1), QStringList({"Доступность", "2", "3", "no alt"}));
    QCOMPARE(row(2), QStringList({"Ошибка", "4", "1", "unknown"}));
    // Once the text moved, a row says where its place stands now.
    model.setPlacePositions({{5, 3}, {7, 2}});
    // The positions are given by place, not by row: {5, 3} is for place 0, which belongs to row 1.
    QCOMPARE(row(1), QStringList({"Доступность", "5", "3", "no alt"}));
    QCOMPARE(row(2), QStringList({"Ошибка", "7", "2", "unknown"}));
}

void PageCheckTest::enterOrADoubleClickPutsTheCaretAtTheRowsPlace()
{
    Checked c(kHead + "<p>a <foo>x</foo></p>\n<img src=\"a.png\">" + kTail);
    c.check();
    // Three messages for <foo> and its end tag, and one for the image.
    QCOMPARE(c.rows(), 4);
    QCOMPARE(c.cell(0, 0), messageDefault(Message::HtmlCheckError));
    QCOMPARE(c.cell(0, 1), QStringLiteral("3"));
    QCOMPARE(c.cell(0, 2), QStringLiteral("6"));
    QCOMPARE(c.cell(0, 3), QStringLiteral("<foo> is not recognized!"));
    QCOMPARE(c.cell(3, 0), messageDefault(Message::HtmlCheckWarning));
    c.enterOn(2);
    QCOMPARE(caretOf(c.editor), qMakePair(3, 12));
    QVERIFY(c.editor->editorWidget()->hasFocus());
    const QModelIndex last = c.panel->list()->model()->index(3, 1);
    // The clicks go to a point in the viewport, so the row has to be scrolled into it before its
    // rectangle is taken.
    c.panel->list()->scrollTo(last);
    // A double click is a press, a release and a second press.
    const QPoint at = c.panel->list()->visualRect(last).center();
    QTest::mouseClick(c.panel->list()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(c.panel->list()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(caretOf(c.editor), qMakePair(4, 1));
    // The check changes nothing of the text.
    QCOMPARE(c.editor->copyOfTextUtf8(), kHead + "<p>a <foo>x</foo></p>\n<img src=\"a.png\">" + kTail);
    QVERIFY(!c.editor->isModified());
}

void PageCheckTest::nextAndPreviousProblemGoRound()
{
    Checked c(kHead + "<p>a <foo>x</foo></p>\n<img src=\"a.png\">" + kTail);
    c.check();
    c.editor->setCaret(1, 1);
    // Four messages but three stops, as the two at 3:6 share a place. The fourth step goes from
    // the last place round to the first; the way back then starts at 3:6 and goes round at once to
    // 4:1.
    const QList<QPair<int, int>> forwards{{3, 6}, {3, 12}, {4, 1}, {3, 6}};
    for (const QPair<int, int> &place : forwards) {
        c.panel->showNext();
        QCOMPARE(caretOf(c.editor), place);
    }
    const QList<QPair<int, int>> backwards{{4, 1}, {3, 12}, {3, 6}, {4, 1}};
    for (const QPair<int, int> &place : backwards) {
        c.panel->showPrevious();
        QCOMPARE(caretOf(c.editor), place);
    }
    // The row of the place is selected.
    QCOMPARE(c.panel->list()->currentIndex().row(), 3);
}

void PageCheckTest::marksMoveWithAnInsertionAboveThem()
{
    Checked c(kHead + "<p>a <foo>x</foo></p>" + kTail);
    c.check();
    const QList<qint64> before = c.editor->problemMarkStarts();
    QCOMPARE(before.size(), 2);
    QVERIFY(c.panel->status().isEmpty());
    c.editor->setCaret(2, 1);
    c.editor->ReplaceSelection("<!-- a new line -->\r\n");
    QCOMPARE(c.panel->status(), messageDefault(Message::HtmlCheckChanged));
    const QList<qint64> after = c.editor->problemMarkStarts();
    // The comment has 19 characters and its line end counts as one byte, though CR LF was handed
    // in: 20 in all.
    QCOMPARE(after, (QList<qint64>{before[0] + 20, before[1] + 20}));
    // The rows follow, and Enter goes where the place is now.
    QTRY_COMPARE(c.cell(0, 1), QStringLiteral("4"));
    // A whole line went in above, so the line number grew and the column did not.
    QCOMPARE(c.cell(2, 2), QStringLiteral("12"));
    c.enterOn(2);
    QCOMPARE(caretOf(c.editor), qMakePair(4, 12));
    // An insertion in the line before the mark moves it along the line.
    c.editor->setCaret(4, 1);
    c.editor->ReplaceSelection("xy");
    QCOMPARE(c.editor->problemMarkStarts(), (QList<qint64>{after[0] + 2, after[1] + 2}));
    c.panel->showNext();
    // Two characters before it on the same line move <foo> from column 6 to 8.
    QCOMPARE(caretOf(c.editor), qMakePair(4, 8));
    // F7 checks the text as it is now.
    c.check();
    QVERIFY(c.panel->status().isEmpty());
    QCOMPARE(c.cell(0, 1), QStringLiteral("4"));
    QCOMPARE(c.cell(0, 2), QStringLiteral("8"));
}

void PageCheckTest::aMarkShowsItsMessagesAsItsTip()
{
    Checked c(kHead + "<p>a <foo>x</foo></p>" + kTail);
    c.check();
    auto *control = static_cast<QsciScintillaBase *>(c.editor->editorWidget());
    // The pointer rests on the second character of <foo>.
    emit control->SCN_DWELLSTART(int(c.editor->problemMarkStarts().first()) + 1, 10, 10);
    QTRY_VERIFY(QToolTip::isVisible());
    // Both messages of the place stand in the one tip, a line for each, in the list's order.
    QCOMPARE(QToolTip::text(), messageDefault(Message::HtmlCheckError) + ": <foo> is not recognized!\n"
                                   + messageDefault(Message::HtmlCheckWarning) + ": discarding unexpected <foo>");
    emit control->SCN_DWELLEND(0, 10, 10);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void PageCheckTest::anEditDuringTheCheckLeavesTheTextUnmarked()
{
    Checked c(kHead + "<p>a <foo>x</foo></p>" + kTail);
    // Calls the panel directly, as the helper check() would wait for the end and leave no time for
    // an edit in between.
    c.panel->check(QStringLiteral("page.html"));
    QVERIFY(c.panel->checking());
    QCOMPARE(c.panel->status(), messageDefault(Message::HtmlCheckRunning));
    c.editor->setCaret(1, 1);
    c.editor->ReplaceSelection("\r\n");
    QTRY_VERIFY(!c.panel->checking());
    QCOMPARE(c.rows(), 3);   // of the text as it was copied
    QCOMPARE(c.panel->status(), messageDefault(Message::HtmlCheckChanged));
    // The places were worked out for the copied text and no longer fit the edited one, so no marks
    // are set; the messages are still listed.
    QCOMPARE(c.editor->problemMarkStarts(), QList<qint64>());
    c.check();
    QCOMPARE(c.cell(0, 1), QStringLiteral("4"));
    QCOMPARE(c.editor->problemMarkStarts().size(), 2);
}

void PageCheckTest::aPageWithoutFaultsSaysSo()
{
    Checked c(kHead + "<p>fine</p>" + kTail);
    QVERIFY(!c.panel->isVisible());
    c.check();
    QVERIFY(c.panel->isVisible());
    QCOMPARE(c.rows(), 0);
    QCOMPARE(c.panel->status(), messageDefault(Message::HtmlCheckClean));
    // An edit takes back the statement that the page has no faults, as that was about the text
    // before it.
    c.editor->ReplaceSelection("x");
    QCOMPARE(c.panel->status(), messageDefault(Message::HtmlCheckChanged));
}

void PageCheckTest::aDocumentThatIsNoPageIsNotChecked()
{
    Checked c(kHead + "<p>a <foo>x</foo></p>" + kTail);
    c.check();
    QCOMPARE(c.rows(), 3);
    // A refused document also clears the rows and marks of the check before it, so none of them
    // seems to belong to the new name.
    c.check(QStringLiteral("/site/style.css"));
    QCOMPARE(c.rows(), 0);
    QCOMPARE(c.panel->status(), messageDefault(Message::HtmlCheckNotHtml));
    QCOMPARE(c.editor->problemMarkStarts(), QList<qint64>());
    c.editor->ReplaceSelection("x");
    // The reason for the refusal lies in the name, so an edit does not replace it with the note
    // that the text changed.
    QCOMPARE(c.panel->status(), messageDefault(Message::HtmlCheckNotHtml));
}

void PageCheckTest::aMissingModuleIsNamed()
{
    Checked c(kHead + "<p>x</p>" + kTail);
    // The folder is never made, so loading has to fail. It is set before the check, which is when
    // the module is looked for.
    c.system.modules = c.dir.filePath(QStringLiteral("lib/"));
    c.check();
    QCOMPARE(c.rows(), 0);
    // With the second marker filled with nothing, the expected string ends where the loader's
    // reason begins; the reason is looked for separately below.
    QVERIFY2(c.panel->status().startsWith(messageDefault(Message::HtmlCheckNoModule)
                                              .arg(c.system.modules + QLatin1String(kPageCheckModuleFile),
                                                   QString())),
             qPrintable(c.panel->status()));
    QVERIFY(c.panel->status().contains(QStringLiteral("does not exist")));
}

// Makes a QApplication, which the widgets of these tests need.
QTEST_MAIN(PageCheckTest)
#include "tst_document_pagecheck.moc"
