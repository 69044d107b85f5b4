// The streamed forms of the selection commands' functions: fed a text in
// pieces, cut anywhere between code points, each gives exactly what its
// function gives for the whole text.

#include "platform/textlines.h"
#include "transform/replacetext.h"
#include "transform/selectiontransforms.h"
#include "transform/strunit.h"
#include "transform/textstreams.h"

#include <QRandomGenerator>
#include <QTest>
#include <functional>

using namespace transform;

namespace {

// Pairs a maker of streams with the function it must agree with. It is a maker and not a stream
// because a stream carries state from piece to piece, so each run needs a new one.
struct Case {
    std::function<std::unique_ptr<TextStream>()> stream;
    std::function<QString(const QString &)> whole;
};

// Every function with its stream, by name.
const QMap<QString, Case> &cases()
{
    using namespace selectiontransforms;
    // Built once, on the first call, and shared by all tests through a const reference.
    static const QMap<QString, Case> all = [] {
        QMap<QString, Case> m;
        // The inner lambda copies the function pointer, since it is called long after this one has
        // returned.
        const auto each = [&](const char *name, QString (*function)(const QString &)) {
            m[QString::fromLatin1(name)] = {[function] { return textstreams::eachCharacter(function); }, function};
        };
        each("ToUpperCase", StrUnit::ToUpperCase);
        each("ToLowerCase", StrUnit::ToLowerCase);
        each("InvertCase", StrUnit::InvertCase);
        each("LayoutLatToRus", StrUnit::LayoutLatToRus);
        each("LayoutRusToLat", StrUnit::LayoutRusToLat);
        each("Transliterate", StrUnit::Transliterate);
        each("deleteSpaces", deleteSpaces);
        m[QStringLiteral("Capitalize")] = {textstreams::capitalize, StrUnit::Capitalize};
        m[QStringLiteral("Detransliterate")] = {textstreams::detransliterate, StrUnit::Detransliterate};
        m[QStringLiteral("StripTags")] = {textstreams::stripTags, StripTags};
        m[QStringLiteral("changeLines")] = {[] { return textstreams::changeLines(QStringLiteral("<li>~</li>")); },
                                            [](const QString &t) { return changeLines(t, QStringLiteral("<li>~</li>")); }};
        // The pattern mixes letter case and ends in a surrogate pair, so a match spans three
        // characters and four UTF-16 units and can be cut in several places. Stream and function
        // must be given the same arguments.
        m[QStringLiteral("replace")] = {
            [] { return textstreams::replaceIgnoringCase(QStringLiteral("Ab😀"), QStringLiteral("x")); },
            [](const QString &t) { return replaceAllIgnoringCase(t, QStringLiteral("Ab😀"), QStringLiteral("x")); }};
        m[QStringLiteral("replaceLetter")] = {
            [] { return textstreams::replaceIgnoringCase(QStringLiteral("ё"), QStringLiteral("е")); },
            [](const QString &t) { return replaceAllIgnoringCase(t, QStringLiteral("ё"), QStringLiteral("е")); }};
        // Reversal comes from the end, so its pieces are reversed in turn.
        m[QStringLiteral("reverse")] = {textstreams::reverse, reverseCharacters};
        return m;
    }();
    return all;
}

// The text cut at the given places (moved off the middle of a surrogate
// pair), fed from the start or from the end as the stream asks.
QString inPieces(TextStream &stream, const QString &text, QList<qsizetype> cuts)
{
    // With both ends added and the list sorted, neighbouring cuts bound one piece each. Equal cuts
    // give an empty piece, which a stream must accept without any effect.
    cuts.append(0);
    cuts.append(text.size());
    std::sort(cuts.begin(), cuts.end());
    for (qsizetype &cut : cuts) {
        // Moving a cut back by one keeps the list sorted, because an equal cut before it has moved
        // as well. For "xaB😀yAB😀" the cut at 4 falls inside the first emoji and becomes 3, giving
        // an empty piece beside the cut already there.
        if (cut > 0 && cut < text.size() && text[cut].isLowSurrogate() && text[cut - 1].isHighSurrogate())
            --cut;
    }
    QList<QString> pieces;
    for (qsizetype i = 0; i + 1 < cuts.size(); ++i)
        pieces.append(text.mid(cuts[i], cuts[i + 1] - cuts[i]));
    // Only the order of the pieces is turned round; the text inside each one still reads forwards,
    // and the stream reverses it itself.
    if (stream.fromTheEnd())
        std::reverse(pieces.begin(), pieces.end());
    QString out;
    for (const QString &piece : pieces)
        stream.feed(piece, out);
    // Must come last: a stream may be holding back characters whose result depended on what
    // followed.
    stream.finish(out);
    return out;
}

// A text of the characters the functions care about, at random.
QString randomText(QRandomGenerator &random, int length)
{
    // CR LF is listed twice to make line breaks more frequent. The literal keeps its embedded
    // zero, because QStringLiteral takes the length from the array and does not stop there.
    static const QString alphabet =
        QStringLiteral("aAbBsShHyYoOzZcCuUxX'ёЁщЖъ <>\r\n\r\n\0 ;~") + QStringLiteral("😀𝄞");
    QString text;
    for (int i = 0; i < length; ++i) {
        const QChar c = alphabet[random.bounded(alphabet.size())];
        text += c;
        // A high surrogate brings its low half along. The two pairs have different high halves, so
        // indexOf finds the right one. A low half can also be drawn on its own, so texts may hold
        // unpaired ones, and they may be longer than length.
        if (c.isHighSurrogate())
            text += alphabet[alphabet.indexOf(c) + 1];
    }
    return text;
}

} // namespace

