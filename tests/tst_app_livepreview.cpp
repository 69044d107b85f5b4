// The live preview through the frame: the View option that splits every
// document window and is remembered, the divider remembered, and the page
// beside the editor: when its browser engine loads, when it follows the
// text, the document's folder, its scroll position, the scroll to the caret
// and a page that cannot be shown.

#include "document/check/pagecheckpanel.h"
#include "document/livepreview.h"
#include "platform/messages.h"
#include "platform/settings.h"
#include "support/framefixture.h"
#include "support/mappedlibraries.h"
#include "support/shownpage.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QSplitter>

#include <csignal>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QList<bool> splitWindows(const FrameFixture &f)
{
    QList<bool> split;
    for (TForm2 *document : f.frame->documents())
        split.append(document->livePreview()->isOn());
    return split;
}

// Starts the frame and waits for its first paint, after which windows split.
void startPainted(FrameFixture &f)
{
    f.start();
    // The frame paints once exposed; what waits for that runs at the next turn.
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QTest::qWait(50);
    QCOMPARE(f.frame->documents().size(), 1);
}

void startLive(FrameFixture &f, const QStringList &args = {})
{
    f.writeFile("config.ini", "[VIEW]\r\nLivepreview=1\r\n");
    f.start(args);
    QTRY_VERIFY(f.active() && f.active()->livePage());
    // Split once the frame was shown, the editor keeps the keys.
    QTRY_VERIFY(f.editor()->editorWidget()->hasFocus());
}

QString pageText(PagePreview *page, const QString &expected)
{
    return pageResult(page, QStringLiteral("document.body ? document.body.innerText : ''"), expected);
}

QByteArray procFile(qint64 pid, const char *name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 parentOf(qint64 pid)
{
    for (const QByteArray &line : procFile(pid, "status").split('\n'))
        if (line.startsWith("PPid:"))
            return line.mid(5).trimmed().toLongLong();
    return 0;
}

// Ends the browser engine's page processes of this program: the engine's
// zygote, a child of this process, forks them.
int killPageProcesses()
{
    int killed = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        const qint64 zygote = parentOf(pid);
        if (parentOf(zygote) == ::getpid() && procFile(zygote, "cmdline").contains("--type=zygote")
            && ::kill(pid_t(pid), SIGKILL) == 0)
            ++killed;
    }
    return killed;
}

// Hears a page view's signal by its name: the tests do not see the browser
// engine's own types.
class LoadCounter : public QObject {
    Q_OBJECT
public:
    LoadCounter(std::function<void()> count, QObject *parent) : QObject(parent), count_(std::move(count)) {}
public slots:
    void count() { count_(); }

private:
    std::function<void()> count_;
};

} // namespace

class LivePreviewFrameTest : public QObject {
    Q_OBJECT
private slots:
    // First: once loaded, the engine stays mapped for the run.
    void missingModuleSaysSoInThePane();
    void engineLoadsOnlyForAPageAfterTheFirstPaint();
    void optionSplitsEveryWindowAndIsRemembered();
    void dividerIsRememberedAtAConfirmedClose();
    void editorKeepsTheKeysThroughTheSplit();
    void pageFollowsTheTextOnceTypingPauses();
    void pageUsesTheDocumentsFolderAndWritesNoFile();
    void pageKeepsItsScrollPositionAcrossUpdates();
    void largePageLoadsOnceAtATimeAndKeepsItsPlace();
    void scrollToCaretBringsTheNearestElementToTheTop();
    void pageThatCannotBeShownSaysSoInThePane();
};

void LivePreviewFrameTest::missingModuleSaysSoInThePane()
{
    FrameFixture f;
    f.system.modules = f.dir.filePath("lib/");
    f.writeFile("config.ini", "[VIEW]\r\nLivepreview=1\r\n");
    f.start();
    QTRY_VERIFY(f.active()->livePreview()->isOn());
    QWidget *pane = f.active()->livePreview()->pane();
    QTRY_COMPARE(pane->findChildren<QLabel *>().size(), 1);
    const QString told = pane->findChildren<QLabel *>().first()->text();
    const QString expected =
        messageDefault(Message::NoBrowser).arg(f.system.modules + "quillstone-preview.so", QString());
    QVERIFY2(told.startsWith(expected), qPrintable(told));
    QVERIFY(!f.active()->livePage());
    QCOMPARE(f.dialogs.errors, QStringList());
    QVERIFY(!libraryMapped("libQt6WebEngine"));
}

