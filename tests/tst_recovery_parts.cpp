// The parts of the journal of unsaved documents below the frame: whether an
// editor's text differs from its file, the copy format and its damage, the
// writer's order and failures, and the folders of running and ended programs.

#include "document/editor/editor.h"
#include "recovery/recoverycopy.h"
#include "recovery/recoverystore.h"
#include "recovery/recoverywriter.h"
#include "support/editorsteps.h"
#include "support/files.h"

#include <Qsci/qsciscintillabase.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace platform;
using namespace document;
using namespace recovery;

// Checks the building blocks of crash recovery one by one: the editor's unsaved-text flag, the
// recovery copy's byte format, the background writer and the store of folders. The table-driven
// tests get their rows from a _data slot, and the two metatypes declared here let editor steps and
// whole copies be columns of such tables. Most copies start from sampleCopy(), which is written to
// disk, read back and compared. Tests that touch files work in a temporary folder of their own, so
// nothing on disk passes from one test to the next. Where the writer is used, waitUntilDone() has
// to come before the disk or its failures are looked at.
Q_DECLARE_METATYPE(std::function<void(Editor &)>)
Q_DECLARE_METATYPE(RecoveryCopy)

namespace {

// The sample has non-Latin names and text, and times with milliseconds, so a format that lost
// either would fail the round trip. Its path and its file size and time are made-up values: no
// such file needs to exist.
RecoveryCopy sampleCopy()
{
    RecoveryCopy copy;
    copy.caption = QStringLiteral("/home/ann/site/страница.html");
    copy.documentPath = copy.caption;
    copy.file = copy.caption;
    copy.format = {LineBreak::Lf, codepage::CodePage::Windows1251};
    copy.caretLine = 3;
    copy.caretColumn = 7;
    copy.modified = true;
    copy.changed = QDateTime(QDate(2024, 12, 20), QTime(10, 30, 15, 250), Qt::UTC);
    copy.fileSize = 1234;
    copy.fileModified = QDateTime(QDate(2024, 12, 19), QTime(9, 0, 1, 5), Qt::UTC);
    copy.text = QStringLiteral("<p>Привет</p>\n\nконец").toUtf8();
    return copy;
}

// The text follows the header directly, with nothing after it. The damage rows build on this:
// cutting one byte from the end shortens the text, not the header.
QByteArray encoded(const RecoveryCopy &copy)
{
    return recoveryHeader(copy) + copy.text;
}

// Looks exactly one level down, as copies lie in a program's folder and not in the recovery folder
// itself. Entries look like "killed/000001.copy"; a folder that does not exist gives an empty
// list.
QStringList copiesBelow(const QString &folder)
{
    QStringList found;
    for (const QFileInfo &sub : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &name : QDir(sub.filePath()).entryList({QStringLiteral("*.copy")}, QDir::Files))
            found.append(sub.fileName() + QLatin1Char('/') + name);
    return found;
}

} // namespace

// Qt Test runs the private slots, and before a test it calls the slot of the same name ending in
// _data to fill its rows. The two names must change together, or the test finds no table and its
// QFETCH fails.
class RecoveryPartsTest : public QObject {
    Q_OBJECT
private slots:
    void unsavedTextFollowsTheUndoHistory_data();
    void unsavedTextFollowsTheUndoHistory();
    void copyOfTheTextLeavesTheEditorAsItWas();
    void copyRoundTrips_data();
    void copyRoundTrips();
    void damagedCopiesAreTold_data();
    void damagedCopiesAreTold();
    void changedFileIsTold_data();
    void changedFileIsTold();
    void writerKeepsWhatWasAskedLast_data();
    void writerKeepsWhatWasAskedLast();
    void writerReportsEveryWriteByItsPath();
    void runningProgramsKeepTheirCopies();
    void theOwnFolderIsMadeWhenFirstNeeded();
    void endedProgramsLeaveTheirCopies();
    void takenFoldersGoOnceEmpty();
};