// Checks cuts in two ways: at places chosen because the result hangs on the next character, and at
// random for every function. The random case and the line numbers have tests of their own, the
// first because it keeps state between calls, the second because it works on bytes.
class TextStreamsTest : public QObject {
    Q_OBJECT
private slots:
    void cutsWhereTheResultDependsOnWhatFollows_data();
    void cutsWhereTheResultDependsOnWhatFollows();
    void anyCutsGiveTheWholeResult_data();
    void anyCutsGiveTheWholeResult();
    void randomCaseDrawsOnAcrossPieces();
    void numberLinesInPieces_data();
    void numberLinesInPieces();
};

void TextStreamsTest::cutsWhereTheResultDependsOnWhatFollows_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qsizetype>>("cuts");
    const auto row = [](const char *name, const char *function, const QString &text, QList<qsizetype> cuts) {
        QTest::newRow(name) << QString::fromLatin1(function) << text << cuts;
    };
    // The cuts at 1 and 9 separate s from h and Y from o, so the stream must wait after the first
    // letter before it can choose.
    row("a pair of letters cut", "Detransliterate", QStringLiteral("shch zh Yo"), {1, 4, 7, 9});
    row("a pair after a pair", "Detransliterate", QStringLiteral("shsh"), {2, 3});
    // The two cuts at 0 put empty pieces before the first letter, which must not use up its place
    // as the first; then it arrives alone.
    row("a capital first letter cut", "Capitalize", QStringLiteral("пРИВЕТ МИР"), {0, 0, 1, 5});
    row("a tag over pieces", "StripTags", QStringLiteral("a<span\r\nclass=x>b<i>c"), {2, 6, 7, 16, 19});
    // The last tag never closes, so what becomes of "<b" can be settled only in finish.
    row("an open tag to the end", "StripTags", QStringLiteral("x<a>y<b"), {5, 6});
    row("a > before every <", "StripTags", QStringLiteral("x > y <b>z</b>"), {1, 3, 7});
    // Both cuts fall between CR and LF. Taking CR as a break at once and LF as another would give
    // an extra line each time.
    row("CR LF cut", "changeLines", QStringLiteral("one\r\ntwo\r\n"), {4, 9});
    row("a lone CR at a cut", "changeLines", QStringLiteral("a\rb\r"), {2, 4});
    row("a line over pieces", "changeLines", QStringLiteral("abcdef\r\ng"), {2, 4});
    // The zero and "c" come in the second piece and the rest in the third, so the stream must
    // remember that the text has ended.
    row("a zero ends the text", "changeLines", QStringLiteral("ab") + QChar(0) + QStringLiteral("cd\r\ne"), {1, 4});
    row("a match cut", "replace", QStringLiteral("xaB😀yAB😀"), {2, 3, 4, 7});
    row("a match at the very start", "replace", QStringLiteral("ab😀"), {1});
    row("reverse a pair", "reverse", QStringLiteral("ab\r\ncd😀e"), {2, 3, 6});
}

