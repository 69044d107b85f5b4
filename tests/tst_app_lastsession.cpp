// The option that reopens the last documents: what a confirmed close writes
// to [SESSION], what the next start opens in its place of New1, files that
// are gone, a restored copy of a session's file, and the start as before
// while the option is off.

#include "platform/inifile.h"
#include "platform/settings.h"
#include "support/framefixture.h"

#include <QMdiArea>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

void closeConfirmed(FrameFixture &f)
{
    f.dialogs.confirmAnswers.enqueue(true);
    QVERIFY(f.frame->close());
    f.frame.reset();
}

// Starts again and waits for what the start opens after its first paint.
void startAndWait(FrameFixture &f, int windows, const QStringList &args = {})
{
    f.start(args);
    QTRY_COMPARE(f.frame->documents().size(), windows);
    // Nothing more comes after the first.
    QTest::qWait(50);
    QCOMPARE(f.frame->documents().size(), windows);
}

void writeSession(FrameFixture &f, bool reopen, const QStringList &files, int active)
{
    QList<std::pair<QString, QString>> values{{"Reopen", reopen ? "1" : "0"}, {"Active", QString::number(active)}};
    for (int i = 0; i < files.size(); ++i) {
        values.append({QStringLiteral("File%1").arg(i + 1), files[i]});
        values.append({QStringLiteral("Line%1").arg(i + 1), QString::number(i + 2)});
    }
    ini::writeStrings(f.configPath(), QStringLiteral("SESSION"), values);
}

} // namespace

class LastSessionTest : public QObject {
    Q_OBJECT
private slots:
    void optionIsOffAndRememberedAtAConfirmedClose();
    void threeFilesReopenInOrderWithTheActiveOneActive();
    void goneFilesAreSkippedWithOneMessage_data();
    void goneFilesAreSkippedWithOneMessage();
    void restoredCopyOfASessionFileIsItsWindow();
    void startIsAsBeforeWithoutTheOption_data();
    void startIsAsBeforeWithoutTheOption();
};

void LastSessionTest::optionIsOffAndRememberedAtAConfirmedClose()
{
    FrameFixture f;
    f.start();
    QAction *option = f.frame->action("reopenm");
    QVERIFY(option->isCheckable());
    QVERIFY(!option->isChecked());
    f.trigger("reopenm");
    closeConfirmed(f);
    QCOMPARE(Settings(f.system.folders()).text("SESSION", "Reopen", QString()), QStringLiteral("1"));
    f.start();
    QVERIFY(f.frame->action("reopenm")->isChecked());
    // Ended without the close question, as by Exit: nothing is written.
    f.trigger("reopenm");
    f.frame.reset();
    f.start();
    QVERIFY(f.frame->action("reopenm")->isChecked());
}

