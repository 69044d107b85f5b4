// The editing commands of the frame: clipboard, undo, select all, delete, go to
// line, find, the matching tag, replace within the selection, background
// colour, font, highlighter.

#include "app/tform1.h"

#include "app/replacedialog.h"
#include "document/editor/editor.h"
#include "document/file/textwork.h"
#include "document/find/findbar.h"
#include "document/tform2.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/wholenumber.h"
#include "transform/textstreams.h"

using namespace platform;
using namespace transform;
using namespace document;

namespace app {

// clang-format off
void TForm1::undobClick() { onActiveEditor(&Editor::undo); }
void TForm1::redobClick() { onActiveEditor(&Editor::redo); }
void TForm1::copybClick() { onActiveEditor(&Editor::copy); }
void TForm1::cutbClick()
{
    if (TForm2 *document = ActiveDocument())
        textwork::cutSelection(*document->memo1());
}
void TForm1::pastebClick() { onActiveEditor(&Editor::paste); }
void TForm1::selectallbClick() { onActiveEditor(&Editor::selectAll); }
void TForm1::deletebClick() { onActiveEditor(&Editor::deleteSelection); }
void TForm1::matchtagmClick() { onActiveEditor(&Editor::jumpToMatchingTag); }
// clang-format on

void TForm1::gotobClick()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    const Settings settings(seams_.system.folders());
    // Here the key without "cap" gives the title: the reverse of the other boxes.
    const std::optional<QString> answer =
        seams_.dialogs.inputBox(readMessage(settings, Message::Goto), readMessage(settings, Message::Gotocap));
    const std::optional<qint32> line = parseWholeNumber(answer.value_or(QString()));
    if (line)
        document->memo1()->gotoLine(*line);
}

void TForm1::findmClick()
{
    if (TForm2 *document = ActiveDocument())
        document->findBar()->open();
}

void TForm1::replacebClick()
{
    if (!ReplaceDialog1) {
        ReplaceDialog1 = new ReplaceDialog(this);
        connect(ReplaceDialog1, &ReplaceDialog::replace, this, &TForm1::ReplaceDialog1Replace);
    }
    ReplaceDialog1->showTexts(Settings(seams_.system.folders()));
    ReplaceDialog1->show();
    ReplaceDialog1->raise();
}

void TForm1::ReplaceDialog1Replace()
{
    TForm2 *document = ActiveDocument();
    if (!document || !ReplaceDialog1)
        return;
    textwork::rewriteSelection(*document->memo1(), *textstreams::replaceIgnoringCase(ReplaceDialog1->findText(),
                                                                                     ReplaceDialog1->replaceText()));
}

void TForm1::pagecolorbClick()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    if (const std::optional<QColor> color = seams_.dialogs.chooseColor(document->memo1()->backgroundColor()))
        document->memo1()->setBackgroundColor(*color);
}

void TForm1::fontcolorbClick()
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    Editor &editor = *document->memo1();
    if (const std::optional<FontChoice> choice = seams_.dialogs.chooseFont({editor.font(), editor.fontColor()})) {
        editor.setEditorFont(choice->font);
        editor.setFontColor(choice->color);
    }
}

void TForm1::NomClick(int tag)
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    static const Highlighter byTag[] = {Highlighter::None,       Highlighter::FrameHtml, Highlighter::VBScript,
                                        Highlighter::JavaScript, Highlighter::Php,       Highlighter::Perl};
    // The design tags the highlighting items 10000 ("Нет") to 10005, in the
    // order of the table above; any other tag leaves the editor as it is.
    const int index = tag - 10000;
    if (index >= 0 && index < 6)
        document->memo1()->setHighlighter(byTag[index]);
}

} // namespace app
