// The file commands: New, Open, Save, Save As and Print, driven through the
// frame's actions with scripted dialogs and real files in a temporary folder.

#include "support/framefixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <csignal>
#include <sys/resource.h>

namespace {

const QString kCloseQuestion = QStringLiteral("Файл не сохранён! Вы действительно хотите выйти?");

QString workPath(const FrameFixture &f, const QString &name)
{
    return f.dir.filePath(QStringLiteral("work/") + name);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A filter as the dialogs' designs write it, "Text|*.a;*.b|...", in the form
// the dialogs take: the text shown as it is, followed by the patterns in
// parentheses unless the text already ends with them; "*.*" is every file.
QStringList dialogFilters(const QString &design)
{
    const QStringList parts = design.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        const QString tail = QStringLiteral("(") + patterns + QLatin1Char(')');
        filters.append(parts[i].endsWith(tail) ? parts[i] : parts[i] + QLatin1Char(' ') + tail);
    }
    return filters;
}

// Opens the file through the open dialog; the new window is the active one.
void openThroughDialog(FrameFixture &f, const QString &path)
{
    f.dialogs.openAnswers.enqueue(path);
    f.trigger("openm");
}

// Runs a program that reads a PDF and gives its output.
QString pdfTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Keeps files of this process below a size while it lives, so that a write
// beyond it fails (as root, permissions stop nothing).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    bool ok() const { return ok_; }

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
    bool ok_ = false;
};

} // namespace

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
    void unreadableFileLeavesAnEmptyWindow_data();
    void unreadableFileLeavesAnEmptyWindow();
    void saveOfAShortCaptionRunsSaveAs_data();
    void saveOfAShortCaptionRunsSaveAs();
    void saveOfACommandLineDocumentKeepsThePathEmpty();
    void cancelledSaveAsKeepsTheModifiedFlag();
    void saveAsReplacesAnExistingFile();
    void unwritableTargetKeepsTheDocumentAsItWas_data();
    void unwritableTargetKeepsTheDocumentAsItWas();
    void failedWriteLeavesTheOldFileWhole();
    void unchangedDocumentIsWrittenBack_data();
    void unchangedDocumentIsWrittenBack();
    void largeFileIsWrittenBack_data();
    void largeFileIsWrittenBack();
    void binaryFileSettlesAfterOneSave();
    void windows1251FallsBackToUtf8Once();
    void printDialogIsShownWithoutADocument();
    void printWritesTheTextWrappedWithBoldTags();
    void printFailureIsReported();
};

void FileCommandsTest::commandsReachTheirHandlers_data()
{
    // What each command shows: a window, the open dialog, the save dialog
    // (New1 is too short a caption to save under), the print dialog.
    QTest::addColumn<QString>("trigger");   // an action's name, or a key sequence
    QTest::addColumn<int>("effect");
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
    const auto counts = [&] {
        return QList<int>{int(frame.documents().size()), int(f.dialogs.openRequests.size()),
                          int(f.dialogs.saveRequests.size()), f.dialogs.printDialogs};
    };
    QList<int> expected = counts();
    ++expected[effect];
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
    FrameFixture::closeWindow(frame.documents().first());
    f.trigger("newm");
    QCOMPARE(captions(), QStringList({"New2", "New3", "New3"}));
    QCOMPARE(f.active(), frame.documents().last());
    QVERIFY(f.active()->DocumentPath.isEmpty());
    QVERIFY(!f.editor()->isModified());
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(f.dialogs.questions.isEmpty());
}

