// The frame's commands that rewrite text in the active document: the case
// menu, reversal, space removal, HTML to text, line numbering and change
// lines, run from their menu items, buttons and shortcuts.

#include "support/framefixture.h"
#include "transform/strunit.h"

#include <functional>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// Moves the caret with Shift held, extending the selection.
void extend(Editor &editor, Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(editor.editorWidget(), key, Qt::ShiftModifier);
}

const QStringList kSelectionCommands = {
    "N16", "N17", "N18", "N19", "RusLat1", "LatRus1", "N20", "N22", "N23",
    "revm", "revb", "delspm", "delspaceb", "htmlm", "htmltextb",
};

} // namespace

class TransformTest : public QObject {
    Q_OBJECT
private slots:
    void withoutDocumentNothingHappens();
    void selectionCommandReplacesOnlyTheSelection_data();
    void selectionCommandReplacesOnlyTheSelection();
    void emptySelectionLeavesTheDocumentUnmodified_data();
    void emptySelectionLeavesTheDocumentUnmodified();
    void selectionInVirtualSpaceChangesNothing_data();
    void selectionInVirtualSpaceChangesNothing();
    void randomCaseRepeatsAfterReset();
    void reversalOfTwoLinesInTheEditor();
    void numberingRewritesEveryLineInOneStep_data();
    void numberingRewritesEveryLineInOneStep();
    void numberingTwiceNumbersTheNumbers();
    void numberingIgnoresTheSelection();
    void emptyDocumentStaysEmptyWhenNumbered();
    void changeLinesWrapsEverySelectedLine_data();
    void changeLinesWrapsEverySelectedLine();
    void changeLinesAsksWithTheTextsOfConfigIniAfresh();
    void changeLinesWithEmptySelectionInsertsNothing();
    void changeLinesOutlivesItsWindow();
    void shortcutsRunTheCommands_data();
    void shortcutsRunTheCommands();
};

void TransformTest::withoutDocumentNothingHappens()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    FrameFixture::closeWindow(f.active());
    QCOMPARE(frame.documents().size(), 0);
    f.dialogs.inputAnswers.enqueue(QString("a~b"));
    QStringList all = kSelectionCommands;
    all << "numm" << "numb" << "chsm" << "changestrb";
    for (const QString &name : all)
        f.trigger(name);
    QCOMPARE(f.dialogs.inputCaptions, QStringList());
    QCOMPARE(f.dialogs.inputAnswers.size(), 1);
    QCOMPARE(f.dialogs.errors, QStringList());
    QCOMPARE(f.dialogs.informations, QStringList());
    QCOMPARE(frame.documents().size(), 0);
}

void TransformTest::selectionCommandReplacesOnlyTheSelection_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("replaced");
    QTest::newRow("N16 capitalize") << "N16" << "пРИВЕТ МИР" << "Привет мир";
    QTest::newRow("N17 upper") << "N17" << "ёлка abc" << "ЁЛКА ABC";
    QTest::newRow("N18 lower") << "N18" << "ЁЛКА ABC" << "ёлка abc";
    QTest::newRow("RusLat1") << "RusLat1" << "Привет" << "Ghbdtn";
    QTest::newRow("LatRus1") << "LatRus1" << "Ghbdtn" << "Привет";
    QTest::newRow("N20 invert") << "N20" << "Hello, Мир" << "hELLO, мИР";
    QTest::newRow("N22 transliterate") << "N22" << "щука объём" << "chuka ob'yom";
    QTest::newRow("N23 detransliterate") << "N23" << "ob'yom Xleb" << "объём Хлеб";
    QTest::newRow("revm") << "revm" << "abc" << "cba";
    QTest::newRow("revb surrogate pair") << "revb" << "a😀bц" << "цb😀a";
    QTest::newRow("delspm") << "delspm" << "a b  c" << "abc";
    QTest::newRow("delspaceb tab stays") << "delspaceb" << "a\tb c" << "a\tbc";
    QTest::newRow("htmlm") << "htmlm" << "<b>bold</b> text" << "bold text";
    QTest::newRow("htmltextb only tags") << "htmltextb" << "<br><hr>" << "";
    QTest::newRow("htmlm open tag stays") << "htmlm" << "a<b>c<d" << "ac<d";
}

