#pragma once
// What a document window knows of its file, set as one value: its caption,
// the file the file dialogs last chose for it, the format it is written back
// in and whether the file its caption names failed to load.

#include "document/documentfile.h"

#include <QString>

namespace document {

struct DocumentState {
    DocumentState(const QString &title = QString(), const QString &chosenFile = QString(),
                  const DocumentFormat &fileFormat = DocumentFormat(), bool loadFailed = false)
        : caption(title), DocumentPath(chosenFile), format(fileFormat), notLoaded(loadFailed)
    {
    }

    // The window's title: a file path, or "New" and a number.
    QString caption;
    // The file this document was last opened from or saved to through the
    // file dialogs; empty otherwise.
    QString DocumentPath;
    // Line-break style and code page the document is written back with.
    DocumentFormat format;
    // The file named by the caption could not be read, or its load was
    // cancelled: the window has no claim on that file.
    bool notLoaded = false;

    // The file Save writes to, or empty when Save must ask for a name. A
    // relative caption names a file in the current folder.
    QString saveTarget() const;
};

} // namespace document
