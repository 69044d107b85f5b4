#include "document/recoverydocument.h"

#include "document/editor.h"
#include "document/filecommands.h"
#include "document/tform2.h"

#include <QFileInfo>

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
    const Editor &editor = *document.Memo1;
    RecoveryCopy copy;
    copy.caption = document.caption();
    copy.documentPath = document.DocumentPath;
    if (const QString target = saveTarget(document); !target.isEmpty())
        copy.file = QFileInfo(target).absoluteFilePath();
    copy.notLoaded = document.notLoaded;
    copy.format = document.format;
    copy.caretLine = editor.caretLine();
    copy.caretColumn = editor.caretColumn();
    copy.modified = editor.isModified();
    copy.text = editor.copyOfTextUtf8();
    copy.oneEmptyLine = copy.text.isEmpty() && editor.lineCount() == 1;
    return copy;
}

void restoreInto(TForm2 &document, const RecoveryCopy &copy, const QString &newCaption)
{
    Editor &editor = *document.Memo1;
    editor.loadUtf8(copy.text, charactersOf(copy.text));
    if (copy.oneEmptyLine)
        editor.appendLine(QString());
    editor.setCaret(copy.caretLine, copy.caretColumn);
    editor.markUnsaved();
    editor.setModified(true);
    if (copy.isNewDocument())
        document.setCaption(newCaption);
    else if (!copy.file.isEmpty() && QFileInfo(copy.caption).absoluteFilePath() != copy.file)
        document.setCaption(copy.file);
    else
        document.setCaption(copy.caption);
    document.DocumentPath = copy.documentPath;
    document.format = copy.format;
    document.notLoaded = copy.notLoaded;
}
