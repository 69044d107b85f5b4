// The document window on its own: the tag menu, wrapping in a tag pair, and
// the browser preview showing the editor's text without writing it, through
// the preview module loaded the first time a page is shown.

#include "document/editor/fontfallback.h"
#include "document/pagepreview.h"
#include "platform/messages.h"
#include "support/framefixture.h"
#include "support/mappedlibraries.h"
#include "support/shownpage.h"

#include <Qsci/qsciscintillabase.h>

#include <QLabel>
#include <QLibraryInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <memory>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// Puts a separator down as "-", so that one comparison checks the items, their order and the
// separators together.
QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Finds the first item with exactly this text, or null. A separator's text is empty too, so an
// empty caption is only good for a menu without separators, as in the one-line files used here.
QAction *tagItem(TForm2 *document, const QString &caption)
{
    for (QAction *a : document->pmtag()->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

// Each test has a fixture of its own. What they do share is the process, and with it any library
// an earlier test has loaded.
class DocumentWindowTest : public QObject {
    Q_OBJECT
private slots:
    void gutterFitsTheLargestLineNumber_data();
    void gutterFitsTheLargestLineNumber();
    void tagMenuIsSortedWithSeparatorsAndBlankItems();
    void tagMenuHoldsEveryLineOfALongFile();
    void missingOrOddTagFilesNeverStopTheWindow_data();
    void missingOrOddTagFilesNeverStopTheWindow();
    void tagClickPutsTheEntryInAroundTheSelection_data();
    void tagClickPutsTheEntryInAroundTheSelection();
    // Has to stand before the other preview tests: Qt Test runs the slots in the order they are
    // declared, and once another test has shown a page, the engine's library could be mapped
    // before this one looks.
    void previewShowsTheTextWithoutWritingIt();
    void previewLeavesTheFileAndUsesItsFolder_data();
    void previewLeavesTheFileAndUsesItsFolder();
    void previewShowsALargePageWhole();
    void largePageIsShownFromACopyThatUsesTheDocumentsFolder_data();
    void largePageIsShownFromACopyThatUsesTheDocumentsFolder();
    void twoWindowsOfOneFileShowTheirOwnText();
    void previewReadsThePageInTheDocumentsCodePage();
    void missingOrBrokenModuleSaysSoInTheTab_data();
    void missingOrBrokenModuleSaysSoInTheTab();
};

void DocumentWindowTest::tagMenuIsSortedWithSeparatorsAndBlankItems()
{
    FrameFixture f;
    // Seven lines ended by CR LF, LF or a lone CR give seven items; the last line end adds none.
    // The blank line becomes an item without text and "-" a separator. Case does not count in the
    // order: by character codes "<B>" would come before "<a>".
    f.writeFile("Lists/tags.lst", "<p></p>\r\n<B></B>\r\n-\r\n\r\n<a></a>\n<Я></Я>\r<я></я>\r\n");
    f.start();
    QCOMPARE(menuTexts(f.active()->pmtag()),
             QStringList({"", "-", "<a></a>", "<B></B>", "<p></p>", "<Я></Я>", "<я></я>"}));
}

void DocumentWindowTest::gutterFitsTheLargestLineNumber_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("widest");
    // One line needs a single digit, but the gutter keeps room for three.
    QTest::newRow("one line: numbered 0") << 1 << "000";
    QTest::newRow("1,000 lines: up to 999") << 1000 << "000";
    QTest::newRow("1,001 lines: up to 1000") << 1001 << "0000";
    QTest::newRow("1,500,001 lines: up to 1500000") << 1500001 << "0000000";
}

void DocumentWindowTest::gutterFitsTheLargestLineNumber()
{
    QFETCH(int, lines);
    QFETCH(QString, widest);
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    QByteArray text;
    text.reserve(lines * 2);
    // The loop adds one line less than asked for and the last "x" has no line end, so the text has
    // exactly the number of lines passed to loadUtf8(). For 1 the loop does not run and the text
    // is "x".
    for (int i = 1; i < lines; ++i)
        text += "x\n";
    text += 'x';
    editor->loadUtf8(text, lines);
    auto *view = static_cast<QsciScintillaBase *>(editor->editorWidget());
    // Brings the last line, with the largest number, into view.
    view->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    // The numbers are drawn in the gutter's font, 1 pixel either side.
    const QFontMetrics digits(installedFont(QStringLiteral("Terminal"), 8, QFont::Monospace));
    // Asks the view anew at each call, so that the waiting comparisons below see the width change.
    // 0UL means the number of the margin, where a plain 0 could also be taken for a null pointer.
    const auto width = [&] { return int(view->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL)); };
    // Waits, as the width need not be right the moment the text is loaded. For 1,001 lines it is
    // four digits' advance and the 2 pixels.
    QTRY_COMPARE(width(), digits.horizontalAdvance(widest) + 2);
    // Shorter again, it narrows back, never below three digits.
    editor->loadUtf8("a\nb", 2);
    QTRY_COMPARE(width(), digits.horizontalAdvance(QStringLiteral("000")) + 2);
}

