// The fixed texts the markup commands put in, byte for byte.

#include "markup/colors.h"
#include "markup/cssfilters.h"
#include "markup/formcontrols.h"
#include "markup/frameset.h"
#include "markup/quickinserts.h"
#include "markup/tagmenu.h"
#include "markup/templates.h"
#include "markup/wrappers.h"
#include "platform/textlines.h"

#include <QTimeZone>
#include <QtTest>

using namespace platform;
using namespace markup;

using namespace markup;

Q_DECLARE_METATYPE(std::optional<QString>)

class MarkupTextsTest : public QObject {
    Q_OBJECT

private slots:
    void lineBlocks_data();
    void lineBlocks();
    void joinedBlocksEndWithCrLf();
    void pageSkeleton();
    void lineBreak_data();
    void lineBreak();
    void framedFormControls_data();
    void framedFormControls();
    void unknownFormControlItem();
    void option();
    void filters_data();
    void filters();
    void filterNames();
    void formattingElements_data();
    void formattingElements();
    void headingElements_data();
    void headingElements();
    void wrapInElement_data();
    void wrapInElement();
    void tagMenuText_data();
    void tagMenuText();
    void colorToHtmlHex_data();
    void colorToHtmlHex();
    void colorToHtmlHexFromRgb();
    void standardColors();
    void systemColorsAreNamedOnce();
    void timeFormatWithoutZone_data();
    void timeFormatWithoutZone();
    void dateTimeText_data();
    void dateTimeText();
};

void MarkupTextsTest::lineBlocks_data()
{
    QTest::addColumn<QStringList>("actual");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("xhtml") << xhtmlTemplate()
        << QStringList{
               "<?xml version=\"1.0\"?>",
               "<!doctype html",
               "        public \"-//w3c//dtd xhtml 1.0 strict//en\"",
               "        \"http://www.w3.org/tr/xhtml1/dtd/xhtml1-strict.dtd\">",
               "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">",
               "  <head>",
               "    <title> Test.html </title>",
               "  </head>",
               "  <body>",
               "",
               "  </body>",
               "</html>",
           }
        << 12;
    QTest::newRow("html") << htmlTemplate()
        << QStringList{
               "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">",
               "<html>",
               "<head>",
               "<title></title>",
               "<meta name=\"keywords\" content=\"\">",
               "<meta name=\"generator\" content=\"quillstone 5.0\">",
               "</head>",
               "<body bgcolor=\"ffffff\" text=\"000000\" link=\"0000ff\" scrolling=\"auto\">",
               "",
               "</body>",
               "</html>",
           }
        << 11;
    QTest::newRow("wml") << wmlTemplate()
        << QStringList{
               "<?xml version=\"1.0\"?>",
               "<!doctype wml public \"-//wapforum//dtd wml 1.2//en\"",
               " \"http://www.wapforum.org/dtd/wml12.dtd\">",
               "<wml>",
               "  <card>",
               "",
               "  </card>",
               "</wml>",
           }
        << 8;
    QTest::newRow("xsl stylesheet") << xslStylesheetTemplate()
        << QStringList{
               "<?xml version = \"1.0\"?>",
               "<!-- reference XSL stylesheet URI -->",
               "<xsl:stylesheet version = \"1.0\"",
               "  xmlns:xsl = \"http://www.w3.org/1999/xsl/transform\"",
               "  xmlns=\"http://www.w3.org/tr/xhtml1/strict\">",
               "<xsl:output method = \"html\" omit-xml-declaration = \"no\"",
               "  doctype-system = \"http://www.w3.org/tr/xhtml1/dtd/xhtml1-strict.dtd\"",
               "  doctype-public = \"-//w3c//dtd xhtml 1.0 strict//en\"/>",
               "  <xsl:template match = \"/\">",
               "    <html>",
               "      <head>",
               "        <title>  </title>",
               "      </head>",
               "      <body>",
               "",
               "      </body>",
               "    </html>",
               "  </xsl:template>",
               "</xsl:stylesheet>",
           }
        << 19;
    QTest::newRow("javascript") << javaScriptBlock()
        << QStringList{"<script language=\"javascript\">", "<!--", "", "//-->", "</script>"}
        << 5;
    QTest::newRow("vbscript") << vbScriptBlock()
        << QStringList{"<script language=\"vbscript\">", "<!--", "", "//-->", "</script>"}
        << 5;
    QTest::newRow("perlscript") << perlScriptBlock()
        << QStringList{"<script language=\"perlscript\">", "", "</script>"} << 3;
    QTest::newRow("php") << phpBlock()
        << QStringList{"<script language=\"php\">", "<!--", "", "//-->", "</script>"} << 5;
    QTest::newRow("frameset") << framesetLines()
        << QStringList{
               "<frameset cols=\"20%, 80%\">",
               "      <frame src=\"1.html\">",
               "      <frame src=\"2.html\">",
               "  <noframes>",
               QString::fromUtf8("      <p>В этом документе содержится:"),
               "      <ul>",
               QString::fromUtf8("         <li><a href=\"first.html\">Документ 1</a></li>"),
               QString::fromUtf8("         <li><a href=\"second.html\">Документ 2</a></li>"),
               "      </ul>",
               "      </p>",
               "  </noframes>",
               "</frameset>",
           }
        << 12;
    QTest::newRow("optgroup") << optgroupLines()
        << QStringList{
               "<form action=\"\" method=\"\">",
               " <select name=\"\">",
               "     <optgroup label=\"1\">",
               "       <option label=\"1.1\" value=\"1.1\">1.1",
               "       <option label=\"1.2\" value=\"1.2\">1.2",
               "     </optgroup>",
               "     <optgroup label=\"2\">",
               "       <option label=\"2.1\" value=\"2.1\">2.1",
               "       <option label=\"2.2\" value=\"2.2\">2.2",
               "     </optgroup>",
               " </select>",
               "</form>",
           }
        << 12;
}