void TransformTest::selectionCommandReplacesOnlyTheSelection()
{
    QFETCH(QString, command);
    QFETCH(QString, selected);
    QFETCH(QString, replaced);
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    const QStringList before = {"first line", "<< " + selected + " >>", "Last Line"};
    loadText(&editor, before.join('\n'));
    selectCharacters(&editor, 2, 4, selected.toUcs4().size());
    QCOMPARE(editor.selectedText(), selected);

    QSignalSpy changes(&editor, &Editor::changed);
    f.trigger(command);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(editor.lines(), QStringList({"first line", "<< " + replaced + " >>", "Last Line"}));
    QVERIFY(!editor.hasSelection());
    QVERIFY(editor.isModified());

    f.trigger("undom");
    QCOMPARE(editor.lines(), before);
}

void TransformTest::emptySelectionLeavesTheDocumentUnmodified_data()
{
    QTest::addColumn<QString>("command");
    for (const QString &name : kSelectionCommands)
        QTest::newRow(qPrintable(name)) << name;
}

void TransformTest::emptySelectionLeavesTheDocumentUnmodified()
{
    QFETCH(QString, command);
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    const QStringList before = {"Hello <b>World</b> щука", "ab cd"};
    loadText(&editor, before.join('\n'));
    editor.setCaret(1, 8);
    f.trigger(command);
    QCOMPARE(editor.lines(), before);
    QVERIFY(!editor.isModified());
    QCOMPARE(editor.caretLine(), 1);
    QCOMPARE(editor.caretColumn(), 8);
}

void TransformTest::selectionInVirtualSpaceChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    for (const QString &name : kSelectionCommands + QStringList("chsm"))
        QTest::newRow(qPrintable(name)) << name;
}

// Beyond the line end the selection holds no characters: no spaces appear.
void TransformTest::selectionInVirtualSpaceChangesNothing()
{
    QFETCH(QString, command);
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "ab\ncd");
    selectCharacters(&editor, 1, 4, 3);
    QVERIFY(editor.hasSelection());
    QCOMPARE(editor.selectedText(), QString());
    f.dialogs.inputAnswers.enqueue(QString("<li>~</li>"));
    f.trigger(command);
    QCOMPARE(editor.lines(), QStringList({"ab", "cd"}));
    QVERIFY(!editor.isModified());
}

void TransformTest::randomCaseRepeatsAfterReset()
{
    const QString text = "Съешь же ещё этих мягких французских булок";
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    QStringList results;
    for (int run = 0; run < 2; ++run) {
        loadText(&editor, text);
        editor.selectAll();
        StrUnit::resetRandomCase();
        f.trigger("N19");
        results << editor.lines().join('\n');
    }
    QCOMPARE(results[0], results[1]);
    QCOMPARE(results[0].toLower(), text.toLower());
    QVERIFY(results[0] != text);
    StrUnit::resetRandomCase();
    QCOMPARE(results[0], StrUnit::RandomCase(text));
}

// The reversed selection holds LF CR; the editor keeps LF only and turns the
// lone CR into a line break of its own, so the person sees "dc", an empty
// line and "ba", and saving writes CR LF twice.
void TransformTest::reversalOfTwoLinesInTheEditor()
{
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "ab\ncd");
    editor.selectAll();
    QCOMPARE(editor.selectedText(), QString("ab\r\ncd"));
    f.trigger("revm");
    QCOMPARE(editor.lines(), QStringList({"dc", "", "ba"}));
    QCOMPARE(editor.textUtf8(), QByteArrayView("dc\n\nba"));
    editor.selectAll();
    QCOMPARE(editor.selectedText(), QString("dc\r\n\r\nba"));
    f.trigger("undom");
    QCOMPARE(editor.lines(), QStringList({"ab", "cd"}));
}

