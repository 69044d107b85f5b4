// The journal of unsaved documents through the whole frame: what each end of
// the program keeps or clears, what the next start offers and restores, a
// real program killed or told to end while it runs, a second program beside
// a first, and damaged copies.

#include "app/statusbar.h"
#include "document/file/loadlimits.h"
#include "platform/messages.h"
#include "platform/terminationsignals.h"
#include "recovery/recoverycopy.h"
#include "support/framefixture.h"

#include <QDirIterator>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>

#include <csignal>
#include <cstdio>
#include <functional>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace recovery;
using namespace app;

Q_DECLARE_METATYPE(std::function<void(FrameFixture &)>)

namespace {

using Step = std::function<void(FrameFixture &)>;

const QString kChildMode = QStringLiteral("--type-and-wait");

QByteArray windows1251(const QString &text)
{
    return QStringEncoder("windows-1251").encode(text);
}

QString recoveryFolder(const FrameFixture &f)
{
    return f.system.folders().state + QStringLiteral("recovery/");
}

// Esc in the active window's editor, which closes the window.
void pressEscape(FrameFixture &f)
{
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList copiesIn(const FrameFixture &f)
{
    QStringList found;
    QDirIterator it(recoveryFolder(f), {QStringLiteral("*.copy")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(it.next());
    found.sort();
    return found;
}

void start(FrameFixture &f, const QStringList &args = {})
{
    f.start(args);
    QCoreApplication::processEvents();   // the offer comes once the frame is shown
}

// The program ends as a killed one does, leaving its journal; then it starts again.
void restart(FrameFixture &f, const QStringList &args = {})
{
    f.frame.reset();
    start(f, args);
}

// Starts the frame and types into New1, then into New2.
void typeTwoDocuments(FrameFixture &f, const QString &first, const QString &second)
{
    start(f);
    typeText(f.editor(), first);
    f.frame->NewExecute();
    typeText(f.editor(), second);
}

// Starts a real program of its own that types into New1 and into the page
// it opens, then waits; returns once it has typed.
void startTypingProgram(QProcess &child, const FrameFixture &f, const QString &page)
{
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kChildMode, f.system.folder, f.system.state,
                                                          f.system.currentFolder(), page, f.system.cache,
                                                          f.system.runtime});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForReadyRead(30000));
    QCOMPARE(child.readLine(), QByteArray("typed\n"));
}

QString message(Message m)
{
    return messageDefault(m);
}

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void killedProgramIsRestoredByteForByte();
    void terminatedProgramKeepsWhatWasJustTyped();
    void terminatedProgramWithoutItsJournalKeepsTheTextElsewhere_data();
    void terminatedProgramWithoutItsJournalKeepsTheTextElsewhere();
    void keptEndsOfferEveryDocument_data();
    void keptEndsOfferEveryDocument();
    void savedOrGivenUpDocumentsLeaveNothing_data();
    void savedOrGivenUpDocumentsLeaveNothing();
    void closedUnaskedWithUnsavedTextKeepsItsCopy_data();
    void closedUnaskedWithUnsavedTextKeepsItsCopy();
    void restoredDocumentIsModifiedUntilSaved();
    void openedFileIsJudgedByItsHistoryNotItsFlag();
    void choicesRestoreDiscardOrKeep_data();
    void choicesRestoreDiscardOrKeep();
    void damagedCopiesAreListedAndKeptUntilDiscarded();
    void changedFileIsNotedAndNotClaimed();
    void restoredEmptyDocumentKeepsItsLines_data();
    void restoredEmptyDocumentKeepsItsLines();
    void restoredDocumentSavesWhereItWould_data();
    void restoredDocumentSavesWhereItWould();
    void characterOutsideWindows1251StaysUtf8();
    void windowWhoseFileDidNotLoadStaysWithoutAClaim();
    void listTellsTheTimeOfTheLastChange();
    void failingJournalIsReported();
    void writesFailingWhileTypingAreToldOnce();
    void failedCopyIsWrittenAgainBeforeTheEnd();
    void frameAsksWhenTheJournalCannotKeepTheText();
};