void LivePreviewFrameTest::engineLoadsOnlyForAPageAfterTheFirstPaint()
{
    {
        FrameFixture f;
        startPainted(f);
        typeText(f.editor(), "<p>typed</p>");
        QTest::qWait(LivePreview::kPauseMs + 200);
        QVERIFY(!f.active()->livePage());
        QVERIFY(!libraryMapped("libQt6WebEngine"));
    }
    FrameFixture f;
    f.writeFile("config.ini", "[VIEW]\r\nLivepreview=1\r\n");
    f.frame = std::make_unique<TForm1>(f.seams);
    f.frame->show();
    // Shown, New1 made, nothing painted yet.
    QCOMPARE(f.frame->documents().size(), 1);
    QVERIFY(!f.active()->livePreview()->isOn());
    QVERIFY(!libraryMapped("libQt6WebEngine"));
    QTRY_VERIFY(f.active()->livePage());
    QVERIFY(libraryMapped("libQt6WebEngine"));
    QCOMPARE(f.active()->livePage()->widget()->objectName(), QStringLiteral("LiveBrowser"));
}

void LivePreviewFrameTest::optionSplitsEveryWindowAndIsRemembered()
{
    FrameFixture f;
    startPainted(f);
    QAction *option = f.frame->action("livepreviewm");
    QVERIFY(option->isCheckable());
    QVERIFY(!option->isChecked());
    QCOMPARE(option->shortcut(), QKeySequence(Qt::Key_F12));
    f.frame->NewExecute();
    QCOMPARE(splitWindows(f), QList<bool>({false, false}));

    f.trigger("livepreviewm");
    QCOMPARE(splitWindows(f), QList<bool>({true, true}));
    // The HTML check's list stays under the editor, in the editor's half.
    auto *split = f.active()->tb1()->findChild<QSplitter *>(QStringLiteral("LiveSplitter"));
    QVERIFY(split);
    QVERIFY(split->widget(0)->isAncestorOf(f.active()->htmlCheck()));
    QVERIFY(split->widget(0)->isAncestorOf(f.editor()));
    f.frame->NewExecute();
    QCOMPARE(splitWindows(f), QList<bool>({true, true, true}));

    // Written with the View flags at a confirmed close.
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(f.frame->close());
    QCOMPARE(Settings(f.system.folders()).text("VIEW", "Livepreview", QString()), QStringLiteral("1"));
    f.frame.reset();
    startPainted(f);
    QVERIFY(f.frame->action("livepreviewm")->isChecked());
    QCOMPARE(splitWindows(f), QList<bool>({true}));
    f.trigger("livepreviewm");
    QCOMPARE(splitWindows(f), QList<bool>({false}));
}

void LivePreviewFrameTest::dividerIsRememberedAtAConfirmedClose()
{
    FrameFixture f;
    f.writeFile("config.ini", "[VIEW]\r\nLivepreview=1\r\n");
    startPainted(f);
    QCOMPARE(f.active()->livePreview()->editorShare(), LivePreview::kDefaultEditorShare);
    auto *splitter = f.active()->tb1()->findChild<QSplitter *>(QStringLiteral("LiveSplitter"));
    QVERIFY(splitter);
    splitter->setSizes({300, 700});
    emit splitter->splitterMoved(300, 1);
    const int share = f.active()->livePreview()->editorShare();
    QVERIFY(qAbs(share - 300) < 20);
    // The next window takes the share the person left.
    f.frame->NewExecute();
    QCOMPARE(f.active()->livePreview()->editorShare(), share);

    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(f.frame->close());
    QCOMPARE(Settings(f.system.folders()).integer("VIEW", "Livepreviewsplit", 0), share);
    f.frame.reset();
    startPainted(f);
    QCOMPARE(f.active()->livePreview()->editorShare(), share);
}

void LivePreviewFrameTest::editorKeepsTheKeysThroughTheSplit()
{
    FrameFixture f;
    startPainted(f);
    QTRY_VERIFY(f.editor()->editorWidget()->hasFocus());
    // Split while another window is active, as at a start.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    f.trigger("livepreviewm");
    f.activate();
    QTRY_VERIFY(f.editor()->editorWidget()->hasFocus());

    // Split at the start, before the frame was ever active, with a file
    // named on the command line.
    f.frame.reset();
    const QString page = f.workPath("page.html");
    writeBytes(page, "<p>page</p>\n");
    f.system.args = {page};
    f.writeFile("config.ini", "[VIEW]\r\nLivepreview=1\r\n");
    f.frame = std::make_unique<TForm1>(f.seams);
    f.frame->setAttribute(Qt::WA_ShowWithoutActivating);
    f.frame->show();
    QTRY_VERIFY(f.active() && f.active()->livePreview()->isOn());
    f.activate();
    QTRY_VERIFY(f.editor()->editorWidget()->hasFocus());
}

