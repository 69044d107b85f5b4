#include "document/editor/editor.h"
#include "document/editor/printengine.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace document;

class PrintTest : public QObject {
    Q_OBJECT

private:
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    static bool printTo(const Editor &editor, const QString &path)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setCopyCount(3);   // the engine always prints one copy
        return PrintEngine::print(editor, printer);
    }

private slots:
    void printsTextWrappedWithStyles();
    void ignoresTheEditorsLooks();
    void emptyDocumentPrintsNothing();
};

void PrintTest::printsTextWrappedWithStyles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath("out.pdf");
    Editor editor;
    QStringList lines = {"<html>", "<!-- a comment -->", "<p class=\"x\">Привет</p>"};
    QString longLine;
    for (int i = 1; i <= 60; ++i)
        longLine += QStringLiteral("word%1 ").arg(i);
    lines << longLine.trimmed();
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("line %1").arg(i);
    editor.setLines(lines);
    QVERIFY(printTo(editor, pdf));

    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
    QVERIFY(text.contains("Привет"));
    QVERIFY(text.contains("line 149"));
    // The long line was wrapped: its first and last words stand on different lines.
    const QStringList printed = text.split('\n');
    int first = -1, last = -1;
    for (int i = 0; i < printed.size(); ++i) {
        if (printed.at(i).contains("word1 "))
            first = i;
        if (printed.at(i).contains("word60"))
            last = i;
    }
    QVERIFY(first >= 0);
    QVERIFY(last > first);
    QVERIFY(text.count('\f') >= 2);   // more than one page
    // No line numbers of the editor's gutter.
    QVERIFY(!text.contains(QRegularExpression("^\\s*0\\s+<html>", QRegularExpression::MultilineOption)));

    const QString fonts = run("pdffonts", {pdf});
    QVERIFY(fonts.contains("Bold"));       // tags
    QVERIFY(fonts.contains(QRegularExpression("Oblique|Italic")));   // the comment
}

void PrintTest::ignoresTheEditorsLooks()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("plain.pdf");
    Editor editor;
    editor.setHighlighter(Highlighter::None);
    editor.setEditorFont(QFont("DejaVu Serif", 20));
    editor.setLines({"<b>bold tag</b> <!-- comment -->"});
    QVERIFY(printTo(editor, pdf));
    const QString fonts = run("pdffonts", {pdf});
    QVERIFY(fonts.contains("Bold"));
    QVERIFY(!fonts.contains("Serif"));
}

void PrintTest::emptyDocumentPrintsNothing()
{
    QTemporaryDir dir;
    Editor editor;
    QVERIFY(!printTo(editor, dir.filePath("empty.pdf")));
}

QTEST_MAIN(PrintTest)
#include "tst_document_print.moc"
