// The tags of a page as the editor reads them, without a widget: the other
// tag of a pair across nesting, comments, scripts and unmatched tags, read
// in one go and in steps; the lists the completion offers; the end tags that
// closing tags puts in.

#include "document/tags/completionlists.h"
#include "document/tags/html5elements.h"
#include "document/tags/tagclosing.h"
#include "document/tags/tagmatch.h"

#include <QtTest>

using namespace document;
using namespace document::tags;

namespace {

// A case written with markers: "|" the caret, "^" before the tag the caret
// is in, "~" before its partner. Gives the text without them.
struct Marked {
    // The offsets below count in this text, with the markers taken out; -1 means that the case has
    // no such marker.
    QByteArray text;
    qsizetype caret = -1;
    qsizetype tag = -1;
    qsizetype partner = -1;
};

// A marker's offset is the length of the text gathered so far, so the markers do not shift each
// other: "^<d|iv>" gives the text "<div>", the tag at 0 and the caret at 2. The three marker
// characters cannot be part of a case's own text.
Marked marked(const QByteArray &withMarkers)
{
    Marked m;
    for (char c : withMarkers) {
        if (c == '|')
            m.caret = m.text.size();
        else if (c == '^')
            m.tag = m.text.size();
        else if (c == '~')
            m.partner = m.text.size();
        else
            m.text += c;
    }
    return m;
}

using State = PartnerSearch::State;

} // namespace

// Lets the table below have a column of this state; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(PartnerSearch::State)

class TagsTest : public QObject {
    Q_OBJECT
private slots:
    void partnerOfTheTagAroundTheCaret_data();
    void partnerOfTheTagAroundTheCaret();
    void aSearchInStepsEndsAsOneInOneGo_data();
    void aSearchInStepsEndsAsOneInOneGo();
    void completionOffersWhatFitsTheCaret_data();
    void completionOffersWhatFitsTheCaret();
    void completionListsOfTheTables();
    void closingTagsPutInTheEndTag_data();
    void closingTagsPutInTheEndTag();
};

