// Finding a text: letter case, whole words and regular expressions over UTF-8,
// and the search in slices that answers the next and the previous match.

#include "transform/searchscan.h"

#include <QtTest>

using namespace transform;

using namespace textsearch;

namespace {

class BytesSource : public TextSource {
public:
    explicit BytesSource(QByteArray bytes) : bytes_(std::move(bytes)) {}
    qint64 size() const override { return bytes_.size(); }
    QByteArrayView range(qint64 from, qint64 length) const override
    {
        ++reads;
        return QByteArrayView(bytes_).sliced(from, length);
    }
    mutable int reads = 0;

private:
    QByteArray bytes_;
};

Options options(const QString &pattern, bool matchCase = false, bool wholeWords = false, bool regex = false)
{
    return {pattern, matchCase, wholeWords, regex};
}

// The matched texts, in order.
QStringList texts(const QByteArray &text, const QList<Match> &matches)
{
    QStringList out;
    for (const Match &m : matches)
        out.append(QString::fromUtf8(text.mid(m.start, m.end - m.start)));
    return out;
}

QList<Match> findAll(const QByteArray &text, const Options &o)
{
    QList<Match> out;
    Pattern(o).find(text, 0, 0, text.size(), out);
    return out;
}

QList<Match> scanAll(const QByteArray &text, const Options &o, qint64 origin, qint64 slice)
{
    const Pattern pattern(o);
    const BytesSource source(text);
    Scan scan(pattern, source, origin);
    for (int guard = 0; !scan.done() && guard < 1000000; ++guard)
        scan.step(slice);
    return scan.matches().overlapping(0, text.size());
}

} // namespace

Q_DECLARE_METATYPE(Options)

class TextSearchTest : public QObject {
    Q_OBJECT
private slots:
    void matches_data();
    void matches();
    void byteOffsetsCountUtf8();
    void invalidExpression();
    void sliceSizesFindTheSame_data();
    void sliceSizesFindTheSame();
    void nextAndPreviousWrapAround();
    void answersWaitForTheTextInBetween();
    void longLineIsReadInWindows();
};

void TextSearchTest::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Options>("options");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("any case, Cyrillic") << "Привет, привет и ПРИВЕТ" << options("привет")
                                        << QStringList{"Привет", "привет", "ПРИВЕТ"};
    QTest::newRow("same case") << "Привет, привет и ПРИВЕТ" << options("привет", true) << QStringList{"привет"};
    QTest::newRow("same case, Latin") << "Td td TD td" << options("td", true) << QStringList{"td", "td"};
    QTest::newRow("no overlap") << "aaaa" << options("aa", true) << QStringList{"aa", "aa"};
    QTest::newRow("whole words") << "cat concat cat_ cats (cat)" << options("cat", false, true)
                                 << QStringList{"cat", "cat"};
    QTest::newRow("whole words, same case") << "cat Cat concat" << options("cat", true, true) << QStringList{"cat"};
    QTest::newRow("whole words, Cyrillic") << "кот котик Кот скот" << options("кот", false, true)
                                           << QStringList{"кот", "Кот"};
    QTest::newRow("whole words, digits join words") << "a1 a 1a" << options("a", true, true) << QStringList{"a"};
    QTest::newRow("regex") << "a1 b22 c333" << options("\\d+", false, false, true)
                           << QStringList{"1", "22", "333"};
    QTest::newRow("regex ignores case") << "Tag TAG tag" << options("t.g", false, false, true)
                                        << QStringList{"Tag", "TAG", "tag"};
    QTest::newRow("regex, word letters are Unicode") << "слово word" << options("\\w+", false, false, true)
                                                     << QStringList{"слово", "word"};
    QTest::newRow("regex anchors per line") << "ab\ncd\n" << options("^\\w|\\w$", false, false, true)
                                            << QStringList{"a", "b", "c", "d"};
    QTest::newRow("regex, whole words take the longer branch")
        << "abc ab" << options("ab|abc", true, true, true) << QStringList{"abc", "ab"};
    QTest::newRow("regex stays within a line") << "a \n b" << options("\\s+", false, false, true)
                                               << QStringList{" ", " "};
    QTest::newRow("regex over a line break finds the rest of the line")
        << "x y\nz" << options("y\\s*z|x", false, false, true) << QStringList{"x"};
    QTest::newRow("empty matches do not count") << "axxb" << options("x*", false, false, true)
                                                << QStringList{"xx"};
    QTest::newRow("a line break is never found") << "a\nb" << options("a\nb", true) << QStringList{};
    QTest::newRow("a line break is never found, any case") << "a\nb" << options("a\nb") << QStringList{};
    QTest::newRow("brackets are plain text") << "f(x) f(y)" << options("f(") << QStringList{"f(", "f("};
    QTest::newRow("empty pattern") << "abc" << options("") << QStringList{};
}

void TextSearchTest::matches()
{
    QFETCH(QString, text);
    QFETCH(Options, options);
    QFETCH(QStringList, found);
    const QByteArray bytes = text.toUtf8();
    QCOMPARE(texts(bytes, findAll(bytes, options)), found);
}

void TextSearchTest::byteOffsetsCountUtf8()
{
    // A character beyond the basic plane is four bytes and two UTF-16 units.
    const QByteArray text = QStringLiteral("😀ж😀Ж").toUtf8();
    for (const Options &o : {options("ж"), options("ж", false, false, true)}) {
        const QList<Match> found = findAll(text, o);
        QCOMPARE(found.size(), 2);
        QCOMPARE(found[0], (Match{4, 6}));
        QCOMPARE(found[1], (Match{10, 12}));
    }
}

