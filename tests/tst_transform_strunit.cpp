#include "transform/strunit.h"

#include <QHash>
#include <QSet>
#include <QTest>

using namespace transform;

namespace {

using Conversion = QString (*)(const QString &);

const QList<QPair<QString, Conversion>> &allConversions()
{
    static const QList<QPair<QString, Conversion>> list = {
        {QStringLiteral("Transliterate"), StrUnit::Transliterate},
        {QStringLiteral("Detransliterate"), StrUnit::Detransliterate},
        {QStringLiteral("InvertCase"), StrUnit::InvertCase},
        {QStringLiteral("LayoutLatToRus"), StrUnit::LayoutLatToRus},
        {QStringLiteral("LayoutRusToLat"), StrUnit::LayoutRusToLat},
        {QStringLiteral("Capitalize"), StrUnit::Capitalize},
        {QStringLiteral("ToLowerCase"), StrUnit::ToLowerCase},
        {QStringLiteral("ToUpperCase"), StrUnit::ToUpperCase},
        {QStringLiteral("RandomCase"), StrUnit::RandomCase},
    };
    return list;
}

Conversion conversionNamed(const QString &name)
{
    for (const auto &entry : allConversions()) {
        if (entry.first == name)
            return entry.second;
    }
    return nullptr;
}

// Characters no conversion may touch: the other Cyrillic letters and the
// punctuation of Windows-1251, characters outside it, an emoji as a surrogate
// pair and a lone surrogate.
const QString kUntouchable = QString::fromUtf8("і ї є ґ ў І Ї Є Ґ Ў «»—…№ € ß 中 😀 ") + QChar(0xD800);

} // namespace

class StrUnitTest : public QObject
{
    Q_OBJECT

private slots:
    void fixedStrings()
    {
        QCOMPARE(StrUnit::LowerLetters.size(), 59);
        QCOMPARE(StrUnit::UpperLetters.size(), 59);
        QCOMPARE(StrUnit::LatinKeys.size(), 64);
        QCOMPARE(StrUnit::CyrillicKeys.size(), 66);
        QCOMPARE(StrUnit::TranslitCyrillic.size(), 66);
        for (QStringView s : {StrUnit::LowerLetters, StrUnit::UpperLetters,
                              StrUnit::LatinKeys, StrUnit::CyrillicKeys}) {
            QSet<QChar> seen;
            for (QChar c : s)
                QVERIFY2(!seen.contains(c), qPrintable(QString(c)));
            for (QChar c : s)
                seen.insert(c);
        }
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        auto row = [](const char *function, const char *text, const char *expected) {
            const QString shown = QString::fromUtf8(text)
                                      .replace(QLatin1String("\r"), QLatin1String("\\r"))
                                      .replace(QLatin1String("\n"), QLatin1String("\\n"));
            QTest::addRow("%s(%s)", function, qPrintable(shown))
                << QString::fromLatin1(function) << QString::fromUtf8(text) << QString::fromUtf8(expected);
        };
        row("Transliterate", "щука", "chuka");
        row("Transliterate", "Щука", "Chuka");
        row("Transliterate", "объём", "ob'yom");
        row("Transliterate", "хлеб", "hleb");
        row("Transliterate", "Хлеб", "Xleb");
        row("Transliterate", "ЖЁЛТЫЙ ЧАЙ", "ZhYoLTYY ChAY");
        row("Transliterate", "Эхо, Юля, Ярь", "Eho, Yulya, Yar'");
        row("Transliterate", "abc 123 і\r\n", "abc 123 і\r\n");

        row("Detransliterate", "chuka", "чука");
        row("Detransliterate", "ob'yom", "объём");
        row("Detransliterate", "Xleb", "Хлеб");
        row("Detransliterate", "hleb", "хлеб");
        row("Detransliterate", "shch", "шч");
        row("Detransliterate", "Shch", "Шч");
        row("Detransliterate", "Yo", "Ё");
        row("Detransliterate", "YO", "ЙО");
        row("Detransliterate", "CH", "ЦH");
        row("Detransliterate", "tsh", "тш");
        row("Detransliterate", "qwerty", "qwертй");
        row("Detransliterate", "raz", "раз");
        row("Detransliterate", "muzh", "муж");
        row("Detransliterate", "z", "з");
        row("Detransliterate", "ych", "йч");
        row("Detransliterate", "szh", "сж");
        row("Detransliterate", "O'B'", "ОъБъ");
        row("Detransliterate", "jqwxHJQW", "jqwxHJQW");
        row("Detransliterate", "Привет 42", "Привет 42");

        row("InvertCase", "Hello, Мир", "hELLO, мИР");
        row("InvertCase", "ёЁ", "Ёё");

        row("LayoutLatToRus", "Ghbdtn", "Привет");
        row("LayoutLatToRus", "[]{};':,.<>", "хъХЪжэЖбюБЮ");
        row("LayoutLatToRus", "\"`~1/?", "Э`~1/?");

        row("LayoutRusToLat", "Привет", "Ghbdtn");
        row("LayoutRusToLat", "ёлка", "ёkrf");
        row("LayoutRusToLat", "ЁЛКА", "ЁKRF");
        row("LayoutRusToLat", "хъХЪжэЖбюБЮ", "[]{};':,.<>");

        row("Capitalize", "пРИВЕТ МИР", "Привет мир");
        row("Capitalize", "hello World", "Hello world");
        row("Capitalize", "1abc", "1abc");
        row("Capitalize", " Abc", " abc");
        row("Capitalize", "ё", "Ё");
        row("Capitalize", "AB", "Ab");
        row("Capitalize", "one.\r\nTwo", "One.\r\ntwo");

        row("ToLowerCase", "ЁЖ Ab і І є Є", "ёж ab і І є Є");
        row("ToUpperCase", "ёж Ab і І є Є", "ЁЖ AB і І є Є");
    }

