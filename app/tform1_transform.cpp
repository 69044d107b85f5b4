// The frame's commands that rewrite text already in the active document: the
// case menu, reversal, space removal, HTML to text, line numbering and change
// lines.

#include "app/tform1.h"

#include "document/editor/editor.h"
#include "document/file/textwork.h"
#include "document/tform2.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "transform/selectiontransforms.h"
#include "transform/strunit.h"
#include "transform/textstreams.h"

#include <QPointer>

using namespace platform;
using namespace transform;
using namespace document;

namespace app {

void TForm1::transformSelection(std::unique_ptr<TextStream> stream)
{
    // Without selected characters the document stays; a selection lying
    // wholly beyond the line end would otherwise turn into spaces.
    if (TForm2 *document = ActiveDocument())
        textwork::rewriteSelection(*document->memo1(), *stream);
}

// clang-format off
void TForm1::N16Click() { transformSelection(textstreams::capitalize()); }
void TForm1::N17Click() { transformSelection(textstreams::eachCharacter(StrUnit::ToUpperCase)); }
void TForm1::N18Click() { transformSelection(textstreams::eachCharacter(StrUnit::ToLowerCase)); }
void TForm1::N19Click() { transformSelection(textstreams::eachCharacter(StrUnit::RandomCase)); }
void TForm1::RusLat1Click() { transformSelection(textstreams::eachCharacter(StrUnit::LayoutRusToLat)); }
void TForm1::LatRus1Click() { transformSelection(textstreams::eachCharacter(StrUnit::LayoutLatToRus)); }
void TForm1::N20Click() { transformSelection(textstreams::eachCharacter(StrUnit::InvertCase)); }
void TForm1::N22Click() { transformSelection(textstreams::eachCharacter(StrUnit::Transliterate)); }
void TForm1::N23Click() { transformSelection(textstreams::detransliterate()); }
void TForm1::revbClick() { transformSelection(textstreams::reverse()); }
void TForm1::delspacebClick() { transformSelection(textstreams::eachCharacter(selectiontransforms::deleteSpaces)); }
void TForm1::htmltextbClick() { transformSelection(textstreams::stripTags()); }
// clang-format on

void TForm1::numbClick()
{
    if (TForm2 *document = ActiveDocument()) {
        Editor &editor = *document->memo1();
        textwork::rewriteText(editor, *textstreams::numberLines(editor.lineCount() > 0));
    }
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
        textwork::rewriteSelection(*document->memo1(), *textstreams::changeLines(answer.value_or(QString())));
    } catch (...) {
        // Change lines never reports a failure; the document stays as it is.
    }
}

} // namespace app
