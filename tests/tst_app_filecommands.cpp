// The file commands New, Open, Save and Save As: titles, DocumentPath, the
// modified flag, the dialogs and the error boxes, driven through the frame's
// actions with scripted dialogs and real files in a temporary folder.

#include "app/qtseams.h"
#include "document/file/loadlimits.h"
#include "support/filesystemlimits.h"
#include "support/framefixture.h"
#include "support/nonregularfiles.h"

#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QTimer>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// Each test builds its own FrameFixture, lays out files in its temporary folder, starts the frame
// and sets off actions by name or key. Answers for a dialog are queued before the action that asks
// for them; a file dialog that finds none queued counts as cancelled. The fixture records
// requests, questions and error texts, and the tests compare these records with the caption,
// DocumentPath, modified flag and the bytes on disk. Loading is steered through the fixture's
// system object, whose memory figure and read pause make refusals and slow reads repeatable.
const QString kCloseQuestion = QStringLiteral("Файл не сохранён! Вы действительно хотите выйти?");

// A filter as the dialogs' designs write it, "Text|*.a;*.b|...", in the form
// the dialogs take: the text shown as it is, followed by the patterns in
// parentheses; "*.*" is every file.
QStringList dialogFilters(const QString &design)
{
    // Texts and patterns alternate in the split list, so the loop takes them two by two. The bound
    // i + 1 < size leaves out a last text that has no pattern after it.
    const QStringList parts = design.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Only a pattern field that is "*.*" as a whole becomes "*"; the same characters inside
        // the shown text stay, so "Все файлы (*.*)|*.*" gives "Все файлы (*.*) (*)".
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        // The design's text keeps the parentheses it already has: "Файл CSS (*.css)|*.css" becomes
        // "Файл CSS (*.css) (*.css)", and "Text|*.a;*.b" becomes "Text (*.a *.b)".
        filters.append(parts[i] + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return filters;
}

// Enough for some files of the size and too little for others, so that the
// open command measures the file's bytes.
qint64 tightMemory(qint64 size)
{
    // The result lies a quarter of the way up from the least to the most a file of this size can
    // need. With bounds of 100 and 500 it would be 100 + 400 / 4 = 200.
    const qint64 least = loadlimits::leastPeakMemory(size);
    return least + (loadlimits::mostPeakMemory(size) - least) / 4;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it fills the table for the slot of the same name, which then runs once for each
// row. The class has no fields, so nothing is carried from one row or test to the next.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void commandsReachTheirHandlers_data();
    void commandsReachTheirHandlers();
    void newCountsTheOpenWindows();
    void newLoadsAFileOfItsNameFromTheCurrentFolder();
    void dialogsAreSetUpAsDesigned();
    void openLeavesTheDocumentModified();
    void openOfAMissingNameCreatesTheFileOnSave();
    void openTakesARelativeNameAsAFullPath();
    void sameFileOpenedTwice();
    void aFileThatDidNotLoadLeavesAWindowWithNoClaimOnIt_data();
    void aFileThatDidNotLoadLeavesAWindowWithNoClaimOnIt();
    void saveOfAWindowThatDidNotLoadCannotReplaceItsFile();
    void aFileThatFitsWhenMeasuredOpens();
    void slowReadShowsProgressAndEscCancels_data();
    void slowReadShowsProgressAndEscCancels();
    void allocationFailureDuringALoadIsReported();
    void saveOfAShortCaptionRunsSaveAs_data();
    void saveOfAShortCaptionRunsSaveAs();
    void saveOfACommandLineDocumentKeepsThePathEmpty();
    void saveWritesTheFileTheWindowTookWhereverTheCurrentFolderMoved_data();
    void saveWritesTheFileTheWindowTookWhereverTheCurrentFolderMoved();
    void cancelledSaveAsKeepsTheModifiedFlag();
    void saveAsReplacesAnExistingFile();
    void unwritableTargetKeepsTheDocumentAsItWas_data();
    void unwritableTargetKeepsTheDocumentAsItWas();
};

void FileCommandsTest::commandsReachTheirHandlers_data()
{
    // What each command shows: a window, the open dialog, the save dialog
    // (New1 is too short a caption to save under), the print dialog.
    QTest::addColumn<QString>("trigger");   // an action's name, or a key sequence
    QTest::addColumn<int>("effect");
    // The values are positions in the list that counts() builds in the test, so the two orders
    // must stay the same: windows, open requests, save requests, print dialogs.
    enum { Window, OpenDialog, SaveDialog, PrintDialog };
    QTest::newRow("newm") << "newm" << int(Window);
    QTest::newRow("newb") << "newb" << int(Window);
    QTest::newRow("Ctrl+N") << "Ctrl+N" << int(Window);
    QTest::newRow("openm") << "openm" << int(OpenDialog);
    QTest::newRow("openb") << "openb" << int(OpenDialog);
    QTest::newRow("Ctrl+O") << "Ctrl+O" << int(OpenDialog);
    QTest::newRow("savem") << "savem" << int(SaveDialog);
    QTest::newRow("saveb") << "saveb" << int(SaveDialog);
    QTest::newRow("Ctrl+S") << "Ctrl+S" << int(SaveDialog);
    QTest::newRow("N2") << "N2" << int(SaveDialog);
    QTest::newRow("Ctrl+W") << "Ctrl+W" << int(SaveDialog);
    QTest::newRow("printm") << "printm" << int(PrintDialog);
    QTest::newRow("printb") << "printb" << int(PrintDialog);
    QTest::newRow("Ctrl+P") << "Ctrl+P" << int(PrintDialog);
}

void FileCommandsTest::commandsReachTheirHandlers()
{
    QFETCH(QString, trigger);
    QFETCH(int, effect);
    FrameFixture f;
    TForm1 &frame = f.start();
    // Reads all four effects at once. Comparing the whole list shows that the command had its own
    // effect exactly once and none of the others.
    const auto counts = [&] {
        return QList<int>{int(frame.documents().size()), int(f.dialogs.openRequests.size()),
                          int(f.dialogs.saveRequests.size()), f.dialogs.printDialogs};
    };
    // Taken before the command, because the frame starts with one window already open. For "newm"
    // the list goes from 1, 0, 0, 0 to 2, 0, 0, 0.
    QList<int> expected = counts();
    ++expected[effect];
    // A shortcut works only in the active window, so the frame is activated and waited for first.
    // The keys go to the editor widget with the focus on it, so the test would also notice an
    // editor that kept the key for itself.
    if (trigger.startsWith(QLatin1String("Ctrl+"))) {
        frame.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        QWidget *editor = f.editor()->editorWidget();
        editor->setFocus();
        QTest::keySequence(editor, QKeySequence(trigger));
    } else {
        f.trigger(trigger);
    }
    QCOMPARE(counts(), expected);
}

void FileCommandsTest::newCountsTheOpenWindows()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.trigger("newm");
    f.trigger("newm");
    const auto captions = [&] {
        QStringList list;
        for (TForm2 *document : frame.documents())
            list.append(document->caption());
        return list;
    };
    QCOMPARE(captions(), QStringList({"New1", "New2", "New3"}));
    // The first window is closed to show that the number in a new caption is the count of open
    // windows plus one, not a running number: two are left, so the next is New3 again, and two
    // windows share that caption.
    FrameFixture::closeWindow(frame.documents().first());
    f.trigger("newm");
    QCOMPARE(captions(), QStringList({"New2", "New3", "New3"}));
    QCOMPARE(f.active(), frame.documents().last());
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
    QVERIFY(!f.editor()->isModified());
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(f.dialogs.questions.isEmpty());
}

