// The frame's insertion commands on a real document window: the insertion
// convention, where the focus goes afterwards, the clock, file and colour
// dialogs, the list boxes, inserted files and what happens with no document
// window open.

#include "document/file/loadlimits.h"
#include "markup/formcontrols.h"
#include "markup/frameset.h"
#include "markup/quickinserts.h"
#include "markup/templates.h"
#include "markup/wrappers.h"
#include "platform/messages.h"
#include "platform/textfile.h"
#include "platform/textlines.h"
#include "support/framefixture.h"
#include "support/nonregularfiles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

QString wrapped(int tag, const QString &selected)
{
    const markup::ElementNames names = *markup::formattingElement(tag);
    return markup::wrapInElement(names.first, names.second, selected);
}

} // namespace

class InsertTest : public QObject {
    Q_OBJECT
private slots:
    void insertsAtTheCaretAsOneUndoStep_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("bold, empty element") << "boldb" << "<strong></strong>";
        QTest::newRow("line break alone") << "breakb" << "<br />";
        QTest::newRow("JavaScript block") << "JavaScript1"
                                          << "<script language=\"javascript\">\r\n<!--\r\n\r\n//-->\r\n</script>\r\n";
        QTest::newRow("VBScript block") << "VBScript1" << textlines::joinCrLf(markup::vbScriptBlock());
        QTest::newRow("PerlScript block") << "PerlScript1" << textlines::joinCrLf(markup::perlScriptBlock());
        QTest::newRow("PHP block") << "PHP1" << textlines::joinCrLf(markup::phpBlock());
        QTest::newRow("page skeleton") << "addb" << markup::pageSkeleton();
        QTest::newRow("frameset") << "frameb" << textlines::joinCrLf(markup::framesetLines());
        QTest::newRow("Text control, no break after the form")
            << "ext1" << "<form action=\"\" method=\"\">\r\n<input type=\"text\" name=\"\">\r\n</form>";
        QTest::newRow("Option1") << "Option1" << markup::optionText();
        QTest::newRow("Optgroup1") << "Optgroup1" << textlines::joinCrLf(markup::optgroupLines());
        for (const char *item : {"ext1", "Password1", "Checkbox1", "Radio1", "Submit1", "Reset1", "File1",
                                 "Hidden1", "Image1", "Button1", "Button2", "Select1", "extarea1", "Label1"})
            QTest::newRow(item) << QString::fromLatin1(item) << *markup::framedFormControlText(QLatin1String(item));
        for (int h = 1; h <= 6; ++h)
            QTest::newRow(qPrintable(QStringLiteral("h%1").arg(h)))
                << QStringLiteral("H%1H%2").arg(h).arg(h * 10 + 1) << QStringLiteral("<h%1></h%1>").arg(h);
        const char *buttons[] = {"boldb", "itallicb", "underlineb", "strikeb", "leftb", "centerb", "rightb", "justb"};
        for (int tag = 1; tag <= 8; ++tag)
            QTest::newRow(buttons[tag - 1]) << buttons[tag - 1] << wrapped(tag, QString());
    }

    void insertsAtTheCaretAsOneUndoStep()
    {
        QFETCH(QString, command);
        QFETCH(QString, inserted);
        FrameFixture f;
        f.start();
        Editor *editor = f.editor();
        loadText(editor, "ab");
        editor->setCaret(1, 2);
        QSignalSpy changed(editor, &Editor::changed);
        f.trigger(command);
        QCOMPARE(textOf(editor), "a" + inserted + "b");
        QCOMPARE(caretOf(editor), endOf("a" + inserted));
        QVERIFY(!editor->hasSelection());
        QVERIFY(editor->isModified());
        QCOMPARE(changed.count(), 1);
        editor->undo();
        QCOMPARE(textOf(editor), QStringLiteral("ab"));
    }

    void replacesTheSelection_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("replacement");
        QTest::newRow("bold") << "boldb" << "Hello" << "<strong>Hello</strong>";
        QTest::newRow("centre, upper-case P") << "centerb" << "Hello" << "<p align=\"center\">Hello</P>";
        QTest::newRow("left, lower-case p") << "leftb" << "Hello" << "<p align=\"left\">Hello</p>";
        QTest::newRow("h3 around two lines") << "H3H31" << "one\r\ntwo" << "<h3>one\r\ntwo</h3>";
        QTest::newRow("line break behind the selection") << "breakb" << "Hello" << "Hello<br />";
        QTest::newRow("frameset holds none of it") << "frameb" << "Hello" << textlines::joinCrLf(markup::framesetLines());
        QTest::newRow("JavaScript block") << "JavaScript1" << "a\r\nb" << textlines::joinCrLf(markup::javaScriptBlock());
        QTest::newRow("missing user template deletes") << "N3" << "Hello" << "";
    }

    void replacesTheSelection()
    {
        QFETCH(QString, command);
        QFETCH(QString, selected);
        FrameFixture f;
        f.start();
        Editor *editor = f.editor();
        const QString before = "[" + selected + "]";
        loadText(editor, before);
        selectText(editor, 1, 2, selected);
        QCOMPARE(editor->selectedText(), selected);
        f.trigger(command);
        QFETCH(QString, replacement);
        QCOMPARE(textOf(editor), "[" + replacement + "]");
        QCOMPARE(caretOf(editor), endOf("[" + replacement));
        QVERIFY(!editor->hasSelection());
        QVERIFY(editor->isModified());
        editor->undo();
        QCOMPARE(textOf(editor), before);
    }

    // A tagged handler called directly does what its component does.
    void taggedHandlersTakeTheirTagAsAValue()
    {
        FrameFixture f;
        TForm1 &frame = f.start();
        Editor *editor = f.editor();
        loadText(editor, "word");
        editor->selectAll();
        frame.tClick(4);
        QCOMPARE(textOf(editor), QStringLiteral("<s>word</s>"));
        editor->selectAll();
        frame.HClick(2);
        QCOMPARE(textOf(editor), QStringLiteral("<h2><s>word</s></h2>"));
        frame.NomClick(10004);
        QCOMPARE(editor->highlighter(), Highlighter::Php);
        frame.tClick(9);   // no such button: nothing happens
        QCOMPARE(textOf(editor), QStringLiteral("<h2><s>word</s></h2>"));
    }

    void emptyTextWithoutSelectionChangesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("missing user template") << "N3";
        QTest::newRow("empty file") << "insfileb";
    }

    void emptyTextWithoutSelectionChangesNothing()
    {
        QFETCH(QString, command);
        FrameFixture f;
        f.start();
        f.writeFile("work/empty.txt", "");
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/empty.txt"));
        Editor *editor = f.editor();
        loadText(editor, "ab");
        editor->setCaret(1, 2);
        QSignalSpy changed(editor, &Editor::changed);
        f.trigger(command);
        QCOMPARE(textOf(editor), QStringLiteral("ab"));
        QVERIFY(!editor->isModified());
        QCOMPARE(changed.count(), 0);
        QVERIFY(f.dialogs.errors.isEmpty());
    }

    void focusAfterInsertion_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("boxUsed");      // fcb held the focus before
        QTest::addColumn<bool>("fromEditor");   // the editor has the focus, else nothing
        QTest::addColumn<QString>("expected");  // "box", "editor" or "none"
        QTest::newRow("wrapper, no box used") << "boldb" << false << false << "editor";
        QTest::newRow("wrapper, box used") << "boldb" << true << true << "box";
        QTest::newRow("heading, box used") << "H3H31" << true << true << "box";
        QTest::newRow("skeleton, no box used") << "addb" << false << false << "editor";
        QTest::newRow("skeleton, box used") << "addb" << true << true << "box";
        QTest::newRow("line break, box used") << "breakb" << true << false << "editor";
        QTest::newRow("form control stays in the editor") << "ext1" << true << true << "editor";
        QTest::newRow("form control moves no focus") << "ext1" << true << false << "none";
        QTest::newRow("script block moves no focus") << "JavaScript1" << true << false << "none";
    }

    void focusAfterInsertion()
    {
        QFETCH(QString, command);
        QFETCH(bool, boxUsed);
        QFETCH(bool, fromEditor);
        QFETCH(QString, expected);
        FrameFixture f;
        TForm1 &frame = f.start();
        f.activate();
        if (boxUsed) {
            frame.comboBox("fcb")->setFocus();
            QTRY_VERIFY(frame.comboBox("fcb")->hasFocus());
        }
        QWidget *editor = f.editor()->editorWidget();
        editor->setFocus();
        QTRY_VERIFY(editor->hasFocus());
        if (!fromEditor) {
            editor->clearFocus();
            QVERIFY(!QApplication::focusWidget());
        }
        f.trigger(command);
        QWidget *want = expected == "box" ? frame.comboBox("fcb") : expected == "editor" ? editor : nullptr;
        QTRY_COMPARE(QApplication::focusWidget(), want);
    }

    void dateAloneAtMidnight_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("withTime");
        QTest::newRow("midnight") << QTime(0, 0, 0) << false;
        QTest::newRow("one second after") << QTime(0, 0, 1) << true;
        QTest::newRow("noon") << QTime(12, 0, 0) << true;
    }

    void dateAloneAtMidnight()
    {
        QFETCH(QTime, time);
        QFETCH(bool, withTime);
        FrameFixture f;
        f.start();
        const QDate day(2024, 12, 20);
        f.system.clock = QDateTime(day, time);
        f.trigger("datetimeb");
        const QString text = textOf(f.editor());
        const QString date = QLocale::system().toString(day, QLocale::ShortFormat);
        if (withTime) {
            QVERIFY2(text.startsWith(date + " ") && text.size() > date.size() + 1, qPrintable(text));
            QCOMPARE(text, markup::dateTimeText(f.system.clock, QLocale::system()));
        } else {
            QCOMPARE(text, date);
        }
    }

    void fileNamesComeFromOpenDialog1()
    {
        FrameFixture f;
        f.start();
        QDir(f.dir.path()).mkpath("pictures");
        const QString chosen = f.dir.filePath("pictures/photo.png");
        f.dialogs.openAnswers << chosen << chosen;
        f.trigger("filenameb");
        QCOMPARE(textOf(f.editor()), QStringLiteral("photo.png"));
        f.trigger("ffilenamem");
        QCOMPARE(textOf(f.editor()), "photo.png" + chosen);
        f.trigger("filenamem");   // cancelled
        QCOMPARE(textOf(f.editor()), "photo.png" + chosen);
        QCOMPARE(f.dialogs.openRequests.size(), 3);
        QCOMPARE(f.dialogs.openRequests[0].initialFile, QString());
        QCOMPARE(f.dialogs.openRequests[1].initialFile, chosen);   // the file chosen last
        QCOMPARE(f.dialogs.openRequests[2].initialFile, chosen);
    }

    void emptyUserNameLeavesTheSelection()
    {
        FrameFixture f;
        f.start();
        Editor *editor = f.editor();
        f.system.user = "ivan";
        f.trigger("usernameb");
        QCOMPARE(textOf(editor), QStringLiteral("ivan"));
        loadText(editor, "[Hello]");
        selectText(editor, 1, 2, "Hello");
        f.system.user.clear();
        f.trigger("usernamem");
        QCOMPARE(textOf(editor), QStringLiteral("[Hello]"));
        QCOMPARE(editor->selectedText(), QStringLiteral("Hello"));
        QVERIFY(!editor->isModified());
    }

    void colorBoxResolvesColoursWhenUsed()
    {
        FrameFixture f;
        TForm1 &frame = f.start();
        QCOMPARE(frame.comboBox("colorb")->currentIndex(), 0);
        emit frame.comboBox("colorb")->activated(0);
        QCOMPARE(textOf(f.editor()), QStringLiteral("#000000"));

        // A system colour is read from the palette when used, not when listed.
        const int highlight = frame.comboBox("colorb")->findText(QStringLiteral("Highlight"));
        QVERIFY(highlight > 0);
        const QPalette saved = QApplication::palette();
        QPalette changed = saved;
        changed.setColor(QPalette::Active, QPalette::Highlight, QColor(0x12, 0xab, 0x0c));
        QApplication::setPalette(changed);
        frame.comboBox("colorb")->setCurrentIndex(highlight);
        emit frame.comboBox("colorb")->activated(highlight);
        QApplication::setPalette(saved);
        QCOMPARE(textOf(f.editor()), QStringLiteral("#000000#12AB0C"));
    }

    void colourDialogOpensWithTheLastColour()
    {
        FrameFixture f;
        f.start();
        f.dialogs.colorAnswers << QColor(0xab, 0x0c, 0xff) << std::nullopt << QColor(10, 11, 12);
        f.trigger("hexb");
        f.trigger("colorm");   // cancelled: nothing, the last colour stays
        f.trigger("hexb");
        QCOMPARE(textOf(f.editor()), QStringLiteral("#AB0CFF#0A0B0C"));
        QCOMPARE(f.dialogs.colorRequests,
                 QList<QColor>({Qt::black, QColor(0xab, 0x0c, 0xff), QColor(0xab, 0x0c, 0xff)}));
    }

    void listBoxesInsertOnSelectionAndDoubleClick_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("character entities") << "esccb";
        QTest::newRow("meta tags") << "metacb";
        QTest::newRow("auto texts") << "autocb";
    }

    void listBoxesInsertOnSelectionAndDoubleClick()
    {
        QFETCH(QString, box);
        FrameFixture f;
        const QByteArray items = "first item\r\n<second item>\r\nthird item\r\n";
        for (const char *file : {"Lists/escapesymbols.txt", "Lists/metatags.txt", "Lists/autos.txt"})
            f.writeFile(file, items);
        TForm1 &frame = f.start();
        f.activate();
        auto *combo = frame.findChild<QComboBox *>(box);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        combo->setCurrentIndex(0);
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());

        // Every move with the arrow keys is a selection of its own.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(textOf(f.editor()), QStringLiteral("<second item>"));
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(textOf(f.editor()), QStringLiteral("<second item>third item"));
        QVERIFY(combo->hasFocus());

        // A double-click in the edit field puts in whatever it holds.
        combo->lineEdit()->setText("typed, not listed");
        QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
        QCOMPARE(textOf(f.editor()), QStringLiteral("<second item>third itemtyped, not listed"));

        // A wrapper gives the focus back to the box used last.
        f.editor()->editorWidget()->setFocus();
        f.trigger("boldb");
        QTRY_COMPARE(QApplication::focusWidget(), combo);
    }

    void addAutoTextIgnoresLetterCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        const QStringList listed = {"Hello", "World"};
        QTest::newRow("same letters, other case") << "hELLO" << listed;
        QTest::newRow("exactly listed") << "World" << listed;
        QTest::newRow("new text goes last") << "Hello!" << listed + QStringList{"Hello!"};
        QTest::newRow("new text that contains an item") << "Hello World" << listed + QStringList{"Hello World"};
    }

    void addAutoTextIgnoresLetterCase()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        FrameFixture f;
        f.writeFile("Lists/autos.txt", "Hello\r\nWorld\r\n");
        TForm1 &frame = f.start();
        FrameFixture::closeWindow(f.active());   // needs no document
        frame.comboBox("autocb")->setEditText(text);
        f.trigger("addautob");
        QStringList now;
        for (int i = 0; i < frame.comboBox("autocb")->count(); ++i)
            now << frame.comboBox("autocb")->itemText(i);
        QCOMPARE(now, items);
    }

    void filterByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("fliph") << 0 << "filter: fliph";
        QTest::newRow("shadow") << 7 << "filter: shadow(direction = 0, color = #FF0000)";
        QTest::newRow("revealTrans gives blendTrans") << 14 << "filter: blendTrans(duration = 3)";
        QTest::newRow("no item selected") << -1 << "";
    }

    void filterByIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, inserted);
        FrameFixture f;
        TForm1 &frame = f.start();
        QCOMPARE(frame.comboBox("fcb")->currentText(), QStringLiteral("fliph"));
        frame.comboBox("fcb")->setCurrentIndex(index);
        if (index >= 0)
            emit frame.comboBox("fcb")->activated(index);
        else
            frame.fcbSelect();
        QCOMPARE(textOf(f.editor()), inserted);
        QCOMPARE(f.editor()->isModified(), index >= 0);
    }

    void insertedFileLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("LF ends") << QByteArray("one\ntwo\n") << "one\r\ntwo\r\n";
        QTest::newRow("missing final break") << QByteArray("one\r\ntwo") << "one\r\ntwo\r\n";
        QTest::newRow("lone CR and empty line") << QByteArray("one\r\rtwo\r") << "one\r\n\r\ntwo\r\n";
        QTest::newRow("zero byte ends the text") << QByteArray("one\r\ntw\0o\r\nthree", 16) << "one\r\ntw\r\n";
        QTest::newRow("zero byte first") << QByteArray("\0one", 4) << "";
        QTest::newRow("bytes behind the zero do not count")
            << QByteArray("caf\xc3\xa9\0\xff\xfe", 8) << QString::fromUtf8("caf\xc3\xa9\r\n");
        QTest::newRow("Windows-1251") << QByteArray("\xcf\xf0\xe8\xe2\xe5\xf2") << QString::fromUtf8("Привет\r\n");
        QTest::newRow("empty file deletes the selection") << QByteArray() << "";
    }

    void insertedFileLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, inserted);
        FrameFixture f;
        f.start();
        f.writeFile("work/inserted.txt", bytes);
        Editor *editor = f.editor();
        loadText(editor, "[X]");
        selectText(editor, 1, 2, "X");
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/inserted.txt"));
        f.trigger("insfileb");
        QCOMPARE(textOf(editor), "[" + inserted + "]");
        QCOMPARE(caretOf(editor), endOf("[" + inserted));
        QVERIFY(f.dialogs.errors.isEmpty());
        editor->undo();
        QCOMPARE(textOf(editor), QStringLiteral("[X]"));
    }

    void unopenableFileIsReported_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << "work/missing.txt" << "No such file";
        QTest::newRow("a folder") << "work" << "directory";
        // Reading these would block the program, never end, or fill the memory.
        QTest::newRow("a named pipe") << "work/pipe" << "named pipe";
        QTest::newRow("an endless device") << "work/zero" << "device";
        QTest::newRow("over the limit") << "work/sparse" << "larger than 128 MiB";
    }

    void unopenableFileIsReported()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        FrameFixture f;
        f.start();
        loadText(f.editor(), "keep");
        const QString path = f.dir.filePath(name);
        const QString kind = QFileInfo(path).fileName();
        const SpecialFile special(path, kind == "sparse" ? QStringLiteral("sparse:%1").arg(kTextFileLimit + 1) : kind);
        f.dialogs.openAnswers.enqueue(path);
        f.trigger("filem");
        QCOMPARE(f.dialogs.errors.size(), 1);
        const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(path);
        QVERIFY2(f.dialogs.errors[0].startsWith(prefix) && f.dialogs.errors[0].contains(reason),
                 qPrintable(f.dialogs.errors[0]));
        QCOMPARE(textOf(f.editor()), QStringLiteral("keep"));
        QVERIFY(!f.editor()->isModified());
    }

    // Held to what Open takes: the same limits, the same messages.
    void insertedFileHasTheLimitsOfAnOpenedOne_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("tightMemory");
        QTest::addColumn<int>("message"); // a Message; -1: inserted
        const QByteArray longLine(loadlimits::kLongestLine + 1, 'x');
        QTest::newRow("a line over the limit") << "<p>\r\n" + longLine << false << int(Message::LongLine);
        QTest::newRow("a 6 MB line") << QByteArray(6 * 1000 * 1000, 'y') << false << int(Message::LongLine);
        QTest::newRow("a line at the limit") << QByteArray(loadlimits::kLongestLine, 'x') << false << -1;
        QTest::newRow("a long line behind a zero byte") << QByteArray("a\0", 2) + longLine << false << -1;
        QTest::newRow("more than the memory takes") << QByteArray(100000, '\n') << true << int(Message::NoMemory);
    }

    void insertedFileHasTheLimitsOfAnOpenedOne()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, tightMemory);
        QFETCH(int, message);
        FrameFixture f;
        f.start();
        loadText(f.editor(), "keep");
        const QString path = f.workPath("inserted.txt");
        writeBytes(path, bytes);
        if (tightMemory) // less than this file needs, more than any of its size at least needs
            f.system.memory = loadlimits::leastPeakMemory(bytes.size()) + 1;
        f.dialogs.openAnswers.enqueue(path);
        f.trigger("insfileb");
        if (message < 0) {
            QVERIFY(f.dialogs.errors.isEmpty());
            QVERIFY(f.editor()->lineCount() > 1);
            return;
        }
        QCOMPARE(f.dialogs.errors.size(), 1);
        const QString expected = messageDefault(Message(message)).arg(path);
        QVERIFY2(f.dialogs.errors.first().startsWith(expected.section("%", 0, 0)),
                 qPrintable(f.dialogs.errors.first()));
        QCOMPARE(textOf(f.editor()), QStringLiteral("keep"));
        QVERIFY(!f.editor()->isModified());
    }

    void withoutDocumentOnlyEarlierDialogsRun_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("fileDialogs");
        QTest::addColumn<int>("colourDialogs");
        QTest::newRow("colour: dialog before the test") << "hexb" << 0 << 1;
        QTest::newRow("file: dialog before the test") << "insfileb" << 1 << 0;
        // The file-name dialogs come after the test.
        for (const char *command : {"datetimeb", "filenameb", "fullfilenameb", "usernameb", "breakb", "addb",
                                    "boldb", "H3H31", "frameb", "ext1", "Optgroup1", "JavaScript1", "HTML1", "N3"})
            QTest::newRow(command) << command << 0 << 0;
    }

    void withoutDocumentOnlyEarlierDialogsRun()
    {
        QFETCH(QString, command);
        FrameFixture f;
        TForm1 &frame = f.start();
        f.system.user = "ivan";
        QDir(f.dir.path()).mkpath("work/Lists");
        f.writeFile("work/Lists/My template.html", "mine");
        // The file insertion reads its file before the test: a missing one is
        // reported all the same.
        f.dialogs.openAnswers.enqueue(f.dir.filePath("work/missing.txt"));
        f.dialogs.colorAnswers.enqueue(QColor(Qt::red));
        FrameFixture::closeWindow(f.active());
        QVERIFY(!f.active());
        f.trigger(command);
        QTEST(int(f.dialogs.openRequests.size()), "fileDialogs");
        QTEST(int(f.dialogs.colorRequests.size()), "colourDialogs");
        QCOMPARE(f.dialogs.errors.size(), f.dialogs.openRequests.size());
        QVERIFY(frame.documents().isEmpty());
    }
};

QTEST_MAIN(InsertTest)
#include "tst_app_insert.moc"
