#include "document/file/filecommands.h"

#include "document/editor/editor.h"
#include "document/file/workprogress.h"
#include "platform/fileerror.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/textfile.h"
#include "platform/textlines.h"

#include <QFileInfo>
#include <cerrno>
#include <new>

using namespace platform;

namespace document {

namespace {

// Files above this size are fed to the editor in pieces.
constexpr qsizetype kFeedThreshold = 8 * 1024 * 1024;
constexpr qsizetype kPiece = 4 * 1024 * 1024;
// A tenth of a second on a slow disk (10 MB/s): the progress dialog comes
// and answers in time.
constexpr qsizetype kReadBlock = 1024 * 1024;
// A load that takes longer shows its progress.
constexpr std::chrono::milliseconds kProgressDelay(500);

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

// Refuses a file whose load would need more memory than there is: by its
// size alone where that tells, else, once `bytes` are read, by them.
class MemoryCheck {
public:
    MemoryCheck(const QString &path, qint64 size, const Seams &seams)
        : path_(path)
        , seams_(seams)
        , available_(seams.system.availableMemory())
        , tight_(available_ && loadlimits::mostPeakMemory(size) > *available_)
    {
        if (tight_ && loadlimits::leastPeakMemory(size) > *available_)
            throw noMemory(loadlimits::leastPeakMemory(size));
    }

    void check(QByteArrayView bytes) const
    {
        if (!tight_)
            return;
        const qint64 needed = loadlimits::peakMemoryOf(bytes);
        if (needed > *available_)
            throw noMemory(needed);
    }

private:
    FileError noMemory(qint64 needed) const
    {
        return FileError(
            messageText(seams_, Message::NoMemory).arg(path_, megabytes(needed), megabytes(*available_, false)));
    }

    const QString &path_;
    const Seams &seams_;
    std::optional<qint64> available_;
    bool tight_;
};

// The file's bytes, read block by block through the seam, each block told to
// `progress`; nullopt when it says to stop. A file whose load would need
// more memory than there is is refused.
std::optional<QByteArray> readHoldable(const ReadableFile &file, const QString &path, const Seams &seams,
                                       const std::function<bool(qint64 done)> &progress)
{
    const qint64 size = file.stamp().size;
    const MemoryCheck memory(path, size, seams);
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        // A file that grows meanwhile is read to its end all the same.
        if (at == bytes.size())
            bytes.resize(at + kReadBlock);
        const qint64 n = seams.system.readFileBlock(file.descriptor(), bytes.data() + at,
                                                    qMin<qint64>(kReadBlock, bytes.size() - at));
        if (n < 0)
            file.fail(qt_error_string(errno));
        if (n == 0)
            break;
        at += n;
        if (!progress(at))
            return std::nullopt;
    }
    bytes.truncate(at);
    memory.check(bytes);
    return bytes;
}

// nullopt when cancelled.
std::optional<LoadedDocument> loadHoldable(Editor &editor, const QString &path, QWidget *progressParent,
                                           const Seams &seams)
{
    const ReadableFile file(path);
    // Reading and feeding the editor count alike.
    const qint64 size = file.stamp().size;
    WorkProgress progress(progressParent, path, 2 * size, kProgressDelay);
    std::optional<QByteArray> read = readHoldable(file, path, seams, [&](qint64 done) { return progress.step(done); });
    if (!read)
        return std::nullopt;
    QByteArray bytes = std::move(*read);
    LoadedDocument loaded;
    loaded.stamp = file.stamp();
    bool zeroBytes = false;
    if (bytes.size() <= kFeedThreshold) {
        const DecodedDocument decoded = decodeDocumentFile(std::move(bytes));
        if (decoded.longestLine > loadlimits::kLongestLine)
            throw longLine(seams, path);
        editor.loadUtf8(decoded.utf8, decoded.characters);
        // A file of a lone line break holds one empty line, not none.
        if (decoded.utf8.isEmpty() && decoded.lines == 1)
            editor.appendLine(QString());
        loaded.format = decoded.format;
        zeroBytes = decoded.zeroBytes;
    } else {
        const auto shown = [&](qsizetype done) { return progress.step(size + done); };
        const FedDocument fed = feedDocument(editor, bytes, shown);
        if (fed.end == FedDocument::End::Cancelled)
            return std::nullopt;
        if (fed.end == FedDocument::End::LongLine)
            throw longLine(seams, path);
        if (fed.end == FedDocument::End::TooLarge)
            throw FileError(messageText(seams, Message::TooLarge).arg(path, megabytes(loadlimits::kLargestText)));
        loaded.format = fed.format;
        zeroBytes = fed.zeroBytes;
    }
    editor.markSaved();
    if (zeroBytes)
        seams.dialogs.information(messageText(seams, Message::ZeroBytes).arg(path));
    return loaded;
}

} // namespace

std::optional<LoadedDocument> loadDocumentFile(Editor &editor, const QString &path, QWidget *progressParent,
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

QStringList readInsertableFile(const QString &path, const Seams &seams)
{
    QByteArray bytes = readFileBytes(path, kTextFileLimit);
    MemoryCheck(path, bytes.size(), seams).check(bytes);
    // What stands behind a zero byte is not put in.
    const qsizetype zero = bytes.indexOf('\0');
    if (textlines::longestLineBytes(QByteArrayView(bytes).first(zero >= 0 ? zero : bytes.size()))
        > loadlimits::kLongestLine)
        throw longLine(seams, path);
    return textFileLines(std::move(bytes)).lines;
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