void FileCommandsTest::newLoadsAFileOfItsNameFromTheCurrentFolder()
{
    FrameFixture f;
    // Written before start(), since the first window, New1, is made there and looks for its file
    // at that moment.
    f.writeFile("work/New1", "<p>from the file</p>\r\nsecond\r\n");
    QDir(f.dir.path()).mkpath("work/New2");   // a folder is no file
    TForm1 &frame = f.start();
    QCOMPARE(f.active()->caption(), QString("New1"));
    QCOMPARE(f.editor()->lines(), QStringList({"<p>from the file</p>", "second"}));
    QVERIFY(!f.editor()->isModified());
    // The text came from a file, yet the window has no DocumentPath: only its caption ties it to
    // New1.
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
    QCOMPARE(f.editor()->caretLine(), 1);
    QCOMPARE(f.editor()->caretColumn(), 1);

    f.trigger("newm");
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(f.active()->caption(), QString("New2"));
    // The folder called New2 is passed over without an error box, and the window opens empty as if
    // nothing of that name existed.
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void FileCommandsTest::dialogsAreSetUpAsDesigned()
{
    const QStringList openFilters = dialogFilters(
        "Веб-страницы (*.html, *.htm, *.shtml, *.phtml)|*.html;*.htm;*.shtml;*.phtml|Все файлы (*.*)|*.*");
    const QStringList saveFilters = dialogFilters(
        "Файл HTML (*.html)|*.html|Файл SHTML (*.shtml)|*.shtml|Файл HTM (*.htm)|*.htm|Файл CSS (*.css)|*.css|"
        "Файл PHP (*.phtml)|*.phtml|Файл JavaScript (*.js)|*.js|Файл VBScript (*.vbs)|*.vbs|"
        "Файл Perl (*.pl)|*.pl|Все файлы (*.*)|*.*");
    // Guards the helper itself: a pair lost in splitting would otherwise show up only as a
    // confusing mismatch of the lists below.
    QCOMPARE(openFilters.size(), 2);
    QCOMPARE(saveFilters.size(), 9);

    FrameFixture f;
    TForm1 &frame = f.start();
    QDir(f.dir.path()).mkpath("other");
    const QString first = f.dir.filePath("other/first.html");
    const QString second = f.workPath("second.htm");

    f.trigger("openm");   // cancelled: nothing changes
    QCOMPARE(frame.documents().size(), 1);
    QCOMPARE(QDir::currentPath(), f.dir.filePath("work"));
    f.openThroughDialog(first);
    // A file opened through the dialog takes the current folder with it, while the cancelled
    // dialog above left it alone.
    QCOMPARE(QDir::currentPath(), f.dir.filePath("other"));
    f.openThroughDialog(second);
    f.trigger("openm");
    QCOMPARE(f.dialogs.openRequests.size(), 4);
    const QStringList initial{f.dialogs.openRequests[0].initialFile, f.dialogs.openRequests[1].initialFile,
                              f.dialogs.openRequests[2].initialFile, f.dialogs.openRequests[3].initialFile};
    // Each request offers the DocumentPath of the window active when the dialog came up. New1 has
    // none, so the cancelled request and the one that opened the first file are empty; the third
    // offers the first file, and the fourth the second.
    QCOMPARE(initial, QStringList({"", "", first, second}));
    for (const FileDialogRequest &r : f.dialogs.openRequests) {
        QCOMPARE(r.filters, openFilters);
        QCOMPARE(r.selectedFilter, 0);
        QCOMPARE(r.defaultSuffix, QString("html"));
    }

    // No answer is queued, so the window keeps its path and the next Save As offers second.htm
    // again. Only after the accepted one does the preset change to saved.html.
    f.trigger("N2");   // cancelled
    f.dialogs.saveAnswers.enqueue(f.dir.filePath("saved.html"));
    f.trigger("N2");
    // Save As moves the current folder too, here to the root of the temporary folder.
    QCOMPARE(QDir::currentPath(), f.dir.path());
    f.trigger("N2");
    QCOMPARE(f.dialogs.saveRequests.size(), 3);
    const QStringList preset{f.dialogs.saveRequests[0].initialFile, f.dialogs.saveRequests[1].initialFile,
                             f.dialogs.saveRequests[2].initialFile};
    QCOMPARE(preset, QStringList({second, second, f.dir.filePath("saved.html")}));
    for (const FileDialogRequest &r : f.dialogs.saveRequests) {
        QCOMPARE(r.filters, saveFilters);
        QCOMPARE(r.selectedFilter, 0);
        QCOMPARE(r.defaultSuffix, QString("html"));
    }
}

void FileCommandsTest::openLeavesTheDocumentModified()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = f.workPath("page.html");
    f.writeFile("work/page.html", "<html>\r\n<body></body>\r\n</html>\r\n");
    f.openThroughDialog(path);
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.active()->state().DocumentPath, path);
    QCOMPARE(f.editor()->lines(), QStringList({"<html>", "<body></body>", "</html>"}));
    // A document opened through the dialog counts as modified although nothing was typed, and this
    // is why closing it right away asks the question.
    QVERIFY(f.editor()->isModified());
    QVERIFY(f.dialogs.errors.isEmpty());

    // The answer No must be waiting before the close, which asks at once. The window then stays,
    // so there are still two.
    f.dialogs.confirmAnswers.enqueue(false);
    FrameFixture::closeWindow(f.active());
    QCOMPARE(f.dialogs.questions, QStringList(kCloseQuestion));
    QCOMPARE(frame.documents().size(), 2);
}

