// The document window on its own: the tag menu, wrapping in a tag pair, and
// the browser preview writing the document and showing it, through the
// preview module loaded the first time a page is shown.

#include "document/fontfallback.h"
#include "document/pagepreview.h"
#include "platform/messages.h"
#include "support/framefixture.h"
#include "support/shownpage.h"

#include <Qsci/qsciscintillabase.h>

#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QTabWidget>
#include <memory>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QStringList menuTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Whether any part of the browser engine is mapped into this process.
bool browserEngineMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngine");
}

QAction *tagItem(TForm2 *document, const QString &caption)
{
    for (QAction *a : document->pmtag->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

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
    void previewWritesTestHtmlAndShowsIt();
    void previewWritesToTheDocumentPath();
    void previewShowsAnUneditedFileAsItIs();
    void previewThatCannotWriteKeepsThePage();
    void previewTellsOnceThatItWroteUtf8();
    void missingOrBrokenModuleSaysSoInTheTab_data();
    void missingOrBrokenModuleSaysSoInTheTab();
};

void DocumentWindowTest::tagMenuIsSortedWithSeparatorsAndBlankItems()
{
    FrameFixture f;
    f.writeFile("Lists/tags.lst", "<p></p>\r\n<B></B>\r\n-\r\n\r\n<a></a>\n<Я></Я>\r<я></я>\r\n");
    f.start();
    QCOMPARE(menuTexts(f.active()->pmtag),
             QStringList({"", "-", "<a></a>", "<B></B>", "<p></p>", "<Я></Я>", "<я></я>"}));
}

void DocumentWindowTest::gutterFitsTheLargestLineNumber_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("widest");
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
    for (int i = 1; i < lines; ++i)
        text += "x\n";
    text += 'x';
    editor->loadUtf8(text, lines);
    auto *view = static_cast<QsciScintillaBase *>(editor->editorWidget());
    view->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    // The numbers are drawn in the gutter's font, 1 pixel either side.
    const QFontMetrics digits(installedFont(QStringLiteral("Terminal"), 8, QFont::Monospace));
    const auto width = [&] { return int(view->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL)); };
    QTRY_COMPARE(width(), digits.horizontalAdvance(widest) + 2);
    // Shorter again, it narrows back, never below three digits.
    editor->loadUtf8("a\nb", 2);
    QTRY_COMPARE(width(), digits.horizontalAdvance(QStringLiteral("000")) + 2);
}

void DocumentWindowTest::tagMenuHoldsEveryLineOfALongFile()
{
    FrameFixture f;
    QByteArray lines;
    for (int i = 299; i >= 0; --i)
        lines += QByteArray::number(i).rightJustified(3, '0') + "\r\n";
    f.writeFile("Lists/tags.lst", lines);
    f.start();
    const QStringList texts = menuTexts(f.active()->pmtag);
    QCOMPARE(texts.size(), 300);
    QCOMPARE(texts.first(), QStringLiteral("000"));
    QCOMPARE(texts.last(), QStringLiteral("299"));
}

void DocumentWindowTest::missingOrOddTagFilesNeverStopTheWindow_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("items");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("binary with NUL") << QByteArray("\x01\xff\xfe<b></b>\0\r\nrest", 17) << 1;
    QTest::newRow("1 MB line") << QByteArray(1 << 20, 'x') << 1;
}

void DocumentWindowTest::missingOrOddTagFilesNeverStopTheWindow()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, items);
    FrameFixture f;
    f.writeFile("Lists/tags.lst", bytes);
    f.start();
    QCOMPARE(f.active()->pmtag->actions().size(), items);
    QVERIFY(f.dialogs.errors.isEmpty());
}

// The split itself is the tag-menu text's table; here the item's way to it.
void DocumentWindowTest::tagClickPutsTheEntryInAroundTheSelection_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("result");
    QTest::newRow("pair") << "<h1></h1>" << "word" << "<h1>word</h1>";
    QTest::newRow("no slash, & removed") << "&nbsp;" << "a" << "nbsp;a";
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
    if (!selected.isEmpty())
        editor->selectAll();
    QAction *item = tagItem(f.active(), caption);
    QVERIFY(item);
    item->trigger();
    QCOMPARE(editor->lines(), QStringList{result});
    QCOMPARE(editor->caretColumn(), int(result.size()) + 1);
}