void MarkupTextsTest::lineBlocks()
{
    QFETCH(QStringList, actual);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    QCOMPARE(actual.size(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(actual.at(i), expected.at(i));
        QVERIFY2(!actual.at(i).endsWith(u' '), qPrintable(QString::number(i + 1)));
        QVERIFY(!actual.at(i).contains(u'\r') && !actual.at(i).contains(u'\n'));
    }
}

void MarkupTextsTest::joinedBlocksEndWithCrLf()
{
    const QString optgroup = textlines::joinCrLf(optgroupLines());
    QVERIFY(optgroup.endsWith(QLatin1String("</form>\r\n")));
    QCOMPARE(textlines::joinCrLf(javaScriptBlock()),
             QStringLiteral("<script language=\"javascript\">\r\n<!--\r\n\r\n//-->\r\n</script>\r\n"));
}

void MarkupTextsTest::pageSkeleton()
{
    const QString skeleton = markup::pageSkeleton();
    QCOMPARE(skeleton,
             QStringLiteral("<html>\r\n<head>\r\n<title>\r\n</title>\r\n</head>\r\n<body>\r\n"
                            "\r\n</body>\r\n</html>\r\n"));
    QCOMPARE(skeleton.size(), 72);
}

void MarkupTextsTest::lineBreak_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing selected") << QString() << "<br />";
    QTest::newRow("word") << "Hello" << "Hello<br />";
    QTest::newRow("two lines") << "one\r\ntwo" << "one\r\ntwo<br />";
}

void MarkupTextsTest::lineBreak()
{
    QFETCH(QString, selected);
    QFETCH(QString, expected);
    QCOMPARE(lineBreakText(selected), expected);
}

void MarkupTextsTest::framedFormControls_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("expected");
    const QString open = "<form action=\"\" method=\"\">\r\n";
    const QString close = "\r\n</form>";
    QTest::newRow("ext1") << "ext1" << open + "<input type=\"text\" name=\"\">" + close;
    QTest::newRow("Password1") << "Password1" << open + "<input type=\"password\" name=\"\">" + close;
    QTest::newRow("Checkbox1") << "Checkbox1" << open + "<input type=\"checkbox\" name=\"\">" + close;
    QTest::newRow("Radio1") << "Radio1" << open + "<input type=\"radio\" name=\"\" value=\"\">" + close;
    QTest::newRow("Submit1") << "Submit1" << open + "<input type=\"submit\" name=\"\" value=\"\">" + close;
    QTest::newRow("Reset1") << "Reset1" << open + "<input type=\"reset\" name=\"\" value=\"\">" + close;
    QTest::newRow("File1") << "File1" << open + "<input type=\"file\" name=\"\">" + close;
    QTest::newRow("Hidden1") << "Hidden1" << open + "<input type=\"hidden\" name=\"\">" + close;
    QTest::newRow("Image1") << "Image1"
        << open + "<input type=\"image\" name=\"\" value=\"\" src=\"\" alt=\"\">" + close;
    QTest::newRow("Button1") << "Button1"
        << open + "<input type=\"button\" name=\"\" value=\"\" onclick=\"\">" + close;
    QTest::newRow("Button2") << "Button2"
        << open + "<button name=\"\" value=\"\" type=\"\"></button>" + close;
    QTest::newRow("Select1") << "Select1"
        << open + "<select name=\"\">\r\n<option value=\"\">1</option>\r\n"
                  "<option value=\"\">2</option>\r\n</select>" + close;
    QTest::newRow("extarea1") << "extarea1"
        << open + "<textarea name=\"\" rows=\"\" cols=\"\"></textarea>" + close;
    QTest::newRow("Label1") << "Label1" << open + "<label for=\"\"></label>" + close;
}

