// Exit ends the program at once: no question, no setting written, the
// frame's close handling never runs; the unsaved documents stay in the
// journal for the next start, and where they cannot, it does not end. It ends
// the application's event loop, so it has a test program of its own.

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
    void exitWaitsWhileTheJournalCannotKeepTheText();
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

void ExitTest::exitWaitsWhileTheJournalCannotKeepTheText()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    const QString blocked = f.blockFirstRecoveryCopy();
    QVERIFY(!blocked.isEmpty());
    f.editor()->ReplaceSelection("unsaved");

    QCOMPARE(exitCode(f), -1);
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(blocked), qPrintable(f.dialogs.errors.first()));
    QCOMPARE(frame.documents().size(), 1);

    QVERIFY(QDir(blocked).removeRecursively());
    QCOMPARE(exitCode(f), 0);
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY(QFile::exists(blocked));
}

QTEST_MAIN(ExitTest)
#include "tst_app_exit.moc"