void FileCommandsTest::openOfAMissingNameCreatesTheFileOnSave()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("fresh.html");
    // A name without a file is no error: the window takes the path as its own, and nothing appears
    // on the disk until the first save.
    f.openThroughDialog(path);
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.active()->state().DocumentPath, path);
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(f.editor()->isModified());
    QVERIFY(!QFile::exists(path));

    f.editor()->ReplaceSelection("<p>new</p>");
    f.trigger("savem");
    QVERIFY(f.dialogs.saveRequests.isEmpty());
    // A new text without a line break is written with CRLF after its last line. No dialog comes,
    // since DocumentPath already names the target.
    QCOMPARE(fileBytes(path), QByteArray("<p>new</p>\r\n"));
    QVERIFY(!f.editor()->isModified());
}

void FileCommandsTest::openTakesARelativeNameAsAFullPath()
{
    FrameFixture f;
    f.start();
    QDir(f.dir.path()).mkpath("work/sub");
    f.writeFile("work/sub/page.html", "inside\n");
    // The relative name is resolved against the work folder, the current one at this point, and
    // the window stores the full path, so later moves of the current folder cannot change its
    // meaning.
    f.openThroughDialog("sub/page.html");
    const QString full = f.workPath("sub/page.html");
    QCOMPARE(f.active()->caption(), full);
    QCOMPARE(f.active()->state().DocumentPath, full);
    QCOMPARE(f.editor()->lines(), QStringList("inside"));
    QCOMPARE(QDir::currentPath(), f.dir.filePath("work/sub"));

    f.dialogs.saveAnswers.enqueue("out/copy.html");   // relative to work/sub
    // Saving does not create missing folders, so the target's folder has to exist before the
    // command runs.
    QDir(f.dir.path()).mkpath("work/sub/out");
    f.trigger("N2");
    const QString copy = f.workPath("sub/out/copy.html");
    QVERIFY(f.dialogs.errors.isEmpty());
    // The copy keeps the bare LF that the opened file used; the CRLF of a fresh document is not
    // forced on it.
    QCOMPARE(fileBytes(copy), QByteArray("inside\n"));
    QCOMPARE(f.active()->caption(), copy);
    QCOMPARE(f.active()->state().DocumentPath, copy);
}