void RecoveryTest::killedProgramIsRestoredByteForByte()
{
    FrameFixture f;
    const QString page = f.workPath("страница.html");
    writeBytes(page, windows1251("Строка один\r\nСтрока два\r\n"));

    // Killed once its copies are written.
    QProcess child;
    startTypingProgram(child, f, page);
    QVERIFY(!QTest::currentTestFailed());
    // Written in the background a moment after the typing stopped.
    QTRY_COMPARE_WITH_TIMEOUT(copiesIn(f).size(), 2, 15000);

    // A second program meanwhile neither offers nor removes the live copies.
    start(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 0);
    f.frame.reset();
    QCOMPARE(copiesIn(f).size(), 2);

    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, true});
    start(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
    const QList<RecoveryItem> items = f.dialogs.recoveryQuestions.first().items;
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].caption, QStringLiteral("New1"));
    QCOMPARE(items[0].where, message(Message::Recovernew));
    QCOMPARE(items[1].caption, page);
    QCOMPARE(items[1].where, page);
    QCOMPARE(items[1].note, QString());
    QCOMPARE(f.captions(), QStringList({"New1", "New2", page}));

    const QList<TForm2 *> windows = f.frame->documents();
    TForm2 *fresh = windows[1];
    TForm2 *opened = windows[2];
    QCOMPARE(textOf(fresh->memo1()), QStringLiteral("Новый текст\r\nline two"));
    QCOMPARE(std::pair(fresh->memo1()->caretLine(), fresh->memo1()->caretColumn()), std::pair(2, 9));
    QCOMPARE(fresh->state().DocumentPath, QString());
    QVERIFY(fresh->memo1()->isModified());
    QCOMPARE(opened->state().DocumentPath, page);
    QCOMPARE(opened->state().format.codePage, codepage::CodePage::Windows1251);
    QCOMPARE(std::pair(opened->memo1()->caretLine(), opened->memo1()->caretColumn()), std::pair(1, 12));
    QVERIFY(opened->memo1()->isModified());
    // The last one restored is the active window, its caret in the panel.
    QCOMPARE(f.active(), opened);
    QTRY_COMPARE(f.frame->statusBar2()->panelText(0), QStringLiteral("Стр: 1  Кол: 12"));
    QCOMPARE(copiesIn(f).size(), 2);   // the restored ones still unsaved

    // Saved, each is written where and as it would have been before.
    f.frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(opened->parentWidget()));
    f.trigger("savem");
    QCOMPARE(fileBytes(page), windows1251("Добавлено: Строка один\r\nСтрока два\r\n"));
    f.frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(fresh->parentWidget()));
    f.dialogs.saveAnswers.enqueue(f.workPath("new.html"));
    f.trigger("savem");
    QCOMPARE(fileBytes(f.workPath("new.html")), QStringLiteral("Новый текст\r\nline two\r\n").toUtf8());
    QCOMPARE(f.dialogs.errors, QStringList());
    QTRY_COMPARE(copiesIn(f).size(), 0);
    restart(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
}

void RecoveryTest::terminatedProgramKeepsWhatWasJustTyped()
{
    FrameFixture f;
    const QString page = f.workPath("page.html");
    writeBytes(page, "<p>\r\n");
    QProcess child;
    startTypingProgram(child, f, page);
    QVERIFY(!QTest::currentTestFailed());
    // Long before the journal's quiet time is up.
    ::kill(pid_t(child.processId()), SIGTERM);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 128 + SIGTERM);
    QCOMPARE(copiesIn(f).size(), 2);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, true});
    start(f);
    QCOMPARE(f.captions(), QStringList({"New1", "New2", page}));
    QCOMPARE(textOf(f.frame->documents()[2]->memo1()), QStringLiteral("Добавлено: <p>"));
}

void RecoveryTest::terminatedProgramWithoutItsJournalKeepsTheTextElsewhere_data()
{
    QTest::addColumn<QStringList>("blocked");   // of "state", "cache", "runtime"
    QTest::addColumn<QString>("keptIn");        // empty: nowhere
    QTest::newRow("the state folder takes nothing") << QStringList{"state"} << "cache";
    QTest::newRow("nor does the cache folder") << QStringList{"state", "cache"} << "runtime";
    QTest::newRow("no folder takes it") << QStringList{"state", "cache", "runtime"} << "";
}

