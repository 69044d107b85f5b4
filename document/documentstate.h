#pragma once
// What a document window knows of its file, set as one value: its caption
// and the file it names, the file the file dialogs last chose for it, the
// format it is written back in, whether the file its caption names failed
// to load, and how that file was when this window last read or wrote it.

#include "document/file/documentfile.h"
#include "platform/filestamp.h"

#include <QString>
#include <optional>

namespace document {

struct DocumentState {
    // A window that has no title yet.
    DocumentState() = default;
    // A window with a title and nothing known of the file the title names: a
    // new document ("New1"), or a file not looked at yet.
    explicit DocumentState(const QString &title) { setCaption(title); }
    // The file the title names, read in that format; stamp: the file as it
    // was read (a stamp of no file when there was none).
    static DocumentState loaded(const QString &title, const DocumentFormat &fileFormat,
                                const platform::FileStamp &fileStamp);
    // The file the title names could not be read, or its load was cancelled.
    static DocumentState loadFailed(const QString &title);
    // The file chosen in the Save As dialog and written there in that format:
    // the window's title and DocumentPath from now on.
    static DocumentState savedAs(const QString &chosenFile, const DocumentFormat &fileFormat,
                                 const platform::FileStamp &fileStamp);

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
    // The file Save writes to as it was loaded or last saved (a stamp of no
    // file when there was none); nullopt when nothing is known of it.
    std::optional<platform::FileStamp> stamp;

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
    // Whether another program changed the file Save writes to since it was
    // loaded or last saved (rewrote it, replaced it, or made it where there
    // was none). False when nothing is known, or when the file is gone:
    // writing it then loses nothing.
    bool fileChangedOnDisk() const;
};

} // namespace document