void FileCommandsTest::newLoadsAFileOfItsNameFromTheCurrentFolder()
{
    FrameFixture f;
    f.writeFile("work/New1", "<p>from the file</p>\r\nsecond\r\n");
    QDir(f.dir.path()).mkpath("work/New2");   // a folder is no file
    TForm1 &frame = f.start();
    QCOMPARE(f.active()->caption(), QString("New1"));
    QCOMPARE(f.editor()->lines(), QStringList({"<p>from the file</p>", "second"}));
    QVERIFY(!f.editor()->isModified());
    QVERIFY(f.active()->DocumentPath.isEmpty());
    QCOMPARE(f.editor()->caretLine(), 1);
    QCOMPARE(f.editor()->caretColumn(), 1);

    f.trigger("newm");
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(f.active()->caption(), QString("New2"));
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(f.dialogs.errors.isEmpty());
}

void FileCommandsTest::dialogsAreSetUpAsDesigned()
{
    const QStringList openFilters = dialogFilters(
        "Веб-страницы (*.html, *.htm, *.shtml, *.phmtl)|*.html;*.htm;*.shtml;*.phtml|Все файлы (*.*)|*.*");
    const QStringList saveFilters = dialogFilters(
        "Файл HTML (*.html)|*.html|Файл SHTML (*.shtml)|*.shtml|Файл HTM (*.htm)|*.htm|Файл CSS (*.css)|*.css|"
        "Файл PHP (*.phtml)|*.phtml|Файл JavaScript (*.js)|*.js|Файл VBScript (*.vbs)|*.vbs|"
        "Файл Perl (*.pl)|*.pl|Все файлы (*.*)|*.*");
    QCOMPARE(openFilters.size(), 2);
    QCOMPARE(saveFilters.size(), 9);

    FrameFixture f;
    TForm1 &frame = f.start();
    QDir(f.dir.path()).mkpath("other");
    const QString first = f.dir.filePath("other/first.html");
    const QString second = workPath(f, "second.htm");

    f.trigger("openm");   // cancelled: nothing changes
    QCOMPARE(frame.documents().size(), 1);
    QCOMPARE(QDir::currentPath(), f.dir.filePath("work"));
    openThroughDialog(f, first);
    QCOMPARE(QDir::currentPath(), f.dir.filePath("other"));
    openThroughDialog(f, second);
    f.trigger("openm");
    QCOMPARE(f.dialogs.openRequests.size(), 4);
    const QStringList initial{f.dialogs.openRequests[0].initialFile, f.dialogs.openRequests[1].initialFile,
                              f.dialogs.openRequests[2].initialFile, f.dialogs.openRequests[3].initialFile};
    QCOMPARE(initial, QStringList({"", "", first, second}));
    for (const FileDialogRequest &r : f.dialogs.openRequests) {
        QCOMPARE(r.filters, openFilters);
        QCOMPARE(r.selectedFilter, 0);
        QCOMPARE(r.defaultSuffix, QString("HTML"));
    }

    f.trigger("N2");   // cancelled
    f.dialogs.saveAnswers.enqueue(f.dir.filePath("saved.html"));
    f.trigger("N2");
    QCOMPARE(QDir::currentPath(), f.dir.path());
    f.trigger("N2");
    QCOMPARE(f.dialogs.saveRequests.size(), 3);
    const QStringList preset{f.dialogs.saveRequests[0].initialFile, f.dialogs.saveRequests[1].initialFile,
                             f.dialogs.saveRequests[2].initialFile};
    QCOMPARE(preset, QStringList({second, second, f.dir.filePath("saved.html")}));
    for (const FileDialogRequest &r : f.dialogs.saveRequests) {
        QCOMPARE(r.filters, saveFilters);
        QCOMPARE(r.selectedFilter, 0);
        QCOMPARE(r.defaultSuffix, QString("HTML"));
    }
}

void FileCommandsTest::openLeavesTheDocumentModified()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = workPath(f, "page.html");
    f.writeFile("work/page.html", "<html>\r\n<body></body>\r\n</html>\r\n");
    openThroughDialog(f, path);
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.active()->DocumentPath, path);
    QCOMPARE(f.editor()->lines(), QStringList({"<html>", "<body></body>", "</html>"}));
    QVERIFY(f.editor()->isModified());
    QVERIFY(f.dialogs.errors.isEmpty());

    f.dialogs.confirmAnswers.enqueue(false);
    FrameFixture::closeWindow(f.active());
    QCOMPARE(f.dialogs.questions, QStringList(kCloseQuestion));
    QCOMPARE(frame.documents().size(), 2);
}