void LivePreviewFrameTest::pageFollowsTheTextOnceTypingPauses()
{
    FrameFixture f;
    startLive(f);
    PagePreview *page = f.active()->livePage();
    typeText(f.editor(), "<p>one</p>");
    QCOMPARE(pageText(page, "one"), QStringLiteral("one"));

    // Keys a little apart: the page stays as it was until they pause, unless
    // the machine itself paused as long.
    QElapsedTimer gap;
    bool paused = false;
    for (int i = 0; i < 8; ++i) {
        gap.start();
        typeText(f.editor(), "x");
        QTest::qWait(40);
        paused = paused || gap.elapsed() >= LivePreview::kPauseMs;
    }
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    const QString during = pageText(page, "one");
    if (!paused && sinceLastKey.elapsed() < LivePreview::kPauseMs)
        QCOMPARE(during, QStringLiteral("one"));
    QCOMPARE(pageText(page, "one\n\nxxxxxxxx"), QStringLiteral("one\n\nxxxxxxxx"));
    QVERIFY(sinceLastKey.elapsed() >= LivePreview::kPauseMs - 50);
    QCOMPARE(f.dialogs.errors, QStringList());

    // Off, the page goes; on again, it shows the text at once.
    f.trigger("livepreviewm");
    QVERIFY(!f.active()->livePage());
    typeText(f.editor(), "y");
    f.trigger("livepreviewm");
    QTRY_VERIFY(f.active()->livePage());
    QCOMPARE(pageText(f.active()->livePage(), "one\n\nxxxxxxxxy"), QStringLiteral("one\n\nxxxxxxxxy"));
}

void LivePreviewFrameTest::pageUsesTheDocumentsFolderAndWritesNoFile()
{
    FrameFixture f;
    const QString folder = f.workPath("site");
    const QString path = folder + "/page.html";
    const QByteArray bytes = "<link rel=stylesheet href=\"css/look.css\"><p id=p>old</p>\r\n";
    writeBytes(path, bytes);
    writeBytes(folder + "/css/look.css", "#p { color: rgb(1, 2, 3) } #q { color: rgb(4, 5, 6) }");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    const QDateTime time = modifiedTime(path);
    const QStringList before = QDir(folder).entryList(QDir::Files);

    startLive(f);
    f.openThroughDialog(path);
    QTRY_VERIFY(f.active()->livePage());
    f.editor()->setCaret(1, 1);
    typeText(f.editor(), "<p id=q>new</p>");
    PagePreview *page = f.active()->livePage();
    QCOMPARE(pageText(page, "new\n\nold"), QStringLiteral("new\n\nold"));
    QCOMPARE(colorOf(page, "p", "rgb(1, 2, 3)"), QStringLiteral("rgb(1, 2, 3)"));
    QCOMPARE(colorOf(page, "q", "rgb(4, 5, 6)"), QStringLiteral("rgb(4, 5, 6)"));
    QCOMPARE(fileBytes(path), bytes);
    QCOMPARE(modifiedTime(path), time);
    QCOMPARE(QDir(folder).entryList(QDir::Files), before);
    QVERIFY(!QFile::exists(f.dir.filePath("Test.html")));
}

void LivePreviewFrameTest::pageKeepsItsScrollPositionAcrossUpdates()
{
    FrameFixture f;
    startLive(f);
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("<p style=\"height: 40px\">%1</p>\n").arg(i);
    f.editor()->ReplaceSelection(text);
    PagePreview *page = f.active()->livePage();
    QCOMPARE(pageResult(page, "document.getElementsByTagName('p').length", "300"), QStringLiteral("300"));
    QCOMPARE(pageResult(page, "window.scrollTo(0, 2000); String(window.scrollY)", "2000"), QStringLiteral("2000"));

    typeText(f.editor(), "<p id=end>end</p>");
    QCOMPARE(pageResult(page, "String(!!document.getElementById('end'))", "true"), QStringLiteral("true"));
    QCOMPARE(pageResult(page, "String(window.scrollY)", "2000"), QStringLiteral("2000"));
}