void DocumentWindowTest::previewWritesTestHtmlAndShowsIt()
{
    FrameFixture f;
    f.start();
    Editor *editor = f.editor();
    editor->ReplaceSelection("<title>Probe</title><p>Привет</p>");
    QVERIFY(!f.active()->WebBrowser1);   // no browser until its tab is shown
    QVERIFY(!browserEngineMapped());
    f.active()->PageControl1->setCurrentIndex(1);
    QCOMPARE(f.readFile("Test.html"), QByteArray("<title>Probe</title><p>Привет</p>\r\n"));
    QVERIFY(editor->isModified());   // the preview changes no state
    PagePreview *preview = f.active()->WebBrowser1;
    QVERIFY(preview);
    QVERIFY(browserEngineMapped());
    QCOMPARE(preview->widget()->objectName(), QStringLiteral("WebBrowser1"));
    QCOMPARE(shownPage(preview, "Probe"), QStringLiteral("Probe|Привет"));

    // Shown again after a change, the same file shows the new text.
    f.active()->PageControl1->setCurrentIndex(0);
    editor->selectAll();
    editor->ReplaceSelection("<title>Again</title>");
    f.active()->PageControl1->setCurrentIndex(1);
    QCOMPARE(shownPage(preview, "Again"), QStringLiteral("Again|"));

    // A second new document previews into the same file.
    f.frame->NewExecute();
    f.editor()->ReplaceSelection("second");
    f.active()->PageControl1->setCurrentIndex(1);
    QCOMPARE(f.readFile("Test.html"), QByteArray("second\r\n"));
}