void MarkupTextsTest::framedFormControls()
{
    QFETCH(QString, item);
    QFETCH(QString, expected);
    const std::optional<QString> text = framedFormControlText(item);
    QVERIFY(text.has_value());
    QCOMPARE(*text, expected);
    QVERIFY(text->startsWith(QLatin1String("<form action=\"\" method=\"\">\r\n")));
    QVERIFY(text->endsWith(QLatin1String("\r\n</form>")));
}

void MarkupTextsTest::unknownFormControlItem()
{
    QVERIFY(!framedFormControlText("Option1").has_value());
    QVERIFY(!framedFormControlText("ext").has_value());
    QVERIFY(!framedFormControlText(QString()).has_value());
}

void MarkupTextsTest::option()
{
    QCOMPARE(optionText(), QStringLiteral("<option value=\"\"></option>"));
}

void MarkupTextsTest::filters_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<std::optional<QString>>("expected");
    const auto text = [](const char *s) { return std::optional<QString>(QString::fromLatin1(s)); };
    QTest::newRow("0") << 0 << text("filter: fliph");
    QTest::newRow("1") << 1 << text("filter: flipv");
    QTest::newRow("2") << 2 << text("filter: chroma");
    QTest::newRow("3") << 3 << text("filter: mask(color = #00FFFF)");
    QTest::newRow("4") << 4 << text("filter: invert");
    QTest::newRow("5") << 5 << text("filter: gray");
    QTest::newRow("6") << 6 << text("filter: xray");
    QTest::newRow("7") << 7 << text("filter: shadow(direction = 0, color = #FF0000)");
    QTest::newRow("8") << 8 << text("filter: alpha(style = 2, opacity = 100, finishopacity = 0)");
    QTest::newRow("9") << 9 << text("filter: glow(color = #FF0000, strength = 5)");
    QTest::newRow("10") << 10 << text("filter: blur(add = 0, direction = 0, strength = 0)");
    QTest::newRow("11") << 11 << text("filter: wave(add = 0, freq = 1, phase = 0, strength = 10)");
    QTest::newRow("12") << 12 << text("filter: dropShadow(offx = 0, offy = 0, color = #000000)");
    QTest::newRow("13") << 13 << text("filter: light");
    QTest::newRow("14 revealTrans") << 14 << text("filter: blendTrans(duration = 3)");
    QTest::newRow("-1 nothing selected") << -1 << std::optional<QString>();
    QTest::newRow("15") << 15 << std::optional<QString>();
}

void MarkupTextsTest::filters()
{
    QFETCH(int, index);
    QFETCH(std::optional<QString>, expected);
    QCOMPARE(filterText(index), expected);
}

void MarkupTextsTest::filterNames()
{
    QCOMPARE(markup::filterNames(),
             (QStringList{"fliph", "flipv", "chroma", "mask", "invert", "gray", "xray", "shadow",
                          "alpha", "glow", "blur", "wave", "dropShadow", "light", "revealTrans"}));
}