// Matched rows carry "~" at the partner. Unmatched is a tag that should have a partner and has
// none; Single is a tag that needs none, or no tag at the caret at all.
void TagsTest::partnerOfTheTagAroundTheCaret_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<State>("state");
    QTest::newRow("start tag") << QByteArray("^<d|iv><p>x</p>~</div>") << State::Matched;
    QTest::newRow("end tag") << QByteArray("~<div><p>x</p>^</d|iv>") << State::Matched;
    // A caret just before "<" counts as in the tag, and so does one just before ">"; a caret after
    // the ">" does not, as a row further down shows.
    QTest::newRow("caret before the <") << QByteArray("^|<p>x~</p>") << State::Matched;
    QTest::newRow("caret before the >") << QByteArray("~<p>x^</p|>") << State::Matched;
    QTest::newRow("nested, forwards") << QByteArray("^<d|iv><div></div>~</div>") << State::Matched;
    QTest::newRow("nested, backwards") << QByteArray("~<div><div></div>^</div|>") << State::Matched;
    QTest::newRow("inner of nested") << QByteArray("<div>^<di|v>~</div></div>") << State::Matched;
    QTest::newRow("any case") << QByteArray("^<D|IV>x~</div>") << State::Matched;
    // The open <i> does not keep </b> from closing <b>: an end tag also ends what was opened
    // inside its element.
    QTest::newRow("misnested: the inner one closes with it") << QByteArray("^<b|><i>x~</b></i>") << State::Matched;
    // </b> has no open <b> to close, so it is passed over and the nesting stays as it was.
    QTest::newRow("stray end tag inside") << QByteArray("^<d|iv><span>a</b></span>~</div>") << State::Matched;
    QTest::newRow("> in a quoted value") << QByteArray("^<a href=\"x>y\"|>link~</a>") << State::Matched;
    // Read backwards, a ">" looks like the end of a tag until no "<" is found to go with it.
    QTest::newRow("> in text, backwards") << QByteArray("~<p>a > b^</p|>") << State::Matched;
    QTest::newRow("comment between") << QByteArray("^<d|iv><!-- </div> -->~</div>") << State::Matched;
    QTest::newRow("comment between, backwards") << QByteArray("~<div><!-- <div> -->^</d|iv>") << State::Matched;
    // Backwards, "<div -->" would read as a start tag and be taken for the partner; the search has
    // to see that it lies in a comment.
    QTest::newRow("comment ending like a tag") << QByteArray("~<div><!-- <div -->^</d|iv>") << State::Matched;
    // What a script holds is not markup: neither "a</div>" nor the '<div>' in quotes changes the
    // nesting.
    QTest::newRow("script between") << QByteArray("^<d|iv><script>if (a</div>) s = '<div>';</script>~</div>")
                                    << State::Matched;
    QTest::newRow("script between, backwards")
        << QByteArray("~<div><script>var s = '</div>' + '<div>';</script>^</d|iv>") << State::Matched;
    // The ">" in "$a > $b" does not end the server block; "?>" does.
    QTest::newRow("server block between") << QByteArray("^<d|iv><?php if ($a > $b) echo '</div>'; ?>~</div>")
                                          << State::Matched;
    QTest::newRow("server block, backwards") << QByteArray("~<div><?php echo '<div>'; ?>^</d|iv>") << State::Matched;
    QTest::newRow("doctype before") << QByteArray("<!DOCTYPE html>~<html>x^</ht|ml>") << State::Matched;
    QTest::newRow("li with its end tag") << QByteArray("<ul>^<l|i>a~</li><li>b</li></ul>") << State::Matched;
    // The element ends without an end tag of its own, so there is no partner to show: </ul> is not
    // one.
    QTest::newRow("li closed by the list's end") << QByteArray("<ul>^<l|i>a<li>b</ul>") << State::Unmatched;
    // The second <p> ends the first, and </p> belongs to the second.
    QTest::newRow("p closed by the next p") << QByteArray("^<p|>a<p>b</p>") << State::Unmatched;
    QTest::newRow("span never closed") << QByteArray("<div>^<sp|an>x</div>") << State::Unmatched;
    QTest::newRow("end tag without start") << QByteArray("x^</d|iv>") << State::Unmatched;
    QTest::newRow("end tag of another element") << QByteArray("<p>x^</d|iv>") << State::Unmatched;
    // A void element cannot be closed, so its end tag is unmatched, while the start tag in the
    // next row is Single.
    QTest::newRow("end tag of a void element") << QByteArray("^</b|r>") << State::Unmatched;
    QTest::newRow("void element") << QByteArray("^<b|r>") << State::Single;
    QTest::newRow("self-closing") << QByteArray("^<div |/>") << State::Single;
    QTest::newRow("in text") << QByteArray("<p>te|xt</p>") << State::Single;
    QTest::newRow("right after a tag") << QByteArray("<p>|x</p>") << State::Single;
    QTest::newRow("in a comment's text") << QByteArray("<!-- a|b -->") << State::Single;
}

void TagsTest::partnerOfTheTagAroundTheCaret()
{
    QFETCH(QByteArray, text);
    QFETCH(State, state);
    const Marked m = marked(text);
    const TagMatch match = matchTagAround(TextSpan(m.text), m.caret);
    // For a caret that is in no tag both sides are -1.
    QCOMPARE(match.tag.start, m.tag);
    QCOMPARE(match.state, state);
    // The partner is read just for a match; otherwise -1 stands in, which fits a case without "~".
    QCOMPARE(match.state == State::Matched ? match.partner.start : -1, m.partner);
    // The partner's end lies one past its ">", so the piece cut out has to end with that
    // character.
    if (m.partner >= 0)
        QVERIFY(m.text.mid(match.partner.start, match.partner.end - match.partner.start).endsWith('>'));
}