void RecoveryTest::terminatedProgramWithoutItsJournalKeepsTheTextElsewhere()
{
    QFETCH(QStringList, blocked);
    QFETCH(QString, keptIn);
    FrameFixture f;
    QTemporaryDir fallbacks;
    const QString state = f.system.state;
    // A file standing where a folder should be blocks it, for root too.
    QHash<QString, QString> folders;
    for (const QString name : {"state", "cache", "runtime"}) {
        const QString path = fallbacks.filePath(name);
        if (blocked.contains(name))
            writeBytes(path, "in the way");
        folders.insert(name, path + "/quillstone/");
    }
    f.system.state = folders["state"];
    f.system.cache = folders["cache"];
    f.system.runtime = folders["runtime"];
    const QString page = f.workPath("page.html");
    writeBytes(page, "<p>\r\n");
    QProcess child;
    startTypingProgram(child, f, page);
    QVERIFY(!QTest::currentTestFailed());
    ::kill(pid_t(child.processId()), SIGTERM);
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 128 + SIGTERM);
    const QString told = QString::fromUtf8(child.readAllStandardOutput()).trimmed().section("error: ", -1);
    // The message names the folder that failed and where the text went.
    QVERIFY2(told.contains(f.system.state + "recovery/"), qPrintable(told));
    if (keptIn.isEmpty()) {
        QVERIFY2(told.startsWith(message(Message::JournalLost).section("%1", 0, 0)), qPrintable(told));
        return;
    }
    QVERIFY2(told.contains(folders[keptIn] + "recovery/"), qPrintable(told));
    QVERIFY2(told.startsWith(message(Message::JournalElsewhere).section("%1", 0, 0)), qPrintable(told));

    // The next start, its journal whole again, offers the text from there.
    f.system.state = state;
    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, true});
    start(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
    QCOMPARE(f.captions(), QStringList({"New1", "New2", page}));
    QCOMPARE(textOf(f.frame->documents()[1]->memo1()), QStringLiteral("Новый текст\r\nline two"));
    QCOMPARE(textOf(f.frame->documents()[2]->memo1()), QStringLiteral("Добавлено: <p>"));
}

void RecoveryTest::keptEndsOfferEveryDocument_data()
{
    QTest::addColumn<Step>("end");
    QTest::newRow("Exit") << Step([](FrameFixture &f) { f.frame->writeRecoveryCopies(); });
    QTest::newRow("confirmed close of the frame") << Step([](FrameFixture &f) {
        f.dialogs.confirmAnswers.enqueue(true);
        QVERIFY(f.frame->close());
    });
    QTest::newRow("No to a window's question, then Exit") << Step([](FrameFixture &f) {
        f.dialogs.confirmAnswers.enqueue(false);
        FrameFixture::closeWindow(f.active());
        QCOMPARE(f.frame->documents().size(), 2);
        f.frame->writeRecoveryCopies();
    });
}

void RecoveryTest::keptEndsOfferEveryDocument()
{
    QFETCH(Step, end);
    FrameFixture f;
    typeTwoDocuments(f, "first", "second");
    // Ended before the journal's own delay has passed.
    end(f);
    QCOMPARE(copiesIn(f).size(), 2);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, true});
    restart(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
    const RecoveryQuestion &question = f.dialogs.recoveryQuestions.first();
    QCOMPARE(question.title, QStringLiteral("Восстановление документов"));
    QCOMPARE(question.prompt, QStringLiteral("Эти документы не были сохранены. Восстановить их?"));
    QCOMPARE(question.restoreAll, QStringLiteral("Восстановить все"));
    QCOMPARE(question.restoreSelected, QStringLiteral("Восстановить выбранные"));
    QCOMPARE(question.discard, QStringLiteral("Удалить"));
    QCOMPARE(question.items.size(), 2);
    QCOMPARE(question.items[0].caption, QStringLiteral("New1"));
    QCOMPARE(question.items[0].size, 5);
    QCOMPARE(question.items[1].caption, QStringLiteral("New2"));
    QCOMPARE(question.items[1].where, QStringLiteral("новый документ"));
    // The start-up New1 stays; the restored ones take the next free numbers.
    QCOMPARE(f.captions(), QStringList({"New1", "New2", "New3"}));
    QCOMPARE(textOf(f.frame->documents()[1]->memo1()), QStringLiteral("first"));
    QCOMPARE(textOf(f.frame->documents()[2]->memo1()), QStringLiteral("second"));
    QVERIFY(f.frame->documents()[2]->memo1()->isModified());
}

