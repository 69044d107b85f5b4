// The find bar of a document window, opened by Edit > Find: searching as
// you type, the marks and the count, the next and previous match round the
// text, the toggles, Esc, and a large document searched while keys go on.

#include "document/find/findbar.h"
#include "support/framefixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// The frame shown and active, so focus and shortcuts work as on a desktop.
void start(FrameFixture &f)
{
    TForm1 &frame = f.start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
}

// The document's text with the caret placed and the bar opened on it.
FindBar *openOn(FrameFixture &f, const QStringList &lines, int caretColumn = 1)
{
    f.editor()->setLines(lines);
    f.editor()->setCaret(1, caretColumn);
    f.trigger(QStringLiteral("findm"));
    return f.active()->findBar();
}

// Typed over the field's text; key by key where the test keyboard has the keys.
void type(FindBar *bar, const QString &text)
{
    bar->field()->selectAll();
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(bar->field(), text);
    else
        bar->field()->insert(text);
}

qint64 selectionStart(FrameFixture &f)
{
    return f.editor()->selectionStartByte();
}

} // namespace

class FindTest : public QObject {
    Q_OBJECT
private slots:
    void typingSelectsTheFirstMatchFromTheCaret();
    void nextAndPreviousGoRoundTheText_data();
    void nextAndPreviousGoRoundTheText();
    void typingAfterGoingGrowsTheMatchGoneTo_data();
    void typingAfterGoingGrowsTheMatchGoneTo();
    void toggles_data();
    void toggles();
    void aFailedSearchShowsInTheBar_data();
    void aFailedSearchShowsInTheBar();
    void escClosesTheBarAndNeverTheWindow();
    void theSelectionBecomesWhatToFind();
    void changesOfTheTextAreCountedAgain();
    void englishTexts();
    void everyControlShowsWholeInTheFirstStartFrame();
    void aLargeDocumentIsSearchedWhileKeysGoOn();
};

void FindTest::typingSelectsTheFirstMatchFromTheCaret()
{
    FrameFixture f;
    start(f);
    // The caret inside the first "beta": that one is passed.
    FindBar *bar = openOn(f, {"alpha beta", "beta gamma", "BETA"}, 8);
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->field());
    QTest::keyClicks(bar->field(), "be");
    QCOMPARE(selectionStart(f), 11);
    QTest::keyClicks(bar->field(), "ta");
    // The match grows where it stands.
    QCOMPARE(f.editor()->selectedText(), QStringLiteral("beta"));
    QCOMPARE(selectionStart(f), 11);
    QCOMPARE(bar->status(), QStringLiteral("2 из 3"));
    // Every match on screen is marked, nothing else.
    for (qint64 at : {6, 9, 11, 14, 22, 25})
        QVERIFY2(f.editor()->isMarked(at), qPrintable(QString::number(at)));
    for (qint64 at : {0, 5, 10, 16, 21})
        QVERIFY2(!f.editor()->isMarked(at), qPrintable(QString::number(at)));
    // Removing the text takes the marks and the count away.
    bar->field()->clear();
    QVERIFY(!f.editor()->isMarked(6));
    QCOMPARE(bar->status(), QString());
}

void FindTest::nextAndPreviousGoRoundTheText_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<qint64>>("starts");
    // "one two one\nthree one": the matches start at 0, 8 and 18.
    QTest::newRow("Enter") << QStringList{"Enter", "Enter", "Enter"} << QList<qint64>{8, 18, 0};
    QTest::newRow("Shift+Enter") << QStringList{"Shift+Enter", "Shift+Enter"} << QList<qint64>{18, 8};
    QTest::newRow("F3 in the field") << QStringList{"F3", "F3", "Shift+F3"} << QList<qint64>{8, 18, 8};
    QTest::newRow("F3 in the editor") << QStringList{"editor F3", "editor F3", "editor Shift+F3", "editor Shift+F3"}
                                      << QList<qint64>{8, 18, 8, 0};
    QTest::newRow("buttons") << QStringList{"findprevious", "findnext", "findnext"} << QList<qint64>{18, 0, 8};
}