void RecoveryPartsTest::unsavedTextFollowsTheUndoHistory_data()
{
    using Step = std::function<void(Editor &)>;
    QTest::addColumn<Step>("steps");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("untouched") << Step([](Editor &) {}) << false;
    QTest::newRow("typed") << Step([](Editor &e) { typeText(&e, "ab"); }) << true;
    QTest::newRow("typed and undone") << Step([](Editor &e) { typeText(&e, "ab"); e.undo(); }) << false;
    // The modified mark and unsaved text are separate things: setting the mark changes no text, so
    // there is nothing to recover.
    QTest::newRow("marked modified only") << Step([](Editor &e) { e.setModified(true); }) << false;
    QTest::newRow("saved") << Step([](Editor &e) { typeText(&e, "ab"); e.markSaved(); }) << false;
    // The save is taken with "ab" in the editor. Undoing the "c" leads back to just that text, so
    // it matches the file again.
    QTest::newRow("undone back to the save") << Step([](Editor &e) {
        typeText(&e, "ab");
        e.markSaved();
        e.ReplaceSelection("c");
        e.undo();
    }) << false;
    // The save holds "a" and the undo leaves the editor empty, so undoing can make a text unsaved
    // as well as saved.
    QTest::newRow("undone past the save") << Step([](Editor &e) {
        e.ReplaceSelection("a");
        e.markSaved();
        e.undo();
    }) << true;
    // The undo history does not show this change, so a check that relied on the history alone
    // would miss the added line.
    QTest::newRow("line appended without undo") << Step([](Editor &e) { e.appendLine("<html>"); }) << true;
    // Loading starts afresh: the typed "ab" is gone and the loaded text is the new saved state.
    // The 4 is the length of the text in bytes.
    QTest::newRow("loaded after typing") << Step([](Editor &e) {
        typeText(&e, "ab");
        e.loadUtf8("file", 4);
    }) << false;
    // A text loaded from a copy would count as saved after the load, as in the row above, so
    // markUnsaved() has to come after loadUtf8().
    QTest::newRow("restored") << Step([](Editor &e) {
        e.loadUtf8("copy", 4);
        e.markUnsaved();
    }) << true;
}

// Runs a row's steps on a fresh editor, then compares the flag. A notice is demanded only where
// text ends up unsaved; rows ending as saved may send notices or not.
void RecoveryPartsTest::unsavedTextFollowsTheUndoHistory()
{
    QFETCH(std::function<void(Editor &)>, steps);
    QFETCH(bool, unsaved);
    Editor editor;
    int notices = 0;
    connect(&editor, &Editor::contentChanged, [&] { ++notices; });
    steps(editor);
    // Lets notices that travel through the event queue arrive before they are counted.
    QCoreApplication::processEvents();
    QCOMPARE(editor.hasUnsavedText(), unsaved);
    if (unsaved)
        QVERIFY(notices > 0);
}

// Scintilla keeps its text in one buffer with a gap at the place of the last edit, and moving that
// gap shifts the text between the old and the new place. Taking a copy must leave the gap where it
// is, so that frequent copies of a long text do not disturb typing.
void RecoveryPartsTest::copyOfTheTextLeavesTheEditorAsItWas()
{
    Editor editor;
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "Строка " + QByteArray::number(i) + "\n";
    text.chop(1);
    loadText(&editor, QString::fromUtf8(text));
    editor.setCaret(1000, 3);
    editor.ReplaceSelection("вставка");   // the control's gap now stands here
    auto *control = editor.findChild<QsciScintillaBase *>();
    const long gap = control->SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION);
    // With the gap at either end the text would lie in one piece, and the test would say nothing
    // about joining two.
    QVERIFY(gap > 0 && gap < long(text.size()));

    const QByteArray copy = editor.copyOfTextUtf8();
    // The gap is compared before textUtf8() is called, so whatever that call does to the gap
    // cannot blur the result.
    QCOMPARE(control->SendScintilla(QsciScintillaBase::SCI_GETGAPPOSITION), gap);
    QCOMPARE(copy, editor.textUtf8().toByteArray());
    // This piece spans the place of the edit, so it comes out right only if both sides of the gap
    // are joined without loss or overlap.
    QVERIFY(copy.contains("Строка 998\nСтвставкарока 999\n"));
}

