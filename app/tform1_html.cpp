// Writing HTML, in the Tools menu: the check of the page with its next and
// previous problem, and the options of what the editors do as tags are typed.

#include "app/tform1.h"

#include "app/editoroptions.h"
#include "document/check/pagecheckpanel.h"
#include "document/tform2.h"

using namespace document;

namespace app {

void TForm1::checkmClick()
{
    if (TForm2 *document = ActiveDocument())
        document->htmlCheck()->check(document->caption());
}

void TForm1::nextproblemmClick()
{
    if (TForm2 *document = ActiveDocument())
        document->htmlCheck()->showNext();
}

void TForm1::prevproblemmClick()
{
    if (TForm2 *document = ActiveDocument())
        document->htmlCheck()->showPrevious();
}

void TForm1::suggesttagsmClick()
{
    applyEditorOptions();
}

void TForm1::closetagsmClick()
{
    applyEditorOptions();
}

void TForm1::applyEditorOptions()
{
    for (TForm2 *document : documents())
        options_->applyTo(*document->memo1());
}

} // namespace app