void RecoveryTest::savedOrGivenUpDocumentsLeaveNothing_data()
{
    QTest::addColumn<Step>("giveUp");
    QTest::newRow("saved") << Step([](FrameFixture &f) {
        f.dialogs.saveAnswers.enqueue(f.workPath("saved.html"));
        f.trigger("savem");
    });
    QTest::newRow("Yes to the window's question") << Step([](FrameFixture &f) {
        f.dialogs.confirmAnswers.enqueue(true);
        FrameFixture::closeWindow(f.active());
        QCOMPARE(f.dialogs.questions.size(), 1);
    });
    QTest::newRow("undone to the empty start") << Step([](FrameFixture &f) { f.trigger("undom"); });
}

void RecoveryTest::savedOrGivenUpDocumentsLeaveNothing()
{
    QFETCH(Step, giveUp);
    FrameFixture f;
    start(f);
    f.editor()->ReplaceSelection("text");
    f.frame->writeRecoveryCopies();
    QCOMPARE(copiesIn(f).size(), 1);
    giveUp(f);
    QTRY_COMPARE(copiesIn(f).size(), 0);
    f.frame->writeRecoveryCopies();
    QCOMPARE(copiesIn(f).size(), 0);
    restart(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 0);
    // Nothing is left of the journal once its program has ended with nothing unsaved.
    f.frame.reset();
    QCOMPARE(QDir(recoveryFolder(f)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void RecoveryTest::closedUnaskedWithUnsavedTextKeepsItsCopy_data()
{
    QTest::addColumn<Step>("change");   // leaves New1 unmodified, with text in no file
    QTest::addColumn<QString>("kept");   // a part of the text restored
    QTest::newRow("template, closed before its copy is written") << Step([](FrameFixture &f) {
        f.trigger("HTML1");
    }) << "<html";
    QTest::newRow("flag cleared after typing, copy written") << Step([](FrameFixture &f) {
        f.editor()->ReplaceSelection("text");
        f.frame->writeRecoveryCopies();
        f.editor()->setModified(false);
    }) << "text";
}

void RecoveryTest::closedUnaskedWithUnsavedTextKeepsItsCopy()
{
    QFETCH(Step, change);
    QFETCH(QString, kept);
    FrameFixture f;
    start(f);
    change(f);
    QVERIFY(!f.editor()->isModified());
    pressEscape(f);
    QCOMPARE(f.dialogs.questions.size(), 0);
    QCOMPARE(f.frame->documents().size(), 0);
    f.frame->writeRecoveryCopies();
    QCOMPARE(copiesIn(f).size(), 1);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true});
    restart(f);
    QVERIFY(textOf(f.frame->documents().last()->memo1()).contains(kept));
}

void RecoveryTest::restoredDocumentIsModifiedUntilSaved()
{
    FrameFixture f;
    start(f);
    typeText(f.editor(), "recovered");
    f.frame->writeRecoveryCopies();
    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true});
    restart(f);
    f.frame->mdiArea()->setActiveSubWindow(f.frame->documents().last()->subWindow());
    QCOMPARE(textOf(f.editor()), QStringLiteral("recovered"));

    // One change undone leaves no undo step; the text is still in no file.
    typeText(f.editor(), "x");
    f.trigger("undom");
    QCOMPARE(textOf(f.editor()), QStringLiteral("recovered"));
    QVERIFY(f.editor()->isModified());
    f.dialogs.confirmAnswers.enqueue(false);
    pressEscape(f);
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(f.frame->documents().size(), 2);
    QCOMPARE(copiesIn(f).size(), 1);

    // Saved, it is an ordinary document again.
    f.dialogs.saveAnswers.enqueue(f.workPath("saved.html"));
    f.trigger("savem");
    QVERIFY(!f.editor()->isModified());
    pressEscape(f);
    QCOMPARE(f.dialogs.questions.size(), 1);
    QCOMPARE(f.frame->documents().size(), 1);
    QTRY_COMPARE(copiesIn(f).size(), 0);
}

void RecoveryTest::openedFileIsJudgedByItsHistoryNotItsFlag()
{
    FrameFixture f;
    start(f);
    const QString path = f.workPath("page.html");
    writeBytes(path, "<p>page</p>\r\n");
    f.openThroughDialog(path);
    QVERIFY(f.editor()->isModified());   // as an accepted Open leaves it
    f.frame->writeRecoveryCopies();
    QCOMPARE(copiesIn(f).size(), 0);

    // A template's lines come in without an undo step, and count all the same.
    f.trigger("HTML1");
    f.frame->writeRecoveryCopies();
    QCOMPARE(copiesIn(f).size(), 1);
    QVERIFY(readRecoveryCopy(copiesIn(f).first())->text.contains("<html"));
}