void RecoveryPartsTest::copyRoundTrips_data()
{
    QTest::addColumn<RecoveryCopy>("copy");
    QTest::newRow("opened file") << sampleCopy();
    // Everything but caption and text keeps its default, so times that were never set must also
    // come back equal.
    RecoveryCopy fresh;
    fresh.caption = "New1";
    fresh.text = "x";
    QTest::newRow("new document, no file, no times") << fresh;
    RecoveryCopy odd = sampleCopy();
    // The caption holds the characters that could break a header made of key=value lines: a
    // backslash, both line break characters and an equals sign.
    odd.caption = "a\\b\nc\rd=e";
    // Here a real backslash is followed by the letter n. If only line breaks were escaped and
    // backslashes were not, this would come back as a line break.
    odd.file = "/tmp/x\\n/y";
    odd.format = {LineBreak::Cr, codepage::CodePage::Utf8};
    QTest::newRow("line breaks and backslashes in names") << odd;
    RecoveryCopy empty = sampleCopy();
    // The text has no bytes, so the one empty line can be told only by its flag, which has to
    // travel in the header.
    empty.text.clear();
    empty.oneEmptyLine = true;
    empty.format.lineBreak = LineBreak::CrLf;
    QTest::newRow("one empty line") << empty;
    RecoveryCopy unloaded = sampleCopy();
    // The document keeps its path while the file name is empty, so the two must be stored apart
    // and not derived from each other.
    unloaded.file.clear();
    unloaded.notLoaded = true;
    QTest::newRow("file that did not load") << unloaded;
    RecoveryCopy binary = sampleCopy();
    binary.text = QByteArray("\n\nа\0б\n\n", 11);
    QTest::newRow("text opening with empty lines, zero byte inside") << binary;
}

void RecoveryPartsTest::copyRoundTrips()
{
    QFETCH(RecoveryCopy, copy);
    QTemporaryDir dir;
    const QString path = dir.filePath("1.copy");
    writeRecoveryCopy(path, copy);
    const std::optional<RecoveryCopy> read = readRecoveryCopy(path);
    // Ends the test here when nothing was read, as the lines below use the value without asking
    // again.
    QVERIFY(read);
    QCOMPARE(read->caption, copy.caption);
    QCOMPARE(read->documentPath, copy.documentPath);
    QCOMPARE(read->file, copy.file);
    QCOMPARE(read->notLoaded, copy.notLoaded);
    QCOMPARE(read->isNewDocument(), copy.isNewDocument());
    QCOMPARE(read->format.lineBreak, copy.format.lineBreak);
    QCOMPARE(read->format.codePage, copy.format.codePage);
    QCOMPARE(read->caretLine, copy.caretLine);
    QCOMPARE(read->caretColumn, copy.caretColumn);
    QCOMPARE(read->modified, copy.modified);
    QCOMPARE(read->oneEmptyLine, copy.oneEmptyLine);
    QCOMPARE(read->changed, copy.changed);
    QCOMPARE(read->fileSize, copy.fileSize);
    QCOMPARE(read->fileModified, copy.fileModified);
    QCOMPARE(read->text, copy.text);

    // Starts at -1, so a header read that never sets the size fails even in the row with no text,
    // where 0 is expected.
    qint64 size = -1;
    const std::optional<RecoveryCopy> header = readRecoveryHeader(path, &size);
    QVERIFY(header);
    QCOMPARE(header->caption, copy.caption);
    // Reading the header alone leaves the text empty and gives only its length in bytes, which
    // lets copies be listed without holding their texts.
    QCOMPARE(header->text, QByteArray());
    QCOMPARE(size, copy.text.size());
}