void FileCommandsTest::openOfAMissingNameCreatesTheFileOnSave()
{
    FrameFixture f;
    f.start();
    const QString path = workPath(f, "fresh.html");
    openThroughDialog(f, path);
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.active()->DocumentPath, path);
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(f.editor()->isModified());
    QVERIFY(!QFile::exists(path));

    f.editor()->ReplaceSelection("<p>new</p>");
    f.trigger("savem");
    QVERIFY(f.dialogs.saveRequests.isEmpty());
    QCOMPARE(fileBytes(path), QByteArray("<p>new</p>\r\n"));
    QVERIFY(!f.editor()->isModified());
}

void FileCommandsTest::openTakesARelativeNameAsAFullPath()
{
    FrameFixture f;
    f.start();
    QDir(f.dir.path()).mkpath("work/sub");
    f.writeFile("work/sub/page.html", "inside\n");
    openThroughDialog(f, "sub/page.html");
    const QString full = workPath(f, "sub/page.html");
    QCOMPARE(f.active()->caption(), full);
    QCOMPARE(f.active()->DocumentPath, full);
    QCOMPARE(f.editor()->lines(), QStringList("inside"));
    QCOMPARE(QDir::currentPath(), f.dir.filePath("work/sub"));

    f.dialogs.saveAnswers.enqueue("out/copy.html");   // relative to work/sub
    QDir(f.dir.path()).mkpath("work/sub/out");
    f.trigger("N2");
    const QString copy = workPath(f, "sub/out/copy.html");
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(fileBytes(copy), QByteArray("inside\n"));
    QCOMPARE(f.active()->caption(), copy);
    QCOMPARE(f.active()->DocumentPath, copy);
}

void FileCommandsTest::sameFileOpenedTwice()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = workPath(f, "twice.html");
    f.writeFile("work/twice.html", "same\r\n");
    openThroughDialog(f, path);
    openThroughDialog(f, path);
    const QList<TForm2 *> windows = frame.documents();
    QCOMPARE(windows.size(), 3);
    QVERIFY(windows[1] != windows[2]);
    for (TForm2 *document : {windows[1], windows[2]}) {
        QCOMPARE(document->caption(), path);
        QCOMPARE(document->DocumentPath, path);
        QCOMPARE(document->Memo1->lines(), QStringList("same"));
    }
    QVERIFY(windows[1]->objectName() != windows[2]->objectName());
}

void FileCommandsTest::unreadableFileLeavesAnEmptyWindow_data()
{
    // A link in the temporary folder to a file that refuses reading even to
    // root: write-only (open fails), or unreadable at its start (read fails).
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no access") << "/proc/sys/vm/drop_caches" << "Permission denied";
    QTest::newRow("read fails") << "/proc/self/mem" << "Input/output error";
}

void FileCommandsTest::unreadableFileLeavesAnEmptyWindow()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    if (!QFileInfo(target).isFile())
        QSKIP("this system has no such file");
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = workPath(f, "locked.html");
    QVERIFY(QFile::link(target, path));
    openThroughDialog(f, path);
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.first();
    QVERIFY2(error.contains(path) && error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    QCOMPARE(frame.documents().size(), 2);
    QCOMPARE(f.active()->caption(), path);
    QVERIFY(f.active()->DocumentPath.isEmpty());
    QCOMPARE(f.editor()->lines(), QStringList());
    QVERIFY(!f.editor()->isModified());
    FrameFixture::closeWindow(f.active());   // nothing to lose: no question
    QVERIFY(f.dialogs.questions.isEmpty());
}