void FileCommandsTest::sameFileOpenedTwice()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = f.workPath("twice.html");
    f.writeFile("work/twice.html", "same\r\n");
    f.openThroughDialog(path);
    f.openThroughDialog(path);
    const QList<TForm2 *> windows = frame.documents();
    // The start-up window is windows[0], so the two windows on the file are at 1 and 2. Opening a
    // file that is already open makes a second window and does not go back to the first.
    QCOMPARE(windows.size(), 3);
    QVERIFY(windows[1] != windows[2]);
    for (TForm2 *document : {windows[1], windows[2]}) {
        QCOMPARE(document->caption(), path);
        QCOMPARE(document->state().DocumentPath, path);
        QCOMPARE(document->memo1()->lines(), QStringList("same"));
    }
    // Caption and path are equal here, so the object name is what still tells the two windows
    // apart.
    QVERIFY(windows[1]->objectName() != windows[2]->objectName());
}

void FileCommandsTest::aFileThatDidNotLoadLeavesAWindowWithNoClaimOnIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");   // empty: no error box
    // The shift by 20 turns the limit from bytes into megabytes of 1024 * 1024, the form in which
    // the error box is expected to show it.
    const QString longLine = QString::number(loadlimits::kLongestLine >> 20) + " МБ";
    // Links in the temporary folder to files that refuse reading even to
    // root: write-only (open fails), or unreadable at its start (read fails).
    QTest::newRow("no access") << "/proc/sys/vm/drop_caches" << "Permission denied";
    QTest::newRow("read fails") << "/proc/self/mem" << "Input/output error";
    QTest::newRow("named pipe") << "pipe" << "named pipe";
    QTest::newRow("endless device") << "/dev/zero" << "device";
    QTest::newRow("a line too long") << "long line" << longLine;
    QTest::newRow("a line too long, large file") << "long line, large" << longLine;
    QTest::newRow("memory, by its size") << "memory by size" << "памяти";
    QTest::newRow("memory, by its bytes") << "memory by bytes" << "памяти";
    QTest::newRow("cancelled") << "cancelled" << "";
}

