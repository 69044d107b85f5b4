#include "document/filecommands.h"

#include "document/documentfile.h"
#include "document/editor.h"
#include "document/tform2.h"
#include "platform/seams.h"
#include "platform/textfile.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

// Files above this size are fed to the editor in pieces, under a progress dialog.
constexpr qsizetype kProgressThreshold = 8 * 1024 * 1024;
constexpr qsizetype kPiece = 4 * 1024 * 1024;

} // namespace

void loadDocumentFile(TForm2 &document, const QString &path, QWidget *progressParent)
{
    Editor &editor = *document.Memo1;
    if (QFileInfo(path).size() <= kProgressThreshold) {
        const DecodedDocument decoded = readDocumentFile(path);
        editor.loadUtf8(decoded.utf8, decoded.characters);
        document.format = decoded.format;
        return;
    }
    const QByteArray bytes = readFileBytes(path);

    QProgressDialog progress(progressParent);
    progress.setLabelText(path);
    progress.setRange(0, int(bytes.size() / kPiece) + 1);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);

    DocumentDecoder decoder(codepage::detect(bytes));
    editor.beginLoad();
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const QByteArrayView piece(bytes.constData() + at, qMin(kPiece, bytes.size() - at));
        const DocumentDecoder::Chunk chunk = decoder.feed(piece);
        editor.appendLoadChunk(chunk.utf8.data(), chunk.utf8.size(), chunk.characters);
        progress.setValue(int(at / kPiece) + 1);
        QApplication::processEvents();
        if (progress.wasCanceled()) {
            editor.endLoad();
            editor.loadUtf8(QByteArray(), 0);
            document.format = DocumentFormat();
            return;
        }
    }
    editor.endLoad();
    document.format = decoder.format();
}

void saveDocumentFile(TForm2 &document, const QString &path, Dialogs &dialogs)
{
    if (writeDocumentFile(path, document.Memo1->textUtf8(), document.format))
        dialogs.information(QStringLiteral("В документе есть знаки, которых нет в кодировке Windows-1251, "
                                           "поэтому файл «%1» сохранён в кодировке UTF-8.")
                                .arg(path));
    document.Memo1->setModified(false);
}