void MarkupTextsTest::formattingElements_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::newRow("0") << 0 << false << QString() << QString();
    QTest::newRow("1 bold") << 1 << true << "strong" << "strong";
    QTest::newRow("2 italic") << 2 << true << "em" << "em";
    QTest::newRow("3 underline") << 3 << true << "u" << "u";
    QTest::newRow("4 strike") << 4 << true << "s" << "s";
    QTest::newRow("5 left") << 5 << true << "p align=\"left\"" << "p";
    QTest::newRow("6 center") << 6 << true << "p align=\"center\"" << "P";
    QTest::newRow("7 right") << 7 << true << "p align=\"right\"" << "P";
    QTest::newRow("8 justify") << 8 << true << "p align=\"justify\"" << "P";
    QTest::newRow("9") << 9 << false << QString() << QString();
}

void MarkupTextsTest::formattingElements()
{
    QFETCH(int, tag);
    QFETCH(bool, known);
    QFETCH(QString, open);
    QFETCH(QString, close);
    const std::optional<ElementNames> names = formattingElement(tag);
    QCOMPARE(names.has_value(), known);
    if (known)
        QCOMPARE(*names, ElementNames(open, close));
}

void MarkupTextsTest::headingElements_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QString();
    for (int tag = 1; tag <= 6; ++tag)
        QTest::addRow("%d", tag) << tag << QStringLiteral("h%1").arg(tag);
    QTest::newRow("7") << 7 << QString();
}

void MarkupTextsTest::headingElements()
{
    QFETCH(int, tag);
    QFETCH(QString, name);
    const std::optional<ElementNames> names = headingElement(tag);
    QCOMPARE(names.has_value(), !name.isEmpty());
    if (names)
        QCOMPARE(*names, ElementNames(name, name));
}

void MarkupTextsTest::wrapInElement_data()
{
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty strong") << "strong" << "strong" << QString() << "<strong></strong>";
    QTest::newRow("bold word") << "strong" << "strong" << "Hello" << "<strong>Hello</strong>";
    QTest::newRow("center") << "p align=\"center\"" << "P" << "Hi"
                            << "<p align=\"center\">Hi</P>";
    QTest::newRow("h3 over two lines") << "h3" << "h3" << "one\r\ntwo" << "<h3>one\r\ntwo</h3>";
}

void MarkupTextsTest::wrapInElement()
{
    QFETCH(QString, open);
    QFETCH(QString, close);
    QFETCH(QString, selected);
    QFETCH(QString, expected);
    QCOMPARE(markup::wrapInElement(open, close, selected), expected);
}

void MarkupTextsTest::tagMenuText_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("pair") << "<h1></h1>" << "word" << "<h1>word</h1>";
    QTest::newRow("empty element") << "<br />" << "x" << "<brx />";
    QTest::newRow("no slash, & removed") << "&nbsp;" << "a" << "nbsp;a";
    QTest::newRow("slash first") << "/x" << "s" << "s/x";
    QTest::newRow("slash second") << "a/b" << "s" << "sa/b";
    QTest::newRow("slash third") << "ab/c" << "s" << "asb/c";
    QTest::newRow("only the first slash counts") << "<a/></b>" << "s" << "<sa/></b>";
    QTest::newRow("& in the selection") << "<b></b>" << "&amp;" << "<b>amp;</b>";
    QTest::newRow("blank entry") << "" << "a&b" << "ab";
    QTest::newRow("nothing selected") << "<i></i>" << "" << "<i></i>";
    QTest::newRow("several lines selected") << "<p></p>" << "a\r\nb" << "<p>a\r\nb</p>";
}

void MarkupTextsTest::tagMenuText()
{
    QFETCH(QString, entry);
    QFETCH(QString, selected);
    QFETCH(QString, expected);
    QCOMPARE(markup::tagMenuText(entry, selected), expected);
}

void MarkupTextsTest::colorToHtmlHex_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("expected");
    QTest::newRow("red") << 255 << 0 << 0 << "FF0000";
    QTest::newRow("two digits each") << 10 << 11 << 12 << "0A0B0C";
    QTest::newRow("black") << 0 << 0 << 0 << "000000";
    QTest::newRow("upper case") << 0xAB << 0xCD << 0xEF << "ABCDEF";
    QTest::newRow("out of range clamped") << 300 << -5 << 128 << "FF0080";
}

void MarkupTextsTest::colorToHtmlHex()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, expected);
    QCOMPARE(ColorToHtmlHex(red, green, blue), expected);
}

void MarkupTextsTest::colorToHtmlHexFromRgb()
{
    QCOMPARE(ColorToHtmlHex(quint32(0xFFFF0000)), QStringLiteral("FF0000"));
    QCOMPARE(ColorToHtmlHex(quint32(0x000A0B0C)), QStringLiteral("0A0B0C"));
}

