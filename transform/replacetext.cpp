#include "transform/replacetext.h"

#include "transform/textstreams.h"

namespace transform {

QString replaceAllIgnoringCase(const QString &text, const QString &find, const QString &replacement)
{
    return wholeText(*textstreams::replaceIgnoringCase(find, replacement), text);
}

} // namespace transform
