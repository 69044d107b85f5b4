#pragma once
// A fuzzing input stands for a table and the files beside it: its parts,
// split at a marker line, are the files named in order. A missing part is a
// missing file.

#include "markup/tablefiles.h"

#include <QByteArray>
#include <QStringList>
#include <memory>

namespace fuzzfiles {

// The marker between the parts of an input (also the fuzzers' dictionary).
inline const QByteArray kMarker("\n#QSFILE#\n");

inline std::unique_ptr<markup::MemoryFolder> folderOf(const uint8_t *data, size_t size, const QStringList &names)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    auto folder = std::make_unique<markup::MemoryFolder>();
    qsizetype at = 0;
    for (const QString &name : names) {
        const qsizetype end = input.indexOf(kMarker, at);
        folder->add(name, input.mid(at, end < 0 ? -1 : end - at));
        if (end < 0)
            break;
        at = end + kMarker.size();
    }
    return folder;
}

} // namespace fuzzfiles
