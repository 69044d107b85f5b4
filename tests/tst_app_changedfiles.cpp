// A document's file changed by another program: Save asks before it writes
// over the change, and a document without unsaved changes is offered the
// new file when its window or the frame becomes active, once per change.

#include "document/file/loadlimits.h"
#include "platform/messages.h"
#include "support/framefixture.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>

using namespace platform;
using namespace document;
using namespace app;

namespace {

const QByteArray kOld = "<p>old</p>\r\n";
const QByteArray kNew = "<p>new</p>\r\n"; // the same size

// Writes the file as another program does: in place, or through a new file
// renamed over it with the old one's size and time, so that only the inode
// tells.
void changeElsewhere(const QString &path, const QByteArray &bytes, bool replace = false)
{
    const QString script = replace ? QStringLiteral("printf '%s' \"$1\" > \"$2.new\" && touch -r \"$2\" \"$2.new\" "
                                                    "&& mv \"$2.new\" \"$2\"")
                                   : QStringLiteral("printf '%s' \"$1\" > \"$2\"");
    QCOMPARE(QProcess::execute("sh", {"-c", script, "sh", QString::fromLatin1(bytes), path}), 0);
}

// A file an hour old, so that a write now cannot keep its time by chance.
void writeOldFile(const QString &path, const QByteArray &bytes)
{
    writeBytes(path, bytes);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
}

void pressSave(FrameFixture &f)
{
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_S, Qt::ControlModifier);
}

// Another window takes the focus, then the frame again.
void activateAgain(FrameFixture &f)
{
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.activate();
    QCoreApplication::processEvents();
}

QString question(Message message, const QString &path)
{
    return messageDefault(message).arg(path);
}

} // namespace

class ChangedFilesTest : public QObject {
    Q_OBJECT
private slots:
    void saveAsksBeforeWritingOverAChange_data();
    void saveAsksBeforeWritingOverAChange();
    void ownWritesAndAGoneFileAskNothing();
    void uneditedDocumentIsOfferedTheNewFileOncePerChange();
    void editedDocumentIsNotOfferedAReload();
    void reloadThatFailsKeepsTheText();
};

void ChangedFilesTest::saveAsksBeforeWritingOverAChange_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("rewritten, No") << "rewritten" << true << false;
    QTest::newRow("rewritten, no edit since, No") << "rewritten" << false << false;
    QTest::newRow("replaced, same size and time, No") << "replaced" << true << false;
    QTest::newRow("made where there was none, No") << "made" << true << false;
    QTest::newRow("rewritten, Yes") << "rewritten" << true << true;
}

void ChangedFilesTest::saveAsksBeforeWritingOverAChange()
{
    QFETCH(QString, how);
    QFETCH(bool, edited);
    QFETCH(bool, overwrite);
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    if (how != "made")
        writeOldFile(path, kOld);
    f.openThroughDialog(path);
    if (edited)
        f.editor()->ReplaceSelection("mine ");
    const QString mine = f.editor()->lines().join("\r\n") + "\r\n";
    changeElsewhere(path, kNew, how == "replaced");

    f.dialogs.confirmAnswers.enqueue(overwrite);
    pressSave(f);
    QCOMPARE(f.dialogs.questions, QStringList(question(Message::ChangedOnDisk, path)));
    if (overwrite) {
        QCOMPARE(fileBytes(path), mine.toUtf8());
        QVERIFY(!f.editor()->isModified());
        pressSave(f); // now the file is ours again
        QCOMPARE(f.dialogs.questions.size(), 1);
        return;
    }
    // No keeps both as they are: the other program's file, the unsaved document.
    QCOMPARE(fileBytes(path), kNew);
    QVERIFY(f.editor()->isModified());
    QCOMPARE(f.editor()->lines().join("\r\n") + "\r\n", mine);
    pressSave(f); // and asks again
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(fileBytes(path), kNew);
}