void RecoveryTest::choicesRestoreDiscardOrKeep_data()
{
    QTest::addColumn<std::optional<QList<bool>>>("answer");
    QTest::addColumn<QStringList>("restored");
    QTest::addColumn<int>("copiesLeft");
    QTest::newRow("restore all") << std::optional(QList<bool>{true, true}) << QStringList({"one", "two"}) << 2;
    QTest::newRow("restore the checked one") << std::optional(QList<bool>{false, true}) << QStringList({"two"})
                                             << 1;
    QTest::newRow("discard") << std::optional(QList<bool>{false, false}) << QStringList() << 0;
    QTest::newRow("closed without a choice") << std::optional<QList<bool>>() << QStringList() << 2;
}

void RecoveryTest::choicesRestoreDiscardOrKeep()
{
    QFETCH(std::optional<QList<bool>>, answer);
    QFETCH(QStringList, restored);
    QFETCH(int, copiesLeft);
    FrameFixture f;
    typeTwoDocuments(f, "one", "two");
    f.frame->writeRecoveryCopies();

    f.dialogs.recoveryAnswers.enqueue(answer);
    restart(f);
    QStringList texts;
    for (TForm2 *document : f.frame->documents().mid(1))
        texts.append(textOf(document->memo1()));
    QCOMPARE(texts, restored);
    QCOMPARE(copiesIn(f).size(), copiesLeft);

    // What was not discarded is offered again, the restored ones too while unsaved.
    restart(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), copiesLeft > 0 ? 2 : 1);
}

void RecoveryTest::damagedCopiesAreListedAndKeptUntilDiscarded()
{
    FrameFixture f;
    const QString left = recoveryFolder(f) + "ended/";
    QVERIFY(QDir().mkpath(left));
    RecoveryCopy sound;
    sound.caption = "New1";
    sound.changed = QDateTime(QDate(2024, 12, 20), QTime(9, 0));
    sound.text = "kept";
    writeRecoveryCopy(left + "000001.copy", sound);
    writeBytes(left + "000002.copy", QByteArray());
    RecoveryCopy spoilt = sound;
    spoilt.changed = sound.changed.addSecs(1);
    writeRecoveryCopy(left + "000003.copy", spoilt);
    QByteArray bytes = fileBytes(left + "000003.copy");
    bytes[bytes.size() - 1] = 'X';   // only its checksum tells
    writeBytes(left + "000003.copy", bytes);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, true, true});
    start(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
    const QList<RecoveryItem> items = f.dialogs.recoveryQuestions.first().items;
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0].note, QString());
    QCOMPARE(items[1].note, QString());
    QCOMPARE(items[2].caption, QStringLiteral("000002.copy"));
    QCOMPARE(items[2].note, QStringLiteral("копия повреждена"));
    QCOMPARE(f.captions(), QStringList({"New1", "New2"}));
    QCOMPARE(textOf(f.frame->documents()[1]->memo1()), QStringLiteral("kept"));
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(left + "000003.copy"), qPrintable(f.dialogs.errors.first()));

    // The damaged ones are offered again until they are discarded.
    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, false, false});
    restart(f);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 2);
    QCOMPARE(f.dialogs.recoveryQuestions.last().items.size(), 3);
    QVERIFY(!QDir(left).exists());
    QCOMPARE(copiesIn(f).size(), 1);   // the restored one, unsaved
}

