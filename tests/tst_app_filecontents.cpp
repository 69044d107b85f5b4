// What Open and Save do to a file's bytes: line breaks, code pages, NUL
// bytes, binary and large files, the UTF-8 fallback and a write that fails
// half way.

#include "platform/filewriter.h"
#include "support/framefixture.h"
#include "support/filesystemlimits.h"

#include <QRandomGenerator>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

class FileContentsTest : public QObject {
    Q_OBJECT
    QTemporaryDir cache_;
private slots:
    // Copies of files written in place go to this test's own cache folder.
    void initTestCase() { qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path())); }
    void init() { QDir(inPlaceCopyFolder()).removeRecursively(); }
    void failedWriteLeavesTheOldFileWhole_data();
    void failedWriteLeavesTheOldFileWhole();
    void unchangedDocumentIsWrittenBack_data();
    void unchangedDocumentIsWrittenBack();
    void largeFileIsWrittenBack_data();
    void largeFileIsWrittenBack();
    void binaryFileSettlesAfterOneSave();
    void windows1251FallsBackToUtf8Once();
    void aFolderThatTakesNoNewFilesIsSavedInPlace();
    void aSaveInPlaceThatStopsSaysWhereTheOldTextIs();
};

void FileContentsTest::failedWriteLeavesTheOldFileWhole_data()
{
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file size limit") << "size" << "File too large";
    // A short write on a full disk sets no error of its own; the system's
    // text must reach the person all the same.
    QTest::newRow("full disk") << "disk" << "No space left on device";
}

void FileContentsTest::failedWriteLeavesTheOldFileWhole()
{
    QFETCH(QString, limit);
    QFETCH(QString, reason);
    FrameFixture f;
    f.start();
    const QString folder = f.workPath("site");
    QDir().mkpath(folder);
    std::optional<SmallFilesystem> disk;
    if (limit == "disk" && !disk.emplace(folder, 64 * 1024).mounted())
        QSKIP("no filesystem can be mounted here (needs root)");
    const QString path = folder + "/big.html";
    const QByteArray old = "<p>the old file</p>\r\n";
    writeBytes(path, old);
    f.openThroughDialog(path);
    f.editor()->ReplaceSelection(QString(256 * 1024, QLatin1Char('x')));
    {
        FileSizeLimit sizeLimit(limit == "size" ? 4096 : RLIM_INFINITY);
        QVERIFY(sizeLimit.ok());
        f.trigger("savem");
    }
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.first();
    QVERIFY2(error.contains(path) && error.contains(reason), qPrintable(error));
    QCOMPARE(fileBytes(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList("big.html"));
    QVERIFY(f.editor()->isModified());

    if (limit == "size") {
        f.trigger("savem");   // room again: the edit is not lost
        QVERIFY(fileBytes(path).startsWith(QByteArray(256 * 1024, 'x') + "<p>the old file</p>\r\n"));
        QVERIFY(!f.editor()->isModified());
    }
}

void FileContentsTest::unchangedDocumentIsWrittenBack_data()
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
    QTest::newRow("one empty line") << QByteArray("\n") << QStringList({""}) << QByteArray("\n");
    QTest::newRow("two empty lines") << QByteArray("\r\n\r\n") << QStringList({"", ""}) << QByteArray("\r\n\r\n");
    QTest::newRow("UTF-8") << QByteArray("Привет\n€\n") << QStringList({"Привет", "€"})
                           << QByteArray("Привет\n€\n");
    QTest::newRow("Windows-1251, 0x98 kept")
        << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\x98\r\n\x88\r\n") << QStringList({"Привет\u0098", "€"})
        << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2\x98\r\n\x88\r\n");
    QTest::newRow("byte-order mark kept as text")
        << QByteArray("\xEF\xBB\xBFx\n") << QStringList("\uFEFFx") << QByteArray("\xEF\xBB\xBFx\n");
}

void FileContentsTest::unchangedDocumentIsWrittenBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, written);
    FrameFixture f;
    f.start();
    const QString path = f.workPath("round.html");
    writeBytes(path, file);
    f.openThroughDialog(path);
    QCOMPARE(f.editor()->lines(), lines);
    f.trigger("savem");
    QVERIFY(f.dialogs.errors.isEmpty());
    // Only a zero byte is worth a word: saving turns it into a break.
    QCOMPARE(f.dialogs.informations.size(), file.contains('\0') ? 1 : 0);
    QCOMPARE(fileBytes(path), written);
    QVERIFY(!f.editor()->isModified());
}

