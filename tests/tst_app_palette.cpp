// The command palette: the letters typed in order pick the commands, and a
// chosen one runs as its menu item, tool button or box would. It is built
// from the frame's design, so every command of the design is in it.

#include "app/commandpalette.h"
#include "app/formdesign.h"
#include "support/framefixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

using namespace app;

namespace {

// Triggers the frame's own action, so the palette opens the way its menu item opens it. The result
// of the exposure wait is dropped because visibility decides: a palette that was not made, or was
// made but not shown, comes back as null. Each caller checks for that before using the pointer.
CommandPalette *openPalette(FrameFixture &f)
{
    f.trigger(QStringLiteral("allcmdm"));
    auto *palette = f.frame->findChild<CommandPalette *>();
    if (palette)
        (void)QTest::qWaitForWindowExposed(palette);
    return palette && palette->isVisible() ? palette : nullptr;
}

// Types into the palette's field, then presses Enter, and lets the command run.
void choose(CommandPalette *palette, const QString &typed)
{
    // Setting the text filters the list at once, with no key events for the letters. Return then
    // goes to the field, which holds the focus while the palette is open, and the short wait turns
    // the event loop for whatever the choice left queued.
    palette->field()->setText(typed);
    QTest::keyClick(palette->field(), Qt::Key_Return);
    QTest::qWait(20);
}

} // namespace

// Qt Test calls each slot in turn and feeds a test from the slot of the same name ending in _data.
// The two matching tests call plain functions and need no frame; the others each build their own
// FrameFixture, so no text, list file or setting passes from one to the next.
class PaletteTest : public QObject {
    Q_OBJECT
private slots:
    void lettersMatchInTheirOrder_data();
    void lettersMatchInTheirOrder();
    void wordsTypedWholeComeFirst_data();
    void wordsTypedWholeComeFirst();
    void everyCommandOfTheDesignIsOffered();
    void typingFiltersAndShowsTheKeys();
    void enterRunsACommandOfAToolButtonOnly();
    void enterRunsADropDownMenuItem();
    void boxItemInsertsAsChoosingItInTheBox();
    void escClosesAndRunsNothing();
    void textsFollowTheLanguageFile();
};

// Each row asks whether the typed letters can be found one after another in the text, with gaps
// allowed.
void PaletteTest::lettersMatchInTheirOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("nothing typed") << "Файл: Новый" << "" << true;
    QTest::newRow("whole word") << "Файл: Новый" << "новый" << true;
    // The letters may come from several words: п and в from "Правка", the second в from the
    // capital of "Выделить", so case is ignored here too.
    QTest::newRow("letters apart") << "Правка: Выделить всё" << "пвв" << true;
    QTest::newRow("any case") << "Полужирный" << "ПОЛУЖ" << true;
    // The typed space is dropped before matching: "форшр" is sought, фор in "Формат" and шр in
    // "Шрифт".
    QTest::newRow("spaces typed count for nothing") << "Формат: Шрифт" << "фор шр" << true;
    // The search does not go back: once ы is found as the fourth letter, the н at the third place
    // is already behind it.
    QTest::newRow("out of order") << "Новый" << "ын" << false;
    // Each typed letter uses up one letter of the text. The single й serves the first й and
    // nothing is left for the second.
    QTest::newRow("a letter too many") << "Новый" << "новыйй" << false;
    QTest::newRow("Latin") << "Esc-символы: &amp;" << "escamp" << true;
}

void PaletteTest::lettersMatchInTheirOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QCOMPARE(matchesInOrder(text, typed), matches);
}

// A lower rank is a better match: 0 where the typed text starts a word, 1 where it stands whole
// inside a word, 2 where its letters are merely in order, and -1 where they are not.
void PaletteTest::wordsTypedWholeComeFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rank");
    QTest::newRow("start of a word") << "Формат: Шрифт" << "шри" << 0;
    QTest::newRow("start of the text") << "Bold" << "bold" << 0;
    QTest::newRow("inside a word") << "Полужирный" << "жир" << 1;
    // Here the letters run out: b is found in "Table", o in "from", and no l follows in "a
    // database". A command for bold text is therefore not crowded by this row.
    QTest::newRow("letters apart") << "Insert: Table from a database" << "bold" << -1;
    // The t and b come from the first "Table" and the d from "database", so the row matches, but
    // behind any whole match.
    QTest::newRow("letters apart, in order") << "Table from a database — Table" << "tbd" << 2;
    QTest::newRow("none") << "Новый" << "ын" << -1;
}

void PaletteTest::wordsTypedWholeComeFirst()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(int, rank);
    QCOMPARE(matchRank(text, typed), rank);
}