// The four rows cover both directions, each with a partner and with a search that runs to the edge
// of the text.
void TagsTest::aSearchInStepsEndsAsOneInOneGo_data()
{
    QTest::addColumn<bool>("forwards");
    QTest::addColumn<bool>("matched");
    QTest::newRow("forwards to the partner") << true << true;
    QTest::newRow("backwards to the partner") << false << true;
    QTest::newRow("forwards to the end") << true << false;
    QTest::newRow("backwards to the start") << false << false;
}

void TagsTest::aSearchInStepsEndsAsOneInOneGo()
{
    QFETCH(bool, forwards);
    QFETCH(bool, matched);
    QByteArray body;
    // Each line is balanced, 80 bytes long, and has a </div> in a comment and another in a script.
    // The 2000 lines make the search long, and one false </div> counted would end it too early.
    for (int i = 0; i < 2000; ++i)
        body += "<div class=\"a\"><p>x <!-- </div> --><br></p><script>s = '</div>';</script></div>\n";
    // For a search that fails, one more <div> stands in front, or one more </div> behind, on the
    // side the search starts from. The tag at the outer edge is then the one left over, as the
    // inner one takes the only partner.
    const QByteArray text = (matched || !forwards ? "<div>" : "<div><div>") + body
                            + (matched || forwards ? "</div>" : "</div></div>");
    // One byte into the first tag, or on the "v" of the last </div>.
    const qsizetype at = forwards ? 1 : text.size() - 2;
    const TextSpan span(text);
    const TagMatch whole = matchTagAround(span, at);
    QCOMPARE(whole.state, matched ? State::Matched : State::Unmatched);

    // The search starts from the tag alone, so the tag has to be found first; the comparison above
    // has already shown that there is one here.
    PartnerSearch search(*tagAround(span, at, kTagLookback));
    int steps = 0;
    // The search keeps its place between calls, and each call gets the same text. It goes on as
    // long as the answer is Searching.
    while (search.advance(span, 100) == State::Searching)
        ++steps;
    // Makes sure that the search really stopped and went on many times; done in a few steps, it
    // would prove nothing about steps.
    QVERIFY(steps > 100);
    QCOMPARE(search.state(), whole.state);
    if (matched) {
        QCOMPARE(search.partner().start, whole.partner.start);
        // </div> has six bytes, so the last one starts six before the end.
        QCOMPARE(search.partner().start, forwards ? text.size() - 6 : 0);
    }
}