void FindTest::nextAndPreviousGoRoundTheText()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<qint64>, starts);
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"one two one", "three one"});
    type(bar, "one");
    QCOMPARE(selectionStart(f), 0);
    for (int i = 0; i < keys.size(); ++i) {
        QString key = keys[i];
        QWidget *target = bar->field();
        if (key.startsWith(QLatin1String("editor "))) {
            key = key.mid(7);
            target = f.editor()->editorWidget();
            f.editor()->focusEditor();
        }
        if (auto *button = bar->findChild<QToolButton *>(key))
            button->click();
        else
            QTest::keySequence(target, QKeySequence(key));
        QCOMPARE(selectionStart(f), starts[i]);
        QCOMPARE(f.editor()->selectedText(), QStringLiteral("one"));
    }
    QVERIFY(f.active());   // no key of the bar closed the window
}

void FindTest::typingAfterGoingGrowsTheMatchGoneTo_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<qint64>("at");
    // "abc abc abc": "ab" and "abc" both start at 0, 4 and 8.
    QTest::newRow("F3") << QStringList{"F3"} << qint64(4);
    QTest::newRow("F3 twice") << QStringList{"F3", "F3"} << qint64(8);
    QTest::newRow("Shift+F3") << QStringList{"Shift+F3"} << qint64(8);
    QTest::newRow("F3, then Shift+F3") << QStringList{"F3", "F3", "Shift+F3"} << qint64(4);
    QTest::newRow("F3 in the editor") << QStringList{"editor F3"} << qint64(4);
}

// The grown text is looked for where the bar stands, not where it started
// nor after the match it stands on.
void FindTest::typingAfterGoingGrowsTheMatchGoneTo()
{
    QFETCH(QStringList, keys);
    QFETCH(qint64, at);
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"abc abc abc"});
    type(bar, "ab");
    QCOMPARE(selectionStart(f), 0);
    for (const QString &key : keys) {
        const bool inEditor = key.startsWith(QLatin1String("editor "));
        if (inEditor)
            f.editor()->focusEditor();
        QTest::keySequence(inEditor ? f.editor()->editorWidget() : static_cast<QWidget *>(bar->field()),
                           QKeySequence(inEditor ? key.mid(7) : key));
    }
    QCOMPARE(selectionStart(f), at);
    bar->field()->setFocus();
    bar->field()->end(false);
    QTest::keyClicks(bar->field(), "c");
    QCOMPARE(f.editor()->selectedText(), QStringLiteral("abc"));
    QCOMPARE(selectionStart(f), at);
}

void FindTest::toggles_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("status");
    // "Word word WORD words sword слово Слово"
    QTest::newRow("any case") << "word" << false << false << false << "1 из 5";
    QTest::newRow("same case") << "word" << true << false << false << "1 из 3";
    QTest::newRow("whole words") << "word" << false << true << false << "1 из 3";
    QTest::newRow("whole words, same case") << "word" << true << true << false << "1 из 1";
    QTest::newRow("Cyrillic, any case") << "СЛОВО" << false << false << false << "1 из 2";
    QTest::newRow("regex") << "w\\w+d" << false << false << true << "1 из 5";
    QTest::newRow("regex, whole words") << "w\\w+ds?" << true << true << true << "1 из 2";
    QTest::newRow("regex as text") << "w\\w+d" << false << false << false << "Не найдено";
}

void FindTest::toggles()
{
    QFETCH(QString, pattern);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(bool, regex);
    QFETCH(QString, status);
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"Word word WORD words sword слово Слово"});
    type(bar, pattern);
    // Each toggle searches again from the match shown.
    bar->matchCaseBox()->setChecked(matchCase);
    bar->wholeWordsBox()->setChecked(wholeWords);
    bar->regexBox()->setChecked(regex);
    QCOMPARE(bar->status(), status);
}

