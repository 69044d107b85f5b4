// The print command: the print dialog, and what reaches the printer, read
// back from a PDF.

#include "support/framefixture.h"

#include <QProcess>
#include <QRegularExpression>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;
using namespace app;

namespace {

// Runs a program that reads a PDF and gives its output.
QString pdfTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(tool, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class FilePrintTest : public QObject {
    Q_OBJECT
private slots:
    void printDialogIsShownWithoutADocument();
    void printWritesTheTextWrappedWithBoldTags();
    void printFailureIsReported();
};

void FilePrintTest::printDialogIsShownWithoutADocument()
{
    FrameFixture f;
    TForm1 &frame = f.start();
    f.editor()->ReplaceSelection("<p>x</p>");
    f.trigger("printm");   // cancelled
    QCOMPARE(f.dialogs.printDialogs, 1);
    QVERIFY(f.editor()->isModified());

    f.dialogs.confirmAnswers.enqueue(true);
    FrameFixture::closeWindow(f.active());
    QCOMPARE(frame.documents().size(), 0);
    QTemporaryDir out;
    f.dialogs.printToPdf = out.filePath("none.pdf");
    f.trigger("printb");
    QCOMPARE(f.dialogs.printDialogs, 2);
    QVERIFY(!QFile::exists(f.dialogs.printToPdf));
    QVERIFY(f.dialogs.errors.isEmpty());
}

void FilePrintTest::printWritesTheTextWrappedWithBoldTags()
{
    FrameFixture f;
    f.start();
    QStringList words;
    for (int i = 1; i <= 60; ++i)
        words.append(QStringLiteral("word%1").arg(i, 3, 10, QLatin1Char('0')));
    const QStringList lines{"<html>", "<body>", "<p>" + words.join(' ') + "</p>", "plain closing text", "</body>",
                            "</html>"};
    f.editor()->setLines(lines);
    f.editor()->setModified(false);
    const QString caption = f.active()->caption();

    QTemporaryDir out;
    f.dialogs.printToPdf = out.filePath("printed.pdf");
    f.trigger("printm");
    QCOMPARE(f.dialogs.printDialogs, 1);
    QVERIFY(QFile::exists(f.dialogs.printToPdf));
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(f.editor()->lines(), lines);
    QVERIFY(!f.editor()->isModified());
    QCOMPARE(f.active()->caption(), caption);

    const QString text = pdfTool("pdftotext", {f.dialogs.printToPdf, "-"});
    for (const QString &expected : {QString("<html>"), QString("plain closing text"), QString("</html>")})
        QVERIFY2(text.contains(expected), qPrintable(text));
    const QStringList printed = text.split(QLatin1Char('\n'));
    int firstRow = -1, lastRow = -1;
    for (int row = 0; row < printed.size(); ++row) {
        if (printed[row].contains("word001"))
            firstRow = row;
        if (printed[row].contains("word060"))
            lastRow = row;
    }
    QVERIFY2(firstRow >= 0 && lastRow > firstRow, qPrintable(text));   // wrapped, nothing cut off
    for (const QString &word : words)
        QVERIFY2(text.contains(word), qPrintable(word));

    const QString fonts = pdfTool("pdffonts", {f.dialogs.printToPdf});
    const QRegularExpression bold("Bold", QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(fonts.contains(bold), qPrintable(fonts));

    // Without a tag nothing is bold.
    f.editor()->setLines({"only plain words"});
    f.dialogs.printToPdf = out.filePath("plain.pdf");
    f.trigger("printm");
    QVERIFY(pdfTool("pdftotext", {f.dialogs.printToPdf, "-"}).contains("only plain words"));
    const QString plainFonts = pdfTool("pdffonts", {f.dialogs.printToPdf});
    QVERIFY2(plainFonts.contains("TrueType") && !plainFonts.contains(bold), qPrintable(plainFonts));
}

void FilePrintTest::printFailureIsReported()
{
    FrameFixture f;
    f.start();
    f.editor()->ReplaceSelection("<p>x</p>");
    QTemporaryDir out;
    f.dialogs.printToPdf = out.filePath("gone/printed.pdf");
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    f.trigger("printm");
    QCOMPARE(f.dialogs.errors.size(), 1);
    QVERIFY2(f.dialogs.errors.first().contains(f.dialogs.printToPdf), qPrintable(f.dialogs.errors.first()));
    QVERIFY(f.editor()->isModified());
    QCOMPARE(f.editor()->lines(), QStringList("<p>x</p>"));

    f.editor()->selectAll();
    f.editor()->deleteSelection();   // nothing to print is no failure
    f.dialogs.printToPdf = out.filePath("empty.pdf");
    f.trigger("printm");
    QCOMPARE(f.dialogs.errors.size(), 1);
}

QTEST_MAIN(FilePrintTest)
#include "tst_app_fileprint.moc"