void FileCommandsTest::saveOfAShortCaptionRunsSaveAs_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("asksForAName");
    QTest::newRow("New1, 4 characters") << "New1" << true;
    QTest::newRow("New10, 5 characters") << "New10" << true;
    QTest::newRow("a.htm, 5 characters") << "a.htm" << true;
    QTest::newRow("New100, 6 characters") << "New100" << false;
    QTest::newRow("Новый1, 6 letters of two bytes") << "Новый1" << false;
}

void FileCommandsTest::saveOfAShortCaptionRunsSaveAs()
{
    QFETCH(QString, caption);
    QFETCH(bool, asksForAName);
    FrameFixture f;
    f.start();
    f.active()->setCaption(caption);
    f.editor()->ReplaceSelection("text");
    const QString chosen = workPath(f, "chosen.html");
    f.dialogs.saveAnswers.enqueue(chosen);
    f.trigger("savem");
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(!f.editor()->isModified());
    if (asksForAName) {
        QCOMPARE(f.dialogs.saveRequests.size(), 1);
        QCOMPARE(f.dialogs.saveRequests.first().initialFile, caption);
        QCOMPARE(fileBytes(chosen), QByteArray("text\r\n"));
        QCOMPARE(f.active()->caption(), chosen);
        QCOMPARE(f.active()->DocumentPath, chosen);
        QVERIFY(!QFile::exists(workPath(f, caption)));
    } else {
        QVERIFY(f.dialogs.saveRequests.isEmpty());
        QCOMPARE(fileBytes(workPath(f, caption)), QByteArray("text\r\n"));
        QCOMPARE(f.active()->caption(), caption);
        QVERIFY(f.active()->DocumentPath.isEmpty());
        QVERIFY(!QFile::exists(chosen));
    }
}

void FileCommandsTest::saveOfACommandLineDocumentKeepsThePathEmpty()
{
    FrameFixture f;
    f.writeFile("work/cmd.html", "old\n");
    f.start({"cmd.html"});
    QCOMPARE(f.active()->caption(), QString("cmd.html"));
    QVERIFY(!f.editor()->isModified());
    f.editor()->ReplaceSelection("new ");
    f.trigger("saveb");
    QVERIFY(f.dialogs.saveRequests.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(fileBytes(workPath(f, "cmd.html")), QByteArray("new old\n"));
    QCOMPARE(f.active()->caption(), QString("cmd.html"));
    QVERIFY(f.active()->DocumentPath.isEmpty());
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
    QVERIFY(f.active()->DocumentPath.isEmpty());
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
    const QString path = workPath(f, "existing.html");
    f.writeFile("work/existing.html", "a much longer old content that must go entirely\r\n");
    const QFile::Permissions privateFile = QFile::ReadOwner | QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(path, privateFile));
    f.editor()->ReplaceSelection("short");
    f.dialogs.saveAnswers.enqueue(path);
    f.trigger("N2");
    const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(path) & ~user, privateFile);   // still private
    QVERIFY(f.dialogs.questions.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(fileBytes(path), QByteArray("short\r\n"));
    QCOMPARE(f.active()->caption(), path);
    QCOMPARE(f.active()->DocumentPath, path);
    QVERIFY(!f.editor()->isModified());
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
    const QString path = workPath(f, target);
    if (command == QLatin1String("savem"))
        openThroughDialog(f, path);   // a name that names no file yet
    f.editor()->ReplaceSelection("keep me");
    const QString caption = f.active()->caption();
    const QString documentPath = f.active()->DocumentPath;
    f.dialogs.saveAnswers.enqueue(path);
    f.trigger(command);
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.first();
    QVERIFY2(error.contains(path) && error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    QCOMPARE(f.active()->caption(), caption);
    QCOMPARE(f.active()->DocumentPath, documentPath);
    QVERIFY(f.editor()->isModified());
    QCOMPARE(f.editor()->lines(), QStringList("keep me"));
    QCOMPARE(fileBytes(workPath(f, "plain.txt")), QByteArray("a file, no folder\r\n"));
}

void FileCommandsTest::failedWriteLeavesTheOldFileWhole()
{
    FrameFixture f;
    f.start();
    const QString path = workPath(f, "big.html");
    const QByteArray old = "<p>the old file</p>\r\n";
    writeBytes(path, old);
    openThroughDialog(f, path);
    f.editor()->ReplaceSelection(QString(64 * 1024, QLatin1Char('x')));
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        f.trigger("savem");
    }
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(path), qPrintable(f.dialogs.errors.first()));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(f.dir.filePath("work")).entryList(QDir::Files | QDir::Hidden), QStringList("big.html"));
    QVERIFY(f.editor()->isModified());

    f.trigger("savem");   // room again: the edit is not lost
    QVERIFY(fileBytes(path).startsWith(QByteArray(64 * 1024, 'x') + "<p>the old file</p>\r\n"));
    QVERIFY(!f.editor()->isModified());
}

