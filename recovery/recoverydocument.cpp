#include "recovery/recoverydocument.h"

#include "document/editor/editor.h"
#include "document/tform2.h"

#include <QFileInfo>

using namespace platform;
using namespace document;

namespace recovery {

namespace {

// Code points of the editor's bytes, line breaks not counted.
qint64 charactersOf(QByteArrayView utf8)
{
    qint64 count = 0;
    for (const char c : utf8)
        count += (c & 0xC0) != 0x80 && c != '\n';
    return count;
}

} // namespace

RecoveryCopy copyOf(const TForm2 &document)
{
    const Editor &editor = *document.memo1();
    RecoveryCopy copy;
    const DocumentState &state = document.state();
    copy.caption = state.caption;
    copy.documentPath = state.DocumentPath;
    copy.file = state.saveTarget();
    copy.notLoaded = state.notLoaded;
    copy.format = state.format;
    copy.caretLine = editor.caretLine();
    copy.caretColumn = editor.caretColumn();
    copy.modified = editor.isModified();
    copy.text = editor.copyOfTextUtf8();
    copy.oneEmptyLine = copy.text.isEmpty() && editor.lineCount() == 1;
    return copy;
}

void restoreInto(TForm2 &document, const RecoveryCopy &copy, const QString &newCaption)
{
    Editor &editor = *document.memo1();
    editor.loadUtf8(copy.text, charactersOf(copy.text));
    if (copy.oneEmptyLine)
        editor.appendLine(QString());
    editor.setCaret(copy.caretLine, copy.caretColumn);
    DocumentState state(copy.caption);
    state.DocumentPath = copy.documentPath;
    state.format = copy.format;
    state.notLoaded = copy.notLoaded;
    if (copy.isNewDocument())
        state.setCaption(newCaption);
    else if (!copy.file.isEmpty() && QFileInfo(copy.caption).absoluteFilePath() != copy.file)
        state.setCaption(copy.file);
    if (copy.fileChangedSince()) {
        // The file is newer than the copy: the copy has no claim on it, so
        // Save does not write over it unasked.
        state.DocumentPath.clear();
        state.notLoaded = true;
    } else if (!copy.file.isEmpty()) {
        // The file is as the copy knew it: a change from now on is another program's.
        state.stamp = FileStamp::of(copy.file);
    }
    document.setFile(state);
    // The window's file as the copy had it, but its text in no file.
    editor.markUnsaved();
    editor.setModified(true);
}

} // namespace recovery
