// Feeding a large file to the editor piece by piece, as the open command does
// under its progress dialog.

#include "document/documentfile.h"
#include "document/editor.h"
#include "document/filecommands.h"

#include <QtTest>

namespace {

// A Windows-1251 file of CR LF lines, larger than one piece.
QByteArray largeFile()
{
    QByteArray line = "<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0</p>\r\n";   // "Привет, мир"
    QByteArray bytes;
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += line;
    return bytes;
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void feedsTheWholeFileWithProgress();
    void cancellingLeavesAnEmptyUnmodifiedEditor();
};

void FileCommandsTest::feedsTheWholeFileWithProgress()
{
    const QByteArray bytes = largeFile();
    Editor editor;
    DocumentFormat format;
    QList<qsizetype> steps;
    QVERIFY(feedDocument(editor, bytes, &format, [&](qsizetype done) {
        steps.append(done);
        return true;
    }));
    QCOMPARE(steps.last(), bytes.size());
    QVERIFY(steps.size() > 1);
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    const DecodedDocument whole = decodeDocument(bytes);
    QVERIFY(editor.textUtf8() == whole.utf8);
    QCOMPARE(editor.characterCount(), whole.characters);
    QCOMPARE(format.codePage, codepage::CodePage::Windows1251);
    QCOMPARE(format.lineBreak, LineBreak::CrLf);
    QVERIFY(!editor.isModified());
}

void FileCommandsTest::cancellingLeavesAnEmptyUnmodifiedEditor()
{
    Editor editor;
    editor.ReplaceSelection("old text");
    DocumentFormat format;
    format.lineBreak = LineBreak::Lf;
    QVERIFY(!feedDocument(editor, largeFile(), &format, [](qsizetype) { return false; }));
    QCOMPARE(editor.lineCount(), 0);
    QCOMPARE(editor.characterCount(), 0);
    QVERIFY(!editor.isModified());
    QCOMPARE(format.lineBreak, LineBreak::Lf);   // untouched
}

QTEST_MAIN(FileCommandsTest)
#include "tst_document_filecommands.moc"