void TextStreamsTest::cutsWhereTheResultDependsOnWhatFollows()
{
    QFETCH(QString, function);
    QFETCH(QString, text);
    QFETCH(QList<qsizetype>, cuts);
    // operator[] on a const map returns a copy, which this reference keeps alive. An unknown name
    // would give an empty Case, and calling its stream would throw.
    const Case &c = cases()[function];
    QCOMPARE(inPieces(*c.stream(), text, cuts), c.whole(text));
}

void TextStreamsTest::anyCutsGiveTheWholeResult_data()
{
    QTest::addColumn<QString>("function");
    for (const QString &name : cases().keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TextStreamsTest::anyCutsGiveTheWholeResult()
{
    QFETCH(QString, function);
    const Case &c = cases()[function];
    // The fixed seed draws the same texts and cuts on every run, so a failure can be repeated.
    QRandomGenerator random(20260105);
    for (int round = 0; round < 300; ++round) {
        const QString text = randomText(random, random.bounded(0, 60));
        QList<qsizetype> cuts;
        for (int n = random.bounded(0, 8); n > 0; --n)
            cuts.append(random.bounded(text.size() + 1));
        const QString expected = c.whole(text);
        QCOMPARE(inPieces(*c.stream(), text, cuts), expected);
    }
}

void TextStreamsTest::randomCaseDrawsOnAcrossPieces()
{
    const QString text = QStringLiteral("Съешь же ещё этих мягких французских булок\r\nda vypey chayu 😀");
    StrUnit::resetRandomCase();
    const QString whole = StrUnit::RandomCase(text);
    // RandomCase goes on from shared state, so it is reset before each run. The whole text must be
    // done before this second reset; a stream that started afresh with each piece would then
    // differ.
    StrUnit::resetRandomCase();
    QCOMPARE(inPieces(*textstreams::eachCharacter(StrUnit::RandomCase), text, {3, 17, 44, 45}), whole);
}

// Numbers start at 0 and are followed by three spaces however wide they grow. A final break opens
// one more, empty line, and oneEmptyLine decides whether an empty text counts as one line or none.
void TextStreamsTest::numberLinesInPieces_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("oneEmptyLine");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("two lines") << QByteArray("a\nb") << true << QByteArray("0   a\n1   b");
    QTest::newRow("a final break") << QByteArray("a\n") << true << QByteArray("0   a\n1   ");
    QTest::newRow("empty lines") << QByteArray("\n\n") << true << QByteArray("0   \n1   \n2   ");
    QTest::newRow("one empty line") << QByteArray() << true << QByteArray("0   ");
    QTest::newRow("no lines") << QByteArray() << false << QByteArray();
    QByteArray many, numbered;
    for (int i = 0; i < 1200; ++i) {
        many += "Строка " + QByteArray::number(i) + (i < 1199 ? "\n" : "");
        numbered += QByteArray::number(i) + "   Строка " + QByteArray::number(i) + (i < 1199 ? "\n" : "");
    }
    QTest::newRow("numbers growing wider") << many << true << numbered;
}

void TextStreamsTest::numberLinesInPieces()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, oneEmptyLine);
    QFETCH(QByteArray, expected);
    QCOMPARE(selectiontransforms::numberLines(text, oneEmptyLine), expected);
    // Cut anywhere, inside a character too: the bytes only pass through.
    for (const qsizetype step : {1, 2, 7, 1000}) {
        const std::unique_ptr<Utf8Stream> stream = textstreams::numberLines(oneEmptyLine);
        QByteArray out;
        for (qsizetype at = 0; at < text.size(); at += step)
            stream->feed(QByteArrayView(text).sliced(at, qMin(step, text.size() - at)), out);
        stream->finish(out);
        QCOMPARE(out, expected);
    }
}

QTEST_GUILESS_MAIN(TextStreamsTest)
#include "tst_transform_textstreams.moc"