void DocumentWindowTest::tagMenuHoldsEveryLineOfALongFile()
{
    FrameFixture f;
    QByteArray lines;
    // Written from 299 down to 000, so that only sorting can put 000 first. The zeros in front
    // make the order of texts that of numbers; without them "10" would come before "2".
    for (int i = 299; i >= 0; --i)
        lines += QByteArray::number(i).rightJustified(3, '0') + "\r\n";
    f.writeFile("Lists/tags.lst", lines);
    f.start();
    const QStringList texts = menuTexts(f.active()->pmtag());
    // As many items as lines: a long menu is not cut.
    QCOMPARE(texts.size(), 300);
    QCOMPARE(texts.first(), QStringLiteral("000"));
    QCOMPARE(texts.last(), QStringLiteral("299"));
}

void DocumentWindowTest::missingOrOddTagFilesNeverStopTheWindow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("items");
    QTest::newRow("empty") << QByteArray() << 0;
    // The length is given because the bytes hold a NUL, where a plain C string would end: 3 odd
    // bytes, 7 of the tag, the NUL, CR LF and "rest" make 17. One item is expected, so "rest"
    // after the NUL gives none.
    QTest::newRow("binary with NUL") << QByteArray("\x01\xff\xfe<b></b>\0\r\nrest", 17) << 1;
    // 1,048,576 bytes without a line end are still one line and so one item.
    QTest::newRow("1 MB line") << QByteArray(1 << 20, 'x') << 1;
}

void DocumentWindowTest::missingOrOddTagFilesNeverStopTheWindow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, items);
    FrameFixture f;
    f.writeFile("Lists/tags.lst", bytes);
    f.start();
    QCOMPARE(f.active()->pmtag()->actions().size(), items);
    QVERIFY(f.dialogs.errors.isEmpty());
}

// The split itself is the tag-menu text's table; here the item's way to it.
void DocumentWindowTest::tagClickPutsTheEntryInAroundTheSelection_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("result");
    // The entry is parted before its closing tag, and the selection goes between the halves.
    QTest::newRow("pair") << "<h1></h1>" << "word" << "<h1>word</h1>";
    // With nothing to part it at, the entry goes in whole before the selection, less its "&":
    // "nbsp;" and then "a".
    QTest::newRow("no slash, & removed") << "&nbsp;" << "a" << "nbsp;a";
    // A blank entry adds nothing, yet the "&" goes from the selected text too, so "a&b" turns into
    // "ab".
    QTest::newRow("blank item") << "" << "a&b" << "ab";
    QTest::newRow("nothing selected") << "<i></i>" << "" << "<i></i>";
}

void DocumentWindowTest::tagClickPutsTheEntryInAroundTheSelection()
{
    QFETCH(QString, caption);
    QFETCH(QString, selected);
    QFETCH(QString, result);
    FrameFixture f;
    f.writeFile("Lists/tags.lst", caption.toUtf8() + "\r\n");
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection(selected);
    // ReplaceSelection() put the word in; selecting all makes it the selection the tag is to go
    // around. In the row without a word the document stays empty.
    if (!selected.isEmpty())
        editor->selectAll();
    QAction *item = tagItem(f.active(), caption);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(editor->lines(), QStringList{result});
    // Columns count from 1, so the caret stands behind the last character: "<h1>word</h1>" has 13
    // and the caret is at 14.
    QCOMPARE(editor->caretColumn(), int(result.size()) + 1);
}