void FindTest::aFailedSearchShowsInTheBar_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("red");
    QTest::newRow("nothing found") << "zzz" << false << "Не найдено" << true;
    QTest::newRow("broken expression") << "a(b" << true << "Ошибка в выражении" << true;
    QTest::newRow("found") << "abc" << false << "1 из 1" << false;
    QTest::newRow("nothing to find") << "" << false << "" << false;
}

void FindTest::aFailedSearchShowsInTheBar()
{
    QFETCH(QString, pattern);
    QFETCH(bool, regex);
    QFETCH(QString, status);
    QFETCH(bool, red);
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"abc a(b"});
    bar->regexBox()->setChecked(regex);
    type(bar, pattern);
    QCOMPARE(bar->status(), status);
    const QColor base = bar->field()->palette().color(QPalette::Base);
    QCOMPARE(base.red() > base.green() + 20, red);
    if (regex && red)
        QVERIFY(!bar->findChild<QLabel *>("findstatus")->toolTip().isEmpty());
}

void FindTest::escClosesTheBarAndNeverTheWindow()
{
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"one two one"});
    type(bar, "one");
    QVERIFY(f.editor()->isMarked(0));
    // The document is modified: a window closing now would ask.
    QVERIFY(f.editor()->isModified());
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(f.active());
    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(QApplication::focusWidget(), f.editor()->editorWidget());
    QVERIFY(!f.editor()->isMarked(0));
    QCOMPARE(f.editor()->selectedText(), QStringLiteral("one"));   // the match found stays selected

    // From a toggle of the bar as well.
    f.trigger(QStringLiteral("findm"));
    bar->regexBox()->setFocus();
    QTest::keyClick(bar->regexBox(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(f.dialogs.questions.isEmpty());

    // Esc in the editor keeps its designed meaning: the window asks to close.
    f.dialogs.confirmAnswers.enqueue(false);
    QTest::keyClick(f.editor()->editorWidget(), Qt::Key_Escape);
    QCOMPARE(f.dialogs.questions.size(), 1);
}

void FindTest::theSelectionBecomesWhatToFind()
{
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"a.b axb a.b", "second line"});
    type(bar, "second");
    bar->dismiss();
    // Select "a.b" at the start: it is taken, and found where it stands.
    f.editor()->selectBytes(0, 3);
    f.trigger(QStringLiteral("findm"));
    QCOMPARE(bar->field()->text(), QStringLiteral("a.b"));
    QCOMPARE(bar->field()->selectedText(), QStringLiteral("a.b"));   // typing replaces it
    QCOMPARE(selectionStart(f), 0);
    QCOMPARE(bar->status(), QStringLiteral("1 из 2"));
    // As an expression it is written so that it still means itself.
    bar->regexBox()->setChecked(true);
    f.editor()->selectBytes(0, 3);
    f.trigger(QStringLiteral("findm"));
    QCOMPARE(bar->field()->text(), QStringLiteral("a\\.b"));
    QCOMPARE(bar->status(), QStringLiteral("1 из 2"));
    // A selection over two lines is not.
    f.editor()->selectBytes(4, 16);
    f.trigger(QStringLiteral("findm"));
    QCOMPARE(bar->field()->text(), QStringLiteral("a\\.b"));
}

void FindTest::changesOfTheTextAreCountedAgain()
{
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"one two"});
    type(bar, "one");
    QCOMPARE(bar->status(), QStringLiteral("1 из 1"));
    // Typed in the editor.
    f.editor()->focusEditor();
    f.editor()->setCaret(1, 8);
    QTest::keyClicks(f.editor()->editorWidget(), " one");
    QTRY_COMPARE(bar->status(), QStringLiteral("Совпадений: 2"));
    QVERIFY(f.editor()->isMarked(9));
    // An unrecorded append (a template) and a whole new text count too.
    f.editor()->appendLine(QStringLiteral("one"));
    QTRY_COMPARE(bar->status(), QStringLiteral("Совпадений: 3"));
    f.editor()->loadUtf8("none", 4);
    QTRY_COMPARE(bar->status(), QStringLiteral("Совпадений: 1"));
    f.editor()->loadUtf8("two", 3);
    QTRY_COMPARE(bar->status(), QStringLiteral("Не найдено"));
    QVERIFY(!f.editor()->isMarked(0));
}

