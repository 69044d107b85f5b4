#pragma once
// Loads the browser preview module (document/pagepreview.h) by its full
// path, once per run: the program maps nothing of the browser engine until
// the first page is shown.

#include "platform/moduleloader.h"

#include <QString>

namespace document {

class PreviewModule;

using LoadedPreviewModule = platform::LoadedModule<PreviewModule>;

// From the folder of the program's modules (ProgramFolders::modules); a
// module that cannot be loaded is tried again at the next call.
LoadedPreviewModule loadPreviewModule(const QString &moduleFolder);

} // namespace document
