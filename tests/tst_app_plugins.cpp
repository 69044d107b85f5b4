// The plug-in menu of a real frame: its items from the libraries of the
// program folder, and clicks that run them on the active document; a
// plug-in that ends the program loses no typing, and one that returns too
// large a text is refused.

#include "document/file/loadlimits.h"
#include "markup/generators.h"
#include "platform/messages.h"
#include "support/framefixture.h"
#include "support/testplugins.h"

#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <csignal>
#include <cstdio>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QMenu *pluginMenu(TForm1 &frame)
{
    return frame.popupMenu(QStringLiteral("pluginmm"));
}

QStringList captions(TForm1 &frame)
{
    QStringList texts;
    for (QAction *item : pluginMenu(frame)->actions())
        texts.append(item->text());
    return texts;
}

void click(TForm1 &frame, int index)
{
    const QList<QAction *> items = pluginMenu(frame)->actions();
    QVERIFY(index < items.size());
    items.at(index)->trigger();
}

const QString kChildMode = QStringLiteral("--type-and-click");

// The program run by aPluginThatAbortsLosesNoTyping: types into New1 and
// clicks the plug-in at once, which aborts in ConvertStr.
int typeAndClick(const QStringList &args)
{
    ScriptedDialogs dialogs;
    ScriptedSystem system;
    system.folder = args.value(0);
    system.state = args.value(1);
    Seams seams{dialogs, system};
    TForm1 frame(seams);
    frame.show();
    QCoreApplication::processEvents();
    const Probe probe(args.value(0) + "p.splu");
    probe.abortIn("ConvertStr");
    typeText(frame.ActiveDocument()->memo1(), QStringLiteral("typed just now"));
    click(frame, 0);
    std::puts("the plug-in returned");
    return 0;
}

} // namespace

class PluginsTest : public QObject {
    Q_OBJECT
private slots:
    void folderWithoutPluginsGivesAnEmptyMenu();
    void itemsMatchTheirLibrariesWhateverIsSkipped();
    void installedProgramReadsThePersonsPluginsAfterItsOwn();
    void captionsComeOnlyFromTheLibraries();
    void withoutDocumentNothingIsCalled();
    void convertReplacesTheSelectionInOneStep_data();
    void convertReplacesTheSelectionInOneStep();
    void convertWithoutSelectionInsertsAtTheCaret();
    void aLongConversionShowsItsProgress_data();
    void aLongConversionShowsItsProgress();
    void appendingLeavesTheSelectedText();
    void counterGrowsFromClickToClick();
    void execReceivesTheApplication();
    void aPluginThatAbortsLosesNoTyping();
    void tooLargeAResultIsRefused_data();
    void tooLargeAResultIsRefused();
};

void PluginsTest::folderWithoutPluginsGivesAnEmptyMenu()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    QMenu *menu = pluginMenu(frame);
    QVERIFY(menu);
    QCOMPARE(frame.menuBar()->actions().indexOf(menu->menuAction()), 8);
    QVERIFY(menu->menuAction()->isVisible());
    QVERIFY(menu->menuAction()->isEnabled());
    QCOMPARE(menu->actions().size(), 0);
    QCOMPARE(frame.PluginFiles, QStringList());
}

void PluginsTest::itemsMatchTheirLibrariesWhateverIsSkipped()
{
    FrameFixture f;
    const QString folder = f.dir.path();
    plant(testPlugin("probe_utf8"), folder, ".hidden.splu");
    plant(testPlugin("probe"), folder, "a.splu");
    f.writeFile("b.splu", "not a library");
    QVERIFY(QDir(folder).mkdir("c.splu"));
    plant(testPlugin("probe_unnamed"), folder, "d.splu");
    plant(testPlugin("probe_nullname"), folder, "e.splu");
    plant(testPlugin("probe_addonly"), folder, "f.splu");
    TForm1 &frame = f.start();

    QCOMPARE(frame.PluginFiles, QStringList({".hidden.splu", "a.splu", "e.splu", "f.splu"}));
    QCOMPARE(captions(frame),
             QStringList({"Проба ✓ probe_utf8", "Проба probe", "", "Проба probe_addonly"}));
    for (QAction *item : pluginMenu(frame)->actions())
        QVERIFY(!item->icon().isNull());

    // The fourth item runs f.splu, which only appends "x".
    loadText(f.editor(), "abc");
    click(frame, 3);
    QCOMPARE(f.editor()->lines(), QStringList({"abc", "x"}));
    // The third is e.splu, which has nothing to call.
    click(frame, 2);
    QCOMPARE(f.editor()->lines(), QStringList({"abc", "x"}));
}