void LastSessionTest::threeFilesReopenInOrderWithTheActiveOneActive()
{
    FrameFixture f;
    QStringList files;
    for (const char *name : {"one.html", "two.css", "three.js"}) {
        files.append(f.workPath(QString::fromLatin1(name)));
        writeBytes(files.last(), "1\n2\n3\n4\n5\n6\n");
    }
    writeSession(f, true, {}, 0);
    startAndWait(f, 1);
    QCOMPARE(f.captions(), QStringList{"New1"});   // no session yet
    for (int i = 0; i < files.size(); ++i) {
        f.openThroughDialog(files[i]);
        f.editor()->setCaret(i + 3, 2);
    }
    f.frame->mdiArea()->setActiveSubWindow(f.frame->documents().at(2)->subWindow());
    closeConfirmed(f);

    const Settings settings(f.system.folders());
    QCOMPARE(settings.text("SESSION", "File1", QString()), files[0]);
    QCOMPARE(settings.text("SESSION", "Line3", QString()), QStringLiteral("5"));
    QCOMPARE(settings.text("SESSION", "Active", QString()), QStringLiteral("2"));

    startAndWait(f, 3);
    QCOMPARE(f.captions(), files);   // New1 had no file and stays out
    QCOMPARE(f.active()->caption(), files[1]);
    for (int i = 0; i < files.size(); ++i) {
        TForm2 *document = f.frame->documents().at(i);
        QCOMPARE(document->state().DocumentPath, files[i]);
        QCOMPARE(document->memo1()->caretLine(), i + 3);
        QCOMPARE(textOf(document->memo1()), QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6"));
    }
    QCOMPARE(f.dialogs.informations, QStringList());
    QCOMPARE(f.dialogs.errors, QStringList());

    // A shorter session after it leaves nothing of the longer one.
    // Each asks its own question, as any opened document does.
    f.dialogs.confirmAnswers.enqueue(true);
    FrameFixture::closeWindow(f.frame->documents().at(2));
    f.dialogs.confirmAnswers.enqueue(true);
    FrameFixture::closeWindow(f.frame->documents().at(0));
    closeConfirmed(f);
    QCOMPARE(Settings(f.system.folders()).text("SESSION", "File1", QString()), files[1]);
    QCOMPARE(Settings(f.system.folders()).text("SESSION", "File2", "none"), QString());
    QCOMPARE(Settings(f.system.folders()).text("SESSION", "File3", "none"), QString());
    startAndWait(f, 1);
    QCOMPARE(f.captions(), QStringList{files[1]});
}

void LastSessionTest::goneFilesAreSkippedWithOneMessage_data()
{
    QTest::addColumn<QStringList>("present");   // of a.html, b.html, c.html
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("one gone") << QStringList{"a.html", "c.html"} << QStringList{"a.html", "c.html"}
                              << QStringList{"b.html"};
    QTest::newRow("two gone") << QStringList{"b.html"} << QStringList{"b.html"} << QStringList{"a.html", "c.html"};
    // Nothing of the session is left: New1, as without it.
    QTest::newRow("all gone") << QStringList() << QStringList{"New1"} << QStringList{"a.html", "b.html", "c.html"};
    QTest::newRow("none gone") << QStringList{"a.html", "b.html", "c.html"}
                               << QStringList{"a.html", "b.html", "c.html"} << QStringList();
}

void LastSessionTest::goneFilesAreSkippedWithOneMessage()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, gone);
    FrameFixture f;
    const auto full = [&](const QStringList &names) {
        QStringList paths;
        for (const QString &name : names)
            paths.append(name.startsWith("New") ? name : f.workPath(name));
        return paths;
    };
    for (const QString &path : full(present))
        writeBytes(path, "x\n");
    writeSession(f, true, full({"a.html", "b.html", "c.html"}), 3);

    startAndWait(f, int(opened.size()));
    QCOMPARE(f.captions(), full(opened));
    const QStringList expected = gone.isEmpty() ? QStringList()
                                                : QStringList{QStringLiteral("Не найдены файлы прошлого сеанса:\n")
                                                              + full(gone).join(QLatin1Char('\n'))};
    QCOMPARE(f.dialogs.informations, expected);
}

void LastSessionTest::restoredCopyOfASessionFileIsItsWindow()
{
    FrameFixture f;
    const QString a = f.workPath("a.html"), b = f.workPath("b.html");
    writeBytes(a, "a\n");
    writeBytes(b, "b\n");
    writeSession(f, true, {}, 0);
    startAndWait(f, 1);
    f.openThroughDialog(a);
    typeText(f.editor(), "typed ");
    f.openThroughDialog(b);
    f.frame->NewExecute();
    typeText(f.editor(), "new text");
    // The unsaved texts go to the journal; the session names a and b.
    closeConfirmed(f);

    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true, true});
    startAndWait(f, 3);
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
    QCOMPARE(f.dialogs.recoveryQuestions.first().items.size(), 2);
    // The session's order first, a with its unsaved text; then the new document.
    QCOMPARE(f.captions(), QStringList({a, b, "New1"}));
    QCOMPARE(textOf(f.frame->documents().at(0)->memo1()), QStringLiteral("typed a"));
    QCOMPARE(textOf(f.frame->documents().at(2)->memo1()), QStringLiteral("new text"));
    QCOMPARE(f.active()->caption(), QStringLiteral("New1"));   // no file: active is not written
    QCOMPARE(f.dialogs.informations, QStringList());
}

void LastSessionTest::startIsAsBeforeWithoutTheOption_data()
{
    QTest::addColumn<bool>("reopen");
    QTest::addColumn<bool>("withArgument");
    QTest::newRow("option off") << false << false;
    QTest::newRow("a file named at start") << true << true;
}

void LastSessionTest::startIsAsBeforeWithoutTheOption()
{
    QFETCH(bool, reopen);
    QFETCH(bool, withArgument);
    FrameFixture f;
    const QString a = f.workPath("a.html"), named = f.workPath("named.html");
    writeBytes(a, "a\n");
    writeBytes(named, "named\n");
    writeSession(f, reopen, {a}, 1);
    startAndWait(f, 1, withArgument ? QStringList{named} : QStringList());
    QCOMPARE(f.captions(), QStringList{withArgument ? named : "New1"});
    QCOMPARE(f.dialogs.informations, QStringList());

    // With the option off a close leaves no session behind.
    if (!reopen) {
        f.openThroughDialog(a);
        closeConfirmed(f);
        QCOMPARE(Settings(f.system.folders()).text("SESSION", "File1", "none"), QString());
    }
}

QTEST_MAIN(LastSessionTest)
#include "tst_app_lastsession.moc"