void FileCommandsTest::unchangedDocumentIsWrittenBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("LF, last line without break")
        << QByteArray("a\nb") << QStringList({"a", "b"}) << QByteArray("a\nb\n");
    QTest::newRow("LF") << QByteArray("a\n\nb\n") << QStringList({"a", "", "b"}) << QByteArray("a\n\nb\n");
    QTest::newRow("CR LF with a stray LF")
        << QByteArray("a\r\nb\nc\r\n") << QStringList({"a", "b", "c"}) << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("CR") << QByteArray("a\rb\r") << QStringList({"a", "b"}) << QByteArray("a\rb\r");
    QTest::newRow("CR and LF apart is CR LF")
        << QByteArray("a\rb\nc") << QStringList({"a", "b", "c"}) << QByteArray("a\r\nb\r\nc\r\n");
    QTest::newRow("no break at all") << QByteArray("abc") << QStringList("abc") << QByteArray("abc\r\n");
    QTest::newRow("NUL ends a line")
        << QByteArray("a\0b\nc\0", 6) << QStringList({"a", "b", "c"}) << QByteArray("a\nb\nc\n");
    QTest::newRow("empty file") << QByteArray() << QStringList() << QByteArray();
    QTest::newRow("two empty lines") << QByteArray("\r\n\r\n") << QStringList({"", ""}) << QByteArray("\r\n\r\n");
    QTest::newRow("UTF-8") << QByteArray("Привет\n€\n") << QStringList({"Привет", "€"})
                           << QByteArray("Привет\n€\n");
    QTest::newRow("Windows-1251, 0x98 kept")
        << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\x98\r\n\x88\r\n") << QStringList({"Привет\u0098", "€"})
        << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\x98\r\n\x88\r\n");
    QTest::newRow("byte-order mark kept as text")
        << QByteArray("\xEF\xBB\xBFx\n") << QStringList("\uFEFFx") << QByteArray("\xEF\xBB\xBFx\n");
}

void FileCommandsTest::unchangedDocumentIsWrittenBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, written);
    FrameFixture f;
    f.start();
    const QString path = workPath(f, "round.html");
    writeBytes(path, file);
    openThroughDialog(f, path);
    QCOMPARE(f.editor()->lines(), lines);
    f.trigger("savem");
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(f.dialogs.informations.isEmpty());
    QCOMPARE(fileBytes(path), written);
    QVERIFY(!f.editor()->isModified());
}

void FileCommandsTest::largeFileIsWrittenBack_data()
{
    // Files this large are read piece by piece; the pieces are 4 MiB long.
    QTest::addColumn<QByteArray>("atTheSeam");   // bytes that straddle the first seam
    QTest::newRow("CR | LF") << QByteArray("\r\n");
    QTest::newRow("a letter of two bytes") << QByteArray("Ж");
    QTest::newRow("Windows-1251 letters and CR | LF") << QByteArray("\xC6\r\n");
}