// Rows with a false headerSound must be refused by the header read too. Among them are a missing
// and an extra byte of text, so that read also checks the stated length against the size of the
// file.
void RecoveryPartsTest::damagedCopiesAreTold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerSound");   // damage that only the checksum finds
    const QByteArray whole = encoded(sampleCopy());
    const QByteArray header = recoveryHeader(sampleCopy());
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut in the header") << whole.left(40) << false;
    QTest::newRow("cut after the header") << header << false;
    QTest::newRow("last byte missing") << whole.chopped(1) << false;
    QTest::newRow("a byte too many") << whole + "x" << false;
    QByteArray flipped = whole;
    // The third byte from the end is the second byte of "е" in "конец". The change turns 0xB5 into
    // 0x95, which makes it a capital "Е": still valid UTF-8 of the same length, so neither
    // decoding nor the length gives it away.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] ^ 0x20;
    QTest::newRow("a bit changed in the text") << flipped << true;
    QTest::newRow("not a copy") << QByteArray("<html>\n\n</html>") << false;
    // If a replacement found nothing to replace, the copy would stay whole and decode, and the row
    // would fail. So these rows also notice when the header's wording changes.
    QTest::newRow("another format") << QByteArray(whole).replace("copy 1\n", "copy 9\n") << false;
    QTest::newRow("unknown code page") << QByteArray(whole).replace("Windows-1251", "KOI8-R") << false;
    QTest::newRow("length no number") << QByteArray(whole).replace("length=", "length=x") << false;
    QTest::newRow("zero bytes") << QByteArray(4096, '\0') << false;
}

// The same bytes are refused from memory and from a file, and a file that does not exist gives no
// header rather than an error.
void RecoveryPartsTest::damagedCopiesAreTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerSound);
    QVERIFY(!decodeRecoveryCopy(bytes));
    QTemporaryDir dir;
    const QString path = dir.filePath("1.copy");
    writeBytes(path, bytes);
    QVERIFY(!readRecoveryCopy(path));
    qint64 size = 0;
    QCOMPARE(bool(readRecoveryHeader(path, &size)), headerSound);
    QVERIFY(!readRecoveryHeader(dir.filePath("missing.copy"), &size));
}

void RecoveryPartsTest::changedFileIsTold_data()
{
    QTest::addColumn<bool>("existedThen");
    QTest::addColumn<int>("change");   // 0 none, 1 rewritten, 2 removed, 3 created
    QTest::addColumn<bool>("changed");
    QTest::newRow("untouched") << true << 0 << false;
    QTest::newRow("rewritten") << true << 1 << true;
    QTest::newRow("removed") << true << 2 << true;
    QTest::newRow("still none") << false << 0 << false;
    QTest::newRow("created since") << false << 3 << true;
}

void RecoveryPartsTest::changedFileIsTold()
{
    QFETCH(bool, existedThen);
    QFETCH(int, change);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    RecoveryCopy copy;
    copy.file = dir.filePath("page.html");
    if (existedThen)
        writeBytes(copy.file, "old");
    copy.noteFile();
    // A file that is not there is noted as size -1, which keeps it apart from an empty file of
    // size 0; "old" gives 3.
    QCOMPARE(copy.fileSize, existedThen ? 3 : -1);
    if (change == 1) {
        // The same three bytes are written again, so the size stays 3 and only the time can tell.
        // It is set five seconds past the noted one, as a quick rewrite could otherwise fall on
        // the same time.
        writeBytes(copy.file, "old");
        QFile file(copy.file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(copy.fileModified.addSecs(5), QFileDevice::FileModificationTime));
    } else if (change == 2) {
        QVERIFY(QFile::remove(copy.file));
    } else if (change == 3) {
        writeBytes(copy.file, "new");
    }
    QCOMPARE(copy.fileChangedSince(), changed);
}