void DocumentWindowTest::previewShowsTheTextWithoutWritingIt()
{
    FrameFixture f;
    f.start();
    // Listed before the preview is shown, to be compared with the folder after each page.
    const QStringList before = QDir(f.dir.path()).entryList(QDir::Files);
    Editor *editor = f.editor();
    editor->ReplaceSelection("<title>Probe</title><p>Привет</p>");
    QVERIFY(!f.active()->webBrowser1());   // no browser until its tab is shown
    QVERIFY(!libraryMapped("libQt6WebEngine"));
    // Page 1 is the preview and page 0 the editor. Showing the tab is what makes the browser, so
    // the pointer may be asked for only after it.
    f.active()->pageControl1()->setCurrentIndex(1);
    PagePreview *preview = f.active()->webBrowser1();
    QVERIFY(preview);
    QVERIFY(libraryMapped("libQt6WebEngine"));
    QCOMPARE(preview->widget()->objectName(), QStringLiteral("WebBrowser1"));
    // shownPage() gives the title and the body's text with "|" between them.
    QCOMPARE(shownPage(preview, "Probe", "Привет"), QStringLiteral("Probe|Привет"));
    // The preview changes nothing: no file, the same state.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before);
    QVERIFY(editor->isModified());
    QCOMPARE(f.active()->caption(), QStringLiteral("New1"));
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty() && f.dialogs.informations.isEmpty());

    // Shown again after a change, the page shows the new text.
    f.active()->pageControl1()->setCurrentIndex(0);
    // Edited while the editor's page is in front: the preview takes the text when its tab is shown
    // again.
    editor->selectAll();
    editor->ReplaceSelection("<title>Again</title>");
    f.active()->pageControl1()->setCurrentIndex(1);
    QCOMPARE(shownPage(preview, "Again", ""), QStringLiteral("Again|"));

    // A second new document shows its own text, the first keeps its own.
    f.frame->NewExecute();
    f.editor()->ReplaceSelection("<title>Second</title>");
    f.active()->pageControl1()->setCurrentIndex(1);
    QCOMPARE(shownPage(f.active()->webBrowser1(), "Second", ""), QStringLiteral("Second|"));
    // Asked of the first window's preview while the second window is the active one.
    QCOMPARE(shownPage(preview, "Again", ""), QStringLiteral("Again|"));
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), before);
}

void DocumentWindowTest::previewLeavesTheFileAndUsesItsFolder_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("opened through the dialog") << "dialog";
    QTest::newRow("named at start-up") << "start-up";
    QTest::newRow("a new document, in the program folder") << "new";
}

void DocumentWindowTest::previewLeavesTheFileAndUsesItsFolder()
{
    QFETCH(QString, how);
    FrameFixture f;
    // A folder whose name must be written out in an address.
    const QString folder = how == "new" ? f.dir.path() : f.workPath("сайт #1 100%");
    const QString path = folder + "/page.html";
    // The style sheet's address is relative, so the colours come out right only if the page is
    // shown as from its folder. The rule for p meets text from the file, the one for q text that
    // is only in the editor.
    const QByteArray page = "<link rel=stylesheet href=\"css/look.css\"><title>Page</title><p id=p>old</p>\r\n";
    writeBytes(folder + "/css/look.css", "#p { color: rgb(1, 2, 3) } #q { color: rgb(4, 5, 6) }");
    if (how != "new") {
        writeBytes(path, page);
        // Back in time, so that a write now could not keep the same time.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    // In the new document's row there is no such file, and the time is not looked at later.
    const QDateTime time = modifiedTime(path);
    // The start-up row passes the path as an argument; the others start without one.
    f.start(how == "start-up" ? QStringList(path) : QStringList());
    if (how == "dialog")
        f.openThroughDialog(path);
    TForm2 *document = f.active();
    // Kept from before the preview, to show afterwards that the caption and the path did not
    // change.
    const DocumentState state = document->state();
    Editor *editor = f.editor();
    if (how == "new")
        editor->ReplaceSelection(QString::fromUtf8(page));
    // Goes in front of the whole page, so the unsaved paragraph comes first in the text expected
    // below.
    editor->setCaret(1, 1);
    editor->ReplaceSelection("<p id=q>unsaved</p>");
    document->pageControl1()->setCurrentIndex(1);
    QVERIFY(document->webBrowser1());
    QCOMPARE(shownPage(document->webBrowser1(), "Page", "unsaved\n\nold"), QStringLiteral("Page|unsaved\n\nold"));
    QCOMPARE(colorOf(document->webBrowser1(), "p", "rgb(1, 2, 3)"), QStringLiteral("rgb(1, 2, 3)"));
    QCOMPARE(colorOf(document->webBrowser1(), "q", "rgb(4, 5, 6)"), QStringLiteral("rgb(4, 5, 6)"));
    // The new document must not turn up in the folder as a file under either name.
    if (how == "new") {
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(f.dir.filePath("Test.html")));
    } else {
        QCOMPARE(fileBytes(path), page);
        QCOMPARE(modifiedTime(path), time);
    }
    QVERIFY(editor->isModified());
    QCOMPARE(document->caption(), state.caption);
    QCOMPARE(document->state().DocumentPath, state.DocumentPath);
    QVERIFY(f.dialogs.errors.isEmpty());
}

