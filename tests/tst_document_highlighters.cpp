#include "document/editor/editor.h"

#include <QTest>

using namespace document;

namespace {

const QColor gray(128, 128, 128), purple(128, 0, 128), teal(0, 128, 128), fuchsia(255, 0, 255),
    red(255, 0, 0), yellow(255, 255, 0), lime(0, 255, 0), navy(0, 0, 128), blue(0, 0, 255),
    maroon(128, 0, 0), black(0, 0, 0), violet(128, 0, 255), skyBlue(0, 128, 255);

const QString kPage = QStringLiteral(
    "<p class=\"a\" id=x>Hi &amp; <blah/> <!-- c --> <% x = 1 %></p>");

// Column (from 1) of the first occurrence of a piece of the text.
int columnOf(const QString &text, const QString &piece, int offset = 0)
{
    return int(text.indexOf(piece)) + 1 + offset;
}

struct Expected {
    QColor color;
    QColor background;   // invalid: the editor's background
    bool bold;
    bool italic;
};

} // namespace

Q_DECLARE_METATYPE(Highlighter)

class HighlightersTest : public QObject {
    Q_OBJECT

private:
    static void check(const Editor &editor, int column, const Expected &expected)
    {
        const CharacterLook look = editor.lookAt(1, column);
        QCOMPARE(look.color, expected.color);
        QCOMPARE(look.background,
                 expected.background.isValid() ? expected.background : editor.backgroundColor());
        QCOMPARE(look.font.bold(), expected.bold);
        QCOMPARE(look.font.italic(), expected.italic);
    }

private slots:
    void htmlClasses_data();
    void htmlClasses();
    void namesOfEveryHtmlVersion_data();
    void namesOfEveryHtmlVersion();
    void scripts_data();
    void scripts();
    void noHighlighterUsesFontColor();
    void windowHighlighterCannotReturn();
    void fontChangeKeepsBoldAndItalic();
    void backgroundColor();
};

void HighlightersTest::htmlClasses_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("color");     // invalid: the font colour
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    const QColor font;   // the font colour, set to dark green in the test
    const QColor none;
    struct Row {
        const char *name;
        int column;
        QColor window;
        bool windowBold, windowItalic;
        QColor frame;
        bool frameBold;
    };
    const QList<Row> rows = {
        {"comment", columnOf(kPage, "c -->"), gray, false, true, font, false},
        {"reference", columnOf(kPage, "amp"), fuchsia, true, false, lime, true},
        {"attribute", columnOf(kPage, "class"), purple, true, false, font, true},
        {"known tag", columnOf(kPage, "p"), violet, true, false, violet, true},
        {"unknown tag", columnOf(kPage, "blah"), red, true, false, red, true},
        {"quoted value", columnOf(kPage, "\"a\""), skyBlue, false, false, skyBlue, false},
        {"bare value", columnOf(kPage, "=x", 1), skyBlue, false, false, skyBlue, false},
        {"symbol", columnOf(kPage, "=\"a"), teal, true, false, font, true},
        {"text", columnOf(kPage, "Hi"), black, false, false, font, false},
    };
    for (const Row &row : rows) {
        QTest::addRow("window %s", row.name) << false << row.column << row.window << none
                                             << row.windowBold << row.windowItalic;
        QTest::addRow("frame %s", row.name) << true << row.column << row.frame << none
                                            << row.frameBold << false;
    }
    const int script = columnOf(kPage, "x = 1");
    QTest::newRow("window server script") << false << script << black << yellow << false << false;
    QTest::newRow("frame server script") << true << script << black << yellow << false << false;
}

void HighlightersTest::htmlClasses()
{
    QFETCH(bool, frame);
    QFETCH(int, column);
    QFETCH(QColor, color);
    QFETCH(QColor, background);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QColor fontColor(0, 100, 0);
    Editor editor;
    editor.setFontColor(fontColor);
    if (frame)
        editor.setHighlighter(Highlighter::FrameHtml);
    QCOMPARE(editor.highlighter(), frame ? Highlighter::FrameHtml : Highlighter::WindowHtml);
    editor.ReplaceSelection(kPage);
    check(editor, column, {color.isValid() ? color : fontColor, background, bold, italic});
}