void RecoveryTest::changedFileIsNotedAndNotClaimed()
{
    FrameFixture f;
    start(f);
    const QString kept = f.workPath("kept.html"), changed = f.workPath("changed.html");
    for (const QString &path : {kept, changed}) {
        writeBytes(path, "<p>page</p>\r\n");
        f.openThroughDialog(path);
        typeText(f.editor(), "edit ");
    }
    f.frame->writeRecoveryCopies();
    const QByteArray newer = "<p>changed elsewhere</p>\r\n";
    writeBytes(changed, newer);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, true});
    restart(f);
    const QList<RecoveryItem> items = f.dialogs.recoveryQuestions.first().items;
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].where, kept);
    QCOMPARE(items[0].note, QString());
    QCOMPARE(items[1].where, changed);
    QCOMPARE(items[1].note, QStringLiteral("файл изменён после копии"));

    // The copy of the file that changed comes back without a claim on it.
    const QList<TForm2 *> restored = f.frame->documents().mid(1);
    QCOMPARE(restored[0]->state().DocumentPath, kept);
    QVERIFY(!restored[0]->state().notLoaded);
    QCOMPARE(restored[1]->caption(), changed);
    QCOMPARE(restored[1]->state().DocumentPath, QString());
    QVERIFY(restored[1]->state().notLoaded);
    // Neither a look at the page nor Save writes over the newer file.
    restored[1]->pageControl1()->setCurrentIndex(1);
    QVERIFY(restored[1]->webBrowser1());
    f.frame->mdiArea()->setActiveSubWindow(restored[1]->subWindow());
    f.trigger("savem");   // asks for a name, and is cancelled
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    QCOMPARE(fileBytes(changed), newer);
}

void RecoveryTest::restoredEmptyDocumentKeepsItsLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Step>("edit");
    QTest::addColumn<int>("lines");
    // An empty text holds one empty line or none, and saves as a line break or nothing.
    QTest::newRow("one empty line") << QByteArray() << Step([](FrameFixture &f) {
        f.editor()->appendLine(QString());   // as a template or a plug-in puts it in
    }) << 1;
    QTest::newRow("no line") << QByteArray("x\r\n") << Step([](FrameFixture &f) {
        f.trigger("selallm");
        f.trigger("delm");
    }) << 0;
}

void RecoveryTest::restoredEmptyDocumentKeepsItsLines()
{
    QFETCH(QByteArray, file);
    QFETCH(Step, edit);
    QFETCH(int, lines);
    FrameFixture f;
    start(f);
    const QString path = f.workPath("page.html");
    writeBytes(path, file);
    f.openThroughDialog(path);
    edit(f);
    QCOMPARE(f.editor()->lineCount(), lines);
    f.frame->writeRecoveryCopies();
    QCOMPARE(copiesIn(f).size(), 1);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true});
    restart(f);
    TForm2 *restored = f.frame->documents().last();
    QCOMPARE(restored->memo1()->lineCount(), lines);
    f.frame->mdiArea()->setActiveSubWindow(restored->subWindow());
    f.trigger("savem");
    QCOMPARE(fileBytes(path), lines ? QByteArray("\r\n") : QByteArray());
}

void RecoveryTest::restoredDocumentSavesWhereItWould_data()
{
    QTest::addColumn<bool>("folderMoved");
    QTest::newRow("same current folder") << false;
    QTest::newRow("another current folder") << true;
}

void RecoveryTest::restoredDocumentSavesWhereItWould()
{
    QFETCH(bool, folderMoved);
    FrameFixture f;
    const QString page = f.workPath("page.html");
    writeBytes(page, "<p>page</p>\n");
    start(f, {"page.html"});   // relative, in the current folder
    typeText(f.editor(), "edit ");
    f.frame->writeRecoveryCopies();

    const QString elsewhere = f.dir.filePath("elsewhere");
    if (folderMoved) {
        QVERIFY(QDir().mkpath(elsewhere));
        f.system.setCurrentFolder(elsewhere);
    }
    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true});
    restart(f);
    TForm2 *restored = f.frame->documents().last();
    QCOMPARE(restored->caption(), folderMoved ? page : QStringLiteral("page.html"));
    QCOMPARE(restored->state().DocumentPath, QString());
    QCOMPARE(restored->state().format.lineBreak, LineBreak::Lf);
    f.trigger("savem");
    QCOMPARE(fileBytes(page), QByteArray("edit <p>page</p>\n"));
    QVERIFY(!QFile::exists(elsewhere + "/page.html"));
}

void RecoveryTest::characterOutsideWindows1251StaysUtf8()
{
    FrameFixture f;
    start(f);
    const QString path = f.workPath("page.html");
    writeBytes(path, windows1251("Строка\r\n"));
    f.openThroughDialog(path);
    typeText(f.editor(), "日本 ");
    f.frame->writeRecoveryCopies();

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true});
    restart(f);
    TForm2 *restored = f.frame->documents().last();
    QCOMPARE(textOf(restored->memo1()), QStringLiteral("日本 Строка"));
    QCOMPARE(restored->state().format.codePage, codepage::CodePage::Windows1251);
    f.trigger("savem");
    QCOMPARE(fileBytes(path), QStringLiteral("日本 Строка\r\n").toUtf8());
    QCOMPARE(f.dialogs.informations.size(), 1);
    QCOMPARE(restored->state().format.codePage, codepage::CodePage::Utf8);
}