void FileCommandsTest::largeFileIsWrittenBack()
{
    QFETCH(QByteArray, atTheSeam);
    constexpr qsizetype seam = 4 * 1024 * 1024;
    QByteArray line = "<p>0123456789 abcdefghij</p>\r\n";
    QByteArray bytes;
    bytes.reserve(9 * 1024 * 1024);
    while (bytes.size() < seam - 1)
        bytes.append(line);
    bytes.truncate(seam - 1);
    bytes.append(atTheSeam);
    while (bytes.size() < 9 * 1024 * 1024)
        bytes.append(line);
    bytes.append("last line\r\n");

    FrameFixture f;
    f.start();
    const QString path = workPath(f, "large.html");
    writeBytes(path, bytes);
    openThroughDialog(f, path);
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.editor()->line(f.editor()->lineCount() - 1), QString("last line"));
    f.trigger("savem");
    const QByteArray back = fileBytes(path);
    QCOMPARE(back.size(), bytes.size());
    QVERIFY(back == bytes);
}

void FileCommandsTest::binaryFileSettlesAfterOneSave()
{
    // Every byte value, CR, LF and NUL among them, in no order: the first
    // save may change the breaks, after that nothing changes any more.
    QRandomGenerator random(20240601);
    QByteArray bytes(20000, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = workPath(f, "binary.bin");
    writeBytes(path, bytes);
    openThroughDialog(f, path);
    QVERIFY(f.dialogs.errors.isEmpty());
    QVERIFY(f.editor()->lineCount() > 1);
    f.trigger("savem");
    const QByteArray once = fileBytes(path);
    QVERIFY(!once.isEmpty());
    const QStringList lines = f.editor()->lines();

    openThroughDialog(f, path);
    QCOMPARE(frame.documents().size(), 3);
    QCOMPARE(f.editor()->lines(), lines);
    f.trigger("savem");
    QVERIFY(fileBytes(path) == once);
    QVERIFY(f.dialogs.informations.isEmpty());
}

void FileCommandsTest::windows1251FallsBackToUtf8Once()
{
    FrameFixture f;
    f.start();
    const QString path = workPath(f, "ru.html");
    writeBytes(path, "\xCF\xF0\xE8\xE2\xE5\xF2\n");   // "Привет", LF
    openThroughDialog(f, path);

    f.editor()->ReplaceSelection("ё");   // the code page holds it
    f.trigger("savem");
    QCOMPARE(fileBytes(path), QByteArray("\xB8\xCF\xF0\xE8\xE2\xE5\xF2\n"));
    QVERIFY(f.dialogs.informations.isEmpty());

    f.editor()->ReplaceSelection("中");
    f.trigger("savem");
    QCOMPARE(fileBytes(path), QByteArray("ё中Привет\n"));
    QCOMPARE(f.dialogs.informations.size(), 1);
    QVERIFY2(f.dialogs.informations.first().contains(path), qPrintable(f.dialogs.informations.first()));
    QVERIFY(!f.editor()->isModified());
    QVERIFY(f.dialogs.errors.isEmpty());

    f.editor()->ReplaceSelection("ж");   // UTF-8 now, without a second word
    f.trigger("savem");
    QCOMPARE(fileBytes(path), QByteArray("ё中жПривет\n"));
    QCOMPARE(f.dialogs.informations.size(), 1);

    // Save As to another file keeps the document's code page.
    const QString copy = workPath(f, "copy.html");
    f.dialogs.saveAnswers.enqueue(copy);
    f.trigger("N2");
    QCOMPARE(fileBytes(copy), QByteArray("ё中жПривет\n"));
    QCOMPARE(f.dialogs.informations.size(), 1);
}

void FileCommandsTest::printDialogIsShownWithoutADocument()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("<p>x</p>");
    f.trigger("printm");   // cancelled
    QCOMPARE(f.dialogs.printDialogs, 1);
    QVERIFY(f.editor()->isModified());

    f.dialogs.confirmAnswers.enqueue(true);
    FrameFixture::closeWindow(f.active());
    QCOMPARE(frame.documents().size(), 0);
    QTemporaryDir out;
    f.dialogs.printToPdf = out.filePath("none.pdf");
    f.trigger("printb");
    QCOMPARE(f.dialogs.printDialogs, 2);
    QVERIFY(!QFile::exists(f.dialogs.printToPdf));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void FileCommandsTest::printWritesTheTextWrappedWithBoldTags()
{
    FrameFixture f;
    f.start();
    QStringList words;
    for (int i = 1; i <= 60; ++i)
        words.append(QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0')));
    const QStringList lines{"<html>", "<body>", "<p>" + words.join(' ') + "</p>", "plain closing text", "</body>",
                            "</html>"};
    f.editor()->setLines(lines);
    f.editor()->setModified(false);
    const QString caption = f.active()->caption();

    QTemporaryDir out;
    f.dialogs.printToPdf = out.filePath("printed.pdf");
    f.trigger("printm");
    QCOMPARE(f.dialogs.printDialogs, 1);
    QVERIFY(QFile::exists(f.dialogs.printToPdf));
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.editor()->lines(), lines);
    QVERIFY(!f.editor()->isModified());
    QCOMPARE(f.active()->caption(), caption);

    const QString text = pdfTool("pdftotext", {f.dialogs.printToPdf, "-"});
    for (const QString &expected : {QString("<html>"), QString("plain closing text"), QString("</html>")})
        QVERIFY2(text.contains(expected), qPrintable(text));
    const QStringList printed = text.split(QLatin1Char('\n'));
    int firstRow = -1, lastRow = -1;
    for (int row = 0; row < printed.size(); ++row) {
        if (printed[row].contains("word001"))
            firstRow = row;
        if (printed[row].contains("word060"))
            lastRow = row;
    }
    QVERIFY2(firstRow >= 0 && lastRow > firstRow, qPrintable(text));   // wrapped, nothing cut off
    for (const QString &word : words)
        QVERIFY2(text.contains(word), qPrintable(word));

    const QString fonts = pdfTool("pdffonts", {f.dialogs.printToPdf});
    const QRegularExpression bold("Bold", QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(fonts.contains(bold), qPrintable(fonts));

    // Without a tag nothing is bold.
    f.editor()->setLines({"only plain words"});
    f.dialogs.printToPdf = out.filePath("plain.pdf");
    f.trigger("printm");
    QVERIFY(pdfTool("pdftotext", {f.dialogs.printToPdf, "-"}).contains("only plain words"));
    const QString plainFonts = pdfTool("pdffonts", {f.dialogs.printToPdf});
    QVERIFY2(plainFonts.contains("TrueType") && !plainFonts.contains(bold), qPrintable(plainFonts));
}

void FileCommandsTest::printFailureIsReported()
{
    FrameFixture f;
    f.start();
    f.editor()->ReplaceSelection("<p>x</p>");
    QTemporaryDir out;
    f.dialogs.printToPdf = out.filePath("gone/printed.pdf");
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    f.trigger("printm");
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(f.dialogs.printToPdf), qPrintable(f.dialogs.errors.first()));
    QVERIFY(f.editor()->isModified());
    QCOMPARE(f.editor()->lines(), QStringList("<p>x</p>"));

    f.editor()->selectAll();
    f.editor()->deleteSelection();   // nothing to print is no failure
    f.dialogs.printToPdf = out.filePath("empty.pdf");
    f.trigger("printm");
    QCOMPARE(f.dialogs.errors.size(), 1);
}

QTEST_MAIN(FileCommandsTest)
#include "tst_app_filecommands.moc"
