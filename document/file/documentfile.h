#pragma once
// The document file format. A file is split into lines at CR LF, lone LF,
// lone CR and NUL; the editor holds the lines as UTF-8 joined by LF, with no
// break after the last one. Writing puts the document's own break after every
// line, the last one included. The format also remembers the code page the
// file was read in, so that it is written back in it.

#include "platform/codepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace document {

enum class LineBreak { CrLf, Lf, Cr };

struct DocumentFormat {
    LineBreak lineBreak = LineBreak::CrLf;
    platform::codepage::CodePage codePage = platform::codepage::CodePage::Utf8;
};

struct DecodedDocument {
    QByteArray utf8;       // lines joined by LF, no break after the last
    qint64 characters = 0; // code points, line breaks not counted
    qint64 lines = 0;
    qint64 longestLine = 0; // bytes of the file, the break not counted
    bool zeroBytes = false; // the file held a zero byte, read as a break
    DocumentFormat format;
};

// Decodes a file piece by piece, for feeding a large file to the editor. The
// code page is settled beforehand from the whole file (codepage::detect).
class DocumentDecoder {
public:
    explicit DocumentDecoder(platform::codepage::CodePage page);

    struct Chunk {
        QByteArrayView utf8;   // valid until the next feed()
        qint64 characters = 0; // code points in this piece
    };
    // A break at the end of a piece is held back until the next piece shows
    // whether the file ends there.
    Chunk feed(QByteArrayView fileBytes);

    // Totals so far; after the last piece they describe the whole file.
    qint64 characters() const { return characters_; }
    qint64 lines() const { return breaks_ + (lineOpen_ ? 1 : 0); }
    // The longest line in bytes of the file, its break not counted.
    qint64 longestLine() const { return qMax(longest_, consumed_ - lineStart_); }
    bool sawZeroByte() const { return sawZero_; }
    DocumentFormat format() const;

    // Room the UTF-8 output of the file bytes needs at most.
    static qsizetype maxDecodedSize(QByteArrayView fileBytes, platform::codepage::CodePage page);
    // Decodes into dst, which has room for maxDecodedSize(). On a fresh UTF-8
    // decoder dst may be the start of the file bytes themselves (decoding in
    // place). Returns the end of the output.
    char *decodeInto(QByteArrayView fileBytes, char *dst);

private:
    platform::codepage::CodePage page_;
    QByteArray buffer_;
    qint64 characters_ = 0;
    qint64 breaks_ = 0;
    bool lineOpen_ = false;     // text since the last break
    bool pendingBreak_ = false; // a break not yet written out
    bool afterCr_ = false;      // the last byte was CR: an LF now belongs to it
    bool sawCr_ = false;
    bool sawLf_ = false;
    bool sawZero_ = false;
    qint64 consumed_ = 0;  // file bytes decoded so far
    qint64 lineStart_ = 0; // where the present line starts in the file
    qint64 longest_ = 0;   // of the lines ended so far
};

DecodedDocument decodeDocument(QByteArrayView fileBytes);

// Characters that Windows-1251 cannot hold become '?' and clear *lossless.
QByteArray encodeDocument(QByteArrayView utf8, const DocumentFormat &format, bool *lossless = nullptr);

// Decodes a file's bytes, in their own buffer when the text fits in it.
DecodedDocument decodeDocumentFile(QByteArray &&fileBytes);
// Throws FileError naming the file and the reason.
DecodedDocument readDocumentFile(const QString &path);
// Writes through a temporary file, so a failure leaves the old file whole;
// throws FileError naming the file and the reason. A Windows-1251 document
// holding a character outside the code page is written as UTF-8 instead:
// format.codePage becomes UTF-8 and the result is true. `lines` is the
// number of lines the text holds: an empty text holds none or a single empty
// line, which is written as one break.
bool writeDocumentFile(const QString &path, QByteArrayView utf8, qsizetype lines, DocumentFormat &format);

} // namespace document
