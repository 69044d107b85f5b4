#include "document/filecommands.h"

#include "document/documentfile.h"
#include "document/editor.h"
#include "document/tform2.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

// Files above this size are fed to the editor in pieces, under a progress dialog.
constexpr qsizetype kProgressThreshold = 8 * 1024 * 1024;
constexpr qsizetype kPiece = 4 * 1024 * 1024;

} // namespace

bool loadDocumentFile(TForm2 &document, const QString &path, QWidget *progressParent)
{
    Editor &editor = *document.Memo1;
    if (QFileInfo(path).size() <= kProgressThreshold) {
        const DecodedDocument decoded = readDocumentFile(path);
        editor.loadUtf8(decoded.utf8, decoded.characters);
        // A file of a lone line break holds one empty line, not none.
        if (decoded.utf8.isEmpty() && decoded.lines == 1)
            editor.appendLine(QString());
        document.format = decoded.format;
        return true;
    }
    const QByteArray bytes = readFileBytes(path);

    QProgressDialog progress(progressParent);
    progress.setLabelText(path);
    progress.setRange(0, 1000);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);
    const auto shown = [&](qsizetype done) {
        progress.setValue(int(done * 1000 / bytes.size()));
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    if (feedDocument(editor, bytes, &document.format, shown))
        return true;
    document.format = DocumentFormat();
    return false;
}

bool feedDocument(Editor &editor, QByteArrayView bytes, DocumentFormat *format,
                  const std::function<bool(qsizetype done)> &progress)
{
    DocumentDecoder decoder(codepage::detect(bytes));
    editor.beginLoad(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const DocumentDecoder::Chunk chunk = decoder.feed(bytes.sliced(at, qMin(kPiece, bytes.size() - at)));
        editor.appendLoadChunk(chunk.utf8.data(), chunk.utf8.size(), chunk.characters);
        if (!progress(at + qMin(kPiece, bytes.size() - at))) {
            editor.endLoad();
            editor.loadUtf8(QByteArray(), 0);
            return false;
        }
    }
    editor.endLoad();
    *format = decoder.format();
    return true;
}

void saveDocumentFile(TForm2 &document, const QString &path, const Seams &seams)
{
    if (writeDocumentFile(path, document.Memo1->textUtf8(), document.Memo1->lineCount(), document.format))
        seams.dialogs.information(readMessage(Settings(seams.system.folders()), Message::Utf8Saved).arg(path));
    document.Memo1->setModified(false);
}