void MarkupTextsTest::standardColors()
{
    const QList<NamedColor> colors = markup::standardColors();
    QStringList texts;
    for (const NamedColor &color : colors)
        texts << color.name + u' ' + ColorToHtmlHex(color.red, color.green, color.blue);
    QCOMPARE(texts, (QStringList{
                        "Black 000000", "Maroon 800000", "Green 008000", "Olive 808000",
                        "Navy 000080", "Purple 800080", "Teal 008080", "Gray 808080",
                        "Silver C0C0C0", "Red FF0000", "Lime 00FF00", "Yellow FFFF00",
                        "Blue 0000FF", "Fuchsia FF00FF", "Aqua 00FFFF", "White FFFFFF",
                        "Money Green C0DCC0", "Sky Blue A6CAF0", "Cream FFFBF0",
                        "Medium Gray A0A0A4",
                    }));
}

void MarkupTextsTest::systemColorsAreNamedOnce()
{
    QSet<QString> names;
    QSet<int> roles;
    const QList<SystemColor> colors = systemColors();
    QVERIFY(!colors.isEmpty());
    for (const SystemColor &color : colors) {
        QVERIFY2(!names.contains(color.name), qPrintable(color.name));
        QVERIFY2(!roles.contains(int(color.role)), qPrintable(color.name));
        names.insert(color.name);
        roles.insert(int(color.role));
    }
    for (const NamedColor &color : markup::standardColors())
        QVERIFY2(!names.contains(color.name), qPrintable(color.name));
}

void MarkupTextsTest::timeFormatWithoutZone_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zone last") << "HH:mm:ss t" << "HH:mm:ss";
    QTest::newRow("zone first") << "t HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("long zone name") << "HH:mm:ss tttt" << "HH:mm:ss";
    QTest::newRow("zone in the middle") << "h:mm:ss t AP" << "h:mm:ss AP";
    QTest::newRow("no zone") << "HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("quoted t stays") << "HH 'at' mm t" << "HH 'at' mm";
    QTest::newRow("only a zone") << "t" << "";
}

void MarkupTextsTest::timeFormatWithoutZone()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(markup::timeFormatWithoutZone(format), expected);
}

void MarkupTextsTest::dateTimeText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QDate day(2024, 12, 20);
    const QTimeZone utc = QTimeZone::utc();
    QTest::newRow("russian") << russian << QDateTime(day, QTime(15, 4, 9)) << "20.12.2024 15:04:09";
    QTest::newRow("russian utc") << russian << QDateTime(day, QTime(15, 4, 9), utc)
                                 << "20.12.2024 15:04:09";
    QTest::newRow("midnight") << russian << QDateTime(day, QTime(0, 0, 0)) << "20.12.2024";
    QTest::newRow("midnight and milliseconds") << russian << QDateTime(day, QTime(0, 0, 0, 500))
                                               << "20.12.2024";
    QTest::newRow("second after midnight") << russian << QDateTime(day, QTime(0, 0, 1))
                                           << "20.12.2024 00:00:01";
    QTest::newRow("minute after midnight") << russian << QDateTime(day, QTime(0, 1, 0))
                                           << "20.12.2024 00:01:00";
    QTest::newRow("british utc") << QLocale(QLocale::English, QLocale::UnitedKingdom)
                                 << QDateTime(day, QTime(15, 4, 9), utc) << "20/12/2024 15:04:09";
    QTest::newRow("american utc") << QLocale(QLocale::English, QLocale::UnitedStates)
                                  << QDateTime(day, QTime(15, 4, 9), utc) << "12/20/24 3:04:09 PM";
    QTest::newRow("chinese, zone first") << QLocale(QLocale::Chinese, QLocale::China)
                                         << QDateTime(day, QTime(15, 4, 9), utc)
                                         << "2024/12/20 15:04:09";
}

void MarkupTextsTest::dateTimeText()
{
    QFETCH(QLocale, locale);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    const QString text = markup::dateTimeText(now, locale);
    QCOMPARE(text, expected);
    QVERIFY(!text.contains(QLatin1String("UTC")) && !text.contains(QLatin1String("GMT")));
}

QTEST_GUILESS_MAIN(MarkupTextsTest)
#include "tst_markup_texts.moc"