void FileContentsTest::largeFileIsWrittenBack_data()
{
    // Files this large are read piece by piece; the pieces are 4 MiB long.
    QTest::addColumn<QByteArray>("atTheSeam");   // bytes that straddle the first seam
    QTest::newRow("CR | LF") << QByteArray("\r\n");
    QTest::newRow("a letter of two bytes") << QByteArray("Ж");
    QTest::newRow("Windows-1251 letters and CR | LF") << QByteArray("\xC6\r\n");
}

void FileContentsTest::largeFileIsWrittenBack()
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
    const QString path = f.workPath("large.html");
    writeBytes(path, bytes);
    f.openThroughDialog(path);
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.editor()->line(f.editor()->lineCount() - 1), QString("last line"));
    f.trigger("savem");
    const QByteArray back = fileBytes(path);
    QCOMPARE(back.size(), bytes.size());
    QVERIFY(back == bytes);
}

void FileContentsTest::binaryFileSettlesAfterOneSave()
{
    // Every byte value, CR, LF and NUL among them, in no order: the first
    // save may change the breaks, after that nothing changes any more.
    QRandomGenerator random(20240601);
    QByteArray bytes(20000, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(random.bounded(256));
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = f.workPath("binary.bin");
    writeBytes(path, bytes);
    f.openThroughDialog(path);
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.dialogs.informations.size(), 1);   // its zero bytes will be breaks
    QVERIFY2(f.dialogs.informations.first().contains(path), qPrintable(f.dialogs.informations.first()));
    QVERIFY(f.editor()->lineCount() > 1);
    f.trigger("savem");
    const QByteArray once = fileBytes(path);
    QVERIFY(!once.isEmpty());
    const QStringList lines = f.editor()->lines();

    f.openThroughDialog(path);
    QCOMPARE(frame.documents().size(), 3);
    QCOMPARE(f.editor()->lines(), lines);
    f.trigger("savem");
    QVERIFY(fileBytes(path) == once);
    QCOMPARE(f.dialogs.informations.size(), 1);   // the saved file holds no zero byte
}

void FileContentsTest::windows1251FallsBackToUtf8Once()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("ru.html");
    writeBytes(path, "\xCF\xF0\xE8\xE2\xE5\xF2\n");   // "Привет", LF
    f.openThroughDialog(path);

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
    const QString copy = f.workPath("copy.html");
    f.dialogs.saveAnswers.enqueue(copy);
    f.trigger("N2");
    QCOMPARE(fileBytes(copy), QByteArray("ё中жПривет\n"));
    QCOMPARE(f.dialogs.informations.size(), 1);
}

void FileContentsTest::aFolderThatTakesNoNewFilesIsSavedInPlace()
{
    FrameFixture f;
    f.start();
    const QString folder = f.workPath("shared");
    QDir().mkpath(folder);
    const QString path = folder + "/page.html";
    writeBytes(path, "<p>old</p>\r\n");
    FolderWithoutNewFiles shared(folder);
    if (!shared.refusesNewFiles())
        QSKIP("no folder here can be made to refuse new files");
    f.openThroughDialog(path);
    f.editor()->ReplaceSelection("<h1>new</h1>");
    f.trigger("savem");
    QVERIFY2(f.dialogs.errors.isEmpty(), qPrintable(f.dialogs.errors.join('\n')));
    QCOMPARE(fileBytes(path), QByteArray("<h1>new</h1><p>old</p>\r\n"));
    QVERIFY(!f.editor()->isModified());
}

void FileContentsTest::aSaveInPlaceThatStopsSaysWhereTheOldTextIs()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    const QByteArray old = "<p>the old page</p>\r\n";
    writeBytes(path, old);
    // A second name: the file is written in place, so that both see the text.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(f.workPath("alias.html")).constData()),
             0);
    f.openThroughDialog(path);
    f.editor()->ReplaceSelection(QString(64 * 1024, QLatin1Char('x')));
    {
        FileSizeLimit limit(4096);
        QVERIFY(limit.ok());
        f.trigger("savem");
    }
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.first();
    const QStringList copies = QDir(inPlaceCopyFolder()).entryList(QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString copy = inPlaceCopyFolder() + '/' + copies.first();
    QVERIFY2(error.contains(path) && error.contains("не полностью") && error.contains(copy), qPrintable(error));
    QCOMPARE(fileBytes(copy), old);
    QVERIFY(f.editor()->isModified());

    f.trigger("savem");
    QVERIFY(fileBytes(f.workPath("alias.html")).startsWith(QByteArray(64 * 1024, 'x') + old));
    QVERIFY(!f.editor()->isModified());
    QCOMPARE(fileBytes(copy), old);   // the person's to keep or delete
}

QTEST_MAIN(FileContentsTest)
#include "tst_app_filecontents.moc"