void DocumentWindowTest::previewShowsALargePageWhole()
{
    // Without a runtime folder for a copy, from memory.
    FrameFixture f;
    f.start();
    // Past the 2 MB a page handed to the engine as a text may have.
    QByteArray page = "<title>Large</title>";
    const QByteArray paragraph = "<p>" + QByteArray(1000, 'x') + "</p>\n";
    // A paragraph is 1,008 bytes, so it takes 3,121 of them after the 20 bytes of the title to
    // pass 3,145,728. With the last one the count expected is 3,122.
    while (page.size() < 3 * 1024 * 1024)
        page += paragraph;
    page += "<p id=end>end</p>";
    const QString path = f.workPath("large.html");
    writeBytes(path, page);
    f.openThroughDialog(path);
    f.active()->pageControl1()->setCurrentIndex(1);
    const QString count = QString::number(page.count("<p"));
    // The last paragraph shows that the end arrived, the count that nothing is lost in between.
    // Until the end is there the script answers "cut".
    QCOMPARE(pageResult(f.active()->webBrowser1(),
                        "document.getElementById('end') ? String(document.querySelectorAll('p').length) : 'cut'",
                        count),
             count);
}

void DocumentWindowTest::largePageIsShownFromACopyThatUsesTheDocumentsFolder_data()
{
    QTest::addColumn<QByteArray>("start");     // what comes before the page's own head
    QTest::addColumn<QString>("mode");         // document.compatMode: standards or quirks
    QTest::addColumn<QByteArray>("greeting");  // "Привет" as the file holds it
    QTest::newRow("a document type")
        << QByteArray("<!DOCTYPE html>\n") << "CSS1Compat" << QByteArray("Привет");
    // The type inside the comment is not the page's own, and the real one is in small letters. The
    // page must still come out in standards mode, which it would lose if anything but what may
    // precede a type were put before it.
    QTest::newRow("a byte order mark, comments, an XML declaration, then the type")
        << QByteArray("\xEF\xBB\xBF <!-- one --><!-- <!DOCTYPE x> -->\r\n<?xml version=\"1.0\"?>\n<!doctype HTML>")
        << "CSS1Compat" << QByteArray("Привет");
    // Without a type the page must stay in quirks mode. The greeting's six bytes are Windows-1251,
    // so the copy has to be read in that code page.
    QTest::newRow("none, in the Windows code page")
        << QByteArray() << "BackCompat" << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2");
}