void TagsTest::completionOffersWhatFitsTheCaret_data()
{
    QTest::addColumn<QByteArray>("text");
    // How many characters before the caret already belong to the name: 2 for "<di", 0 right after
    // "<" or a blank.
    QTest::addColumn<int>("typed");
    // The first entries of the list, and entries that must not be in it;
    // an empty list: none opens.
    QTest::addColumn<QByteArrayList>("first");
    QTest::addColumn<QByteArrayList>("absent");
    // Elements that HTML has dropped are not offered.
    QTest::newRow("after <") << QByteArray("<p>x <|") << 0 << QByteArrayList{"a", "abbr", "address"}
                             << QByteArrayList{"font", "center"};
    QTest::newRow("narrowed") << QByteArray("<di|") << 2 << QByteArrayList{"dialog", "div"} << QByteArrayList{"dl"};
    QTest::newRow("narrowed in any case") << QByteArray("<DI|") << 2 << QByteArrayList{"dialog", "div"}
                                          << QByteArrayList{};
    QTest::newRow("nothing begins so") << QByteArray("<zq|") << 2 << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("after < and a digit") << QByteArray("a <3|") << 0 << QByteArrayList{} << QByteArrayList{};
    // The first <li> and the <p> are closed, so the second <li>, the <ul> and the <div> are open.
    // They come first, from the inside out, then the other elements by name.
    QTest::newRow("end tag: innermost open first")
        << QByteArray("<div><ul><li>a</li><li>b<p>c</p></|") << 0 << QByteArrayList{"li", "ul", "div", "a"}
        << QByteArrayList{};
    // The typed "d" narrows both parts of the list: the open dt, dl and div, then the others that
    // begin with it.
    QTest::newRow("end tag narrowed") << QByteArray("<div><dl><dt>x</d|") << 1
                                      << QByteArrayList{"dt", "dl", "div", "data"} << QByteArrayList{"p"};
    QTest::newRow("end tag with nothing open") << QByteArray("<p>a</p></|") << 0 << QByteArrayList{"a", "abbr"}
                                               << QByteArrayList{};
    QTest::newRow("attributes after a blank") << QByteArray("<img |") << 0 << QByteArrayList{"accesskey", "alt"}
                                              << QByteArrayList{"href", "colspan"};
    QTest::newRow("attributes narrowed") << QByteArray("<img s|") << 1
                                         << QByteArrayList{"sizes", "slot", "spellcheck", "src", "srcset", "style"}
                                         << QByteArrayList{"alt"};
    // An attribute counts as given with either kind of quotes, and with an empty value.
    QTest::newRow("those given are left out") << QByteArray("<img src=\"a.png\" alt='' |") << 0
                                              << QByteArrayList{"accesskey", "autocapitalize"}
                                              << QByteArrayList{"src", "alt"};
    QTest::newRow("an unknown element's global ones") << QByteArray("<my-widget |") << 0
                                                      << QByteArrayList{"accesskey"} << QByteArrayList{"href"};
    QTest::newRow("after =") << QByteArray("<a href=|") << 0 << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("after = and a blank") << QByteArray("<a href= |") << 0 << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("in a quoted value") << QByteArray("<a title=\"one |") << 0 << QByteArrayList{}
                                       << QByteArrayList{};
    // Without a blank the caret is still in the name, so elements are offered and not attributes
    // of <a>.
    QTest::newRow("in the element's name") << QByteArray("<a|") << 1 << QByteArrayList{"a", "abbr"}
                                           << QByteArrayList{};
    QTest::newRow("right after a value") << QByteArray("<a href=\"x\"|") << 0 << QByteArrayList{}
                                         << QByteArrayList{};
    QTest::newRow("text after a tag") << QByteArray("<p>a |") << 0 << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("in a comment") << QByteArray("<!-- <|") << 0 << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("in a script") << QByteArray("<script>if (a <|") << 0 << QByteArrayList{} << QByteArrayList{};
    // A "<" in a script offers nothing, as the row above shows, but "</" may be the script's end
    // and offers that first.
    QTest::newRow("a script's own end tag") << QByteArray("<script>x = 1;</|") << 0
                                            << QByteArrayList{"script", "a"} << QByteArrayList{};
}

void TagsTest::completionOffersWhatFitsTheCaret()
{
    QFETCH(QByteArray, text);
    QFETCH(int, typed);
    QFETCH(QByteArrayList, first);
    QFETCH(QByteArrayList, absent);
    const Marked m = marked(text);
    const Completion completion = completionAt(TextSpan(m.text), m.caret);
    // Compares as many entries as the row names, so a row need not spell out the whole list.
    QCOMPARE(completion.entries.mid(0, first.size()), first);
    if (!first.isEmpty())
        QCOMPARE(completion.typed, typed);
    for (const QByteArray &name : absent)
        QVERIFY2(!completion.entries.contains(name), name.constData());
    // An open element put in front must not come again among the others; a set of the entries
    // would then be smaller than the list.
    QCOMPARE(QSet<QByteArray>(completion.entries.begin(), completion.entries.end()).size(), completion.entries.size());
}

