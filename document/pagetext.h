#pragma once
// The bytes the browser tab shows a document from: the page as Save would
// write it, taken from the editor, so that previewing writes no file.

#include "document/file/documentfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace document {

struct PageText {
    QByteArray bytes;
    // The code page a page without a character set of its own is read in:
    // "utf-8" or "windows-1251".
    QString encoding;
};

// The editor's UTF-8 text (lines joined by LF) in the document's code page,
// or in UTF-8 when that code page cannot hold every character, as Save
// writes it then.
PageText pageText(QByteArrayView utf8, const DocumentFormat &format);

} // namespace document