void RecoveryPartsTest::writerKeepsWhatWasAskedLast_data()
{
    QTest::addColumn<QString>("jobs");   // w: write the next text, r: remove
    QTest::addColumn<QByteArray>("left");   // the text on disk at the end; empty: no file
    QTest::newRow("write") << "w" << QByteArray("1");
    QTest::newRow("write, remove") << "wr" << QByteArray();
    QTest::newRow("remove, write") << "rw" << QByteArray("2");
    QTest::newRow("many writes") << "wwwwwwwwww" << QByteArray("10");
    QTest::newRow("writes, remove, write") << "wwwrw" << QByteArray("5");
}

// The jobs are queued without waiting in between, so a later one may be asked for while an earlier
// one is still under way. Only the final state on disk is checked, not how many writes took place.
void RecoveryPartsTest::writerKeepsWhatWasAskedLast()
{
    QFETCH(QString, jobs);
    QFETCH(QByteArray, left);
    QTemporaryDir dir;
    const QString path = dir.filePath("1.copy");
    RecoveryWriter writer([](const QString &) {});
    int n = 0;
    for (const QChar job : jobs) {
        // Removals count too, so a text names its job: in "wwwrw" the removal is job 4 and the
        // last write leaves "5".
        ++n;
        if (job == 'r') {
            writer.remove(path);
            continue;
        }
        auto copy = std::make_unique<RecoveryCopy>(sampleCopy());
        copy->text = QByteArray::number(n);
        writer.write(path, std::move(copy));
    }
    writer.waitUntilDone();
    QVERIFY(!writer.failureOf(path));
    const std::optional<RecoveryCopy> read = readRecoveryCopy(path);
    // A missing file reads as an empty text. No job writes an empty one, as the numbers start at
    // 1, so the two cannot be confused.
    QCOMPARE(read ? read->text : QByteArray(), left);
    QCOMPARE(QFile::exists(path), !left.isEmpty());
    // Nothing else is left in the folder: no temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), left.isEmpty() ? 0 : 1);
}

// The callback gets one message per write, empty on success, while failureOf() keeps the failure
// of one path. A later success elsewhere must not hide an earlier failure.
void RecoveryPartsTest::writerReportsEveryWriteByItsPath()
{
    QTemporaryDir dir;
    QStringList told;
    std::mutex mutex;
    // The callback may run on the writer's thread, hence the lock. The list and the mutex are
    // declared before the writer, so they are destroyed after it and outlive its last report.
    RecoveryWriter writer([&](const QString &failure) {
        const std::lock_guard<std::mutex> lock(mutex);
        told.append(failure);
    });
    // The folder "gone" does not exist yet, which is what makes this write fail.
    const QString bad = dir.filePath("gone/1.copy");
    const QString good = dir.filePath("1.copy");
    const QString other = dir.filePath("2.copy");
    const auto write = [&](const QString &path) { writer.write(path, std::make_unique<RecoveryCopy>(sampleCopy())); };
    write(good);
    write(bad);
    write(other);   // the last job works; the one before it did not
    writer.waitUntilDone();
    const std::optional<WriteFailure> failure = writer.failureOf(bad);
    QVERIFY(failure);
    QVERIFY2(failure->message.contains(bad), qPrintable(failure->message));
    // The system's reason on its own too, without the file's name.
    QVERIFY2(!failure->reason.isEmpty() && !failure->reason.contains(bad), qPrintable(failure->reason));
    QVERIFY(!writer.failureOf(good));
    QVERIFY(!writer.failureOf(other));
    {
        const std::lock_guard<std::mutex> lock(mutex);
        QCOMPARE(told, QStringList({QString(), failure->message, QString()}));
    }

    // The failure holds until that file is written or removed.
    write(other);
    writer.waitUntilDone();
    QCOMPARE(writer.failureOf(bad).value_or(WriteFailure()).message, failure->message);
    QVERIFY(QDir(dir.path()).mkdir("gone"));
    write(bad);
    writer.waitUntilDone();
    QVERIFY(!writer.failureOf(bad));
    // With the folder gone again, the write fails anew; the removal below must then clear that
    // failure although there is no file to delete.
    QVERIFY(QDir(dir.filePath("gone")).removeRecursively());
    write(bad);
    writer.waitUntilDone();
    QVERIFY(writer.failureOf(bad));
    writer.remove(bad);
    writer.waitUntilDone();
    QVERIFY(!writer.failureOf(bad));
    // The change of the document's file is noted on the writer's side.
    QCOMPARE(readRecoveryCopy(good)->fileSize, -1);
}