void FileCommandsTest::aFileThatDidNotLoadLeavesAWindowWithNoClaimOnIt()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = f.workPath("page.html");
    // One line is 19 bytes with its CRLF, so the division gives 496693 whole lines, just under 9
    // MB. The rows for a large file and for cancelling share this text.
    const QByteArray lines = QByteArray("<p>short line</p>\r\n").repeated(9 * 1024 * 1024 / 19);
    // Declared outside the branches so that the pipe object lives through the whole test and not
    // just until its branch ends.
    std::optional<SpecialFile> pipe;
    if (kind.startsWith('/')) {
        // The special files belong to the system the test runs on; where one is absent the row is
        // skipped, not failed.
        if (!QFileInfo(kind).exists())
            QSKIP("this system has no such file");
        QVERIFY(QFile::link(kind, path));
    } else if (kind == "pipe") {
        QVERIFY(pipe.emplace(path, kind).made());
    } else if (kind == "long line") {
        // One character over the limit, line break not counted. The short line in front shows that
        // later lines are measured as well as the first.
        writeBytes(path, "<p>\r\n" + QByteArray(loadlimits::kLongestLine + 1, 'x') + "\r\n");
    } else if (kind == "long line, large") {
        writeBytes(path, lines + QByteArray(loadlimits::kLongestLine + 1, 'x'));
    } else if (kind == "memory by size") {
        // Less than any file of this size needs: refused before reading.
        const QByteArray bytes = QByteArray("<p>text</p>\r\n").repeated(1000);
        writeBytes(path, bytes);
        f.system.memory = loadlimits::leastPeakMemory(bytes.size()) - 1;
    } else if (kind == "memory by bytes") {
        // Within what a file of this size may need; its many lines take more.
        const QByteArray bytes(100000, '\n');
        writeBytes(path, bytes);
        f.system.memory = tightMemory(bytes.size());
    } else {
        // Slow enough that the progress dialog comes, and is cancelled.
        writeBytes(path, lines);
        // The pause is taken for each megabyte read, so some nine blocks last about 900 ms, well
        // past the half second after which the progress dialog comes.
        f.system.readPauseMs = 100;
        // The open command returns only when the load is over, so the cancelling has to come from
        // a timer that fires while the load lets events through. The frame owns the timer, which
        // therefore outlives this branch.
        auto *watch = new QTimer(f.frame.get());
        QObject::connect(watch, &QTimer::timeout, [&f] {
            for (QProgressDialog *progress : f.frame->findChildren<QProgressDialog *>())
                if (progress->isVisible())
                    progress->cancel();
        });
        watch->start(20);
    }
    const QFileInfo before(path);
    // Only an ordinary file is read. Reading a linked endless device would not finish, and a pipe
    // without a writer would block. The empty array left for them also makes the comparison
    // further down skip itself.
    const QByteArray bytesBefore = before.isSymLink() || !before.isFile() ? QByteArray() : fileBytes(path);

    f.openThroughDialog(path);
    // A cancelled load is the person's own choice and gives no error box; the other rows give
    // exactly one.
    QCOMPARE(f.dialogs.errors.size(), reason.isEmpty() ? 0 : 1);
    if (!reason.isEmpty()) {
        const QString error = f.dialogs.errors.first();
        QVERIFY2(error.contains(path) && error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    }
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(f.active()->caption(), path);
    // The caption shows which file was meant, but the empty DocumentPath keeps Save from writing
    // this empty window over it.
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(!f.editor()->isModified());

    // Save asks for a name, offering the file's folder but not the file;
    // cancelled, nothing is written.
    f.editor()->ReplaceSelection("typed");
    f.trigger("savem");
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    QCOMPARE(f.dialogs.saveRequests.first().initialFile, QString());
    QCOMPARE(f.dialogs.saveRequests.first().initialFolder, QFileInfo(path).absolutePath());
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    if (!bytesBefore.isEmpty())
        QVERIFY(fileBytes(path) == bytesBefore);
    QVERIFY(f.editor()->isModified());

    // Saved under a name the person chose, the window has a file again.
    const QString chosen = f.workPath("chosen.html");
    f.dialogs.saveAnswers.enqueue(chosen);
    f.trigger("savem");
    QCOMPARE(f.active()->caption(), chosen);
    QCOMPARE(fileBytes(chosen), QByteArray("typed\r\n"));
    f.editor()->ReplaceSelection(" more");
    f.trigger("savem");
    // The two requests are the cancelled one and the one that chose the name. The last save asked
    // nothing, because the window now has a DocumentPath.
    QCOMPARE(f.dialogs.saveRequests.size(), 2);
    QCOMPARE(fileBytes(chosen), QByteArray("typed more\r\n"));

    FrameFixture::closeWindow(f.active());   // nothing to lose: no question
    QVERIFY(f.dialogs.questions.isEmpty());
}

void FileCommandsTest::saveOfAWindowThatDidNotLoadCannotReplaceItsFile()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    const QByteArray bytes = QByteArray("<p>text</p>\r\n").repeated(1000);
    writeBytes(path, bytes);
    // One byte below the least that any file of these 13000 bytes needs, so the load is refused by
    // size alone.
    f.system.memory = loadlimits::leastPeakMemory(bytes.size()) - 1;   // refused
    f.openThroughDialog(path);
    QCOMPARE(f.dialogs.errors.size(), 1);
    f.editor()->ReplaceSelection("typed");
    f.trigger("savem");
    // The scripted dialog was cancelled, but its request is kept and is passed to the real dialog
    // below, which shows what a person would see on the screen.
    QCOMPARE(f.dialogs.saveRequests.size(), 1);

    // The frame's request in the real dialog, accepted as it opens.
    QtDialogs dialogs(f.system);
    QString shownName, shownFolder;
    // saveFile() does not return until its dialog is closed, so the steps are queued first and run
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // The line edit is found by the object name it has in Qt's own file dialog; a native
        // dialog would have no such child.
        shownName = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        shownFolder = dialog->directory().absolutePath();
        // QFileDialog keeps accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
        if (dialog->isVisible())   // no name to save under: the dialog stays
            dialog->reject();
    });
    const std::optional<QString> chosen = dialogs.saveFile(f.dialogs.saveRequests.first());
    // A name comes back only if the dialog had one to accept. In that case the save is carried
    // through, so that the comparison of the bytes afterwards would show the file replaced.
    if (chosen) {
        f.dialogs.saveAnswers.enqueue(chosen);
        f.trigger("savem");
    }
    QVERIFY(fileBytes(path) == bytes);
    QVERIFY(f.editor()->isModified());
    QCOMPARE(shownName, QString());
    QCOMPARE(shownFolder, QFileInfo(path).absolutePath());
}

