#include "document/file/documentfile.h"
#include "platform/fileerror.h"
#include "support/files.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace platform;
using namespace document;

using codepage::CodePage;

Q_DECLARE_METATYPE(LineBreak)
Q_DECLARE_METATYPE(CodePage)

namespace {

QByteArray byteRange(int from, int to)
{
    QByteArray bytes;
    for (int b = from; b <= to; ++b)
        bytes.append(char(b));
    return bytes;
}

// Every byte value once: NUL, LF and CR are the only breaks.
QByteArray allBytes()
{
    return byteRange(0, 255);
}

QByteArray allBytesWrittenBack()
{
    return "\r\n" + byteRange(1, 9) + "\r\n" + byteRange(11, 12) + "\r\n" + byteRange(14, 255) + "\r\n";
}

QByteArray allBytesAsUtf8()
{
    QByteArray utf8 = "\n" + byteRange(1, 9) + "\n" + byteRange(11, 12) + "\n";
    for (int b = 14; b < 256; ++b)
        utf8 += QString(QChar(codepage::windows1251ToUnicode(uchar(b)))).toUtf8();
    return utf8;
}

const QByteArray kLongUtf8 = "<p class=\"intro\">Длинная строка текста, чтобы заполнить блоки</p>";
const QByteArray kLong1251 = codepage::encode(QString::fromUtf8(kLongUtf8), CodePage::Windows1251);

} // namespace

class DocumentFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<qint64>("characters");
        QTest::addColumn<qint64>("lines");
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::addColumn<CodePage>("codePage");
        QTest::addColumn<QByteArray>("written");
        const auto utf8 = CodePage::Utf8;
        const auto cp1251 = CodePage::Windows1251;

        QTest::newRow("lf") << QByteArray("ab\ncd\n") << QByteArray("ab\ncd") << 4LL << 2LL
                            << LineBreak::Lf << utf8 << QByteArray("ab\ncd\n");
        QTest::newRow("cr") << QByteArray("ab\rcd\r") << QByteArray("ab\ncd") << 4LL << 2LL
                            << LineBreak::Cr << utf8 << QByteArray("ab\rcd\r");
        QTest::newRow("crlf") << QByteArray("ab\r\ncd\r\n") << QByteArray("ab\ncd") << 4LL << 2LL
                              << LineBreak::CrLf << utf8 << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("stray lf in crlf") << QByteArray("a\r\nb\nc\r\n") << QByteArray("a\nb\nc") << 3LL
                                          << 3LL << LineBreak::CrLf << utf8
                                          << QByteArray("a\r\nb\r\nc\r\n");
        QTest::newRow("nul splits") << QByteArray("a\0b\nc\n", 6) << QByteArray("a\nb\nc") << 3LL << 3LL
                                    << LineBreak::Lf << utf8 << QByteArray("a\nb\nc\n");
        QTest::newRow("nul at the end") << QByteArray("a\0", 2) << QByteArray("a") << 1LL << 1LL
                                        << LineBreak::CrLf << utf8 << QByteArray("a\r\n");
        QTest::newRow("no final break") << QByteArray("ab\ncd") << QByteArray("ab\ncd") << 4LL << 2LL
                                        << LineBreak::Lf << utf8 << QByteArray("ab\ncd\n");
        QTest::newRow("no break at all") << QByteArray("abc") << QByteArray("abc") << 3LL << 1LL
                                         << LineBreak::CrLf << utf8 << QByteArray("abc\r\n");
        QTest::newRow("empty lines") << QByteArray("\n\nx\n\n") << QByteArray("\n\nx\n") << 1LL << 4LL
                                     << LineBreak::Lf << utf8 << QByteArray("\n\nx\n\n");
        QTest::newRow("empty file") << QByteArray() << QByteArray() << 0LL << 0LL << LineBreak::CrLf
                                    << utf8 << QByteArray();
        // One empty line: the editor's empty text, told apart by the line count.
        QTest::newRow("only crlf") << QByteArray("\r\n") << QByteArray() << 0LL << 1LL << LineBreak::CrLf
                                   << utf8 << QByteArray("\r\n");
        QTest::newRow("utf-8 cyrillic") << QByteArray("Привет 😀\r\nмир\r\n") << QByteArray("Привет 😀\nмир")
                                        << 11LL << 2LL << LineBreak::CrLf << utf8
                                        << QByteArray("Привет 😀\r\nмир\r\n");
        QTest::newRow("windows-1251") << QByteArray("\xcf\xf0\xe8\r\n\x98\xb9\xa0\r\n")
                                      << QByteArray("При\n\xc2\x98№\xc2\xa0") << 6LL << 2LL
                                      << LineBreak::CrLf << cp1251
                                      << QByteArray("\xcf\xf0\xe8\r\n\x98\xb9\xa0\r\n");
        QTest::newRow("long utf-8 lines") << kLongUtf8 + "\n" + kLongUtf8 + "\n\n" + kLongUtf8
                                          << kLongUtf8 + "\n" + kLongUtf8 + "\n\n" + kLongUtf8
                                          << 3 * qint64(QString::fromUtf8(kLongUtf8).size()) << 4LL
                                          << LineBreak::Lf << utf8
                                          << kLongUtf8 + "\n" + kLongUtf8 + "\n\n" + kLongUtf8 + "\n";
        QTest::newRow("long windows-1251 lines") << kLong1251 + "\r" + kLong1251 << kLongUtf8 + "\n" + kLongUtf8
                                                 << 2 * qint64(kLong1251.size()) << 2LL << LineBreak::Cr
                                                 << cp1251 << kLong1251 + "\r" + kLong1251 + "\r";
        QTest::newRow("binary") << allBytes() << allBytesAsUtf8() << 253LL << 4LL << LineBreak::CrLf
                                << cp1251 << allBytesWrittenBack();
    }

    void roundTrip()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, utf8);
        QFETCH(qint64, characters);
        QFETCH(qint64, lines);
        QFETCH(LineBreak, lineBreak);
        QFETCH(CodePage, codePage);
        QFETCH(QByteArray, written);

        const QString path = dir_.filePath(QStringLiteral("page.html"));
        writeBytes(path, file);
        const DecodedDocument read = readDocumentFile(path);
        QCOMPARE(read.utf8, utf8);
        QCOMPARE(read.characters, characters);
        QCOMPARE(read.lines, lines);
        QCOMPARE(read.format.lineBreak, lineBreak);
        QCOMPARE(read.format.codePage, codePage);

        const DecodedDocument fromBytes = decodeDocument(file);
        QCOMPARE(fromBytes.utf8, utf8);
        QCOMPARE(fromBytes.characters, characters);
        QCOMPARE(fromBytes.lines, lines);

        DocumentFormat format = read.format;
        QVERIFY(!writeDocumentFile(path, read.utf8, read.lines, format));
        QCOMPARE(fileBytes(path), written);
        QCOMPARE(format.codePage, codePage);
    }

    // Pieces of one byte put every break and every sequence across a boundary.
    void decodesInPieces_data() { roundTrip_data(); }

    void decodesInPieces()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, utf8);
        QFETCH(qint64, characters);
        QFETCH(qint64, lines);
        QFETCH(LineBreak, lineBreak);
        QFETCH(CodePage, codePage);

        DocumentDecoder decoder(codepage::detect(file));
        QByteArray joined;
        qint64 counted = 0;
        for (qsizetype i = 0; i < file.size(); ++i) {
            const DocumentDecoder::Chunk chunk = decoder.feed(QByteArrayView(file).sliced(i, 1));
            joined += chunk.utf8;
            counted += chunk.characters;
        }
        QCOMPARE(joined, utf8);
        QCOMPARE(counted, characters);
        QCOMPARE(decoder.characters(), characters);
        QCOMPARE(decoder.lines(), lines);
        QCOMPARE(decoder.format().lineBreak, lineBreak);
        QCOMPARE(decoder.format().codePage, codePage);
    }

    // What the editor's limits look at: the longest line in bytes of the
    // file, and whether a zero byte was read as a break.
    void longestLineAndZeroBytes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("longest");
        QTest::addColumn<bool>("zero");
        QTest::newRow("empty") << QByteArray() << qint64(0) << false;
        QTest::newRow("one line, no break") << QByteArray("abc") << qint64(3) << false;
        QTest::newRow("crlf, the second longest") << QByteArray("ab\r\nabcd\r\n") << qint64(4) << false;
        QTest::newRow("the last, unbroken line longest") << QByteArray("abcdef\r\nabcdefghijk") << qint64(11) << false;
        QTest::newRow("cr and lf") << QByteArray("a\rbcd\n\n\r") << qint64(3) << false;
        QTest::newRow("a zero byte ends a line") << QByteArray("abcd\0de", 7) << qint64(4) << true;
        QTest::newRow("a run of the fast path") << QByteArray(37, 'x') + "\nabc" << qint64(37) << false;
        QTest::newRow("windows-1251 counts bytes") << QByteArray("\xC6\xC6\xC6\r\n\xC6") << qint64(3) << false;
        QTest::newRow("utf-8 counts bytes") << QByteArray("ЖЖЖ\nab") << qint64(6) << false;
    }

    void longestLineAndZeroBytes()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, longest);
        QFETCH(bool, zero);
        const DecodedDocument whole = decodeDocument(file);
        QCOMPARE(whole.longestLine, longest);
        QCOMPARE(whole.zeroBytes, zero);
        // A line carried across pieces counts whole.
        DocumentDecoder decoder(codepage::detect(file));
        for (qsizetype i = 0; i < file.size(); ++i)
            decoder.feed(QByteArrayView(file).sliced(i, 1));
        QCOMPARE(decoder.longestLine(), longest);
        QCOMPARE(decoder.sawZeroByte(), zero);
    }

    void lineBreakStyle_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::newRow("empty") << QByteArray() << LineBreak::CrLf;
        QTest::newRow("no break") << QByteArray("abc") << LineBreak::CrLf;
        QTest::newRow("only nul") << QByteArray("a\0b", 3) << LineBreak::CrLf;
        QTest::newRow("cr") << QByteArray("a\rb") << LineBreak::Cr;
        QTest::newRow("lf") << QByteArray("a\nb") << LineBreak::Lf;
        QTest::newRow("crlf") << QByteArray("a\r\nb") << LineBreak::CrLf;
        QTest::newRow("lone cr and lone lf") << QByteArray("a\rb\nc") << LineBreak::CrLf;
        QTest::newRow("crlf then lone cr") << QByteArray("a\r\nb\rc") << LineBreak::CrLf;
    }

    void lineBreakStyle()
    {
        QFETCH(QByteArray, file);
        QFETCH(LineBreak, lineBreak);
        QCOMPARE(decodeDocument(file).format.lineBreak, lineBreak);
    }

    // Random files with every kind of break and sequence: decoding what was
    // written gives the same document, and Windows-1251 writes back lossless.
    void randomFilesSurviveSaving_data()
    {
        QTest::addColumn<CodePage>("codePage");
        QTest::newRow("utf-8") << CodePage::Utf8;
        QTest::newRow("windows-1251") << CodePage::Windows1251;
    }

    void randomFilesSurviveSaving()
    {
        QFETCH(CodePage, codePage);
        QRandomGenerator random(1251);
        const QString pieces[] = {u"\r\n"_qs, u"\r"_qs, u"\n"_qs, QString(QChar(0)), u"<p>текст</p>"_qs,
                                  u"ascii text run "_qs, u"Ё№€\u0098"_qs, u"😀"_qs, u"\t"_qs};
        const int kinds = codePage == CodePage::Utf8 ? 9 : 7;
        for (int round = 0; round < 20; ++round) {
            QString text;
            for (int i = 0; i < 2000; ++i)
                text += pieces[random.bounded(kinds)];
            const QByteArray file = codepage::encode(text, codePage);
            const DecodedDocument first = decodeDocument(file);
            QCOMPARE(first.format.codePage, codePage);
            bool lossless = false;
            const QByteArray written = encodeDocument(first.utf8, first.format, &lossless);
            QVERIFY(lossless);
            const DecodedDocument second = decodeDocument(written);
            QCOMPARE(second.utf8, first.utf8);
            QCOMPARE(second.characters, first.characters);
            QCOMPARE(second.format.codePage, first.format.codePage);
            QCOMPARE(second.characters, qint64(QString::fromUtf8(first.utf8).toUcs4().size())
                                            - first.utf8.count('\n'));
        }
    }

    void characterOutsideWindows1251FallsBackToUtf8()
    {
        const QString path = dir_.filePath(QStringLiteral("fallback.html"));
        writeBytes(path, "\xcf\xf0\xe8\r\n");
        DecodedDocument read = readDocumentFile(path);
        QCOMPARE(read.format.codePage, CodePage::Windows1251);

        const QByteArray edited = read.utf8 + "\n✓ ok";
        bool lossless = true;
        QCOMPARE(encodeDocument(edited, read.format, &lossless), QByteArray("\xcf\xf0\xe8\r\n? ok\r\n"));
        QVERIFY(!lossless);

        QVERIFY(writeDocumentFile(path, edited, 2, read.format));
        QCOMPARE(read.format.codePage, CodePage::Utf8);
        QCOMPARE(read.format.lineBreak, LineBreak::CrLf);
        QCOMPARE(fileBytes(path), QByteArray("При\r\n✓ ok\r\n"));

        // Once UTF-8, it stays UTF-8 and nothing more is reported.
        QVERIFY(!writeDocumentFile(path, edited, 2, read.format));
    }

    // Large texts are written in pieces cut at line ends; the file must be the
    // same as the whole text encoded at once.
    void writesLargeDocuments_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<LineBreak>("lineBreak");
        QTest::addColumn<CodePage>("codePage");
        QTest::addColumn<bool>("fallsBack");
        QByteArray lines;
        while (lines.size() < 3 * 1024 * 1024)
            lines += kLongUtf8 + "\n";
        QTest::newRow("crlf, windows-1251, ends with an empty line")
            << lines << LineBreak::CrLf << CodePage::Windows1251 << false;
        QTest::newRow("cr, utf-8") << lines + "конец" << LineBreak::Cr << CodePage::Utf8 << false;
        QTest::newRow("lost character near the end")
            << lines + "✓" << LineBreak::CrLf << CodePage::Windows1251 << true;
        QTest::newRow("one long line") << QByteArray(3 * 1024 * 1024, 'x') << LineBreak::CrLf
                                       << CodePage::Windows1251 << false;
    }

    void writesLargeDocuments()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(LineBreak, lineBreak);
        QFETCH(CodePage, codePage);
        QFETCH(bool, fallsBack);
        const QString path = dir_.filePath(QStringLiteral("large.html"));
        DocumentFormat format{lineBreak, codePage};
        QCOMPARE(writeDocumentFile(path, utf8, utf8.count('\n') + 1, format), fallsBack);
        QCOMPARE(format.codePage, fallsBack ? CodePage::Utf8 : codePage);
        const QByteArray written = fileBytes(path);
        QVERIFY(written == encodeDocument(utf8, format));
        QVERIFY(decodeDocument(written).utf8 == utf8);
    }

    void readErrorNamesFileAndReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.html" << "No such file or directory";
        QTest::newRow("a folder") << "folder" << "directory";
    }

    void readErrorNamesFileAndReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("folder")));
        const QString path = dir_.filePath(name);
        try {
            readDocumentFile(path);
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
    }

    void writeErrorWhenFolderIsGone()
    {
        const QString path = dir_.filePath(QStringLiteral("gone/page.html"));
        DocumentFormat format;
        try {
            writeDocumentFile(path, "x", 1, format);
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(QStringLiteral("No such file or directory")),
                     qPrintable(error.message()));
        }
    }

    // A file size limit makes the write fail half-way, as a full disk would.
    void failedWriteLeavesOldFile()
    {
        const QString folder = dir_.filePath(QStringLiteral("full"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/page.html");
        writeBytes(path, "old\r\n");
        rlimit saved;
        QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 4096;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const auto restore = qScopeGuard([&] {
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        });

        DocumentFormat format{LineBreak::Lf, CodePage::Windows1251};
        try {
            writeDocumentFile(path, QByteArray(100000, 'x') + "\n✓", 2, format);
            QFAIL("no error");
        } catch (const FileError &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(path)),
                     qPrintable(error.message()));
        }
        QCOMPARE(fileBytes(path), QByteArray("old\r\n"));
        QCOMPARE(format.codePage, CodePage::Windows1251);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("page.html")});
    }
};

QTEST_GUILESS_MAIN(DocumentFileTest)
#include "tst_document_documentfile.moc"