void FindTest::englishTexts()
{
    FrameFixture f;
    QFile english(QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini"));
    QVERIFY(english.open(QIODevice::ReadOnly));
    f.writeFile("config.ini", english.readAll());
    f.start();
    QAction *item = f.frame->action(QStringLiteral("findm"));
    QCOMPARE(item->text(), QStringLiteral("Find"));
    QCOMPARE(item->statusTip(), QStringLiteral("Find"));
    QCOMPARE(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    FindBar *bar = openOn(f, {"one one"});
    QCOMPARE(bar->field()->placeholderText(), QStringLiteral("Find"));
    QCOMPARE(bar->matchCaseBox()->text(), QStringLiteral("Match case"));
    QCOMPARE(bar->findChild<QToolButton *>("findnext")->toolTip(), QStringLiteral("Next match (F3)"));
    type(bar, "one");
    QCOMPARE(bar->status(), QStringLiteral("1 of 2"));
}

void FindTest::everyControlShowsWholeInTheFirstStartFrame()
{
    // The frame of a first start, its document maximised, with the longest
    // (Russian) labels and a count in the bar.
    FrameFixture f;
    start(f);
    FindBar *bar = openOn(f, {"abc abc"});
    type(bar, "abc");
    QTRY_COMPARE(bar->status(), QStringLiteral("1 из 2"));
    QCOMPARE(f.frame->size(), QSize(704, 480));
    const QList<QWidget *> controls = bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(controls.size(), 8);
    for (QWidget *control : controls) {
        QVERIFY2(bar->rect().contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY2(control->width() >= qMin(control->sizeHint().width(), control->minimumSizeHint().width()),
                 qPrintable(control->objectName()));
        if (auto *box = qobject_cast<QCheckBox *>(control))
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
        for (QWidget *other : controls)
            QVERIFY2(other == control || !other->geometry().intersects(control->geometry()),
                     qPrintable(control->objectName() + " over " + other->objectName()));
    }
}

void FindTest::aLargeDocumentIsSearchedWhileKeysGoOn()
{
    FrameFixture f;
    start(f);
    QByteArray text;
    const int lines = 400000;   // about 30 MB
    for (int i = 0; i < lines; ++i)
        text += "<p class=\"x\">Строка " + QByteArray::number(i) + " текста &amp; ещё ещё ещё</p>\n";
    loadText(f.editor(), QString::fromUtf8(text));
    f.editor()->setCaret(lines / 2, 1);
    f.trigger(QStringLiteral("findm"));
    FindBar *bar = f.active()->findBar();
    type(bar, "ЕЩЁ");
    // The first slice has found the match after the caret; the rest goes on.
    QVERIFY(bar->isSearching());
    QVERIFY(bar->status().endsWith(QStringLiteral("…")));
    const qint64 first = selectionStart(f);
    QCOMPARE(f.editor()->caretLine(), lines / 2);
    // The interface takes keys meanwhile: Shift+F3 wraps round the top once
    // the text above has been searched.
    f.editor()->setCaret(1, 1);
    QTest::keySequence(bar->field(), QKeySequence(QStringLiteral("Shift+F3")));
    QTRY_VERIFY_WITH_TIMEOUT(!bar->isSearching(), 60000);
    QCOMPARE(f.editor()->caretLine(), lines + 0);
    QCOMPARE(bar->status(), QStringLiteral("%1 из %1").arg(3 * lines));
    QVERIFY(first > 0);
}

QTEST_MAIN(FindTest)
#include "tst_app_find.moc"
