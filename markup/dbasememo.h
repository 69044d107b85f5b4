#pragma once
// The memo file of a dBASE table: .dbt of dBASE III (text ended by 0x1A in
// 512-byte blocks), .dbt of dBASE IV to 7 (blocks of the size its header
// names, each memo led by its length) or .fpt of FoxPro (likewise, big
// endian).

#include <QByteArray>
#include <memory>

namespace markup {

class ByteSource;

class DbaseMemo {
public:
    enum class Kind { DBaseIII, DBaseIV, FoxPro };
    // `file` is null when the table has no memo file.
    DbaseMemo(std::unique_ptr<ByteSource> file, Kind kind);
    ~DbaseMemo();

    // The bytes of the memo that starts at a block; empty for block 0.
    // Throws TableError when the memo lies outside the file, or the file is
    // needed and missing.
    QByteArray read(quint32 block);

private:
    std::unique_ptr<ByteSource> file_;
    Kind kind_;
    qint64 blockSize_ = 512;
};

} // namespace markup
