#include "document/filecommands.h"

#include "document/editor.h"
#include "document/workprogress.h"
#include "platform/fileerror.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/textfile.h"

#include <QFileInfo>
#include <new>

using namespace platform;

namespace document {

namespace {

// Files above this size are fed to the editor in pieces, under a progress dialog.
constexpr qsizetype kProgressThreshold = 8 * 1024 * 1024;
constexpr qsizetype kPiece = 4 * 1024 * 1024;

// Rounded up for what is needed, down for what there is.
QString megabytes(qint64 bytes, bool up = true)
{
    return QString::number((bytes + (up ? (1 << 20) - 1 : 0)) >> 20);
}

QString messageText(const Seams &seams, Message message)
{
    return readMessage(Settings(seams.system.folders()), message);
}

FileError longLine(const Seams &seams, const QString &path)
{
    return FileError(messageText(seams, Message::LongLine).arg(path, megabytes(loadlimits::kLongestLine)));
}

// Reads the file, refusing it when its load would need more memory than
// there is: by its size alone where that tells, else by its bytes.
QByteArray readHoldable(const QString &path, const Seams &seams)
{
    const std::optional<qint64> available = seams.system.availableMemory();
    const qint64 size = QFileInfo(path).size();
    const bool tight = available && loadlimits::mostPeakMemory(size) > *available;
    const auto noMemory = [&](qint64 needed) {
        return FileError(
            messageText(seams, Message::NoMemory).arg(path, megabytes(needed), megabytes(*available, false)));
    };
    if (tight && loadlimits::leastPeakMemory(size) > *available)
        throw noMemory(loadlimits::leastPeakMemory(size));
    QByteArray bytes = readFileBytes(path);
    if (tight) {
        const qint64 needed = loadlimits::peakMemoryOf(bytes);
        if (needed > *available)
            throw noMemory(needed);
    }
    return bytes;
}

// nullopt when cancelled.
std::optional<DocumentFormat> loadHoldable(Editor &editor, const QString &path, QWidget *progressParent,
                                           const Seams &seams)
{
    QByteArray bytes = readHoldable(path, seams);
    DocumentFormat format;
    bool zeroBytes = false;
    if (bytes.size() <= kProgressThreshold) {
        const DecodedDocument decoded = decodeDocumentFile(std::move(bytes));
        if (decoded.longestLine > loadlimits::kLongestLine)
            throw longLine(seams, path);
        editor.loadUtf8(decoded.utf8, decoded.characters);
        // A file of a lone line break holds one empty line, not none.
        if (decoded.utf8.isEmpty() && decoded.lines == 1)
            editor.appendLine(QString());
        format = decoded.format;
        zeroBytes = decoded.zeroBytes;
    } else {
        WorkProgress progress(progressParent, path, bytes.size(), std::chrono::milliseconds(0));
        const auto shown = [&](qsizetype done) { return progress.step(done); };
        const FedDocument fed = feedDocument(editor, bytes, shown);
        if (fed.end == FedDocument::End::Cancelled)
            return std::nullopt;
        if (fed.end == FedDocument::End::LongLine)
            throw longLine(seams, path);
        if (fed.end == FedDocument::End::TooLarge)
            throw FileError(messageText(seams, Message::TooLarge).arg(path, megabytes(loadlimits::kLargestText)));
        format = fed.format;
        zeroBytes = fed.zeroBytes;
    }
    editor.markSaved();
    if (zeroBytes)
        seams.dialogs.information(messageText(seams, Message::ZeroBytes).arg(path));
    return format;
}

} // namespace

std::optional<DocumentFormat> loadDocumentFile(Editor &editor, const QString &path, QWidget *progressParent,
                                               const Seams &seams)
{
    try {
        return loadHoldable(editor, path, progressParent, seams);
    } catch (const std::bad_alloc &) {
        // Whatever the editor got is dropped; freeing needs no memory.
        editor.loadUtf8(QByteArray(), 0);
        throw FileError(messageText(seams, Message::LoadMemory).arg(path));
    }
}

FedDocument feedDocument(Editor &editor, QByteArrayView bytes, const std::function<bool(qsizetype done)> &progress,
                         qint64 largestText)
{
    FedDocument fed;
    DocumentDecoder decoder(codepage::detect(bytes));
    editor.beginLoad(bytes.size());
    qint64 text = 0;
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        const qsizetype size = qMin(kPiece, bytes.size() - at);
        const DocumentDecoder::Chunk chunk = decoder.feed(bytes.sliced(at, size));
        text += chunk.utf8.size();
        if (decoder.longestLine() > loadlimits::kLongestLine)
            fed.end = FedDocument::End::LongLine;
        else if (text > largestText)
            fed.end = FedDocument::End::TooLarge;
        else
            editor.appendLoadChunk(chunk.utf8.data(), chunk.utf8.size(), chunk.characters);
        if (fed.end == FedDocument::End::Whole && !progress(at + size))
            fed.end = FedDocument::End::Cancelled;
        if (fed.end != FedDocument::End::Whole) {
            editor.endLoad();
            editor.loadUtf8(QByteArray(), 0);
            return fed;
        }
    }
    editor.endLoad();
    fed.format = decoder.format();
    fed.zeroBytes = decoder.sawZeroByte();
    return fed;
}

DocumentFormat saveDocumentFile(Editor &editor, const QString &path, DocumentFormat format, const Seams &seams)
{
    bool asUtf8 = false;
    try {
        asUtf8 = writeDocumentFile(path, editor.textUtf8(), editor.lineCount(), format);
    } catch (const PartialWriteError &e) {
        throw FileError(messageText(seams, Message::SaveIncomplete).arg(e.path, e.reason, e.copy));
    }
    if (asUtf8)
        seams.dialogs.information(messageText(seams, Message::Utf8Saved).arg(path));
    editor.markSaved();
    return format;
}

} // namespace document
