// Long work on an editor's text, a slice at a time: rewriting a selection of
// several slices gives byte for byte what ReplaceSelection of the function's
// result gives, caret, undo and redo included; it is one undo step; a cancel
// while the text is read, by the dialog's button or by Esc, leaves the text
// as it was; Cut and Copy put the text on the clipboard.

#include "document/editor/editor.h"
#include "document/editor/editormimedata.h"
#include "document/file/textwork.h"
#include "support/editorsteps.h"
#include "support/pagetext.h"
#include "transform/replacetext.h"
#include "transform/selectiontransforms.h"
#include "transform/strunit.h"
#include "transform/textstreams.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <stdexcept>

using namespace document;
using namespace transform;

namespace {

struct Window {
    QMainWindow frame;
    Editor *editor = new Editor;
    // The frame takes ownership of the editor with setCentralWidget, so nothing here deletes it.
    // The text goes in last, into an editor that is already laid out and shown.
    explicit Window(const QString &text)
    {
        frame.setCentralWidget(editor);
        frame.resize(600, 400);
        frame.show();
        loadText(editor, text);
    }
};

// What two editors must agree on after the same change. The character count stands beside the
// text, so a count that no longer fits the text fails the comparison even when the bytes are
// equal.
struct State {
    QByteArray text;
    QPair<int, int> caret;
    bool modified;
    qint64 characters;
    bool operator==(const State &o) const
    {
        return text == o.text && caret == o.caret && modified == o.modified && characters == o.characters;
    }
};

State stateOf(const Editor &editor)
{
    // toByteArray takes a copy of the bytes, so a state kept from before the work still holds the
    // old text when it is compared afterwards.
    return {editor.textUtf8().toByteArray(), caretOf(&editor), editor.isModified(), editor.characterCount()};
}

using StreamMaker = std::function<std::unique_ptr<TextStream>()>;

// A stream that takes its time over every piece, so that the dialog shows.
class SlowStream : public TextStream {
public:
    // Counts the calls of feed, by which a test can tell how far the reading came before it was
    // stopped.
    int pieces = 0;
    void feed(const QString &piece, QString &out) override
    {
        ++pieces;
        QThread::msleep(120);
        out += piece;
    }
};

// Answers the progress dialog once it shows: `answer` it, and note its texts.
struct DialogAnswer {
    QString title, label;
    bool seen = false;
    QTimer timer;
    explicit DialogAnswer(std::function<void(QProgressDialog *)> answer)
    {
        // The work keeps the test inside one call until it ends, so the dialog has to be answered
        // from a timer that fires while that call handles events. The object must therefore exist
        // before the work starts. The connection ends with the timer, which is a member, so the
        // captured `this` doesn't outlive it.
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<QProgressDialog *>(w);
                if (!dialog || !dialog->isVisible() || seen)
                    continue;
                // Set before the answer is given: should the answer let events run, a further tick
                // finds `seen` true and doesn't answer twice. The texts are also read first, since
                // the answer may close the dialog.
                seen = true;
                title = dialog->windowTitle();
                label = dialog->labelText();
                answer(dialog);
            }
        });
        timer.start();
    }
};

} // namespace

// Lets a test's data table hold a maker. The table needs values it can copy, which a unique_ptr to
// a stream is not, and a maker also gives every run a fresh stream with no state left from an
// earlier one.
Q_DECLARE_METATYPE(StreamMaker)

class TextWorkTest : public QObject {
    Q_OBJECT
private slots:
    void rewriteMatchesReplaceSelection_data();
    void rewriteMatchesReplaceSelection();
    void rewriteOfAColumnOrInVirtualSpace_data();
    void rewriteOfAColumnOrInVirtualSpace();
    void numberingKeepsTheCaretInOneStep();
    void cancelWhileReadingLeavesTheText_data();
    void cancelWhileReadingLeavesTheText();
    void changeFromOutsideEndsTheWork();
    void conversionRunsOnAThreadOfItsOwn();
    void conversionFailureComesOut();
    void copyAndCutOfALargeSelection();
};

