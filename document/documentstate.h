#pragma once
// What a document window knows of its file, set as one value: its caption
// and the file it names, the file the file dialogs last chose for it, the
// format it is written back in and whether the file its caption names failed
// to load.

#include "document/documentfile.h"

#include <QString>

namespace document {

struct DocumentState {
    DocumentState(const QString &title = QString(), const QString &chosenFile = QString(),
                  const DocumentFormat &fileFormat = DocumentFormat(), bool loadFailed = false)
        : DocumentPath(chosenFile), format(fileFormat), notLoaded(loadFailed)
    {
        setCaption(title);
    }

    // The window's title: a file path, or "New" and a number.
    QString caption;
    // The file the caption names, made full against the current folder when
    // the window took the caption, so that a later move of the current
    // folder cannot send the document elsewhere.
    QString file;
    // The file this document was last opened from or saved to through the
    // file dialogs; empty otherwise.
    QString DocumentPath;
    // Line-break style and code page the document is written back with.
    DocumentFormat format;
    // The file named by the caption could not be read, or its load was
    // cancelled: the window has no claim on that file.
    bool notLoaded = false;

    // Gives the window a new title and the file that title names now.
    void setCaption(const QString &title);
    // The file Save writes to, as a full path, or empty when Save must ask
    // for a name.
    QString saveTarget() const;
    // The file the document's page stands for, as a full path: the addresses
    // in it are relative to that file's folder. The file the dialogs chose,
    // else the one the caption names (a file named at start-up), also when
    // it did not load; empty for a document that has no file.
    QString pageFile() const;
};

} // namespace document
