#include "document/pagecheckloader.h"

#include "document/pagecheck.h"

namespace document {

LoadedPageCheckModule loadPageCheckModule(const QString &moduleFolder)
{
    return loadModule<PageCheckModule>(moduleFolder + QStringLiteral("quillstone-htmlcheck.so"),
                                       QStringLiteral("The file is no page check module of this program."));
}

} // namespace document