void TextWorkTest::rewriteMatchesReplaceSelection_data()
{
    QTest::addColumn<StreamMaker>("stream");
    QTest::addColumn<bool>("whole");
    // Eight makers with two rows each give sixteen runs. Some keep the text's length and others
    // change it: replacing СТРОКА with "line" turns 12 bytes of UTF-8 into 4, so positions after
    // it shift.
    const std::pair<const char *, StreamMaker> streams[] = {
        {"upper", [] { return textstreams::eachCharacter(StrUnit::ToUpperCase); }},
        {"layout", [] { return textstreams::eachCharacter(StrUnit::LayoutRusToLat); }},
        {"detransliterate", textstreams::detransliterate},
        {"reverse", textstreams::reverse},
        {"strip tags", textstreams::stripTags},
        {"change lines", [] { return textstreams::changeLines(QStringLiteral("<li>~</li>")); }},
        {"replace", [] { return textstreams::replaceIgnoringCase(QStringLiteral("СТРОКА"), QStringLiteral("line")); }},
        {"delete all", [] { return textstreams::replaceIgnoringCase(QStringLiteral("<"), QString()); }},
    };
    for (const auto &[name, stream] : streams) {
        QTest::addRow("%s, the middle", name) << stream << false;
        QTest::addRow("%s, everything", name) << stream << true;
    }
}

// Runs the same change on two editors with the same text and selection: one by slices through
// rewriteSelection, the other by a single ReplaceSelection of the whole result. The second is the
// measure for the first, after the change, after undo and after redo.
void TextWorkTest::rewriteMatchesReplaceSelection()
{
    QFETCH(StreamMaker, stream);
    QFETCH(bool, whole);
    const QString text = pageText(3500 * 1000);
    Window work(text), reference(text);
    // Ends between characters, a slice's length and more from the text's ends.
    const auto boundary = [&](qint64 at) {
        // A UTF-8 byte of the form 10xxxxxx continues a character, so the position moves on until
        // it leaves such bytes. With "д", the bytes D0 B4, a position on B4 gives B4 & C0 = 80 and
        // moves one on. The position must lie before the end of the text, as front() needs a byte
        // to read.
        while ((work.editor->textUtf8(at, 1).front() & 0xC0) == 0x80)
            ++at;
        return at;
    };
    const qint64 from = boundary(1234567), to = boundary(work.editor->byteLength() - 1234567);
    for (Editor *editor : {work.editor, reference.editor}) {
        if (whole)
            editor->selectAll();
        else
            editor->selectBytes(from, to);
    }
    QVERIFY(work.editor->selectsOneRun());
    // Read before ReplaceSelection, which replaces this very selection. The two editors then get
    // separate streams from the maker, as a stream may carry state from one piece to the next.
    const QString selected = reference.editor->selectedText();
    QVERIFY(textwork::rewriteSelection(*work.editor, *stream()));
    reference.editor->ReplaceSelection(wholeText(*stream(), selected));
    QVERIFY(stateOf(*work.editor) == stateOf(*reference.editor));

    // One undo step each way, the caret where a single replacement leaves it.
    work.editor->undo();
    reference.editor->undo();
    // The editor holds line ends as a bare \n while the page text has \r\n, so the expected bytes
    // are converted first. Equality after a single undo shows that the slices went in as one step.
    QCOMPARE(work.editor->textUtf8(), text.toUtf8().replace("\r\n", "\n"));
    QVERIFY(stateOf(*work.editor) == stateOf(*reference.editor));
    work.editor->redo();
    reference.editor->redo();
    QVERIFY(stateOf(*work.editor) == stateOf(*reference.editor));
}

void TextWorkTest::rewriteOfAColumnOrInVirtualSpace_data()
{
    QTest::addColumn<bool>("column");
    QTest::newRow("a column") << true;
    QTest::newRow("from beyond a line's end") << false;
}

