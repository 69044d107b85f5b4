#include "markup/recordorder.h"

namespace markup {

RecordOrder RecordOrder::ofRuns(std::vector<Run> runs)
{
    RecordOrder order;
    for (const Run &run : runs)
        order.size_ += run.count;
    order.runs_ = std::move(runs);
    return order;
}

RecordOrder RecordOrder::ofOffsets(std::vector<qint64> offsets)
{
    RecordOrder order;
    order.byOffsets_ = true;
    order.size_ = qint64(offsets.size());
    order.offsets_ = std::move(offsets);
    return order;
}

RecordOrder RecordOrder::part(qint64 from, qint64 to) const
{
    from = qBound<qint64>(0, from, size_);
    to = qBound(from, to, size_);
    if (byOffsets_)
        return ofOffsets(std::vector<qint64>(offsets_.begin() + from, offsets_.begin() + to));
    std::vector<Run> runs;
    qint64 at = 0;
    for (const Run &run : runs_) {
        const qint64 begin = qMax(from, at);
        const qint64 end = qMin(to, at + run.count);
        if (begin < end)
            runs.push_back({run.start + (begin - at) * run.stride, end - begin, run.stride});
        at += run.count;
    }
    return ofRuns(std::move(runs));
}

std::vector<qint64> RecordOrder::offsets() const
{
    if (byOffsets_)
        return offsets_;
    std::vector<qint64> all;
    all.reserve(size_t(size_));
    for (const Run &run : runs_)
        for (qint64 i = 0; i < run.count; ++i)
            all.push_back(run.start + i * run.stride);
    return all;
}

void RecordOrder::first()
{
    run_ = 0;
    index_ = 0;
    settle();
}

void RecordOrder::next()
{
    if (atEnd_)
        return;
    ++index_;
    settle();
}

// Moves past empty runs; sets the end flag behind the last record.
void RecordOrder::settle()
{
    if (byOffsets_) {
        atEnd_ = index_ >= qint64(offsets_.size());
        return;
    }
    while (run_ < runs_.size() && index_ >= runs_[run_].count) {
        ++run_;
        index_ = 0;
    }
    atEnd_ = run_ >= runs_.size();
}

qint64 RecordOrder::offset() const
{
    if (byOffsets_)
        return offsets_[size_t(index_)];
    const Run &run = runs_[run_];
    return run.start + index_ * run.stride;
}

} // namespace markup