void HighlightersTest::namesOfEveryHtmlVersion_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QColor>("color");
    const QColor known = violet, unknown = red, attribute = purple;
    QTest::newRow("HTML5 section") << false << "<section id=a>" << "section" << known;
    QTest::newRow("HTML5 main") << false << "<main>" << "main" << known;
    QTest::newRow("HTML5 figcaption") << false << "<figcaption>" << "figcaption" << known;
    QTest::newRow("HTML5 template") << false << "<template>" << "template" << known;
    QTest::newRow("HTML 3.2 center") << false << "<center>" << "center" << known;
    QTest::newRow("obsolete marquee") << false << "<marquee>" << "marquee" << known;
    QTest::newRow("upper case NAV") << false << "<NAV>" << "NAV" << known;
    QTest::newRow("frame's highlighter, article") << true << "<article>" << "article" << known;
    QTest::newRow("made-up name") << false << "<blah>" << "blah" << unknown;
    QTest::newRow("custom element") << false << "<my-widget>" << "my-widget" << unknown;
    QTest::newRow("never HTML: blink") << false << "<blink>" << "blink" << unknown;
    QTest::newRow("data attribute") << false << "<div data-day=\"1\">" << "data-day" << attribute;
    QTest::newRow("HTML5 attribute") << false << "<video autoplay>" << "autoplay" << attribute;
}

void HighlightersTest::namesOfEveryHtmlVersion()
{
    QFETCH(bool, frame);
    QFETCH(QString, text);
    QFETCH(QString, piece);
    QFETCH(QColor, color);
    Editor editor;
    if (frame)
        editor.setHighlighter(Highlighter::FrameHtml);
    editor.ReplaceSelection(text);
    const CharacterLook look = editor.lookAt(1, columnOf(text, piece));
    QCOMPARE(look.color, color);
    QVERIFY(look.font.bold());
}