void RecoveryTest::windowWhoseFileDidNotLoadStaysWithoutAClaim()
{
    FrameFixture f;
    start(f);
    const QString path = f.workPath("page.html");
    const QByteArray bytes = QByteArray("<p>text</p>\r\n").repeated(1000);
    writeBytes(path, bytes);
    const std::optional<qint64> memory = f.system.memory;
    f.system.memory = loadlimits::leastPeakMemory(bytes.size()) - 1;   // refused
    f.openThroughDialog(path);
    QVERIFY(f.active()->state().notLoaded);
    f.system.memory = memory;
    typeText(f.editor(), "typed");
    f.frame->writeRecoveryCopies();

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true});
    restart(f);
    QCOMPARE(f.dialogs.recoveryQuestions.first().items.first().where, path);
    TForm2 *restored = f.frame->documents().last();
    QCOMPARE(restored->caption(), path);
    QVERIFY(restored->state().notLoaded);
    f.trigger("savem");   // asks for a name, and is cancelled
    QCOMPARE(f.dialogs.saveRequests.size(), 1);
    QCOMPARE(fileBytes(path), bytes);
}

void RecoveryTest::listTellsTheTimeOfTheLastChange()
{
    FrameFixture f;
    start(f);
    const QDateTime typed = QDateTime::currentDateTime();
    typeText(f.editor(), "text");
    QTest::qWait(1500);
    f.frame->writeRecoveryCopies();   // later than the change, before the journal's own delay
    restart(f);
    const QDateTime shown = f.dialogs.recoveryQuestions.first().items.first().changed;
    QVERIFY2(qAbs(shown.msecsTo(typed)) < 500, qPrintable(shown.toString(Qt::ISODateWithMs)));
}

void RecoveryTest::failingJournalIsReported()
{
    FrameFixture f;
    // The journal's folder cannot be made: a file stands in its way.
    const QString blocked = f.stateDir.filePath("blocked");
    writeBytes(blocked, "a file");
    f.system.state = blocked + "/";
    start(f);
    QVERIFY(f.frame->writeRecoveryCopies());   // nothing unsaved, nothing to ask
    QCOMPARE(f.dialogs.questions, QStringList());
    typeText(f.editor(), "text");
    QCOMPARE(f.dialogs.errors, QStringList());
    QVERIFY(!f.frame->writeRecoveryCopies());
    QCOMPARE(f.dialogs.questions.size(), 1);
    // The folder, then the system's reason alone.
    const QString question = f.dialogs.questions.first();
    QVERIFY2(question.contains(blocked + "/recovery/"), qPrintable(question));
    QVERIFY2(question.contains(": " + qt_error_string(ENOTDIR) + ". "), qPrintable(question));
    QVERIFY(f.dialogs.errors.isEmpty());
    // The text itself is untouched and can still be saved.
    f.dialogs.saveAnswers.enqueue(f.workPath("saved.html"));
    f.trigger("savem");
    QCOMPARE(fileBytes(f.workPath("saved.html")), QByteArray("text\r\n"));
}

