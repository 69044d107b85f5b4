#pragma once
// The order a table's records are walked in, as file offsets of the records:
// either runs of records that lie one after the other (a table's own order:
// its data blocks, or the whole record area of a dBASE file), or the offsets
// one by one (the order of an index).

#include <QtGlobal>
#include <vector>

namespace markup {

class RecordOrder {
public:
    struct Run {
        qint64 start; // offset of the first record
        qint64 count;
        qint64 stride; // bytes from one record to the next
    };

    RecordOrder() = default;
    static RecordOrder ofRuns(std::vector<Run> runs);
    static RecordOrder ofOffsets(std::vector<qint64> offsets);

    qint64 size() const { return size_; }
    // The records from the `from`th to before the `to`th, in this order.
    RecordOrder part(qint64 from, qint64 to) const;
    // Every offset, in order.
    std::vector<qint64> offsets() const;

    void first();
    void next();
    bool atEnd() const { return atEnd_; }
    // The offset of the record the cursor stands on (not at the end).
    qint64 offset() const;

private:
    void settle();

    std::vector<Run> runs_;
    std::vector<qint64> offsets_;
    bool byOffsets_ = false;
    qint64 size_ = 0;
    size_t run_ = 0;
    qint64 index_ = 0;
    bool atEnd_ = true;
};

} // namespace markup