void TextSearchTest::invalidExpression()
{
    const Pattern broken(options("a(b", false, false, true));
    QVERIFY(!broken.isValid());
    QVERIFY(!broken.error().isEmpty());
    // The word frame must not mend a stray bracket.
    QVERIFY(!Pattern(options("a)(b", false, true, true)).isValid());
    QVERIFY(Pattern(options("a(b")).isValid());
    QVERIFY(scanAll("a(b", options("a(b", false, false, true), 0, 64).isEmpty());
}

void TextSearchTest::sliceSizesFindTheSame_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Options>("options");

    QByteArray lines;
    for (int i = 0; i < 200; ++i)
        lines += "<p class=\"x\">Строка " + QByteArray::number(i) + " текста &amp; ещё</p>\n";
    const QByteArray longLine = QByteArray("слово ").repeated(2000) + "\nслово слов";
    QTest::newRow("lines, any case") << lines << options("СТРОКА");
    QTest::newRow("lines, same case") << lines << options("p", true);
    QTest::newRow("lines, whole words") << lines << options("текста", false, true);
    QTest::newRow("lines, regex") << lines << options("\\d+\\s", false, false, true);
    QTest::newRow("lines, regex anchor") << lines << options("^<p", false, false, true);
    QTest::newRow("long line, same case") << longLine << options("слово", true, true);
    QTest::newRow("long line, any case") << longLine << options("СЛОВО", false, true);
    QTest::newRow("long line, regex") << longLine << options("в?о\\b", false, false, true);
    QTest::newRow("no line break at the end") << QByteArray("ab ab ab") << options("ab");
}

void TextSearchTest::sliceSizesFindTheSame()
{
    QFETCH(QByteArray, text);
    QFETCH(Options, options);
    const QList<Match> reference = findAll(text, options);
    QVERIFY(!reference.isEmpty());
    for (qint64 slice : {1, 7, 100, 1000, 1 << 20})
        for (qint64 origin : {qint64(0), text.size() / 3, text.size() - 1, text.size()})
            QVERIFY2(scanAll(text, options, origin, slice) == reference,
                     qPrintable(QStringLiteral("slice %1, origin %2").arg(slice).arg(origin)));
}

void TextSearchTest::nextAndPreviousWrapAround()
{
    const QByteArray text = "one two\none two\none";
    const Pattern pattern(options("one"));
    const BytesSource source(text);
    Scan scan(pattern, source, 9);
    while (!scan.done())
        scan.step(4);
    const Matches &m = scan.matches();
    QCOMPARE(m.count(), 3);
    QCOMPARE(m.first(0).match, (Match{0, 3}));
    QCOMPARE(m.first(1).match, (Match{8, 11}));
    QCOMPARE(m.first(17).state, Matches::State::Found);
    QCOMPARE(m.first(17).match, (Match{0, 3}));   // round to the top
    QCOMPARE(m.last(8).match, (Match{0, 3}));
    QCOMPARE(m.last(0).match, (Match{16, 19}));   // round to the bottom
    QCOMPARE(m.indexOf(8), 1);
    QCOMPARE(m.indexOf(16), 2);
    QCOMPARE(m.indexOf(9), -1);

    const Pattern absent(options("three"));
    Scan none(absent, source, 0);
    while (!none.done())
        none.step(4);
    QCOMPARE(none.matches().first(5).state, Matches::State::None);
    QCOMPARE(none.matches().last(5).state, Matches::State::None);
}

void TextSearchTest::answersWaitForTheTextInBetween()
{
    QByteArray text;
    for (int i = 0; i < 10; ++i)
        text += "line " + QByteArray::number(i) + "\n";   // 7 bytes a line
    const Pattern pattern(options("line 2"));
    const BytesSource source(text);
    Scan scan(pattern, source, 5 * 7);   // starts at line 5, goes down, then from the top
    QCOMPARE(scan.matches().first(5 * 7).state, Matches::State::NotYet);
    scan.step(7);
    QCOMPARE(scan.matches().first(5 * 7).state, Matches::State::NotYet);
    // Down to the end, which finds nothing yet: the top is still to come.
    while (scan.matches().count() == 0 && !scan.done())
        scan.step(7);
    QVERIFY(!scan.done());
    QCOMPARE(scan.matches().first(5 * 7).state, Matches::State::Found);
    QCOMPARE(scan.matches().first(5 * 7).match, (Match{14, 20}));
    // Previous from line 1 wraps to the bottom: known only once the text below is searched.
    QCOMPARE(scan.matches().last(7).state, Matches::State::NotYet);
    while (!scan.done())
        scan.step(7);
    QCOMPARE(scan.matches().last(7).match, (Match{14, 20}));
}

void TextSearchTest::longLineIsReadInWindows()
{
    // A 3 MB line: each step reads a window of it, not the whole line.
    const QByteArray text = QByteArray(3 * 1000 * 1000, 'a') + "needle";
    const Pattern pattern(options("needle"));
    const BytesSource source(text);
    Scan scan(pattern, source, 0);
    int steps = 0;
    while (!scan.done()) {
        scan.step(256 * 1024);
        ++steps;
    }
    QVERIFY(steps >= 10);
    QCOMPARE(scan.matches().count(), 1);
}

QTEST_APPLESS_MAIN(TextSearchTest)
#include "tst_transform_textsearch.moc"