void RecoveryTest::writesFailingWhileTypingAreToldOnce()
{
    FrameFixture f;
    start(f);
    // The program's own folder of the journal goes, and a file takes its place.
    QVERIFY(!f.ownRecoveryFolder().isEmpty());
    const QString folder = QDir::cleanPath(f.ownRecoveryFolder());
    QVERIFY(QDir(folder).removeRecursively());
    writeBytes(folder, "in the way");

    typeText(f.editor(), "one");
    QTRY_COMPARE_WITH_TIMEOUT(f.dialogs.errors.size(), 1, 5000);
    QVERIFY2(f.dialogs.errors.first().contains(folder), qPrintable(f.dialogs.errors.first()));
    typeText(f.editor(), " two");
    QTest::qWait(3000);   // past the journal's delay: it tried again
    QCOMPARE(f.dialogs.errors.size(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not remove our own lock file"));
    f.frame.reset();
}

void RecoveryTest::failedCopyIsWrittenAgainBeforeTheEnd()
{
    FrameFixture f;
    start(f);
    const QString blocked = f.blockFirstRecoveryCopy();
    QVERIFY(!blocked.isEmpty());
    typeText(f.editor(), "first");
    QVERIFY(!f.frame->writeRecoveryCopies());
    QCOMPARE(f.dialogs.questions.size(), 1);
    QVERIFY2(f.dialogs.questions.first().contains(QDir::cleanPath(f.ownRecoveryFolder())),
             qPrintable(f.dialogs.questions.first()));

    // Another document's copy is written meanwhile, in the background.
    f.frame->NewExecute();
    typeText(f.editor(), "second");
    QTRY_VERIFY_WITH_TIMEOUT(readRecoveryCopy(f.ownRecoveryFolder() + "000002.copy"), 5000);
    // New1's text is still in no copy, whatever the last write did.
    QVERIFY(!f.frame->writeRecoveryCopies());
    QCOMPARE(f.dialogs.questions.size(), 2);

    // Once it can be written, it is, though nothing was typed into it since.
    QVERIFY(QDir(blocked).removeRecursively());
    QVERIFY(f.frame->writeRecoveryCopies());
    QCOMPARE(f.dialogs.questions.size(), 2);
    const std::optional<RecoveryCopy> copy = readRecoveryCopy(blocked);
    QVERIFY(copy);
    QCOMPARE(copy->text, QByteArray("first"));
}

void RecoveryTest::frameAsksWhenTheJournalCannotKeepTheText()
{
    FrameFixture f;
    start(f);
    const QString blocked = f.blockFirstRecoveryCopy();
    QVERIFY(!blocked.isEmpty());
    typeText(f.editor(), "unsaved");
    // Yes to the frame's own question, No to ending without the text.
    f.dialogs.confirmAnswers.enqueue(true);
    f.dialogs.confirmAnswers.enqueue(false);
    QVERIFY(!f.frame->close());
    QCOMPARE(f.dialogs.questions.size(), 2);
    QCOMPARE(f.dialogs.questions.first(), messageDefault(Message::Closepr));
    QVERIFY2(f.dialogs.questions.last().endsWith("Всё равно выйти?"), qPrintable(f.dialogs.questions.last()));
    QVERIFY(f.frame->isVisible());
    QCOMPARE(f.frame->documents().size(), 1);
    QCOMPARE(textOf(f.editor()), QStringLiteral("unsaved"));

    // Yes to both closes it, the text lost.
    f.dialogs.confirmAnswers.enqueue(true);
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(f.frame->close());
    QCOMPARE(f.dialogs.questions.size(), 4);
    QVERIFY(!readRecoveryCopy(blocked));
}

namespace {

// The program killed by killedProgramIsRestoredByteForByte: New1 and an
// opened page get typed into; then it says so and waits. Once it ends it
// prints what its error boxes said.
int typeAndWait(const QStringList &args)
{
    ScriptedDialogs dialogs;
    ScriptedSystem system;
    system.folder = args.value(0);
    system.state = args.value(1);
    system.setCurrentFolder(args.value(2));
    system.cache = args.value(4);
    system.runtime = args.value(5);
    Seams seams{dialogs, system};
    TForm1 frame(seams);
    TerminationSignals termination;   // as the program has it
    QObject::connect(&termination, &TerminationSignals::arrived, &frame, &TForm1::terminate);
    frame.show();
    QCoreApplication::processEvents();
    Editor *editor = frame.ActiveDocument()->memo1();
    typeText(editor, QStringLiteral("Новый текст"));
    QTest::keyClick(editor->editorWidget(), Qt::Key_Return);
    typeText(editor, QStringLiteral("line two"));
    dialogs.openAnswers.enqueue(args.value(3));
    frame.action("openm")->trigger();
    typeText(frame.ActiveDocument()->memo1(), QStringLiteral("Добавлено: "));
    std::puts("typed");
    std::fflush(stdout);
    const int status = QCoreApplication::exec();
    // What the error box would have shown on the way out, for the test to read.
    for (const QString &error : dialogs.errors)
        std::puts(qPrintable(QStringLiteral("error: ") + error));
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == kChildMode)
        return typeAndWait(args.mid(2));
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_recovery.moc"