void FileCommandsTest::aFileThatFitsWhenMeasuredOpens()
{
    // Too little memory for the worst file of its size, enough for this one.
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    // 3000 lines of 35 bytes make 105000 bytes, close in size to the refused file of 100000 bare
    // line feeds and measured with the same tightMemory(). The far smaller number of lines is what
    // lets this one in.
    const QByteArray bytes = QByteArray("<p>an ordinary line of a page</p>\r\n").repeated(3000);
    writeBytes(path, bytes);
    f.system.memory = tightMemory(bytes.size());
    f.openThroughDialog(path);
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.editor()->lineCount(), 3000);
    f.trigger("savem");
    QVERIFY(f.dialogs.saveRequests.isEmpty());
    // Loading and saving an untouched text gives back the same bytes, line ends included.
    QVERIFY(fileBytes(path) == bytes);
}

void FileCommandsTest::slowReadShowsProgressAndEscCancels_data()
{
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<int>("pauseMs"); // for each block of a megabyte
    // Small enough to go to the editor in one piece, and large enough for pieces.
    QTest::newRow("4 MB") << 4 << 250;
    // 12 blocks of 100 ms take about 1200 ms, and the 4 blocks of 250 ms above about 1000 ms, so
    // in both rows the dialog comes up with reading still to be done.
    QTest::newRow("12 MB") << 12 << 100;
}

void FileCommandsTest::slowReadShowsProgressAndEscCancels()
{
    QFETCH(int, megabytes);
    QFETCH(int, pauseMs);
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = f.workPath("slow.html");
    // One line is 25 bytes with its CRLF, so the file ends within one line below the wanted size:
    // 4194300 bytes for 4 MB.
    writeBytes(path, QByteArray("<p>a line of a page</p>\r\n").repeated(megabytes * 1024 * 1024 / 25));
    f.system.readPauseMs = pauseMs;
    QElapsedTimer clock;
    // -1 means the dialog has not been seen. It makes the timer below act on the first sighting
    // only, and if no dialog ever comes it fails the check for at least 450 ms.
    qint64 shownAfter = -1;
    QString label;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QProgressDialog *progress : frame.findChildren<QProgressDialog *>()) {
            if (progress->isVisible() && shownAfter < 0) {
                shownAfter = clock.elapsed();
                label = progress->labelText();
                // Escape is sent from within the running load, which must therefore handle events
                // between its blocks for the key to have any effect.
                QTest::keyClick(progress, Qt::Key_Escape);
            }
        }
    });
    watch.start(10);
    clock.start();
    f.openThroughDialog(path);
    watch.stop();
    // Half a second after the load began, while the disk was still reading.
    QVERIFY2(shownAfter >= 450, qPrintable(QString::number(shownAfter)));
    QCOMPARE(label, path);
    // Cancelled: the window stays, empty, with no claim on the file.
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(f.editor()->lineCount(), 0);
    QVERIFY(f.active()->state().notLoaded);
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
}

void FileCommandsTest::allocationFailureDuringALoadIsReported()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    // 13 bytes a line give just under 256 MB, four times the 64 MB of room allowed below, so
    // holding the bytes has to fail.
    const QByteArray bytes = QByteArray("<p>text</p>\r\n").repeated(256 * 1024 * 1024 / 13);
    writeBytes(path, bytes);
    // Without a memory figure the load cannot be refused in advance, so it goes on until an
    // allocation really fails.
    f.system.memory = std::nullopt;   // nothing checked beforehand
    {
        // Room for what runs now, not for the file's bytes.
        AddressSpaceLimit limit(64 * 1024 * 1024);
        if (!limit.ok())
            QSKIP("the address space cannot be limited here");
        f.openThroughDialog(path);
    }
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(path) && f.dialogs.errors.first().contains("памяти"),
             qPrintable(f.dialogs.errors.first()));
    // The program goes on after the failed allocation, and the window is left as after any refused
    // load: the caption names the file, the text is empty, and Save asks for a name.
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.editor()->lines(), QStringList());
    f.trigger("savem");
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    // Reading the file back needs more room than the limit gave, so this stands after the block
    // that holds the limit.
    QVERIFY(fileBytes(path) == bytes);
}