void DocumentWindowTest::largePageIsShownFromACopyThatUsesTheDocumentsFolder()
{
    QFETCH(QByteArray, start);
    QFETCH(QString, mode);
    QFETCH(QByteArray, greeting);
    FrameFixture f;
    // Set before the frame starts. It ends with a slash, as the folder's name is added straight to
    // it below.
    f.system.runtime = f.dir.filePath("run/");
    // A folder whose name must be written out in an address and an attribute.
    const QString folder = f.workPath("сайт #1 100% & \"co\"");
    const QString path = folder + "/page.html";
    writeBytes(folder + "/css/look.css", "#p { color: rgb(1, 2, 3) }");
    // Leaves a mark in the window, so that the script's relative address is proved as well as the
    // style sheet's.
    writeBytes(folder + "/js/mark.js", "window.marked = 'script';");
    QByteArray page = start + "<link rel=stylesheet href=\"css/look.css\"><script src=\"js/mark.js\"></script>"
                      "<title>Large</title><p id=p>" + greeting + "</p>\n";
    while (page.size() < 3 * 1024 * 1024)
        page += "<p>" + QByteArray(1000, 'x') + "</p>\n";
    page += "<p id=end>end</p>";
    writeBytes(path, page);
    const QDateTime time = modifiedTime(path);
    // Folders are listed too, so that a new one beside css and js would be noticed.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    f.start();
    f.openThroughDialog(path);
    TForm2 *document = f.active();
    document->pageControl1()->setCurrentIndex(1);
    // Five answers in one text: the mode, the colour, the script's mark, the greeting and the
    // number of paragraphs.
    const QString expected = mode + "|rgb(1, 2, 3)|script|Привет|" + QString::number(page.count("<p"));
    // Answers "not yet" until the last paragraph is there, so that a page half read is not
    // compared.
    const QString script = "document.getElementById('end') ? [document.compatMode,"
                           " getComputedStyle(document.getElementById('p')).color, window.marked,"
                           " document.getElementById('p').textContent, document.querySelectorAll('p').length].join('|')"
                           " : 'not yet'";
    QCOMPARE(pageResult(document->webBrowser1(), script, expected), expected);

    // The copy stands in a folder of the runtime folder's, open to the
    // person alone; shown again, it replaces itself.
    const QDir copies(f.system.runtime + "preview");
    // One file: showing the page leaves just its copy in the folder.
    QCOMPARE(copies.entryList(QDir::Files).size(), 1);
    // The user's, group's and others' bits.
    QCOMPARE(QFileInfo(copies.path()).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    document->pageControl1()->setCurrentIndex(0);
    document->pageControl1()->setCurrentIndex(1);
    QCOMPARE(pageResult(document->webBrowser1(), script, expected), expected);
    QCOMPARE(copies.entryList(QDir::Files).size(), 1);
    // The document's own file and folder are as they were.
    QCOMPARE(fileBytes(path), page);
    QCOMPARE(modifiedTime(path), time);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), before);

    // A small page after it shows from memory, and the copy goes.
    document->memo1()->selectAll();
    // Put in as an edit, because the undo() further down brings the large page back from it.
    document->memo1()->ReplaceSelection("<title>Small</title>");
    document->pageControl1()->setCurrentIndex(0);
    document->pageControl1()->setCurrentIndex(1);
    QCOMPARE(shownPage(document->webBrowser1(), "Small", ""), QStringLiteral("Small|"));
    QCOMPARE(copies.entryList(QDir::Files), QStringList());

    // Closed, the window takes its copy along.
    document->memo1()->undo();
    document->pageControl1()->setCurrentIndex(0);
    document->pageControl1()->setCurrentIndex(1);
    QCOMPARE(pageResult(document->webBrowser1(), script, expected), expected);
    QCOMPARE(copies.entryList(QDir::Files).size(), 1);
    // Marked as unchanged, so that closing has no edit to ask about.
    document->memo1()->setModified(false);
    document->subWindow()->close();
    // Both checks wait, because the window may go only after close() has returned and events have
    // run.
    QTRY_VERIFY(!f.frame->documents().contains(document));
    QTRY_COMPARE(copies.entryList(QDir::Files), QStringList());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void DocumentWindowTest::twoWindowsOfOneFileShowTheirOwnText()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    writeBytes(path, "<title>T</title>");
    QList<TForm2 *> windows;
    // The same file is opened twice, and each time it must get a window of its own.
    for (const char *text : {"first", "second"}) {
        f.openThroughDialog(path);
        // The file has 16 characters, so column 17 is behind its end and the word becomes the
        // body's text.
        f.editor()->setCaret(1, 17);
        f.editor()->ReplaceSelection(QString::fromLatin1(text));
        f.active()->pageControl1()->setCurrentIndex(1);
        windows.append(f.active());
    }
    // Both pages are asked only after both were shown, so a text shared by path would give the
    // same word twice.
    QCOMPARE(shownPage(windows[1]->webBrowser1(), "T", "second"), QStringLiteral("T|second"));
    QCOMPARE(shownPage(windows[0]->webBrowser1(), "T", "first"), QStringLiteral("T|first"));
    // Reloaded, each page is its own window's text still.
    windows[0]->webBrowser1()->runScript("location.reload()", [](const QString &) {});
    // Gives the reload time to begin; asked at once, the old page could still answer.
    QTest::qWait(200);
    QCOMPARE(shownPage(windows[0]->webBrowser1(), "T", "first"), QStringLiteral("T|first"));
    QCOMPARE(fileBytes(path), QByteArray("<title>T</title>"));
}

