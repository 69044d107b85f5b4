#include "document/file/loadlimits.h"

#include "document/file/documentfile.h"

using namespace platform;

namespace document {

namespace loadlimits {

namespace {

// The pieces being decoded and what the editor takes before any text.
constexpr qint64 kFixed = 16 * 1024 * 1024;

} // namespace

// Measured per byte: the file's bytes are held while the editor takes the
// text and a style byte for each text byte; a UTF-8 text never outgrows the
// file, a Windows-1251 one grows while it is fed (reallocation, 3.5 per text
// byte in all). Each line costs about 7 bytes of line index, and the line the
// caret stands on is laid out at about 6 bytes per byte.
qint64 peakMemory(qint64 fileBytes, qint64 textBytes, qint64 lines, qint64 longestLine, bool windows1251)
{
    const qint64 text = windows1251 ? fileBytes + textBytes * 7 / 2 : 3 * fileBytes;
    return kFixed + text + 7 * lines + 6 * longestLine;
}

// A line costs at least one byte of the file, so lines and the longest line
// together take at most 7 per byte; a Windows-1251 byte decodes to at most
// three text bytes and a CR LF pair to one.
qint64 leastPeakMemory(qint64 fileBytes)
{
    return kFixed + fileBytes * 11 / 4;
}

qint64 mostPeakMemory(qint64 fileBytes)
{
    return kFixed + fileBytes + fileBytes * 21 / 2 + 7 * fileBytes;
}

qint64 peakMemoryOf(QByteArrayView fileBytes)
{
    const codepage::CodePage page = codepage::detect(fileBytes);
    DocumentDecoder decoder(page);
    constexpr qsizetype piece = 4 * 1024 * 1024;
    qint64 text = 0;
    for (qsizetype at = 0; at < fileBytes.size(); at += piece)
        text += decoder.feed(fileBytes.sliced(at, qMin(piece, fileBytes.size() - at))).utf8.size();
    return peakMemory(fileBytes.size(), text, decoder.lines(), decoder.longestLine(),
                      page == codepage::CodePage::Windows1251);
}

} // namespace loadlimits

} // namespace document