// Stores stand in for programs here, and a store that lives is a program that runs. The first is
// held by a pointer so that it can end in the middle of the test.
void RecoveryPartsTest::runningProgramsKeepTheirCopies()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/recovery/";
    auto first = std::make_unique<RecoveryStore>(folder);
    QCOMPARE(first->error(), QString());
    writeRecoveryCopy(first->newCopyPath(), sampleCopy());
    {
        RecoveryStore second(folder);
        QCOMPARE(second.takeLeftCopies().size(), 0);
        second.releaseLeftCopies();
    }
    QCOMPARE(copiesBelow(folder).size(), 1);
    // One starting, between making its folder and locking it.
    QVERIFY(QDir().mkpath(folder + "starting"));
    {
        RecoveryStore second(folder);
        QCOMPARE(second.takeLeftCopies().size(), 0);
        second.releaseLeftCopies();
    }
    QVERIFY(QDir(folder + "starting").exists());
    // rmdir() removes only an empty folder, so its success also shows that the second store left
    // no lock file behind.
    QVERIFY(QDir().rmdir(folder + "starting"));
    // Ending the first store gives up its folder but leaves the copy, which the third store can
    // now take.
    first.reset();
    RecoveryStore third(folder);
    const QList<LeftCopy> left = third.takeLeftCopies();
    QCOMPARE(left.size(), 1);
    QVERIFY(left[0].header);
    QCOMPARE(left[0].header->caption, sampleCopy().caption);
    QCOMPARE(left[0].size, sampleCopy().text.size());
    // While one program offers them, another does not.
    RecoveryStore fourth(folder);
    // The third store is still alive and holds what it took, so the fourth must come away with
    // nothing.
    QCOMPARE(fourth.takeLeftCopies().size(), 0);
}

void RecoveryPartsTest::theOwnFolderIsMadeWhenFirstNeeded()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/recovery/";
    {
        RecoveryStore store(folder);
        // Creating a store touches no disk; asking for the first copy path makes the folder and
        // its lock.
        QVERIFY(!QDir(store.ownFolder()).exists());
        const QString copy = store.newCopyPath();
        QVERIFY(QFileInfo::exists(store.ownFolder() + "/lock"));
        QVERIFY(copy.startsWith(store.ownFolder() + '/'));
        QCOMPARE(store.error(), QString());
    }
    // No copy was written to the path handed out, so the store's own folder goes with it. The
    // recovery folder above may stay, but empty.
    QVERIFY(!QDir(folder).exists() || QDir(folder).isEmpty());
    // Asked first, the error is that of making the folder.
    writeBytes(dir.path() + "/file", "not a folder");
    // A plain file stands where the recovery folder should be, so no folder can be made below it.
    RecoveryStore blocked(dir.path() + "/file/");
    QVERIFY(blocked.error().startsWith("Cannot create folder"));
    QVERIFY(!blocked.errorReason().isEmpty());
}

