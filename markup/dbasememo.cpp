#include "markup/dbasememo.h"

#include "markup/binaryread.h"
#include "markup/tableerror.h"
#include "markup/tablefiles.h"

namespace markup {

using namespace binaryread;

namespace {

constexpr qint64 kMemoHead = 8;
constexpr char kEndOfText = 0x1A;
constexpr qint64 kScanPiece = 4096;

// dBASE's memo editor ends the lines it wraps with a soft return; the text
// runs on across it.
QByteArray withoutSoftReturns(QByteArray text)
{
    return text.replace("\x8D\n", "");
}

} // namespace

DbaseMemo::DbaseMemo(std::unique_ptr<ByteSource> file, Kind kind) : file_(std::move(file)), kind_(kind)
{
    if (!file_ || kind_ == Kind::DBaseIII)
        return;
    // A header too short to name a size keeps the usual one; reads then fail
    // on their own.
    if (const char *header = file_->view(0, 22)) {
        const qint64 size = kind_ == Kind::FoxPro ? be16(header + 6) : le16(header + 20);
        if (size > 0)
            blockSize_ = size;
    }
}

DbaseMemo::~DbaseMemo() = default;

QByteArray DbaseMemo::read(quint32 block)
{
    if (block == 0)
        return QByteArray();
    if (!file_)
        throw TableError("a memo in a missing memo file");
    const qint64 at = qint64(block) * blockSize_;
    if (kind_ == Kind::FoxPro) {
        const char *head = viewBytes(*file_, at, kMemoHead);
        return readBytes(*file_, at + kMemoHead, be32(head + 4));
    }
    // dBASE IV marks its memos and counts their head in the length; a memo
    // without the mark is one of dBASE III, ended by 0x1A.
    const char *head = file_->view(at, kMemoHead);
    if (head && le32(head) == 0x0008FFFFu) {
        const qint64 length = le32(head + 4);
        if (length < kMemoHead)
            throw TableError("a memo shorter than its head");
        return withoutSoftReturns(readBytes(*file_, at + kMemoHead, length - kMemoHead));
    }
    if (at >= file_->size())
        throw TableError("a memo outside the memo file");
    QByteArray text;
    for (qint64 from = at; from < file_->size(); from += kScanPiece) {
        const qint64 n = qMin(kScanPiece, file_->size() - from);
        const QByteArrayView piece(viewBytes(*file_, from, n), n);
        const qsizetype end = piece.indexOf(kEndOfText);
        if (end >= 0) {
            text.append(piece.first(end));
            return withoutSoftReturns(text);
        }
        text.append(piece);
    }
    return withoutSoftReturns(text);
}

} // namespace markup