void TagsTest::completionListsOfTheTables()
{
    // Every element of HTML5 once, in order; each element's list has its own
    // attributes and the global ones, the event handlers among them.
    const Completion all = completionAt(TextSpan(QByteArrayView("<")), 1);
    QCOMPARE(all.entries.size(), html5::elements().size());
    QVERIFY(std::is_sorted(all.entries.begin(), all.entries.end()));
    const QByteArrayList anchor = completionAt(TextSpan(QByteArrayView("<a ")), 3).entries;
    for (const char *name : {"href", "target", "download", "class", "id", "onclick", "style"})
        QVERIFY2(anchor.contains(name), name);
    QVERIFY(!anchor.contains("src"));
    QVERIFY(std::is_sorted(anchor.begin(), anchor.end()));
}

// The caret goes behind the inserted text where a typed "</" is completed, and stays in front of a
// whole end tag, so that the element's content can be typed.
void TagsTest::closingTagsPutInTheEndTag_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("inserted");
    QTest::addColumn<bool>("caretAfter");
    QTest::newRow("start tag") << QByteArray("<p>|") << QByteArray("</p>") << false;
    // The name keeps its capitals, and the ">" inside the quotes does not end the tag.
    QTest::newRow("with attributes, as typed") << QByteArray("<DIV class=\"a > b\">|") << QByteArray("</DIV>")
                                               << false;
    QTest::newRow("a script") << QByteArray("<script>|") << QByteArray("</script>") << false;
    QTest::newRow("void element") << QByteArray("<br>|") << QByteArray() << false;
    QTest::newRow("void with attributes") << QByteArray("<img src=x>|") << QByteArray() << false;
    QTest::newRow("self-closing") << QByteArray("<div/>|") << QByteArray() << false;
    // The quote is still open, so this ">" is part of the value and no tag has ended.
    QTest::newRow("> in a quoted value") << QByteArray("<a title=\"x>|") << QByteArray() << false;
    QTest::newRow("end tag there already") << QByteArray("<p>|</p>") << QByteArray() << false;
    QTest::newRow("end tag typed") << QByteArray("<p>a</p>|") << QByteArray() << false;
    QTest::newRow("> in text") << QByteArray("a >|") << QByteArray() << false;
    QTest::newRow("in a comment") << QByteArray("<!-- <p>|") << QByteArray() << false;
    // "<b && c>" looks like a tag but is script text.
    QTest::newRow("in a script") << QByteArray("<script>if (a<b && c>|") << QByteArray() << false;
    // <p> is closed already, so <div> is the innermost open element. Its name and ">" are all that
    // is put in, as "</" is there.
    QTest::newRow("</ ends the innermost") << QByteArray("<div><p>x</p></|") << QByteArray("div>") << true;
    QTest::newRow("</ ends an open li") << QByteArray("<ul><li>a</|") << QByteArray("li>") << true;
    QTest::newRow("</ as the element was typed") << QByteArray("<TD>a</|") << QByteArray("TD>") << true;
    QTest::newRow("</ with nothing open") << QByteArray("</|") << QByteArray() << false;
    QTest::newRow("</ in a comment") << QByteArray("<p><!-- </|") << QByteArray() << false;
    QTest::newRow("/ alone") << QByteArray("<p>a/|") << QByteArray() << false;
}

void TagsTest::closingTagsPutInTheEndTag()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, inserted);
    QFETCH(bool, caretAfter);
    const Marked m = marked(text);
    // The last argument is the character just typed, the one before the caret, so a case needs at
    // least one character in front of "|".
    const Closing closing = closingAfter(TextSpan(m.text), m.caret, m.text.at(m.caret - 1));
    QCOMPARE(closing.text, inserted);
    QCOMPARE(closing.caretAfter, caretAfter);
}

// The tags are read from plain bytes, so no window system is needed; a test that makes a widget
// cannot be added here.
QTEST_GUILESS_MAIN(TagsTest)
#include "tst_document_tags.moc"