void FileCommandsTest::saveOfAShortCaptionRunsSaveAs_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("asksForAName");
    // Which captions name a file is the document state's own table.
    QTest::newRow("New10, 5 characters") << "New10" << true;
    // The rows stand on the two sides of the boundary: a caption of 5 characters still asks for a
    // name, while one of 6 is taken as a file name and saved under directly.
    QTest::newRow("New100, 6 characters") << "New100" << false;
}

void FileCommandsTest::saveOfAShortCaptionRunsSaveAs()
{
    QFETCH(QString, caption);
    QFETCH(bool, asksForAName);
    FrameFixture f;
    f.start();
    // Gives the window the caption directly, which spares opening a hundred windows to reach
    // New100.
    f.active()->setFile(DocumentState(caption));
    f.editor()->ReplaceSelection("text");
    const QString chosen = f.workPath("chosen.html");
    // Queued for both rows. With New100 no dialog comes and the answer stays unused; the check
    // that the chosen file does not exist confirms it.
    f.dialogs.saveAnswers.enqueue(chosen);
    f.trigger("savem");
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(!f.editor()->isModified());
    if (asksForAName) {
        QCOMPARE(f.dialogs.saveRequests.size(), 1);
        QCOMPARE(f.dialogs.saveRequests.first().initialFile, caption);
        QCOMPARE(fileBytes(chosen), QByteArray("text\r\n"));
        QCOMPARE(f.active()->caption(), chosen);
        QCOMPARE(f.active()->state().DocumentPath, chosen);
        QVERIFY(!QFile::exists(f.workPath(caption)));
    } else {
        QVERIFY(f.dialogs.saveRequests.isEmpty());
        QCOMPARE(fileBytes(f.workPath(caption)), QByteArray("text\r\n"));
        QCOMPARE(f.active()->caption(), caption);
        // A save by caption succeeds without filling DocumentPath, unlike Save As, which sets
        // both.
        QVERIFY(f.active()->state().DocumentPath.isEmpty());
        QVERIFY(!QFile::exists(chosen));
    }
}

void FileCommandsTest::saveOfACommandLineDocumentKeepsThePathEmpty()
{
    FrameFixture f;
    f.writeFile("work/cmd.html", "old\n");
    f.start({"cmd.html"});
    QCOMPARE(f.active()->caption(), QString("cmd.html"));
    // A document named at start-up is unmodified, whereas one opened through the dialog counts as
    // modified.
    QVERIFY(!f.editor()->isModified());
    f.editor()->ReplaceSelection("new ");
    f.trigger("saveb");
    QVERIFY(f.dialogs.saveRequests.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
    // The caret stands at the start of the loaded text, so the insertion goes in front of "old",
    // and the file's LF is kept.
    QCOMPARE(fileBytes(f.workPath("cmd.html")), QByteArray("new old\n"));
    QCOMPARE(f.active()->caption(), QString("cmd.html"));
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
    QVERIFY(!f.editor()->isModified());
}

void FileCommandsTest::saveWritesTheFileTheWindowTookWhereverTheCurrentFolderMoved_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("atStartUp");   // else the window takes the caption later
    QTest::newRow("a relative name at start-up") << "cmd.html" << true;
    QTest::newRow("New100, 6 characters") << "New100" << false;
}

void FileCommandsTest::saveWritesTheFileTheWindowTookWhereverTheCurrentFolderMoved()
{
    QFETCH(QString, caption);
    QFETCH(bool, atStartUp);
    FrameFixture f;
    // Files of the same name but different text lie in both folders, so a save that followed the
    // current folder would be seen at once in the wrong file.
    f.writeFile("work/" + caption, "old\n");
    QDir(f.dir.path()).mkpath("elsewhere");
    f.writeFile("elsewhere/" + caption, "another folder's\n");
    f.writeFile("elsewhere/other.html", "other\n");
    TForm1 &frame = f.start(atStartUp ? QStringList(caption) : QStringList());
    // Here setFile() changes only the caption and loads nothing, so the editor stays empty
    // although a file of that name lies in the work folder.
    if (!atStartUp)
        f.active()->setFile(DocumentState(caption));
    TForm2 *first = f.active();

    // Opening a file of another folder moves the current folder there.
    f.openThroughDialog(f.dir.filePath("elsewhere/other.html"));
    QCOMPARE(QDir::currentPath(), f.dir.filePath("elsewhere"));
    // The open made its own window the active one, and the commands work on the active window, so
    // the first has to be brought back before typing and saving.
    frame.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    QCOMPARE(f.active(), first);
    f.editor()->ReplaceSelection("new ");
    f.trigger("savem");
    QVERIFY(f.dialogs.saveRequests.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
    // At start-up "old" was loaded and stays behind the new text with its LF. In the other row the
    // window was empty, so its text alone replaces the file and ends with CRLF.
    QCOMPARE(fileBytes(f.workPath(caption)), QByteArray(atStartUp ? "new old\n" : "new \r\n"));
    QCOMPARE(fileBytes(f.dir.filePath("elsewhere/" + caption)), QByteArray("another folder's\n"));
    QCOMPARE(f.active()->caption(), caption);
    QVERIFY(!f.editor()->isModified());
}

void FileCommandsTest::cancelledSaveAsKeepsTheModifiedFlag()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("unsaved");
    f.trigger("savem");   // New1: Save As, cancelled
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    QVERIFY(f.editor()->isModified());
    QCOMPARE(f.active()->caption(), QString("New1"));
    QVERIFY(f.active()->state().DocumentPath.isEmpty());
    // A cancelled Save As leaves nothing behind, not even an empty file or a temporary one.
    QCOMPARE(QDir(f.dir.filePath("work")).entryList(QDir::Files), QStringList());
    f.dialogs.confirmAnswers.enqueue(false);
    FrameFixture::closeWindow(f.active());
    QCOMPARE(f.dialogs.questions, QStringList(kCloseQuestion));
    QCOMPARE(frame.documents().size(), 1);
}