void DocumentWindowTest::previewWritesToTheDocumentPath()
{
    FrameFixture f;
    f.start();
    const QString path = f.dir.filePath("work/page.html");
    f.active()->setFile({f.active()->caption(), path});
    f.editor()->ReplaceSelection("a\r\nb");
    f.editor()->setModified(false);
    f.active()->PageControl1->setCurrentIndex(1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a\r\nb\r\n"));
    QVERIFY(!f.editor()->isModified());
    QVERIFY(!QFile::exists(f.dir.filePath("Test.html")));
}

void DocumentWindowTest::previewShowsAnUneditedFileAsItIs()
{
    FrameFixture f;
    f.start();
    // A zero byte, breaks of every kind and none at the end: writing it
    // back would change all of that.
    const QByteArray bytes = QByteArray("<title>Raw</title>\r\na") + '\0' + "b\rc\nd";
    f.writeFile("work/raw.html", bytes);
    f.openThroughDialog(f.dir.filePath("work/raw.html"));
    QCOMPARE(f.dialogs.informations.size(), 1);   // the zero byte is told
    TForm2 *document = f.active();
    document->PageControl1->setCurrentIndex(1);
    QCOMPARE(f.readFile("work/raw.html"), bytes);
    QVERIFY(!QFile::exists(f.dir.filePath("Test.html")));
    QVERIFY(document->WebBrowser1);
    QCOMPARE(shownPage(document->WebBrowser1, "Raw").left(4), QStringLiteral("Raw|"));

    // Edited, the text is written there as the document's own.
    document->PageControl1->setCurrentIndex(0);
    f.editor()->ReplaceSelection("<p>new</p>");
    document->PageControl1->setCurrentIndex(1);
    QVERIFY(f.readFile("work/raw.html").startsWith("<p>new</p><title>Raw</title>"));
    QVERIFY(f.readFile("work/raw.html") != bytes);
}

void DocumentWindowTest::previewThatCannotWriteKeepsThePage()
{
    FrameFixture f;
    f.start();
    f.active()->setFile({f.active()->caption(), f.dir.filePath("gone/page.html")});
    f.editor()->ReplaceSelection("x");
    f.active()->PageControl1->setCurrentIndex(1);
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY(f.dialogs.errors.first().contains("page.html"));
    QVERIFY(!f.active()->WebBrowser1);   // never navigated
    QCOMPARE(f.active()->PageControl1->currentIndex(), 1);
}

void DocumentWindowTest::previewTellsOnceThatItWroteUtf8()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = f.dir.filePath("work/ru.html");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\xCF\xF0\xE8\xE2\xE5\xF2\r\n") == 8);   // "Привет"
    file.close();
    f.dialogs.openAnswers.enqueue(path);
    f.trigger("openm");
    TForm2 *document = f.active();
    document->PageControl1->setCurrentIndex(1);
    QVERIFY(f.dialogs.informations.isEmpty());   // Windows-1251 holds it all
    QCOMPARE(f.readFile("work/ru.html"), QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\r\n"));

    document->PageControl1->setCurrentIndex(0);
    f.editor()->ReplaceSelection("中");
    document->PageControl1->setCurrentIndex(1);
    QCOMPARE(f.readFile("work/ru.html"), QByteArray("中Привет\r\n"));
    QCOMPARE(f.dialogs.informations.size(), 1);
    QVERIFY2(f.dialogs.informations.first().contains(path), qPrintable(f.dialogs.informations.first()));
    for (int again = 0; again < 2; ++again) {
        document->PageControl1->setCurrentIndex(0);
        document->PageControl1->setCurrentIndex(1);
    }
    QCOMPARE(f.dialogs.informations.size(), 1);
    QCOMPARE(document->state().format.codePage, codepage::CodePage::Windows1251);   // the preview decides nothing

    // Save says the same, since it is the same event for the file.
    document->PageControl1->setCurrentIndex(0);
    f.trigger("savem");
    QCOMPARE(f.dialogs.informations.size(), 2);
    QCOMPARE(f.dialogs.informations.last(), f.dialogs.informations.first());

    // Each document is told once of its own.
    f.frame->NewExecute();
    QCOMPARE(frame.documents().size(), 3);
    f.active()->setFile({f.active()->caption(), QString(), {LineBreak::CrLf, codepage::CodePage::Windows1251}});
    f.editor()->ReplaceSelection("✓");
    f.active()->PageControl1->setCurrentIndex(1);
    QCOMPARE(f.dialogs.informations.size(), 3);
    QVERIFY(f.dialogs.informations.last().contains("Test.html"));
}

void DocumentWindowTest::missingOrBrokenModuleSaysSoInTheTab_data()
{
    QTest::addColumn<QByteArray>("bytes");   // empty: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "does not exist";
    QTest::newRow("not a library") << QByteArray("\x7f" "ELF but not really") << "not a valid ELF object";
    // A plug-in of Qt's own: loads, but is not the preview.
    QFile gif(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqgif.so"));
    QVERIFY(gif.open(QIODevice::ReadOnly));
    QTest::newRow("another plug-in") << gif.readAll() << "no preview module";
}

void DocumentWindowTest::missingOrBrokenModuleSaysSoInTheTab()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    FrameFixture f;
    f.system.modules = f.dir.filePath("lib/");
    if (!bytes.isEmpty()) {
        QDir(f.dir.path()).mkpath("lib");
        f.writeFile("lib/quillstone-preview.so", bytes);
    }
    f.start();
    f.editor()->ReplaceSelection("<p>x</p>");
    f.active()->PageControl1->setCurrentIndex(1);
    QCOMPARE(f.readFile("Test.html"), QByteArray("<p>x</p>\r\n"));   // written all the same
    QVERIFY(!f.active()->WebBrowser1);
    QVERIFY(f.dialogs.errors.isEmpty());
    const QList<QLabel *> labels = f.active()->tb2->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    const QString message = labels.first()->text();
    QVERIFY2(message.startsWith(messageDefault(Message::NoBrowser).arg(f.system.modules + "quillstone-preview.so",
                                                                       QString())),
             qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));

    // Shown again once the module is there, the tab holds the page instead.
    f.system.modules = QStringLiteral(QS_MODULE_FOLDER);
    f.active()->PageControl1->setCurrentIndex(0);
    f.active()->PageControl1->setCurrentIndex(1);
    QVERIFY(f.active()->WebBrowser1);
    QVERIFY(f.active()->tb2->findChildren<QLabel *>().isEmpty());
}

QTEST_MAIN(DocumentWindowTest)
#include "tst_app_document.moc"