void PluginsTest::installedProgramReadsThePersonsPluginsAfterItsOwn()
{
    FrameFixture f;
    ProgramFolders installed = ProgramFolders::single(f.dir.path());
    installed.data = f.dir.filePath("share/quillstone") + "/";
    installed.userPlugins = f.dir.filePath("home/plugins") + "/";
    QVERIFY(QDir().mkpath(installed.data));
    QVERIFY(QDir().mkpath(installed.userPlugins));
    f.system.installed = installed;
    plant(testPlugin("probe"), installed.data, "b.splu");
    plant(testPlugin("probe_utf8"), installed.data, "d.splu");
    plant(testPlugin("probe_addonly"), installed.userPlugins, "a.splu");
    plant(testPlugin("probe"), installed.userPlugins, "c.splu");
    // Named like an installed one: not read, whatever it holds.
    plant(testPlugin("probe"), installed.userPlugins, "b.splu");
    const Probe skipped(installed.userPlugins + "b.splu");
    TForm1 &frame = f.start();

    // The installed ones in their order, then the person's in theirs.
    QCOMPARE(frame.PluginFiles, QStringList({"b.splu", "d.splu", "a.splu", "c.splu"}));
    QCOMPARE(captions(frame),
             QStringList({"Проба probe", "Проба ✓ probe_utf8", "Проба probe_addonly", "Проба probe"}));
    QCOMPARE(skipped.journal(), QByteArray());
    // Each item runs the library of its own folder.
    loadText(f.editor(), "abc");
    click(frame, 2);
    QCOMPARE(f.editor()->lines(), QStringList({"abc", "x"}));
    const Probe personal(installed.userPlugins + "c.splu");
    click(frame, 3);
    QVERIFY(personal.journal().contains("PluginExec"));
}

void PluginsTest::captionsComeOnlyFromTheLibraries()
{
    FrameFixture f;
    plant(testPlugin("probe_addonly"), f.dir.path(), "a.splu");
    // A language file for the menu, and keys an item might wrongly read.
    f.writeFile("config.ini", "[LANGUAGE]\r\nForm1pluginmm=Plug-ins\r\nForm1a.splu=Wrong\r\n"
                              "Form1=Quillstone\r\nForm1Проба probe_addonly=Wrong\r\n");
    TForm1 &frame = f.start();
    QCOMPARE(pluginMenu(frame)->title(), QString("Plug-ins"));
    QCOMPARE(captions(frame), QStringList({"Проба probe_addonly"}));
}

void PluginsTest::withoutDocumentNothingIsCalled()
{
    FrameFixture f;
    plant(testPlugin("probe"), f.dir.path(), "p.splu");
    const Probe probe(f.dir.filePath("p.splu"));
    TForm1 &frame = f.start();
    FrameFixture::closeWindow(f.active());
    QCOMPARE(frame.documents().size(), 0);
    click(frame, 0);
    QCOMPARE(probe.journal(), QByteArray("PluginName\n"));
}

void PluginsTest::convertReplacesTheSelectionInOneStep_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("result");
    QTest::newRow("upper case, Windows-1251") << "uppercase" << "abc def" << "abc" << "ABC def";
    QTest::newRow("Cyrillic through Windows-1251") << "uppercase" << "ёж привет" << "ёж привет" << "ЁЖ ПРИВЕТ";
    QTest::newRow("Cyrillic through version 2")
        << "entities" << "Привет ✓" << "Привет ✓" << "&#1055;&#1088;&#1080;&#1074;&#1077;&#1090; &#10003;";
    QTest::newRow("two lines") << "uppercase" << "ab\r\ncd ef" << "ab\r\ncd" << "AB\r\nCD ef";
}

void PluginsTest::convertReplacesTheSelectionInOneStep()
{
    QFETCH(QString, example);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(QString, result);
    FrameFixture f;
    plant(examplePlugin(example), f.dir.path(), "p.splu");
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    loadText(editor, text);
    selectText(editor, 1, 1, selected);
    QCOMPARE(editor->selectedText(), selected);

    click(frame, 0);
    QCOMPARE(textOf(editor), result);
    QVERIFY(editor->isModified());
    QCOMPARE(editor->hasSelection(), false);
    editor->undo();
    QCOMPARE(textOf(editor), text);
}

void PluginsTest::convertWithoutSelectionInsertsAtTheCaret()
{
    FrameFixture f;
    plant(testPlugin("probe"), f.dir.path(), "p.splu");
    const Probe probe(f.dir.filePath("p.splu"));
    probe.answer("<b>", "");
    TForm1 &frame = f.start();
    loadText(f.editor(), "ab");
    f.editor()->setCaret(1, 2);
    click(frame, 0);
    QVERIFY(probe.journal().contains("ShellExec()\nConvertStr()\n"));
    QCOMPARE(f.editor()->lines(), QStringList({"a<b>b", ""}));
}

void PluginsTest::aLongConversionShowsItsProgress_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("cancel");
    const QByteArray english = "[MESSAGES]\r\nProcessing=Processing the text\r\n";
    QTest::newRow("built-in text") << QByteArray() << QString("Обработка текста") << false;
    QTest::newRow("cancelled, English") << english << QString("Processing the text") << true;
}