void FileCommandsTest::saveAsReplacesAnExistingFile()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("existing.html");
    f.writeFile("work/existing.html", "a much longer old content that must go entirely\r\n");
    const QFile::Permissions privateFile = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(path, privateFile));
    f.editor()->ReplaceSelection("short");
    f.dialogs.saveAnswers.enqueue(path);
    f.trigger("N2");
    // Qt also reports what the current user may do in separate User bits. They are masked out, so
    // that only the bits for owner, group and others are compared with those set above.
    const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(path) & ~user, privateFile);   // still private
    QVERIFY(f.dialogs.questions.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
    // The new text is shorter than the old one, so leftover bytes would show if the file were
    // written over without being cut.
    QCOMPARE(fileBytes(path), QByteArray("short\r\n"));
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.active()->state().DocumentPath, path);
    QVERIFY(!f.editor()->isModified());
    // The folder holds the one file and nothing else, so no helper file of the save remains beside
    // it.
    QCOMPARE(QDir(f.dir.filePath("work")).entryList(QDir::Files), QStringList("existing.html"));
}

void FileCommandsTest::unwritableTargetKeepsTheDocumentAsItWas_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("target");   // in the work folder
    QTest::addColumn<QString>("reason");
    const QString notAFolder = QStringLiteral("Not a directory");
    const QString gone = QStringLiteral("No such file or directory");
    QTest::newRow("Save As, parent is a file") << "N2" << "plain.txt/page.html" << notAFolder;
    QTest::newRow("Save As, folder gone") << "N2" << "gone/page.html" << gone;
    // With its ending the name has 305 characters, more than the 255 bytes that common file
    // systems allow for one name.
    QTest::newRow("Save As, name too long")
        << "N2" << QString(300, QLatin1Char('n')) + ".html" << QString("File name too long");
    QTest::newRow("Save, folder gone") << "savem" << "gone/page.html" << gone;
    QTest::newRow("Save, parent is a file") << "savem" << "plain.txt/page.html" << notAFolder;
}

void FileCommandsTest::unwritableTargetKeepsTheDocumentAsItWas()
{
    QFETCH(QString, command);
    QFETCH(QString, target);
    QFETCH(QString, reason);
    FrameFixture f;
    f.start();
    f.writeFile("work/plain.txt", "a file, no folder\r\n");
    const QString path = f.workPath(target);
    if (command == QLatin1String("savem"))
        f.openThroughDialog(path);   // a name that names no file yet
    f.editor()->ReplaceSelection("keep me");
    // Noted after the open, since the expected state depends on the command: New1 and an empty
    // path for Save As, the opened name for Save.
    const QString caption = f.active()->caption();
    const QString documentPath = f.active()->state().DocumentPath;
    // Save As takes its target from this answer, while Save goes by the window's own file, opened
    // above under the same path, so both commands aim at one place.
    f.dialogs.saveAnswers.enqueue(path);
    f.trigger(command);
    // Exactly one box in total also shows that opening a name in a missing folder gave no error;
    // the failure comes only with the save.
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.first();
    QVERIFY2(error.contains(path) && error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    QCOMPARE(f.active()->caption(), caption);
    QCOMPARE(f.active()->state().DocumentPath, documentPath);
    QVERIFY(f.editor()->isModified());
    QCOMPARE(f.editor()->lines(), QStringList("keep me"));
    QCOMPARE(fileBytes(f.workPath("plain.txt")), QByteArray("a file, no folder\r\n"));
}

// Supplies main() with the application object and runs the slots. As the class with Q_OBJECT is
// defined in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(FileCommandsTest)
#include "tst_app_filecommands.moc"
