// Writing HTML on a real X server, keys pressed through XTEST: with the names
// suggested, typing puts in exactly what is typed; an arrow key and Enter
// take an entry; Esc closes the list and leaves the window; closing tags
// puts in end tags, each undone alone; F7, F8 and Ctrl+Shift+M.

#include "document/check/pagecheckpanel.h"
#include "support/framefixture.h"

#include <Qsci/qsciscintillabase.h>

#include <QGuiApplication>

// After every Qt header.
#include "support/xtestkeys.h"

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;
using xtest::press;

namespace {

// Types text of letters, digits, blanks and the characters of tags.
void typeKeys(const char *text)
{
    for (const char *c = text; *c; ++c) {
        switch (*c) {
        case '<':
            press({XK_Shift_L, XK_comma});
            break;
        case '>':
            press({XK_Shift_L, XK_period});
            break;
        case '/':
            press({XK_slash});
            break;
        case ' ':
            press({XK_space});
            break;
        case '=':
            press({XK_equal});
            break;
        case '"':
            press({XK_Shift_L, XK_apostrophe});
            break;
        default:
            press({KeySym(*c)});   // lower-case letters and digits are their own keysyms
        }
    }
}

bool listShown(Editor *editor)
{
    return static_cast<QsciScintillaBase *>(editor->editorWidget())->SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE);
}

} // namespace

class X11HtmlTypingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void typingPutsInExactlyWhatIsTyped();
    void theListTakesArrowsEnterAndEsc();
    void closingTagsAreUndoneAlone();
    void checkAndMatchingTagKeys();

private:
    std::unique_ptr<FrameFixture> f_;
};

void X11HtmlTypingTest::init()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    f_ = std::make_unique<FrameFixture>();
    TForm1 &frame = f_->start();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    f_->editor()->focusEditor();
    QTRY_COMPARE(QApplication::focusWidget(), f_->editor()->editorWidget());
}

void X11HtmlTypingTest::typingPutsInExactlyWhatIsTyped()
{
    Editor *editor = f_->editor();
    QVERIFY(f_->frame->action("suggesttagsm")->isChecked());
    typeKeys("<p");
    QTRY_VERIFY(listShown(editor));
    typeKeys(">x</p>");
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<p>x</p>"));
    press({XK_Return});
    typeKeys("<br>");
    press({XK_Return});
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<p>x</p>\n<br>\n"));
    typeKeys("<a href=\"x\" ");
    QTRY_VERIFY(listShown(editor));
    press({XK_Return});
    // The line left keeps no trailing blank, as ever.
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<p>x</p>\n<br>\n<a href=\"x\"\n"));
    QVERIFY(!listShown(editor));
}

void X11HtmlTypingTest::theListTakesArrowsEnterAndEsc()
{
    Editor *editor = f_->editor();
    typeKeys("<di");
    QTRY_VERIFY(listShown(editor));
    press({XK_Down});
    press({XK_Return});
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<div"));
    typeKeys(" ");
    QTRY_VERIFY(listShown(editor));
    press({XK_Tab});
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<div accesskey"));
    typeKeys(" ");
    QTRY_VERIFY(listShown(editor));
    press({XK_Escape});
    QTRY_VERIFY(!listShown(editor));
    QVERIFY(f_->active());   // the window stays
    QCOMPARE(f_->frame->documents().size(), 1);
    QCOMPARE(editor->copyOfTextUtf8(), QByteArray("<div accesskey "));
}

void X11HtmlTypingTest::closingTagsAreUndoneAlone()
{
    Editor *editor = f_->editor();
    f_->trigger("closetagsm");
    typeKeys("<ul>");
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<ul></ul>"));
    press({XK_Control_L, XK_z});
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<ul>"));
    typeKeys("<li>a</");
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<ul><li>a</li></li>"));
    press({XK_Control_L, XK_z});
    QTRY_COMPARE(editor->copyOfTextUtf8(), QByteArray("<ul><li>a</</li>"));
}

void X11HtmlTypingTest::checkAndMatchingTagKeys()
{
    Editor *editor = f_->editor();
    loadText(editor, "<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n"
                     "<div><p>a <foo>x</foo></p></div>\r\n</body></html>");
    editor->setCaret(1, 1);
    press({XK_F7});
    QTRY_VERIFY(f_->active()->htmlCheck()->isVisible());
    QTRY_VERIFY(!f_->active()->htmlCheck()->checking());
    press({XK_F8});
    QTRY_COMPARE(caretOf(editor), qMakePair(3, 11));
    press({XK_Shift_L, XK_F8});
    QTRY_COMPARE(caretOf(editor), qMakePair(3, 17));   // round to the last
    editor->setCaret(3, 2);
    press({XK_Control_L, XK_Shift_L, XK_m});
    QTRY_COMPARE(caretOf(editor), qMakePair(3, 27));
    QVERIFY(!editor->isModified());
}

QTEST_MAIN(X11HtmlTypingTest)
#include "tst_app_x11_htmltyping.moc"