void TransformTest::numberingRewritesEveryLineInOneStep_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("menu item") << "numm";
    QTest::newRow("button") << "numb";
}

void TransformTest::numberingRewritesEveryLineInOneStep()
{
    QFETCH(QString, command);
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "a\nb\n\nц😀");
    QSignalSpy changes(&editor, &Editor::changed);
    f.trigger(command);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(editor.lines(), QStringList({"0   a", "1   b", "2   ", "3   ц😀"}));
    QVERIFY(editor.isModified());
    f.trigger("undom");
    QCOMPARE(editor.lines(), QStringList({"a", "b", "", "ц😀"}));
    QVERIFY(!editor.isModified());
}

void TransformTest::numberingTwiceNumbersTheNumbers()
{
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "a\nb");
    f.trigger("numm");
    f.trigger("numm");
    QCOMPARE(editor.lines(), QStringList({"0   0   a", "1   1   b"}));
    f.trigger("undom");
    QCOMPARE(editor.lines(), QStringList({"0   a", "1   b"}));
}

void TransformTest::numberingIgnoresTheSelection()
{
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "one\ntwo\nthree");
    selectCharacters(&editor, 2, 1, 2);
    f.trigger("numm");
    QCOMPARE(editor.lines(), QStringList({"0   one", "1   two", "2   three"}));
}

void TransformTest::emptyDocumentStaysEmptyWhenNumbered()
{
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    QCOMPARE(editor.lineCount(), 0);
    f.trigger("numm");
    QCOMPARE(editor.lineCount(), 0);
    QCOMPARE(editor.textUtf8(), QByteArrayView(""));
    QVERIFY(!editor.isModified());
}

void TransformTest::changeLinesWrapsEverySelectedLine_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("list items") << std::optional<QString>("<li>~</li>")
                                << QStringList({"x", "<li>one</li>", "<li>two</li>", "y"});
    QTest::newRow("prefix only") << std::optional<QString>("> ")
                                 << QStringList({"x", "> one", "> two", "y"});
    QTest::newRow("suffix only") << std::optional<QString>("~;")
                                 << QStringList({"x", "one;", "two;", "y"});
    QTest::newRow("second tilde") << std::optional<QString>("a~b~c")
                                  << QStringList({"x", "aoneb~c", "atwob~c", "y"});
    // Cancel counts as an empty answer: the lines stay, the final break comes.
    QTest::newRow("cancelled") << std::optional<QString>()
                               << QStringList({"x", "one", "two", "y"});
}

// The selection runs from "one" to the end of "two", without the break after
// it; the rewritten selection ends with a break, which the next line keeps.
void TransformTest::changeLinesWrapsEverySelectedLine()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(QStringList, after);
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "x\none\ntwoy");
    // Shift+Right at a line end goes on into virtual space, so go down first.
    editor.setCaret(2, 1);
    extend(editor, Qt::Key_Down, 1);
    extend(editor, Qt::Key_Right, 3);
    QCOMPARE(editor.selectedText(), QString("one\r\ntwo"));
    f.dialogs.inputAnswers.enqueue(answer);
    f.trigger("chsm");
    QCOMPARE(f.dialogs.inputAnswers.size(), 0);
    QCOMPARE(editor.lines(), after);
    QCOMPARE(f.dialogs.errors, QStringList());
    f.trigger("undom");
    QCOMPARE(editor.lines(), QStringList({"x", "one", "twoy"}));
}

