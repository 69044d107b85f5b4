#pragma once
// Loads the page check module (document/pagecheck.h) by its full path, once
// per run: the program maps nothing of the checker until a page is first
// checked.

#include "document/moduleloader.h"

#include <QString>

namespace document {

class PageCheckModule;

using LoadedPageCheckModule = LoadedModule<PageCheckModule>;

// From the folder of the program's modules (ProgramFolders::modules); a
// module that cannot be loaded is tried again at the next call.
LoadedPageCheckModule loadPageCheckModule(const QString &moduleFolder);

} // namespace document