void RecoveryPartsTest::endedProgramsLeaveTheirCopies()
{
    // Killed ones too: a lock naming a process that is gone, or no lock at
    // all (killed before it was made); and a damaged copy among them.
    QTemporaryDir dir;
    const QString folder = dir.path() + "/recovery/";
    QVERIFY(QDir().mkpath(folder + "killed"));
    QVERIFY(QDir().mkpath(folder + "unlocked"));
    // These are the lines of a QLockFile: process id, program name, host name. The host must be
    // this machine's, since QLockFile looks for the process only when the lock was made on the
    // same host.
    writeBytes(folder + "killed/lock", "999999999\nquillstone\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    RecoveryCopy older = sampleCopy();
    // One minute older than the copy in "killed", so the expected order is by time: by folder
    // name, "killed" would come first.
    older.changed = older.changed.addSecs(-60);
    writeRecoveryCopy(folder + "killed/000001.copy", sampleCopy());
    writeRecoveryCopy(folder + "unlocked/000001.copy", older);
    // Without a readable header the file's own time counts. It is written just now, later than the
    // sample's date in 2024, so it comes last.
    writeBytes(folder + "unlocked/000002.copy", "cut sho");

    RecoveryStore store(folder);
    const QList<LeftCopy> left = store.takeLeftCopies();
    QCOMPARE(left.size(), 3);
    // The oldest change first; a damaged copy counts by when it was written.
    QCOMPARE(left[0].path, folder + "unlocked/000001.copy");
    QCOMPARE(left[1].path, folder + "killed/000001.copy");
    QCOMPARE(left[2].path, folder + "unlocked/000002.copy");
    QVERIFY(!left[2].header);
    // For a damaged copy the size is that of the whole file, the 7 bytes of "cut sho", as no
    // header tells the length of the text.
    QCOMPARE(left[2].size, 7);
}

void RecoveryPartsTest::takenFoldersGoOnceEmpty()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/recovery/";
    QVERIFY(QDir().mkpath(folder + "a"));
    QVERIFY(QDir().mkpath(folder + "b"));
    writeRecoveryCopy(folder + "a/000001.copy", sampleCopy());
    // The name does not end in ".copy", so this leftover is not among the three copies offered,
    // and it must not keep folder "a" from being removed.
    writeBytes(folder + "a/000002.copy.Xy12ab", "a write that never finished");
    writeRecoveryCopy(folder + "b/000001.copy", sampleCopy());
    writeRecoveryCopy(folder + "b/000002.copy", sampleCopy());
    {
        RecoveryStore store(folder);
        const QList<LeftCopy> left = store.takeLeftCopies();
        QCOMPARE(left.size(), 3);
        // Adopting moves the copy into the store's own folder and returns its new path; the old
        // one is no longer valid. This leaves "a" without copies, so the release removes it.
        const QString adopted = store.adopt(folder + "a/000001.copy");
        QVERIFY(adopted.endsWith(".copy"));
        QCOMPARE(readRecoveryCopy(adopted)->text, sampleCopy().text);
        store.discard(folder + "b/000001.copy");
        store.releaseLeftCopies();
        QVERIFY(!QDir(folder + "a").exists());
        // One copy in "b" was neither adopted nor discarded, so the folder stays. Its lock has to
        // go, or the next store could not take it.
        QVERIFY(QFile::exists(folder + "b/000002.copy"));
        QVERIFY(!QFile::exists(folder + "b/lock"));
    }
    // The program's own folder stays while it holds a copy, and goes once
    // it holds none.
    QStringList left = copiesBelow(folder);
    // The adopted copy in the first store's own folder, and the one left in "b".
    QCOMPARE(left.size(), 2);
    {
        // This time there is no call of releaseLeftCopies(): the end of the store alone must
        // remove the emptied folders and its locks.
        RecoveryStore store(folder);
        for (const LeftCopy &copy : store.takeLeftCopies())
            store.discard(copy.path);
    }
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// The editor control is a widget and needs a full application object, so the variant without a
// user interface would not do here.
QTEST_MAIN(RecoveryPartsTest)
#include "tst_recovery_parts.moc"