void PaletteTest::everyCommandOfTheDesignIsOffered()
{
    FrameFixture f;
    // The list file is written before the start so that the design's box of symbols has items; the
    // row "Esc-символы: &amp;" looked for below depends on it.
    f.writeFile("Lists/escapesymbols.txt", "&nbsp;\r\n&amp;\r\n");
    TForm1 &frame = f.start();
    CommandPalette *palette = openPalette(f);
    QVERIFY(palette);
    const QStringList shown = palette->shownTexts();
    // Every built command of a menu, a tool bar or a drop-down menu, by the
    // text it shows now, as the start of a palette row or after its place.
    int commands = 0;
    // Rows that cannot be chosen as a command are passed over: separators, handlers not built,
    // rows with a drop-down of their own, other kinds of component, the tray menu and the
    // palette's own item.
    for (const Component &row : frameDesign()) {
        if (row.separator || !row.handler.isBuilt() || *row.dropDown
            || (row.kind != Kind::TMenuItem && row.kind != Kind::TToolButton)
            || QLatin1String(row.owner) == QLatin1String("traymenu")
            || QLatin1String(row.name) == QLatin1String("allcmdm"))
            continue;
        ++commands;
        QAction *action = frame.action(QLatin1String(row.name));
        // A tool button is known by its tool tip, a menu item by its text, so the expected words
        // come from a different property for each kind.
        const QString text = row.kind == Kind::TMenuItem ? action->text() : action->toolTip();
        // A row may read as the text alone, "place: text", or either of these joined by a dash to
        // a second text. In "Правка: Перейти — Перейти к" the item "Перейти" is found by the
        // middle form and "Перейти к" by the last.
        const bool offered = std::any_of(shown.begin(), shown.end(), [&](const QString &s) {
            return s == text || s.endsWith(QStringLiteral(": ") + text) || s.startsWith(text + QStringLiteral(" — "))
                   || s.contains(QStringLiteral(": ") + text + QStringLiteral(" — "))
                   || s.endsWith(QStringLiteral(" — ") + text);
        });
        QVERIFY2(offered, row.name);
    }
    // Without this floor the loop would pass even if the conditions above skipped every row.
    QVERIFY(commands > 100);
    // The beginnings are compared, so "Фильтры: " asks just for some row of that group, whatever
    // its items are.
    for (const char *text : {"Файл: Новый", "Правка: Перейти — Перейти к", "Полужирный", "Шаблоны: XHTML", "Подсветка: HTML",
                             "Код клавиши", "Esc-символы: &amp;", "Фильтры: " })
        QVERIFY2(std::any_of(shown.begin(), shown.end(), [&](const QString &s) { return s.startsWith(QString::fromUtf8(text)); }),
                 text);
    // A menu item and the tool button of one command are one row.
    QCOMPARE(shown.count(QStringLiteral("Файл: Новый")), 1);
    // This compares whole rows, so "Файл: Новый" does not count; a bare "Новый" would mean that
    // the tool button had got a row of its own.
    QVERIFY(!shown.contains(QStringLiteral("Новый")));
    // The palette's own row and the tray's items are not offered.
    QVERIFY(!std::any_of(shown.begin(), shown.end(), [](const QString &s) {
        return s.contains(QStringLiteral("Все команды")) || s.contains(QStringLiteral("Развернуть"));
    }));
}

void PaletteTest::typingFiltersAndShowsTheKeys()
{
    FrameFixture f;
    f.start();
    CommandPalette *palette = openPalette(f);
    QVERIFY(palette);
    QCOMPARE(QApplication::focusWidget(), palette->field());
    // Seven letters with gaps, ф р м from "Формат" and ш р ф т from "Шрифт", leave a single row.
    palette->field()->setText(QStringLiteral("фрмшрфт"));
    QCOMPARE(palette->shownTexts(), QStringList{"Формат: Шрифт"});
    // The first row becomes current by itself after typing, which gives Enter something to run
    // without an arrow key. The shortcut is kept beside the row's text under UserRole, in the
    // platform's own spelling.
    const QModelIndex first = palette->list()->model()->index(0, 0);
    QCOMPARE(palette->list()->currentIndex(), first);
    QCOMPARE(first.data(Qt::UserRole).toString(), QKeySequence(QStringLiteral("Ctrl+E")).toString(QKeySequence::NativeText));
    palette->field()->setText(QStringLiteral("zzzz"));
    QCOMPARE(palette->shownTexts(), QStringList());
    QTest::keyClick(palette->field(), Qt::Key_Return);   // nothing to run: the palette stays
    QVERIFY(palette->isVisible());
    // Down moves in the list while the keys stay in the field.
    palette->field()->setText(QStringLiteral("Шаблоны"));
    QVERIFY(palette->shownTexts().size() > 2);
    QTest::keyClick(palette->field(), Qt::Key_Down);
    QCOMPARE(palette->list()->currentIndex().row(), 1);
    QCOMPARE(QApplication::focusWidget(), palette->field());
}

