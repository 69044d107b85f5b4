// The frame's commands that rewrite text already in the active document: the
// case menu, reversal, space removal, HTML to text, line numbering and change
// lines.

#include "app/tform1.h"

#include "document/editor/editor.h"
#include "document/tform2.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "transform/selectiontransforms.h"
#include "transform/strunit.h"

#include <QPointer>

using namespace platform;
using namespace transform;
using namespace document;

namespace app {

void TForm1::transformSelection(QString (*function)(const QString &))
{
    TForm2 *document = ActiveDocument();
    if (!document)
        return;
    Editor &editor = *document->memo1();
    // Without selected characters the document stays; a selection lying
    // wholly beyond the line end would otherwise turn into spaces.
    const QString selected = editor.selectedText();
    if (!selected.isEmpty())
        editor.ReplaceSelection(function(selected));
}

// clang-format off
void TForm1::N16Click() { transformSelection(StrUnit::Capitalize); }
void TForm1::N17Click() { transformSelection(StrUnit::ToUpperCase); }
void TForm1::N18Click() { transformSelection(StrUnit::ToLowerCase); }
void TForm1::N19Click() { transformSelection(StrUnit::RandomCase); }
void TForm1::RusLat1Click() { transformSelection(StrUnit::LayoutRusToLat); }
void TForm1::LatRus1Click() { transformSelection(StrUnit::LayoutLatToRus); }
void TForm1::N20Click() { transformSelection(StrUnit::InvertCase); }
void TForm1::N22Click() { transformSelection(StrUnit::Transliterate); }
void TForm1::N23Click() { transformSelection(StrUnit::Detransliterate); }
void TForm1::revbClick() { transformSelection(selectiontransforms::reverseCharacters); }
void TForm1::delspacebClick() { transformSelection(selectiontransforms::deleteSpaces); }
void TForm1::htmltextbClick() { transformSelection(selectiontransforms::StripTags); }
// clang-format on

void TForm1::numbClick()
{
    if (TForm2 *document = ActiveDocument())
        document->memo1()->setTextUtf8(
            selectiontransforms::numberLines(document->memo1()->textUtf8(), document->memo1()->lineCount() > 0));
}

void TForm1::changestrbClick()
{
    const QPointer<TForm2> document = ActiveDocument();
    if (!document)
        return;
    try {
        const Settings settings(seams_.system.folders());
        const std::optional<QString> answer = seams_.dialogs.inputBox(readMessage(settings, Message::Changestrcap),
                                                                      readMessage(settings, Message::Changestr));
        // The window may have gone while the box was up.
        if (!document)
            return;
        Editor &editor = *document->memo1();
        const QString selected = editor.selectedText();
        if (!selected.isEmpty())
            editor.ReplaceSelection(selectiontransforms::changeLines(selected, answer.value_or(QString())));
    } catch (...) {
        // Change lines never reports a failure; the document stays as it is.
    }
}

} // namespace app
