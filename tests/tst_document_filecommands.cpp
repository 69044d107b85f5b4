// Feeding a large file to the editor piece by piece, as the open command does
// under its progress dialog.

#include "document/editor/editor.h"
#include "document/file/documentfile.h"
#include "document/file/filecommands.h"
#include "document/file/loadlimits.h"

#include <QtTest>

using namespace platform;
using namespace document;

namespace {

// A Windows-1251 file of CR LF lines, larger than one piece.
QByteArray largeFile()
{
    // 20 bytes, nine of them Cyrillic letters that take two bytes in UTF-8, so a line grows to 29
    // bytes once decoded.
    QByteArray line = "<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0</p>\r\n";   // "Привет, мир"
    QByteArray bytes;
    // Only whole lines are added, so the size ends just past 9 MiB: 471860 lines, 9437200 bytes,
    // which decode to 13683940 bytes of UTF-8. That is what carries this file over the 10 MiB text
    // limit used in a row below.
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += line;
    return bytes;
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void feedsTheWholeFileWithProgress();
    void aStoppedFeedLeavesAnEmptyUnmodifiedEditor_data();
    void aStoppedFeedLeavesAnEmptyUnmodifiedEditor();
    void memoryBoundsHoldForEveryShape_data();
    void memoryBoundsHoldForEveryShape();
};

void FileCommandsTest::feedsTheWholeFileWithProgress()
{
    // The length is given because a QByteArray made from a plain C string would end at the zero
    // byte.
    const QByteArray bytes = largeFile() + QByteArray("zero\0byte\r\n", 11);
    Editor editor;
    QList<qsizetype> steps;
    // The callback gets the number of bytes of the file done so far, not of the decoded text;
    // returning true lets the feed go on.
    const FedDocument fed = feedDocument(editor, bytes, [&](qsizetype done) {
        steps.append(done);
        return true;
    });
    QCOMPARE(fed.end, FedDocument::End::Whole);
    QCOMPARE(steps.last(), bytes.size());
    QVERIFY(steps.size() > 1);
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    // Decoding the file in one go is the reference: cutting it into pieces must change neither the
    // text nor the character count.
    const DecodedDocument whole = decodeDocument(bytes);
    QVERIFY(editor.textUtf8() == whole.utf8);
    QCOMPARE(editor.characterCount(), whole.characters);
    QCOMPARE(fed.format.codePage, codepage::CodePage::Windows1251);
    QCOMPARE(fed.format.lineBreak, LineBreak::CrLf);
    QVERIFY(fed.zeroBytes);
    QVERIFY(!editor.isModified());
}

void FileCommandsTest::aStoppedFeedLeavesAnEmptyUnmodifiedEditor_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("cancel");
    // The enum travels as an int, and the test casts the result the same way to compare them.
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("progressCalls");
    QTest::addColumn<qint64>("largestText");
    const qint64 limit = loadlimits::kLongestLine, largest = loadlimits::kLargestText;
    const int whole = int(FedDocument::End::Whole), cancelled = int(FedDocument::End::Cancelled),
              longLine = int(FedDocument::End::LongLine), tooLarge = int(FedDocument::End::TooLarge);
    // The callback refuses at its first call, so there is no second one.
    QTest::newRow("cancelled") << largeFile() << true << cancelled << 1 << largest;
    // The long line begins in the first piece and outgrows the limit in the
    // second; the editor never gets that piece.
    const QByteArray lines = QByteArray("<p>line</p>\r\n").repeated(3 * 1024 * 1024 / 13);
    QTest::newRow("a line over the limit") << lines + QByteArray(limit + 1, 'x') + "\r\n" << false << longLine << 1
                                           << largest;
    // The limit itself is still allowed; one byte more, as in the row above, stops the feed. The
    // line also ends with the text, without a line break.
    QTest::newRow("a line of the limit exactly") << lines + QByteArray(limit, 'x') << false << whole << 2 << largest;
    // Windows-1251 letters grow to two bytes each: 9 MiB of file, more text.
    QTest::newRow("a text larger than the editor holds") << largeFile() << false << tooLarge << 1
                                                         << qint64(10 * 1024 * 1024);
}

void FileCommandsTest::aStoppedFeedLeavesAnEmptyUnmodifiedEditor()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, cancel);
    QFETCH(int, end);
    QFETCH(int, progressCalls);
    QFETCH(qint64, largestText);
    Editor editor;
    // Text from before the feed, so that the checks for an empty editor below prove it was cleared
    // and not just left untouched.
    editor.ReplaceSelection("old text");
    int calls = 0;
    const FedDocument fed = feedDocument(editor, bytes, [&](qsizetype) {
        ++calls;
        return !cancel;
    }, largestText);
    QCOMPARE(int(fed.end), end);
    QCOMPARE(calls, progressCalls);
    // The rest of the function holds for stopped feeds only; a whole one keeps its text, compared
    // here by size.
    if (fed.end == FedDocument::End::Whole) {
        QCOMPARE(editor.textUtf8().size(), decodeDocument(bytes).utf8.size());
        return;
    }
    // An empty editor counts no lines at all, not one empty line.
    QCOMPARE(editor.lineCount(), 0);
    QCOMPARE(editor.characterCount(), 0);
    QVERIFY(!editor.isModified());
}

// The load is refused by size alone only where no file of that size fits,
// and let through unmeasured only where every file of that size does.
void FileCommandsTest::memoryBoundsHoldForEveryShape_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The shapes pull the cost per byte apart: a line break in every byte against a single line,
    // and characters that keep their size against ones that double or triple. The 90000 bytes of
    // three-byte characters become 270000 in UTF-8.
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("only LF") << QByteArray(100000, '\n');
    QTest::newRow("only CR LF") << QByteArray("\r\n").repeated(50000);
    QTest::newRow("only zero bytes") << QByteArray(100000, '\0');
    QTest::newRow("one long line") << QByteArray(100000, 'x');
    QTest::newRow("windows-1251 of three-byte characters") << QByteArray("\xB9\x88\x89").repeated(30000);
    QTest::newRow("windows-1251 letters and CR") << QByteArray("\xC6\r").repeated(50000);
    // 100000 bytes are exactly 5000 lines of 20 bytes, so the cut splits no line.
    QTest::newRow("windows-1251 page") << largeFile().left(100000);
    QTest::newRow("utf-8 letters") << QString(50000, u'Ж').toUtf8();
}

void FileCommandsTest::memoryBoundsHoldForEveryShape()
{
    QFETCH(QByteArray, bytes);
    const qint64 peak = loadlimits::peakMemoryOf(bytes);
    // The two bounds know only the size, while the peak is worked out from the bytes themselves.
    // The message prints that peak, which a bare QVERIFY would not show.
    QVERIFY2(loadlimits::leastPeakMemory(bytes.size()) <= peak, qPrintable(QString::number(peak)));
    QVERIFY2(peak <= loadlimits::mostPeakMemory(bytes.size()), qPrintable(QString::number(peak)));
}

// Editor is a widget, so these tests need a full application object.
QTEST_MAIN(FileCommandsTest)
#include "tst_document_filecommands.moc"