    void conversion()
    {
        QFETCH(QString, function);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString before = text;
        QCOMPARE(conversionNamed(function)(text), expected);
        QCOMPARE(text, before);
    }

    void untouchedCharacters_data()
    {
        QTest::addColumn<QString>("function");
        for (const auto &entry : allConversions())
            QTest::newRow(qPrintable(entry.first)) << entry.first;
    }

    void untouchedCharacters()
    {
        QFETCH(QString, function);
        const Conversion convert = conversionNamed(function);
        QCOMPARE(convert(QString()), QString());
        QCOMPARE(convert(kUntouchable), kUntouchable);
    }

    // Every one- and two-character Latin text against the reverse mapping
    // written out by hand, so no table entry can shadow another unnoticed.
    void detransliterateReverseMap()
    {
        const QHash<QString, QString> pairs = {
            {"yo", "ё"}, {"zh", "ж"}, {"ch", "ч"}, {"sh", "ш"}, {"yu", "ю"}, {"ya", "я"},
            {"Yo", "Ё"}, {"Zh", "Ж"}, {"Ch", "Ч"}, {"Sh", "Ш"}, {"Yu", "Ю"}, {"Ya", "Я"},
        };
        const QHash<QChar, QString> singles = [] {
            QHash<QChar, QString> map;
            const QString latin = QStringLiteral("abvgdeziyklmnoprstufhc'ABVGDEZIYKLMNOPRSTUFXC");
            const QString cyrillic = QStringLiteral("абвгдезийклмнопрстуфхцъАБВГДЕЗИЙКЛМНОПРСТУФХЦ");
            for (qsizetype i = 0; i < latin.size(); ++i)
                map.insert(latin[i], QString(cyrillic[i]));
            return map;
        }();
        auto single = [&](QChar c) { return singles.value(c, QString(c)); };
        for (char16_t a = 0x20; a < 0x7F; ++a) {
            QCOMPARE(StrUnit::Detransliterate(QString(QChar(a))), single(a));
            for (char16_t b = 0x20; b < 0x7F; ++b) {
                const QString text = QString(QChar(a)) + QChar(b);
                const QString expected = pairs.contains(text) ? pairs.value(text) : single(a) + single(b);
                QCOMPARE(StrUnit::Detransliterate(text), expected);
            }
        }
    }

    void randomCaseChangesOnlyCase()
    {
        const QString text = QString::fromUtf8("Съешь же ещё этих мягких французских булок, да выпей чаю. "
                                               "The quick brown fox; 123 і є\r\n😀");
        const QString result = StrUnit::RandomCase(text);
        QCOMPARE(result.size(), text.size());
        QCOMPARE(StrUnit::ToLowerCase(result), StrUnit::ToLowerCase(text));
        QVERIFY(result != StrUnit::ToLowerCase(text));
        QVERIFY(result != StrUnit::ToUpperCase(text));
    }

    void randomCaseRepeatsAfterReset()
    {
        const QString text = QStringLiteral("случайный регистр, random case").repeated(4);
        StrUnit::resetRandomCase();
        const QString first = StrUnit::RandomCase(text);
        const QString second = StrUnit::RandomCase(text);
        QVERIFY(first != second);
        StrUnit::resetRandomCase();
        QCOMPARE(StrUnit::RandomCase(text), first);
        // The generator carries on from one call to the next.
        StrUnit::resetRandomCase();
        QCOMPARE(StrUnit::RandomCase(text + text), first + second);
    }

    // One draw per character, letter or not; each draw either raises small
    // letters or lowers capitals, with equal chance.
    void randomCaseDraws()
    {
        const int n = 20000;
        StrUnit::resetRandomCase();
        const QString small = StrUnit::RandomCase(QString(n, u'a'));
        StrUnit::resetRandomCase();
        const QString capitals = StrUnit::RandomCase(QString(n, u'A'));
        QCOMPARE(capitals, small);
        StrUnit::resetRandomCase();
        const QString mixed = StrUnit::RandomCase(QStringLiteral("-ж").repeated(n / 2));
        for (int i = 1; i < n; i += 2)
            QCOMPARE(mixed[i] == u'Ж', small[i] == u'A');
        // An emoji is one character, so one draw, like the hyphen.
        StrUnit::resetRandomCase();
        QString afterEmoji = StrUnit::RandomCase(QString::fromUtf8("😀ж").repeated(n / 2));
        QCOMPARE(afterEmoji.remove(QString::fromUtf8("😀")), QString(mixed).remove(u'-'));
        const qsizetype raised = small.count(u'A');
        QVERIFY2(raised > n * 0.47 && raised < n * 0.53, qPrintable(QString::number(raised)));
    }
};

QTEST_GUILESS_MAIN(StrUnitTest)
#include "tst_transform_strunit.moc"