void ChangedFilesTest::ownWritesAndAGoneFileAskNothing()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    writeOldFile(path, kOld);
    f.openThroughDialog(path);
    for (const char *typed : {"one ", "two "}) {
        f.editor()->ReplaceSelection(typed);
        pressSave(f);
    }
    QCOMPARE(fileBytes(path), "one two " + kOld);
    // Saved under a name of its own through Save As, the file is its own too.
    const QString other = f.workPath("other.html");
    f.dialogs.saveAnswers.enqueue(other);
    f.trigger("N2");
    f.editor()->ReplaceSelection("three ");
    pressSave(f);
    QCOMPARE(fileBytes(other), "one two three " + kOld);
    // A file that is gone loses nothing when it is written again.
    QVERIFY(QFile::remove(other));
    pressSave(f);
    QCOMPARE(fileBytes(other), "one two three " + kOld);
    QVERIFY(f.dialogs.questions.isEmpty());
}

void ChangedFilesTest::uneditedDocumentIsOfferedTheNewFileOncePerChange()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString path = f.workPath("page.html");
    writeOldFile(path, kOld);
    f.openThroughDialog(path);
    TForm2 *document = f.active();
    document->memo1()->setCaret(1, 4);
    frame.NewExecute();
    changeElsewhere(path, kNew);

    // The document's window becomes active: Yes loads the new file.
    f.dialogs.confirmAnswers.enqueue(true);
    frame.mdiArea()->setActiveSubWindow(document->subWindow());
    QTRY_COMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(f.dialogs.questions.first(), question(Message::ReloadChanged, path));
    QCOMPARE(textOf(document->memo1()), QStringLiteral("<p>new</p>"));
    QCOMPARE(document->memo1()->caretColumn(), 4); // the caret where it stood
    QVERIFY(document->memo1()->isModified());      // as an opened document is
    QCOMPARE(document->caption(), path);
    pressSave(f); // the loaded file is the document's own
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(fileBytes(path), kNew);

    // Changed again, the frame becomes active: No keeps the text, and that
    // change is not asked about again.
    changeElsewhere(path, "<p>newer</p>\r\n");
    f.dialogs.confirmAnswers.enqueue(false);
    activateAgain(f);
    QTRY_COMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.questions.last(), question(Message::ReloadChanged, path));
    QCOMPARE(textOf(document->memo1()), QStringLiteral("<p>new</p>"));
    activateAgain(f);
    frame.mdiArea()->activateNextSubWindow();
    frame.mdiArea()->setActiveSubWindow(document->subWindow());
    QTest::qWait(50);
    QCOMPARE(f.dialogs.questions.size(), 2);
    // Save still asks before writing over it.
    pressSave(f);
    QCOMPARE(f.dialogs.questions.size(), 3);
    QCOMPARE(f.dialogs.questions.last(), question(Message::ChangedOnDisk, path));
    QCOMPARE(fileBytes(path), QByteArray("<p>newer</p>\r\n"));
}

void ChangedFilesTest::editedDocumentIsNotOfferedAReload()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    writeOldFile(path, kOld);
    f.openThroughDialog(path);
    f.editor()->ReplaceSelection("mine ");
    changeElsewhere(path, kNew);
    activateAgain(f);
    QTest::qWait(50);
    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(textOf(f.editor()), QStringLiteral("mine <p>old</p>"));
}

void ChangedFilesTest::reloadThatFailsKeepsTheText()
{
    FrameFixture f;
    f.start();
    const QString path = f.workPath("page.html");
    writeOldFile(path, kOld);
    f.openThroughDialog(path);
    // The new file has a line the editor does not take.
    writeBytes(path, QByteArray(loadlimits::kLongestLine + 1, 'x'));
    f.dialogs.confirmAnswers.enqueue(true);
    activateAgain(f);
    QTRY_COMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(path), qPrintable(f.dialogs.errors.first()));
    QCOMPARE(textOf(f.editor()), QStringLiteral("<p>old</p>"));
    QCOMPARE(f.active()->caption(), path);
}

QTEST_MAIN(ChangedFilesTest)
#include "tst_app_changedfiles.moc"