void HighlightersTest::scripts_data()
{
    QTest::addColumn<Highlighter>("highlighter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    const QString php = "if ($x == 42) { echo \"v\"; } // note";
    QTest::newRow("php keyword") << Highlighter::Php << php << "echo" << blue << true << false;
    QTest::newRow("php variable") << Highlighter::Php << php << "$x" << maroon << false << false;
    QTest::newRow("php number") << Highlighter::Php << php << "42" << purple << false << false;
    QTest::newRow("php comment") << Highlighter::Php << php << "note" << teal << false << true;

    const QString vbs = "Dim x: If x Then MsgBox \"hi\" ' comment 1";
    QTest::newRow("vbs keyword") << Highlighter::VBScript << vbs << "Dim" << blue << true << false;
    QTest::newRow("vbs keyword any case") << Highlighter::VBScript << vbs << "Then" << blue << true << false;
    QTest::newRow("vbs identifier") << Highlighter::VBScript << vbs << "MsgBox" << navy << false << false;
    QTest::newRow("vbs comment") << Highlighter::VBScript << vbs << "comment" << teal << false << true;

    const QString js = "var s = 'a'; alert(s + 3); x.onclick = f; // c";
    QTest::newRow("js reserved") << Highlighter::JavaScript << js << "var" << blue << true << false;
    QTest::newRow("js non-reserved") << Highlighter::JavaScript << js << "alert" << red << false << false;
    QTest::newRow("js event") << Highlighter::JavaScript << js << "onclick" << QColor() << true << false;
    QTest::newRow("js string") << Highlighter::JavaScript << js << "'a'" << black << false << false;
    QTest::newRow("js number") << Highlighter::JavaScript << js << "3" << purple << false << false;
    QTest::newRow("js identifier") << Highlighter::JavaScript << js << "f;" << navy << false << false;
    QTest::newRow("js comment") << Highlighter::JavaScript << js << "// c" << teal << false << true;

    const QString perl = "my $n = 5 + 1; # done";
    QTest::newRow("perl keyword") << Highlighter::Perl << perl << "my" << blue << true << false;
    QTest::newRow("perl variable") << Highlighter::Perl << perl << "$n" << navy << false << false;
    QTest::newRow("perl operator") << Highlighter::Perl << perl << "+" << maroon << false << false;
    QTest::newRow("perl number") << Highlighter::Perl << perl << "5" << purple << false << false;
    QTest::newRow("perl comment") << Highlighter::Perl << perl << "done" << teal << false << true;
}

void HighlightersTest::scripts()
{
    QFETCH(Highlighter, highlighter);
    QFETCH(QString, text);
    QFETCH(QString, piece);
    QFETCH(QColor, color);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QColor fontColor(0, 100, 0);
    Editor editor;
    editor.setFontColor(fontColor);
    editor.setHighlighter(highlighter);
    editor.ReplaceSelection(text);
    check(editor, columnOf(text, piece), {color.isValid() ? color : fontColor, QColor(), bold, italic});
}

void HighlightersTest::noHighlighterUsesFontColor()
{
    Editor editor;
    editor.ReplaceSelection(kPage);
    editor.setHighlighter(Highlighter::None);
    const QColor fontColor(10, 20, 200);
    editor.setFontColor(fontColor);
    for (const char *piece : {"class", "c -->", "amp", "Hi"})
        check(editor, columnOf(kPage, QLatin1String(piece)), {fontColor, QColor(), false, false});
}

void HighlightersTest::windowHighlighterCannotReturn()
{
    Editor editor;
    editor.ReplaceSelection(kPage);
    editor.setHighlighter(Highlighter::None);
    editor.setHighlighter(Highlighter::WindowHtml);
    QCOMPARE(editor.highlighter(), Highlighter::None);
    editor.setHighlighter(Highlighter::FrameHtml);
    check(editor, columnOf(kPage, "c -->"), {editor.fontColor(), QColor(), false, false});
}

void HighlightersTest::fontChangeKeepsBoldAndItalic()
{
    Editor editor;
    QCOMPARE(editor.lookAt(1, 1).font.family(), editor.font().family());
    QCOMPARE(editor.font().pointSize(), 10);
    editor.ReplaceSelection(kPage);
    QFont chosen("DejaVu Serif", 14);
    chosen.setBold(true);
    editor.setEditorFont(chosen);
    QCOMPARE(editor.font(), chosen);
    const CharacterLook comment = editor.lookAt(1, columnOf(kPage, "c -->"));
    QCOMPARE(comment.font.family(), QString("DejaVu Serif"));
    QCOMPARE(comment.font.pointSize(), 14);
    QVERIFY(comment.font.italic());
    QVERIFY(!comment.font.bold());
    const CharacterLook tag = editor.lookAt(1, columnOf(kPage, "blah"));
    QCOMPARE(tag.font.pointSize(), 14);
    QVERIFY(tag.font.bold());
    QVERIFY(!tag.font.italic());

    // Without a highlighter the font applies as chosen, bold included.
    editor.setHighlighter(Highlighter::None);
    const CharacterLook plain = editor.lookAt(1, 1);
    QCOMPARE(plain.font.family(), QString("DejaVu Serif"));
    QVERIFY(plain.font.bold());
}

void HighlightersTest::backgroundColor()
{
    Editor editor;
    QCOMPARE(editor.backgroundColor(), editor.palette().color(QPalette::Base));
    editor.ReplaceSelection(kPage);
    const QColor paper(250, 240, 200);
    editor.setBackgroundColor(paper);
    check(editor, columnOf(kPage, "Hi"), {black, paper, false, false});
    check(editor, columnOf(kPage, "x = 1"), {black, yellow, false, false});
    editor.setHighlighter(Highlighter::None);
    check(editor, columnOf(kPage, "Hi"), {editor.fontColor(), paper, false, false});
}

QTEST_MAIN(HighlightersTest)
#include "tst_document_highlighters.moc"
