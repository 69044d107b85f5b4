#pragma once
// What the editor can hold. It lays every line out whole, for the load and
// again for each change of the line, at about a second per megabyte of line:
// a line longer than kLongestLine is refused, and so is a text larger than
// the editor can address. Loading takes memory in
// proportion to the file's bytes, its decoded text and its lines; a file
// whose load would need more than the system has available is refused before
// the editor gets any of it. The factors are the loader's measured peaks
// (bench_document_opensave, --open-memory).

#include <QByteArrayView>
#include <QtGlobal>

namespace document {

namespace loadlimits {

// Bytes of one line as the file stores them, its break not counted.
constexpr qint64 kLongestLine = 4 * 1024 * 1024;
// Bytes of UTF-8 text: the editor counts its positions in 32 bits.
constexpr qint64 kLargestText = (qint64(1) << 31) - 1;

// The loader's peak memory for a file of this shape. textBytes: the UTF-8
// text the editor receives.
qint64 peakMemory(qint64 fileBytes, qint64 textBytes, qint64 lines, qint64 longestLine, bool windows1251);
// The least and the most that peak can be for a file of this size, whatever
// it holds.
qint64 leastPeakMemory(qint64 fileBytes);
qint64 mostPeakMemory(qint64 fileBytes);
// The peak for these very bytes, found by decoding them once without the editor.
qint64 peakMemoryOf(QByteArrayView fileBytes);

} // namespace loadlimits

} // namespace document
