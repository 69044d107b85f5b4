// Exit ends the program at once: no question, no setting written, the
// frame's close handling never runs; the unsaved documents stay in the
// journal for the next start, and where they cannot, it asks whether to end
// all the same. It ends the application's event loop, so it has a test
// program of its own.

#include "platform/messages.h"
#include "support/framefixture.h"

#include <QComboBox>
#include <QTimer>
#include <QToolBar>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

class ExitTest : public QObject {
    Q_OBJECT
private slots:
    void exitEndsAtOnceAndWritesNothing();
    void exitAsksWhenTheJournalCannotKeepTheText();
};

namespace {

// Runs Exit in the application's loop: what the loop ended with, or -1 when
// it was still running a moment later.
int exitCode(FrameFixture &f)
{
    QObject watch;
    QTimer::singleShot(0, &watch, [&] {
        f.trigger("exitm");
        QTimer::singleShot(300, &watch, [] { QCoreApplication::exit(-1); });
    });
    return QCoreApplication::exec();
}

} // namespace

void ExitTest::exitEndsAtOnceAndWritesNothing()
{
    FrameFixture f;
    const QByteArray config = "[VIEW]\r\nToolbar2=0\r\n[MESSAGES]\r\nAbout=x\r\n";
    f.writeFile("config.ini", config);
    f.writeFile("Lists/execs.txt", "calc\n");
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("unsaved");
    frame.NewExecute();
    f.editor()->ReplaceSelection("unsaved too");
    frame.comboBox("execcb")->addItem(QStringLiteral("grown"));
    frame.toolBar(0)->hide();

    QVERIFY(frame.action("exitm")->isEnabled());
    QCOMPARE(frame.action("exitm")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    QTimer::singleShot(0, &frame, [&] { f.trigger("exitm"); });
    // A watchdog, in case the loop does not end.
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(f.readFile("config.ini"), config);
    QCOMPARE(f.readFile("Lists/execs.txt"), QByteArray("calc\n"));
    QCOMPARE(frame.documents().size(), 2);   // not asked to close
    f.frame.reset();   // the program's end destroys the frame

    // Both unsaved documents are offered at the next start.
    f.start();
    QCoreApplication::processEvents();
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
    QCOMPARE(f.dialogs.recoveryQuestions.first().items.size(), 2);
    QCOMPARE(f.dialogs.recoveryQuestions.first().items[1].size, qint64(QByteArray("unsaved too").size()));
}

void ExitTest::exitAsksWhenTheJournalCannotKeepTheText()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString blocked = f.blockFirstRecoveryCopy();
    QVERIFY(!blocked.isEmpty());
    f.editor()->ReplaceSelection("unsaved");

    // No keeps the program, with the text, to save it.
    f.dialogs.confirmAnswers.enqueue(false);
    QCOMPARE(exitCode(f), -1);
    QCOMPARE(f.dialogs.questions.size(), 1);
    const QString folder = QDir::cleanPath(f.ownRecoveryFolder());
    const QString question = f.dialogs.questions.first();
    QVERIFY2(question.startsWith(messageDefault(Message::JournalFail).section("%1", 0, 0) + folder + ": "),
             qPrintable(question));
    QVERIFY2(question.endsWith(". Всё равно выйти?"), qPrintable(question));
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(frame.documents().size(), 1);

    // Yes ends the program all the same.
    f.dialogs.confirmAnswers.enqueue(true);
    QCOMPARE(exitCode(f), 0);
    QCOMPARE(f.dialogs.questions.size(), 2);

    // Once the copy can be written, Exit asks nothing.
    QVERIFY(QDir(blocked).removeRecursively());
    QCOMPARE(exitCode(f), 0);
    QCOMPARE(f.dialogs.questions.size(), 2);
    QVERIFY(QFile::exists(blocked));
}

QTEST_MAIN(ExitTest)
#include "tst_app_exit.moc"
