#pragma once
// The blobs of a Paradox table (memo, formatted memo and the binary kinds):
// the first bytes in the record's leader, the whole in the .mb file beside
// the table when it is longer than the leader.

#include <QByteArray>
#include <memory>

namespace markup {

class ByteSource;

class ParadoxBlobs {
public:
    // `file` is the .mb file, or null when the table has none.
    explicit ParadoxBlobs(std::unique_ptr<ByteSource> file);
    ~ParadoxBlobs();

    // The bytes of a blob field whose record bytes are `field` (length
    // `length`); empty for an empty blob. Throws TableError when the blob
    // lies outside the .mb, or the .mb is needed and missing.
    QByteArray read(const char *field, int length);

private:
    std::unique_ptr<ByteSource> file_;
};

// The plain text of a formatted memo's bytes (its first section); empty when
// they are not laid out as a formatted memo.
QByteArray formattedMemoText(const QByteArray &blob);

} // namespace markup
