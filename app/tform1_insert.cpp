// The frame's commands that put prepared text into the active document: quick
// inserts, templates, element wrappers and form controls.

#include "app/tform1.h"

#include "app/colorbox.h"
#include "app/filefilters.h"
#include "app/listboxes.h"
#include "document/editor/editor.h"
#include "document/file/filecommands.h"
#include "document/tform2.h"
#include "markup/colors.h"
#include "markup/cssfilters.h"
#include "markup/formcontrols.h"
#include "markup/frameset.h"
#include "markup/quickinserts.h"
#include "markup/templates.h"
#include "markup/wrappers.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace platform;
using namespace document;

namespace app {

void TForm1::insertText(const QString &text)
{
    if (TForm2 *document = ActiveDocument())
        document->memo1()->ReplaceSelection(text);
}

void TForm1::FocusFrame()
{
    if (parts_.lastInput) {
        parts_.lastInput->setFocus();
        return;
    }
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    QWidget *last = document->focusWidget();
    if (last)
        last->setFocus();
    else
        document->memo1()->focusEditor();
}

// --- reading files for insertion ---------------------------------------------

std::optional<QStringList> TForm1::readInsertedFile(const QString &path)
{
    try {
        return readInsertableFile(path, seams_);
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
        return std::nullopt;
    }
}

std::optional<QString> TForm1::openDialog1()
{
    FileDialogRequest request;
    request.filters = {allFilesFilter(Settings(seams_.system.folders()))};
    request.initialFile = openDialog1File_;
    std::optional<QString> file = seams_.dialogs.openFile(request);
    if (file) {
        openDialog1File_ = *file;
        seams_.system.setCurrentFolder(QFileInfo(*file).absolutePath());
    }
    return file;
}

// --- quick inserts -------------------------------------------------------------

void TForm1::datetimebClick()
{
    if (ActiveDocument())
        insertText(markup::dateTimeText(seams_.system.now(), QLocale::system()));
}

void TForm1::filenamebClick()
{
    if (!ActiveDocument())
        return;
    if (const std::optional<QString> file = openDialog1())
        insertText(QFileInfo(*file).fileName());
}

void TForm1::fullfilenamebClick()
{
    if (!ActiveDocument())
        return;
    if (const std::optional<QString> file = openDialog1())
        insertText(*file);
}

void TForm1::usernamebClick()
{
    if (!ActiveDocument())
        return;
    // Without an account name there is nothing to insert, and the selection stays.
    const QString name = seams_.system.userName();
    if (!name.isEmpty())
        insertText(name);
}

void TForm1::colorbSelect()
{
    const QComboBox &colorb = *parts_.boxes.value(QStringLiteral("colorb"));
    if (ActiveDocument() && colorb.currentIndex() >= 0)
        insertText(QStringLiteral("#") + markup::ColorToHtmlHex(colorBoxColor(colorb, colorb.currentIndex()).rgb()));
}

void TForm1::hexbClick()
{
    const std::optional<QColor> color = seams_.dialogs.chooseColor(colorDialog1Color_);
    if (!color)
        return;
    colorDialog1Color_ = *color;
    if (ActiveDocument())
        insertText(QStringLiteral("#") + markup::ColorToHtmlHex(color->rgb()));
}

void TForm1::insertBoxText(const QString &box)
{
    if (ActiveDocument())
        insertText(parts_.boxes.value(box)->currentText());
}

// clang-format off
void TForm1::esccbSelect() { esccbDblClick(); }
void TForm1::esccbDblClick() { insertBoxText(QStringLiteral("esccb")); }
void TForm1::metacbSelect() { metacbDblClick(); }
void TForm1::metacbDblClick() { insertBoxText(QStringLiteral("metacb")); }
void TForm1::autocbSelect() { autocbDblClick(); }
void TForm1::autocbDblClick() { insertBoxText(QStringLiteral("autocb")); }
// clang-format on

void TForm1::addautobClick()
{
    QComboBox &autocb = *parts_.boxes.value(QStringLiteral("autocb"));
    ListBoxes::addOnce(autocb, autocb.currentText());
}

void TForm1::fcbSelect()
{
    if (!ActiveDocument())
        return;
    if (const std::optional<QString> text =
            markup::filterText(parts_.boxes.value(QStringLiteral("fcb"))->currentIndex()))
        insertText(*text);
}

void TForm1::breakbClick()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    document->memo1()->ReplaceSelection(markup::lineBreakText(document->memo1()->selectedText()));
    document->memo1()->focusEditor();
}