void PluginsTest::aLongConversionShowsItsProgress()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, label);
    QFETCH(bool, cancel);
    FrameFixture f;
    if (!config.isEmpty())
        f.writeFile("config.ini", config);
    plant(testPlugin("probe"), f.dir.path(), "p.splu");
    const Probe probe(f.dir.filePath("p.splu"));
    probe.answer("done", "added");
    probe.convertDelay(900);
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    loadText(editor, "abc def");
    selectText(editor, 1, 1, "abc");

    // The window answers while the plug-in works: the dialog shows and is answered.
    QString title, shown;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QProgressDialog *>(w);
            if (!dialog || !dialog->isVisible() || !shown.isEmpty())
                continue;
            title = dialog->windowTitle();
            shown = dialog->labelText();
            if (cancel)
                dialog->findChild<QPushButton *>()->click();
        }
    });
    answer.start();
    click(frame, 0);
    QCOMPARE(shown, label);
    QCOMPARE(title, label);
    if (cancel) {
        // The text as it was, and the click ends there: no StrAdd.
        QCOMPARE(textOf(editor), QString("abc def"));
        QVERIFY(!editor->isModified());
        QVERIFY(!probe.journal().contains("StrAdd"));
    } else {
        QCOMPARE(editor->lines(), QStringList({"done def", "added"}));
    }
}

void PluginsTest::appendingLeavesTheSelectedText()
{
    FrameFixture f;
    plant(testPlugin("probe_addonly"), f.dir.path(), "p.splu");
    TForm1 &frame = f.start();
    Editor *editor = f.editor();
    loadText(editor, "abc def");
    selectText(editor, 1, 1, "abc");
    click(frame, 0);
    click(frame, 0);
    QCOMPARE(editor->lines(), QStringList({"abc def", "x", "x"}));
    // Appending records no edit step.
    QVERIFY(!editor->isModified());
}

void PluginsTest::counterGrowsFromClickToClick()
{
    FrameFixture f;
    plant(examplePlugin("clickcounter"), f.dir.path(), "counter.splu");
    TForm1 &frame = f.start();
    QCOMPARE(captions(frame), QStringList({"Click counter (example)"}));
    for (int i = 0; i < 3; ++i)
        click(frame, 0);
    QCOMPARE(f.editor()->lines(),
             QStringList({"<!-- click 1 -->", "<!-- click 2 -->", "<!-- click 3 -->"}));
}

void PluginsTest::execReceivesTheApplication()
{
    FrameFixture f;
    plant(testPlugin("probe"), f.dir.path(), "p.splu");
    const Probe probe(f.dir.filePath("p.splu"));
    TForm1 &frame = f.start();
    loadText(f.editor(), "abc");
    selectText(f.editor(), 1, 1, "abc");
    click(frame, 0);
    QCOMPARE(QString::fromLatin1(probe.journal()),
             QString("PluginName\nPluginExec(%1)\nShellExec(abc)\nConvertStr(abc)\nStrAdd\n")
                 .arg(pointerText(QCoreApplication::instance())));
    QCOMPARE(f.editor()->lines(), QStringList({"converted", "x"}));
}

void PluginsTest::aPluginThatAbortsLosesNoTyping()
{
    FrameFixture f;
    plant(testPlugin("probe"), f.dir.path(), "p.splu");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kChildMode, f.system.folder, f.system.state});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(child.readAllStandardOutput(), QByteArray());

    // Typed a moment before the plug-in ran, long before the journal's own delay.
    f.dialogs.recoveryAnswers.enqueue(QList<bool>{true});
    f.start();
    QCoreApplication::processEvents();
    QCOMPARE(f.dialogs.recoveryQuestions.size(), 1);
    QCOMPARE(f.dialogs.recoveryQuestions.first().items.size(), 1);
    QCOMPARE(textOf(f.frame->documents().last()->memo1()), QStringLiteral("typed just now"));
}

void PluginsTest::tooLargeAResultIsRefused_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("a line over the editor's") << QByteArray(loadlimits::kLongestLine + 1, 'x');
    QTest::newRow("more characters than a generator may give")
        << QByteArray("<p></p>\r\n").repeated(markup::kMaxGeneratedCharacters / 9 + 1);
}

void PluginsTest::tooLargeAResultIsRefused()
{
    QFETCH(QByteArray, result);
    FrameFixture f;
    plant(testPlugin("probe"), f.dir.path(), "p.splu");
    const Probe probe(f.dir.filePath("p.splu"));
    probe.answer(result.constData(), "added");
    result.clear();
    TForm1 &frame = f.start();
    loadText(f.editor(), "keep");
    click(frame, 0);
    QCOMPARE(f.editor()->lines(), QStringList("keep"));
    QVERIFY(!f.editor()->isModified());
    QVERIFY(!probe.journal().contains("StrAdd"));
    QCOMPARE(f.dialogs.errors.size(), 1);
    const QString error = f.dialogs.errors.first();
    // The plug-in by its caption and its file.
    QVERIFY2(error.startsWith(messageDefault(Message::PluginTooLarge).section("%1", 0, 0) + "Проба probe"),
             qPrintable(error));
    QVERIFY2(error.contains(f.dir.filePath("p.splu")), qPrintable(error));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.value(1) == kChildMode)
        return typeAndClick(args.mid(2));
    PluginsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_app_plugins.moc"