void TextWorkTest::rewriteOfAColumnOrInVirtualSpace()
{
    QFETCH(bool, column);
    const QString text = QStringLiteral("abc\r\nдлинная строка\r\nxy\r\nещё одна");
    Window work(text), reference(text);
    for (Editor *editor : {work.editor, reference.editor}) {
        if (column) {
            // Two windows are open and just one can be active, so each is brought forward before
            // its column is selected.
            editor->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(editor->window()));
            selectColumn(editor, 2, 2, 3, 3);
        } else {
            // Columns count from 1, so "abc" ends at column 4 and column 7 asks for a place three
            // beyond it. Shift+Down then extends the selection from there into the next line.
            editor->setCaret(1, 7);
            QTest::keyClick(editor->editorWidget(), Qt::Key_Down, Qt::ShiftModifier);
        }
    }
    const QString selected = reference.editor->selectedText();
    // With an empty selection both editors would agree without anything having been rewritten.
    QVERIFY(!selected.isEmpty());
    const auto upper = [] { return textstreams::eachCharacter(StrUnit::ToUpperCase); };
    QVERIFY(textwork::rewriteSelection(*work.editor, *upper()));
    reference.editor->ReplaceSelection(wholeText(*upper(), selected));
    QVERIFY(stateOf(*work.editor) == stateOf(*reference.editor));
    QCOMPARE(textOf(work.editor), textOf(reference.editor));
}

void TextWorkTest::numberingKeepsTheCaretInOneStep()
{
    const QString text = pageText(2500 * 1000);
    Window work(text);
    Editor &editor = *work.editor;
    editor.setCaret(20000, 7);
    // Worked out from the whole text before the rewrite, as the result that the slices must add up
    // to.
    const QByteArray numbered = selectiontransforms::numberLines(editor.textUtf8(), true);
    QVERIFY(textwork::rewriteText(editor, *textstreams::numberLines(true)));
    QCOMPARE(editor.textUtf8(), QByteArrayView(numbered));
    // The caret is compared by line and column, not by its byte position, which moves as the
    // numbers put into earlier lines add bytes.
    QCOMPARE(caretOf(&editor), qMakePair(20000, 7));
    QVERIFY(editor.isModified());
    editor.undo();
    QCOMPARE(editor.textUtf8(), text.toUtf8().replace("\r\n", "\n"));
}

void TextWorkTest::cancelWhileReadingLeavesTheText_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("the Cancel button") << false;
    QTest::newRow("Esc") << true;
}

void TextWorkTest::cancelWhileReadingLeavesTheText()
{
    QFETCH(bool, escape);
    // Some fifteen slices of 120 ms each: the dialog shows at the fifth.
    const QString text = pageText(24 * 1000 * 1000);
    Window work(text);
    Editor &editor = *work.editor;
    // The whole mebibytes in the text, rounded down: 2,500,000 bytes would give 2. Fewer pieces
    // than this means that the reading stopped early.
    const qint64 slices = editor.byteLength() >> 20;
    editor.setWorkLabel([] { return QStringLiteral("Processing the text"); });
    editor.selectAll();
    // Taken after selectAll, so that the comparison after the cancel covers the caret the
    // selection left as well.
    const State before = stateOf(editor);
    DialogAnswer answer([escape](QProgressDialog *dialog) {
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton *>()->click();
    });
    SlowStream slow;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!textwork::rewriteSelection(editor, slow));
    QVERIFY(answer.seen);
    QCOMPARE(answer.title, QStringLiteral("Processing the text"));
    QCOMPARE(answer.label, QStringLiteral("Processing the text"));
    QVERIFY2(slow.pieces < slices, "the work went on after the cancel");
    // The work can end early only through the answer to the dialog, so the time of the whole call
    // is at least the time until the dialog showed.
    QVERIFY2(clock.elapsed() >= 500, "the dialog showed before half a second");
    QVERIFY(stateOf(editor) == before);
    editor.undo();   // nothing to undo
    QVERIFY(stateOf(editor) == before);
}