void TForm1::addbClick()
{
    if (!ActiveDocument())
        return;
    insertText(markup::pageSkeleton());
    FocusFrame();
}

void TForm1::insfilebClick()
{
    const std::optional<QString> file = openDialog1();
    if (!file)
        return;
    const std::optional<QStringList> lines = readInsertedFile(*file);
    if (lines && ActiveDocument())
        insertText(textlines::joinCrLf(*lines));
}

// --- templates -------------------------------------------------------------------

void TForm1::appendTemplate(const QStringList &lines)
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    for (const QString &line : lines)
        document->memo1()->appendLine(line);
}

// clang-format off
void TForm1::XHTML1Click() { appendTemplate(markup::xhtmlTemplate()); }
void TForm1::HTML1Click() { appendTemplate(markup::htmlTemplate()); }
void TForm1::WML1Click() { appendTemplate(markup::wmlTemplate()); }
void TForm1::XSLStylesheet1Click() { appendTemplate(markup::xslStylesheetTemplate()); }

void TForm1::JavaScript1Click() { insertText(textlines::joinCrLf(markup::javaScriptBlock())); }
void TForm1::VBScript1Click() { insertText(textlines::joinCrLf(markup::vbScriptBlock())); }
void TForm1::PerlScript1Click() { insertText(textlines::joinCrLf(markup::perlScriptBlock())); }
void TForm1::PHP1Click() { insertText(textlines::joinCrLf(markup::phpBlock())); }
// clang-format on

void TForm1::N3Click()
{
    if (!ActiveDocument())
        return;
    // Seen from the current folder, which the file dialogs move.
    const QString path = QDir(seams_.system.currentFolder()).filePath(QStringLiteral("Lists/My template.html"));
    QStringList lines;
    if (existsAsNonFolder(path)) {
        const std::optional<QStringList> read = readInsertedFile(path);
        if (!read)
            return;
        lines = *read;
    }
    insertText(textlines::joinCrLf(lines));
}

// --- wrappers and form controls -----------------------------------------------------

void TForm1::wrapSelection(const std::optional<markup::ElementNames> &names)
{
    TForm2 *document = ActiveDocument();
    if (!names || !document)
        return;
    document->memo1()->ReplaceSelection(
        markup::wrapInElement(names->first, names->second, document->memo1()->selectedText()));
    FocusFrame();
}

// clang-format off
void TForm1::HClick(int tag) { wrapSelection(markup::headingElement(tag)); }
void TForm1::tClick(int tag) { wrapSelection(markup::formattingElement(tag)); }

void TForm1::framebClick() { insertText(textlines::joinCrLf(markup::framesetLines())); }
// clang-format on

void TForm1::insertFormControl(const char *item)
{
    if (const std::optional<QString> text = markup::framedFormControlText(QLatin1String(item)))
        insertText(*text);
}

// clang-format off
void TForm1::ext1Click() { insertFormControl("ext1"); }
void TForm1::Password1Click() { insertFormControl("Password1"); }
void TForm1::Checkbox1Click() { insertFormControl("Checkbox1"); }
void TForm1::Radio1Click() { insertFormControl("Radio1"); }
void TForm1::Submit1Click() { insertFormControl("Submit1"); }
void TForm1::Reset1Click() { insertFormControl("Reset1"); }
void TForm1::File1Click() { insertFormControl("File1"); }
void TForm1::Hidden1Click() { insertFormControl("Hidden1"); }
void TForm1::Image1Click() { insertFormControl("Image1"); }
void TForm1::Button1Click() { insertFormControl("Button1"); }
void TForm1::Button2Click() { insertFormControl("Button2"); }
void TForm1::Select1Click() { insertFormControl("Select1"); }
void TForm1::extarea1Click() { insertFormControl("extarea1"); }
void TForm1::Label1Click() { insertFormControl("Label1"); }
void TForm1::Option1Click() { insertText(markup::optionText()); }
void TForm1::Optgroup1Click() { insertText(textlines::joinCrLf(markup::optgroupLines())); }
// clang-format on

} // namespace app
