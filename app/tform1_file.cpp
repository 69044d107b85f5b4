// The file commands of the frame: New, Open, Save, Save As, Print and the
// recent files.

#include "app/tform1.h"

#include "app/filefilters.h"
#include "app/recentfiles.h"
#include "document/editor/editor.h"
#include "document/editor/printengine.h"
#include "document/file/filecommands.h"
#include "document/tform2.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"

#include <QFileInfo>
#include <QPrinter>

using namespace platform;
using namespace document;

namespace app {

namespace {

FileDialogRequest openDialogRequest(const Settings &settings, const QString &lastFile)
{
    FileDialogRequest r;
    r.filters = {
        dialogFilter(readMessage(settings, Message::FilterWeb), QStringLiteral("*.html *.htm *.shtml *.phtml")),
        allFilesFilter(settings)};
    r.defaultSuffix = QStringLiteral("html");
    r.initialFile = lastFile;
    return r;
}

FileDialogRequest saveDialogRequest(const Settings &settings, const DocumentState &state)
{
    FileDialogRequest r;
    const std::pair<Message, const char *> designed[] = {
        {Message::FilterHtml, "*.html"}, {Message::FilterShtml, "*.shtml"}, {Message::FilterHtm, "*.htm"},
        {Message::FilterCss, "*.css"},   {Message::FilterPhp, "*.phtml"},   {Message::FilterJs, "*.js"},
        {Message::FilterVbs, "*.vbs"},   {Message::FilterPerl, "*.pl"},
    };
    for (const auto &[name, patterns] : designed)
        r.filters.append(dialogFilter(readMessage(settings, name), QString::fromLatin1(patterns)));
    r.filters.append(allFilesFilter(settings));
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
    const std::optional<QString> chosen =
        seams_.dialogs.openFile(openDialogRequest(Settings(seams_.system.folders()), openDialogFile_));
    if (!chosen)
        return;
    // Made full before the current folder moves to the file's own.
    const QString file = QFileInfo(*chosen).absoluteFilePath();
    openDialogFile_ = file;
    seams_.system.setCurrentFolder(QFileInfo(file).absolutePath());
    if (openChosenFile(file) && existsAsNonFolder(file))
        noteRecentFile(file);
}

bool TForm1::openChosenFile(const QString &file)
{
    if (!OpenDocument(file))
        return false; // the error box has named the file; the window stays empty
    TForm2 *document = ActiveDocument();
    DocumentState opened = document->state();
    opened.DocumentPath = file;
    document->setFile(opened);
    // An opened document counts as modified though nothing is edited yet, so
    // that closing it at once still asks the close question.
    document->memo1()->setModified(true);
    return true;
}

void TForm1::RecentClick(const QString &file)
{
    if (!existsAsNonFolder(file)) {
        const Settings settings(seams_.system.folders());
        QStringList list = recentfiles::read(settings);
        list.removeAll(file);
        try {
            recentfiles::write(settings, list);
        } catch (const FileError &) {
            // Still told: the file is gone all the same.
        }
        seams_.dialogs.information(readMessage(settings, Message::RecentMissing).arg(file));
        return;
    }
    seams_.system.setCurrentFolder(QFileInfo(file).absolutePath());
    if (openChosenFile(file))
        noteRecentFile(file);
}

void TForm1::clearrecentmClick()
{
    try {
        recentfiles::write(Settings(seams_.system.folders()), QStringList());
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
}

void TForm1::noteRecentFile(const QString &file)
{
    const Settings settings(seams_.system.folders());
    try {
        recentfiles::write(settings, recentfiles::withFile(recentfiles::read(settings), file));
    } catch (const FileError &) {
        // A list that cannot be kept stands in no command's way.
    }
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
    DocumentState saved = document->state();
    // What another program wrote since is not replaced unasked; No keeps
    // both the file and the document as they are.
    if (saved.fileChangedOnDisk()) {
        const Settings settings(seams_.system.folders());
        if (!seams_.dialogs.confirm(readMessage(settings, Message::ChangedOnDisk).arg(target)))
            return;
    }
    const FileStamp before = FileStamp::of(target);
    guarded([&] {
        try {
            saved.format = saveDocumentFile(*document->memo1(), target, saved.format, seams_);
        } catch (const FileError &) {
            // A write in place that stopped part of the way changed the file
            // itself: that change is no other program's.
            if (FileStamp::of(target) != before) {
                saved.stamp = FileStamp::of(target);
                // The text is not saved: it stays as modified as it was.
                const bool modified = document->memo1()->isModified();
                document->setFile(saved);
                document->memo1()->setModified(modified);
            }
            throw;
        }
        saved.stamp = FileStamp::of(target);
        document->setFile(saved);
        noteRecentFile(target);
    });
}

void TForm1::N2Click()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    const std::optional<QString> chosen =
        seams_.dialogs.saveFile(saveDialogRequest(Settings(seams_.system.folders()), document->state()));
    if (!chosen)
        return;
    const QString file = QFileInfo(*chosen).absoluteFilePath();
    seams_.system.setCurrentFolder(QFileInfo(file).absolutePath());
    guarded([&] {
        const DocumentFormat written = saveDocumentFile(*document->memo1(), file, document->state().format, seams_);
        // Saved under a name the person chose: from now on the window's file.
        document->setFile(DocumentState::savedAs(file, written, FileStamp::of(file)));
        noteRecentFile(file);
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
    if (!PrintEngine::print(*document->memo1(), printer) && printer.printerState() == QPrinter::Error) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        const Settings settings(seams_.system.folders());
        seams_.dialogs.error(readMessage(settings, Message::PrintFailed).arg(document->caption(), target));
    }
}

} // namespace app
