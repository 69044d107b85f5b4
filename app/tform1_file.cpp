// The file commands of the frame: New, Open, Save, Save As and Print.

#include "app/tform1.h"

#include "app/filefilters.h"
#include "document/editor.h"
#include "document/filecommands.h"
#include "document/printengine.h"
#include "document/tform2.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"

#include <QFileInfo>
#include <QPrinter>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;

namespace app {

namespace {

FileDialogRequest openDialogRequest(const QString &lastFile)
{
    FileDialogRequest r;
    r.filters = {dialogFilter(QStringLiteral("Веб-страницы (*.html, *.htm, *.shtml, *.phmtl)"),
                              QStringLiteral("*.html *.htm *.shtml *.phtml")),
                 allFilesFilter()};
    r.defaultSuffix = QStringLiteral("html");
    r.initialFile = lastFile;
    return r;
}

FileDialogRequest saveDialogRequest(const DocumentState &state)
{
    FileDialogRequest r;
    // clang-format off
    const char *const designed[][2] = {
        {"Файл HTML (*.html)", "*.html"},           {"Файл SHTML (*.shtml)", "*.shtml"},
        {"Файл HTM (*.htm)", "*.htm"},              {"Файл CSS (*.css)", "*.css"},
        {"Файл PHP (*.phtml)", "*.phtml"},          {"Файл JavaScript (*.js)", "*.js"},
        {"Файл VBScript (*.vbs)", "*.vbs"},         {"Файл Perl (*.pl)", "*.pl"},
    };
    // clang-format on
    for (const auto &filter : designed)
        r.filters.append(dialogFilter(QString::fromUtf8(filter[0]), QString::fromLatin1(filter[1])));
    r.filters.append(allFilesFilter());
    r.defaultSuffix = QStringLiteral("html");
    // A window whose file did not load offers only that file's folder, so
    // that accepting the dialog as it opens cannot replace the file.
    if (state.notLoaded)
        r.initialFolder = QFileInfo(state.file).absolutePath();
    else
        r.initialFile = state.caption;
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
        return; // the error box has named the file; the window stays empty
    TForm2 *document = ActiveDocument();
    // An opened document counts as modified though nothing is edited yet, so
    // that closing it at once still asks the close question.
    document->Memo1->setModified(true);
    document->setFile({file, file, document->state().format, false});
}

void TForm1::savebClick()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    const QString target = document->state().saveTarget();
    if (target.isEmpty()) {
        N2Click();
        return;
    }
    guarded([&] {
        DocumentState saved = document->state();
        saved.format = saveDocumentFile(*document->Memo1, target, saved.format, seams_);
        document->setFile(saved);
    });
}

void TForm1::N2Click()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    const std::optional<QString> chosen = seams_.dialogs.saveFile(saveDialogRequest(document->state()));
    if (!chosen)
        return;
    const QString file = QFileInfo(*chosen).absoluteFilePath();
    seams_.system.setCurrentFolder(QFileInfo(file).absolutePath());
    guarded([&] {
        const DocumentFormat written = saveDocumentFile(*document->Memo1, file, document->state().format, seams_);
        // Saved under a name the person chose: from now on the window's file.
        document->setFile({file, file, written, false});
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
        const Settings settings(seams_.system.folders());
        seams_.dialogs.error(readMessage(settings, Message::PrintFailed).arg(document->caption(), target));
    }
}

} // namespace app