void PaletteTest::enterRunsACommandOfAToolButtonOnly()
{
    FrameFixture f;
    f.start();
    // The command needs a selection to wrap; with "Hello" selected, the tags must land on both
    // sides of it.
    f.editor()->ReplaceSelection("Hello");
    f.editor()->selectAll();
    CommandPalette *palette = openPalette(f);
    QVERIFY(palette);
    choose(palette, QStringLiteral("полужирный"));
    QTRY_VERIFY(!palette->isVisible());
    QTRY_COMPARE(f.editor()->lines(), QStringList{"<strong>Hello</strong>"});
    // Closing the palette must hand the focus back to the editor, or the next keys typed would
    // miss the text.
    QTRY_COMPARE(QApplication::focusWidget(), f.editor()->editorWidget());
}

void PaletteTest::enterRunsADropDownMenuItem()
{
    FrameFixture f;
    f.start();
    CommandPalette *palette = openPalette(f);
    QVERIFY(palette);
    choose(palette, QStringLiteral("Заголовки: <h2>"));
    // With nothing selected in an empty document, the command leaves the bare pair of tags.
    QTRY_COMPARE(f.editor()->lines(), QStringList{"<h2></h2>"});
}

void PaletteTest::boxItemInsertsAsChoosingItInTheBox()
{
    FrameFixture f;
    f.writeFile("Lists/escapesymbols.txt", "&nbsp;\r\n&amp;\r\n&lt;\r\n");
    f.writeFile("Lists/execs.txt", "firefox\r\n");
    TForm1 &frame = f.start();
    CommandPalette *palette = openPalette(f);
    QVERIFY(palette);
    // Without the space this is "escamp": the group's name gives esc and the item gives amp. The
    // other two symbols hold no a, so they drop out.
    choose(palette, QStringLiteral("esc amp"));
    QTRY_COMPARE(f.editor()->lines(), QStringList{"&amp;"});
    QCOMPARE(frame.comboBox("esccb")->currentText(), QStringLiteral("&amp;"));
    // The Run box inserts nothing of itself: the item is the box's, with the focus.
    palette = openPalette(f);
    choose(palette, QStringLiteral("firefox"));
    QTRY_VERIFY(frame.comboBox("execcb")->hasFocus());
    QCOMPARE(frame.comboBox("execcb")->currentText(), QStringLiteral("firefox"));
    // Choosing a program puts its name in the box and stops there. No program may have been run,
    // and the editor still holds just the symbol from the first choice.
    QVERIFY(f.system.ran.isEmpty());
    QCOMPARE(f.editor()->lines(), QStringList{"&amp;"});
}

void PaletteTest::escClosesAndRunsNothing()
{
    FrameFixture f;
    f.start();
    CommandPalette *palette = openPalette(f);
    QVERIFY(palette);
    // A text that matches a command is typed first, so there is something Escape could wrongly
    // run.
    palette->field()->setText(QStringLiteral("полужирный"));
    QTest::keyClick(palette->field(), Qt::Key_Escape);
    QTRY_VERIFY(!palette->isVisible());
    // The same wait as after a choice, so that a command started late would show in the editor
    // before the check.
    QTest::qWait(20);
    QCOMPARE(f.editor()->lines(), QStringList());
}

void PaletteTest::textsFollowTheLanguageFile()
{
    FrameFixture f;
    // The language file is put in place as config.ini itself, before the start, since the frame
    // takes its texts from there.
    f.writeFile("config.ini", fileBytes(QStringLiteral(QS_SOURCE_DIR "/programfolder/Languages/English.ini")));
    TForm1 &frame = f.start();
    QCOMPARE(frame.action("allcmdm")->text(), QStringLiteral("All commands…"));
    CommandPalette *palette = openPalette(f);
    QVERIFY(palette);
    // The menu text ends in an ellipsis and the window's title does not.
    QCOMPARE(palette->windowTitle(), QStringLiteral("All commands"));
    const QStringList shown = palette->shownTexts();
    QVERIFY(shown.contains(QStringLiteral("File: New")));
    QVERIFY(shown.contains(QStringLiteral("Edit: Replace... — Replace in selection")));
    QVERIFY(shown.contains(QStringLiteral("Bold")));
    QVERIFY(shown.contains(QStringLiteral("Key code")));
}

QTEST_MAIN(PaletteTest)
#include "tst_app_palette.moc"