void TransformTest::changeLinesAsksWithTheTextsOfConfigIniAfresh()
{
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "a\n");
    editor.selectAll();
    f.trigger("changestrb");
    QCOMPARE(f.dialogs.inputCaptions, QStringList("Изменение строк"));
    QCOMPARE(f.dialogs.inputPrompts, QStringList("Введите параметры через знак \"~\""));
    QCOMPARE(editor.lines(), QStringList({"a", ""}));   // the final break was there already

    f.writeFile("config.ini", "[MESSAGES]\r\nChangestr=Prefix~suffix\r\nChangestrcap=Lines\r\n");
    editor.selectAll();
    f.dialogs.inputAnswers.enqueue(QString("[~]"));
    f.trigger("chsm");
    QCOMPARE(f.dialogs.inputCaptions, QStringList({"Изменение строк", "Lines"}));
    QCOMPARE(f.dialogs.inputPrompts, QStringList({"Введите параметры через знак \"~\"", "Prefix~suffix"}));
    QCOMPARE(editor.lines(), QStringList({"[a]", ""}));
}

void TransformTest::changeLinesWithEmptySelectionInsertsNothing()
{
    FrameFixture f;
    f.start();
    Editor &editor = *f.editor();
    loadText(&editor, "one\ntwo");
    editor.setCaret(2, 2);
    f.dialogs.inputAnswers.enqueue(QString("<li>~</li>"));
    f.trigger("chsm");
    QCOMPARE(f.dialogs.inputCaptions.size(), 1);
    QCOMPARE(editor.lines(), QStringList({"one", "two"}));
    QVERIFY(!editor.isModified());
}

namespace {

// Runs an action while the input box is up, then answers as scripted.
class DialogsWithAction : public ScriptedDialogs {
public:
    std::function<void()> whileAsking;

    std::optional<QString> inputBox(const QString &caption, const QString &prompt) override
    {
        if (whileAsking)
            whileAsking();
        return ScriptedDialogs::inputBox(caption, prompt);
    }
};

} // namespace

void TransformTest::changeLinesOutlivesItsWindow()
{
    FrameFixture f;
    DialogsWithAction dialogs;
    Seams seams{dialogs, f.system};
    TForm1 frame(seams);
    frame.show();
    TForm2 *document = frame.ActiveDocument();
    QVERIFY(document);
    loadText(document->memo1(), "one");   // unmodified: it closes without a question
    document->memo1()->selectAll();
    dialogs.whileAsking = [document] { FrameFixture::closeWindow(document); };
    dialogs.inputAnswers.enqueue(QString("[~]"));
    frame.action("chsm")->trigger();
    QCOMPARE(dialogs.inputCaptions.size(), 1);
    QCOMPARE(frame.documents().size(), 0);
    QCOMPARE(dialogs.errors, QStringList());
}

void TransformTest::shortcutsRunTheCommands_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("after");
    const auto ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    QTest::newRow("numm Ctrl+I") << QKeyCombination(Qt::ControlModifier, Qt::Key_I) << "a b"
                                 << QStringList({"0   <a b>"});
    QTest::newRow("revm Ctrl+Alt+R") << QKeyCombination(ctrlAlt, Qt::Key_R) << "a b"
                                     << QStringList({"<b a>"});
    QTest::newRow("delspm Ctrl+Alt+D") << QKeyCombination(ctrlAlt, Qt::Key_D) << "a b"
                                       << QStringList({"<ab>"});
    QTest::newRow("htmlm Ctrl+H") << QKeyCombination(Qt::ControlModifier, Qt::Key_H) << "<i>x"
                                  << QStringList({"<x>"});
    QTest::newRow("chsm Ctrl+Alt+L") << QKeyCombination(ctrlAlt, Qt::Key_L) << "a b"
                                     << QStringList({"<[a b]", ">"});
}

void TransformTest::shortcutsRunTheCommands()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, selected);
    QFETCH(QStringList, after);
    FrameFixture f;
    TForm1 &frame = f.start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    Editor &editor = *f.editor();
    editor.editorWidget()->setFocus();
    loadText(&editor, "<" + selected + ">");
    selectCharacters(&editor, 1, 2, selected.size());
    f.dialogs.inputAnswers.enqueue(QString("[~]"));
    QTest::keyClick(editor.editorWidget(), key.key(), key.keyboardModifiers());
    QCOMPARE(editor.lines(), after);
}

QTEST_MAIN(TransformTest)
#include "tst_app_transform.moc"