void LivePreviewFrameTest::largePageLoadsOnceAtATimeAndKeepsItsPlace()
{
    FrameFixture f;
    f.system.runtime = f.dir.filePath("run/");
    startLive(f);
    // A page that takes its time to load, whatever the machine: longer
    // than the typing and the pauses below.
    QString text = QStringLiteral("<script>for (const t = Date.now(); Date.now() - t < 2000;) {}</script>\n");
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i)
        text += QStringLiteral("<p style=\"height: 40px\">%1 %2</p>\n").arg(i).arg(QString(100, QLatin1Char('x')));
    f.editor()->ReplaceSelection(text + QStringLiteral("<p id=end>"));
    PagePreview *page = f.active()->livePage();
    const QString ended = QStringLiteral("(function(e) { return e ? e.textContent : 'none'; })(document.getElementById('end'))");
    QCOMPARE(pageResult(page, ended, ""), QString());
    QCOMPARE(pageResult(page, "window.scrollTo(0, 2000); String(window.scrollY)", "2000"), QStringLiteral("2000"));
    int loads = 0;
    QObject *view = page->widget();
    QVERIFY(QObject::connect(view, SIGNAL(loadStarted()), new LoadCounter([&] { ++loads; }, view), SLOT(count())));

    // Three pauses while the first page loads: one more page, the text as it
    // stands when the first has ended.
    for (const char *typed : {"a", "b", "c"}) {
        typeText(f.editor(), typed);
        QTest::qWait(LivePreview::kPauseMs + 50);
    }
    QCOMPARE(pageResult(page, ended, "abc"), QStringLiteral("abc"));
    QCOMPARE(loads, 2);
    QCOMPARE(pageResult(page, "String(window.scrollY)", "2000"), QStringLiteral("2000"));
    // Shown from its copy, never from the document's folder.
    QCOMPARE(QDir(f.system.runtime + "preview").entryList(QDir::Files).size(), 1);
    QVERIFY(!QFile::exists(f.dir.filePath("Test.html")));
}

void LivePreviewFrameTest::scrollToCaretBringsTheNearestElementToTheTop()
{
    FrameFixture f;
    startLive(f);
    QString text = QStringLiteral("<!DOCTYPE html>\n<html>\n<body style=\"margin: 0\">\n");
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("<p id=p%1 style=\"height: 30px; margin: 0\">%1</p>\n").arg(i);
    f.editor()->ReplaceSelection(text + QStringLiteral("</body>\n</html>"));
    PagePreview *page = f.active()->livePage();
    QCOMPARE(pageResult(page, "String(document.getElementsByTagName('p').length)", "200"), QStringLiteral("200"));

    QAction *scroll = f.active()->findChild<QAction *>(QStringLiteral("ScrollToCaret"));
    QVERIFY(scroll);
    QCOMPARE(scroll->text(), QStringLiteral("Прокрутить к курсору"));
    // Line 124 holds p120; the item stands in the page's own context menu.
    f.editor()->setCaret(124, 3);
    QWidget *view = page->widget()->focusProxy() ? page->widget()->focusProxy() : page->widget();
    QTest::mouseClick(view, Qt::RightButton, {}, QPoint(20, 20));
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
    QVERIFY(menu->actions().contains(scroll));
    menu->close();
    scroll->trigger();
    const QString top = QStringLiteral("String(Math.round(document.getElementById('p120').getBoundingClientRect().top))");
    QCOMPARE(pageResult(page, top, "0"), QStringLiteral("0"));
}

void LivePreviewFrameTest::pageThatCannotBeShownSaysSoInThePane()
{
    FrameFixture f;
    startLive(f);
    typeText(f.editor(), "<p>shown</p>");
    PagePreview *page = f.active()->livePage();
    QCOMPARE(pageText(page, "shown"), QStringLiteral("shown"));
    QVERIFY(killPageProcesses() > 0);

    QWidget *pane = f.active()->livePreview()->pane();
    const QString prefix = messageDefault(Message::PageFailed).section("%1", 0, 0);
    const auto told = [&] {
        for (QLabel *label : pane->findChildren<QLabel *>())
            if (label->isVisible() && label->text().startsWith(prefix))
                return true;
        return false;
    };
    QTRY_VERIFY(told());
    QVERIFY(!page->widget()->isVisible());
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.dialogs.informations, QStringList());

    // The next change shows the page again.
    typeText(f.editor(), "<p>again</p>");
    QTRY_VERIFY(page->widget()->isVisible());
    QCOMPARE(pageText(page, "shown\n\nagain"), QStringLiteral("shown\n\nagain"));
    QVERIFY(!told());
}

QTEST_MAIN(LivePreviewFrameTest)
#include "tst_app_livepreview.moc"