void DocumentWindowTest::previewReadsThePageInTheDocumentsCodePage()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("ru.html");
    // The six letters are one byte each in Windows-1251 and the page names no character set, so
    // the engine can show them right only if it is told the document's code page.
    const QByteArray bytes = "<title>Ru</title>\xCF\xF0\xE8\xE2\xE5\xF2\r\n";   // "Привет", no charset
    writeBytes(path, bytes);
    f.openThroughDialog(path);
    TForm2 *document = f.active();
    document->pageControl1()->setCurrentIndex(1);
    QCOMPARE(shownPage(document->webBrowser1(), "Ru", "Привет"), QStringLiteral("Ru|Привет"));

    // A character the code page cannot hold: the page goes in UTF-8, as
    // Save would write it, and nothing is said or written.
    document->pageControl1()->setCurrentIndex(0);
    f.editor()->setCaret(2, 1);
    f.editor()->ReplaceSelection("中");
    document->pageControl1()->setCurrentIndex(1);
    QCOMPARE(shownPage(document->webBrowser1(), "Ru", "中Привет"), QStringLiteral("Ru|中Привет"));
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(fileBytes(path), bytes);
    // UTF-8 was for the page shown alone; the document keeps the code page it was opened in.
    QCOMPARE(document->state().format.codePage, codepage::CodePage::Windows1251);
}

void DocumentWindowTest::missingOrBrokenModuleSaysSoInTheTab_data()
{
    QTest::addColumn<QByteArray>("bytes");   // empty: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "does not exist";
    // The text is in two pieces because E is a hex digit and would otherwise be read as part of
    // the \x7f before it.
    QTest::newRow("not a library") << QByteArray("\x7f" "ELF but not really") << "not a valid ELF object";
    // A plug-in of Qt's own: loads, but is not the preview.
    QFile gif(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqgif.so"));
    QVERIFY(gif.open(QIODevice::ReadOnly));
    // The plug-in's bytes are written under the preview's name, so the loader takes the file and
    // only the look at what it holds can turn it down.
    QTest::newRow("another plug-in") << gif.readAll() << "no preview module";
}

void DocumentWindowTest::missingOrBrokenModuleSaysSoInTheTab()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    FrameFixture f;
    // Set before the tab is first shown. In the missing row not even the folder is made.
    f.system.modules = f.dir.filePath("lib/");
    if (!bytes.isEmpty()) {
        QDir(f.dir.path()).mkpath("lib");
        f.writeFile("lib/quillstone-preview.so", bytes);
    }
    f.start();
    f.editor()->ReplaceSelection("<p>x</p>");
    f.active()->pageControl1()->setCurrentIndex(1);
    // Showing the tab made no browser, and the message goes in the tab, not in an error dialog.
    QVERIFY(!f.active()->webBrowser1());
    QVERIFY(f.dialogs.errors.isEmpty());
    const QList<QLabel *> labels = f.active()->tb2()->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    const QString message = labels.first()->text();
    // The second argument is left empty, so the comparison covers the text and the path up to
    // where the reason stands. The reason is looked for on its own below.
    QVERIFY2(message.startsWith(messageDefault(Message::NoBrowser).arg(f.system.modules + "quillstone-preview.so",
                                                                       QString())),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));

    // Shown again once the module is there, the tab holds the page instead.
    f.system.modules = QStringLiteral(QS_MODULE_FOLDER);
    f.active()->pageControl1()->setCurrentIndex(0);
    f.active()->pageControl1()->setCurrentIndex(1);
    QVERIFY(f.active()->webBrowser1());
    // The page takes the message's place, so no label may be left beside it.
    QVERIFY(f.active()->tb2()->findChildren<QLabel *>().isEmpty());
}

// Makes the application the widgets need and runs the tests. The moc file comes after it because
// the class is declared in a source file, not in a header.
QTEST_MAIN(DocumentWindowTest)
#include "tst_app_document.moc"