void TextWorkTest::changeFromOutsideEndsTheWork()
{
    Window work(pageText(3000 * 1000));
    Editor &editor = *work.editor;
    editor.selectAll();
    // An assistive tool, say, changes the text while it is being read.
    class Meddling : public TextStream {
    public:
        explicit Meddling(Editor &e) : editor(e) {}
        Editor &editor;
        void feed(const QString &piece, QString &out) override
        {
            // The zero timer puts the change off until events are next handled, so it comes
            // between two pieces and not inside feed. An empty `out` can occur more than once, and
            // then several lines are appended; the last line reads "outside" either way.
            if (out.isEmpty() && editor.lineCount() > 0)
                QTimer::singleShot(0, &editor, [this] { editor.appendLine(QStringLiteral("outside")); });
            QThread::msleep(30);
            out += piece.toUpper();
        }
    } meddling(editor);
    QVERIFY(!textwork::rewriteSelection(editor, meddling));
    QVERIFY(editor.line(editor.lineCount() - 1) == QStringLiteral("outside"));
    // The stream would turn строка into СТРОКА, so the upper-case word must be absent once the
    // work has been given up.
    QVERIFY(!editor.textUtf8().contains("СТРОКА"));
}

void TextWorkTest::conversionRunsOnAThreadOfItsOwn()
{
    Window work(QStringLiteral("one\r\nдва\r\nthree"));
    Editor &editor = *work.editor;
    // "one" is 3 bytes, its line end 1 and "два" 6, which makes 10.
    editor.selectBytes(0, 10);   // "one", "два"
    QString taken;
    QThread *convertedOn = nullptr;
    QStringList pieces = {QStringLiteral("A\r\nБ"), QStringLiteral("\nC")};
    // The first function collects the selection piece by piece, the second is the conversion
    // itself, and the third hands back the result until it returns false. The locals they capture
    // are read here only after the call has returned.
    const bool done = textwork::convertSelection(
        editor, {[&](const QString &piece) { taken += piece; },
                 [&] { convertedOn = QThread::currentThread(); },
                 [&](QString &piece) {
                     if (pieces.isEmpty())
                         return false;
                     piece = pieces.takeFirst();
                     return true;
                 }});
    QVERIFY(done);
    QCOMPARE(taken, QStringLiteral("one\r\nдва"));
    QVERIFY(convertedOn && convertedOn != QThread::currentThread());
    // The pieces bring one \r\n and one bare \n, and both come out as the same line end.
    QCOMPARE(textOf(&editor), QStringLiteral("A\r\nБ\r\nC\r\nthree"));
    editor.undo();
    QCOMPARE(textOf(&editor), QStringLiteral("one\r\nдва\r\nthree"));
}

void TextWorkTest::conversionFailureComesOut()
{
    Window work(QStringLiteral("text"));
    Editor &editor = *work.editor;
    editor.selectAll();
    bool thrown = false;
    try {
        // The exception is thrown in the function that runs on the other thread, yet must reach
        // the caller here with its type kept, and leave the text unchanged.
        textwork::convertSelection(editor, {[](const QString &) {}, [] { throw std::runtime_error("plug-in"); },
                                            [](QString &) { return false; }});
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(textOf(&editor), QStringLiteral("text"));
}

void TextWorkTest::copyAndCutOfALargeSelection()
{
    const QString text = pageText(3000 * 1000);
    Window work(text);
    Editor &editor = *work.editor;
    editor.selectBytes(7, editor.byteLength() - 9);
    const QString selected = editor.selectedText();
    editor.copy();
    QVERIFY(qobject_cast<const EditorMimeData *>(QGuiApplication::clipboard()->mimeData()));
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), selected.toUtf8());

    // Cut reads its own copy, in pieces.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QVERIFY(textwork::cutSelection(editor));
    // The first 7 bytes are taken as 7 characters, which holds as long as the page text begins
    // with plain ASCII and no line break. The tail is measured by the selection's length and not
    // by the 9 bytes left out, since those may be a different number of characters.
    QCOMPARE(textOf(&editor), text.left(7) + text.right(text.size() - 7 - selected.size()));
    QCOMPARE(QGuiApplication::clipboard()->text(), selected);
    editor.undo();
    QCOMPARE(textOf(&editor), text);
    // Pasted back, the copy comes in as it left.
    Window other{QString()};
    other.editor->paste();
    QCOMPARE(textOf(other.editor), selected);
}

QTEST_MAIN(TextWorkTest)
#include "tst_document_textwork.moc"
