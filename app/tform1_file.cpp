// The file commands of the frame: New, Open, Save, Save As and Print.

#include "app/tform1.h"

#include "app/filefilters.h"
#include "document/editor.h"
#include "document/filecommands.h"
#include "document/printengine.h"
#include "document/tform2.h"
#include "platform/seams.h"

#include <QFileInfo>
#include <QPrinter>

namespace {

FileDialogRequest openDialogRequest(const QString &lastFile)
{
    FileDialogRequest r;
    r.filters = {QStringLiteral("Веб-страницы (*.html, *.htm, *.shtml, *.phmtl) (*.html *.htm *.shtml *.phtml)"),
                 allFilesFilter()};
    r.defaultSuffix = QStringLiteral("HTML");
    r.initialFile = lastFile;
    return r;
}

FileDialogRequest saveDialogRequest(const QString &caption)
{
    FileDialogRequest r;
    r.filters = {QStringLiteral("Файл HTML (*.html)"),         QStringLiteral("Файл SHTML (*.shtml)"),
                 QStringLiteral("Файл HTM (*.htm)"),           QStringLiteral("Файл CSS (*.css)"),
                 QStringLiteral("Файл PHP (*.phtml)"),         QStringLiteral("Файл JavaScript (*.js)"),
                 QStringLiteral("Файл VBScript (*.vbs)"),      QStringLiteral("Файл Perl (*.pl)"),
                 allFilesFilter()};
    r.defaultSuffix = QStringLiteral("HTML");
    r.initialFile = caption;
    return r;
}

} // namespace

void TForm1::newbClick()
{
    NewExecute();
}

void TForm1::openbClick()
{
    const std::optional<QString> chosen = seams_.dialogs.openFile(openDialogRequest(openDialogFile_));
    if (!chosen)
        return;
    // Made full before the current folder moves to the file's own.
    const QString file = QFileInfo(*chosen).absoluteFilePath();
    openDialogFile_ = file;
    seams_.system.setCurrentFolder(QFileInfo(file).absolutePath());
    if (!OpenDocument(file))
        return;   // the error box has named the file; the window stays empty
    TForm2 *document = ActiveDocument();
    document->Memo1->setModified(true);
    document->setCaption(file);
    document->DocumentPath = file;
}

void TForm1::savebClick()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    if (document->caption().size() <= 5) {
        N2Click();
        return;
    }
    guarded([&] { saveDocumentFile(*document, document->caption(), seams_.dialogs); });
}

void TForm1::N2Click()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    const std::optional<QString> chosen = seams_.dialogs.saveFile(saveDialogRequest(document->caption()));
    if (!chosen)
        return;
    const QString file = QFileInfo(*chosen).absoluteFilePath();
    seams_.system.setCurrentFolder(QFileInfo(file).absolutePath());
    guarded([&] {
        saveDocumentFile(*document, file, seams_.dialogs);
        document->setCaption(file);
        document->DocumentPath = file;
    });
}

void TForm1::printbClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setCopyCount(1);
    if (!seams_.dialogs.choosePrinter(printer))
        return;
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    // An empty document prints nothing, and that is no failure.
    if (!PrintEngine::print(*document->Memo1, printer) && printer.printerState() == QPrinter::Error) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        seams_.dialogs.error(QStringLiteral("Cannot print \"%1\" on \"%2\".").arg(document->caption(), target));
    }
}
