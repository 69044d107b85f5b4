#include "markup/generators.h"

#include "markup/databasetable.h"
#include "platform/textlines.h"
#include "platform/wholenumber.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

using namespace platform;

namespace markup {

namespace {

const QChar kSeparator = QLatin1Char('\\');
constexpr QStringView kBreak = u"\r\n";
constexpr qint64 kRecordsPerProgress = 256;
// A table is made into text in parts side by side, each of at least this
// many records, in at most this many threads.
constexpr qint64 kRecordsPerPart = 16384;
constexpr int kMostParts = 6;
// How often the person is told the progress while the parts are made.
constexpr std::chrono::milliseconds kProgressInterval(20);

// The limits of the whole text, spent by the texts of all its parts.
class SharedBudget {
public:
    void spend(qint64 lines, qint64 characters)
    {
        if (lines_.fetch_add(lines) + lines > kMaxGeneratedLines
            || characters_.fetch_add(characters) + characters > kMaxGeneratedCharacters)
            throw GeneratedTooLarge();
    }

private:
    std::atomic<qint64> lines_{0};
    std::atomic<qint64> characters_{0};
};

// Counts the lines of a text as they are added, each made of pieces; the
// text of a part of a table spends the shared budget too.
class Lines {
public:
    explicit Lines(QString &text, SharedBudget *shared = nullptr) : text_(text), shared_(shared) {}

    qsizetype size() const { return text_.size(); }
    void add(std::initializer_list<QStringView> pieces)
    {
        qsizetype size = kBreak.size();
        for (QStringView piece : pieces)
            size += piece.size();
        if (++count_ > kMaxGeneratedLines || text_.size() + size > kMaxGeneratedCharacters)
            throw GeneratedTooLarge();
        if (shared_)
            shared_->spend(1, size);
        for (QStringView piece : pieces)
            text_ += piece;
        text_ += kBreak;
    }
    // A row of cells of the fields' display texts ("&nbsp;" for an empty
    // one), made in place: a table of millions of cells makes no string per
    // cell.
    void row(DatabaseTable &table, int fields, QStringView start)
    {
        const qsizetype rowStart = text_.size();
        text_ += start;
        // The end of one cell and the start of the next go in as one piece.
        text_ += fields > 0 ? QStringView(u"\r\n<td>") : kBreak;
        for (int field = 0; field < fields; ++field) {
            const qsizetype before = text_.size();
            table.appendDisplayText(field, text_);
            if (text_.size() == before)
                text_ += u"&nbsp;";
            text_ += field + 1 < fields ? QStringView(u"</td>\r\n<td>") : QStringView(u"</td>\r\n</tr>\r\n");
            // Each cell, since each may be a memo as long as its file.
            if (text_.size() > kMaxGeneratedCharacters)
                throw GeneratedTooLarge();
        }
        if (fields == 0)
            text_ += u"</tr>\r\n";
        count_ += fields + 2;
        if (count_ > kMaxGeneratedLines || text_.size() > kMaxGeneratedCharacters)
            throw GeneratedTooLarge();
        if (shared_)
            shared_->spend(fields + 2, text_.size() - rowStart);
    }
    // Room for `more` further lines, before they are made.
    void expect(qint64 more) const
    {
        if (more > kMaxGeneratedLines - count_)
            throw GeneratedTooLarge();
    }
    // Room for `records` more records the size of the text since `mark`.
    void reserveLike(qsizetype mark, qint64 records)
    {
        const qint64 estimate = text_.size() + (text_.size() - mark) * records;
        text_.reserve(qsizetype(qMin<qint64>(estimate, kMaxGeneratedCharacters)));
    }

private:
    QString &text_;
    SharedBudget *shared_;
    qint64 count_ = 0;
};

// The rows of a table's records from its first; `goOn` is told now and then
// how many are done, and ends the walk with false.
bool appendRows(DatabaseTable &table, Lines &lines, QStringView rowOpening, const std::function<bool(qint64)> &goOn)
{
    const int fields = table.fieldCount();
    const qint64 total = table.recordCount();
    qint64 done = 0;
    for (table.first(); !table.eof(); table.next()) {
        if (done % kRecordsPerProgress == 0 && !goOn(done))
            return false;
        const qsizetype rowStart = lines.size();
        lines.row(table, fields, rowOpening);
        // The first row tells how much room the rest will take.
        if (++done == 1)
            lines.reserveLike(rowStart, total);
    }
    return true;
}

// The parts a large table is made in, one per thread; none for a table
// that is small or cannot be read in parts.
std::vector<std::unique_ptr<DatabaseTable>> partsOf(const DatabaseTable &table)
{
    const qint64 total = table.recordCount();
    const int count = int(qMin<qint64>(qMin(kMostParts, QThread::idealThreadCount()), total / kRecordsPerPart));
    std::vector<std::unique_ptr<DatabaseTable>> parts;
    for (int i = 0; count > 1 && i < count; ++i) {
        parts.push_back(table.part(total * i / count, total * (i + 1) / count));
        if (!parts.back())
            return {};
    }
    return parts;
}

// Threads of work, told to stop and joined however the function that
// started them is left. Work that gets no thread is done at once.
class Workers {
public:
    explicit Workers(std::atomic<bool> &stop) : stop_(stop) {}
    ~Workers()
    {
        stop_ = true;
        join();
    }
    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    template <typename Work>
    void start(Work work)
    {
        try {
            threads_.emplace_back(work);
        } catch (const std::system_error &) {
            work();
        }
    }
    void join()
    {
        for (std::thread &thread : threads_)
            thread.join();
        threads_.clear();
    }

private:
    std::atomic<bool> &stop_;
    std::vector<std::thread> threads_;
};

// Appends the rows of the parts to the text, each part made in a thread of
// its own while this one tells the progress. False when the person
// cancelled; rethrows what a part threw.
bool appendRowsInParts(std::vector<std::unique_ptr<DatabaseTable>> &parts, QString &text, SharedBudget &budget,
                       QStringView rowOpening, qint64 total,
                       const std::function<bool(qint64 done, qint64 total)> &progress)
{
    if (!progress(0, total))
        return false;
    std::vector<QString> texts(parts.size());
    std::vector<std::exception_ptr> errors(parts.size());
    texts[0] = std::move(text);
    std::atomic<qint64> done{0};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable finished;
    size_t running = parts.size();
    Workers workers(stop);
    for (size_t i = 0; i < parts.size(); ++i) {
        workers.start([&, i] {
            try {
                // Made in a text of the thread's own: the texts side by side
                // in one vector would share a cache line.
                QString own = std::move(texts[i]);
                Lines lines(own, &budget);
                qint64 told = 0;
                appendRows(*parts[i], lines, rowOpening, [&](qint64 n) {
                    done += n - told;
                    told = n;
                    return !stop;
                });
                texts[i] = std::move(own);
            } catch (...) {
                errors[i] = std::current_exception();
                stop = true;
            }
            // Let go in the thread that read it: a part may hold a database
            // connection, which belongs to its thread.
            parts[i].reset();
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            finished.notify_one();
        });
    }
    bool cancelled = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!finished.wait_for(lock, kProgressInterval, [&] { return running == 0; })) {
            lock.unlock();
            const bool goOn = cancelled || progress(done, total);
            lock.lock();
            if (!goOn) {
                cancelled = true;
                stop = true;
            }
        }
    }
    workers.join();
    for (const std::exception_ptr &error : errors)
        if (error)
            std::rethrow_exception(error);
    if (cancelled)
        return false;

    // The first part's text grows in place to hold the others, which are
    // copied in side by side, each freed once copied.
    qsizetype size = 0;
    std::vector<qsizetype> at;
    for (const QString &part : texts) {
        at.push_back(size);
        size += part.size();
    }
    text = std::move(texts[0]);
    text.reserve(size + 16); // and the closing line
    text.resize(size);
    QChar *whole = text.data();
    for (size_t i = 1; i < texts.size(); ++i)
        workers.start([&, i] {
            std::memcpy(whole + at[i], texts[i].constData(), size_t(texts[i].size()) * sizeof(QChar));
            texts[i] = QString();
        });
    workers.join();
    return true;
}

} // namespace

std::optional<QString> listText(const QString &parameters)
{
    const QString element = textlines::TextBefore(parameters, kSeparator);
    const std::optional<qint32> count = parseWholeNumber(textlines::TextAfter(parameters, kSeparator));
    if (!count)
        return std::nullopt;
    QString text;
    Lines lines(text);
    lines.expect(qint64(qMax(*count, 0)) + 2);
    lines.add({u"<", element, u">"});
    for (qint32 i = 0; i < *count; ++i)
        lines.add({u"<li></li>"});
    lines.add({u"</", element, u">"});
    return text;
}

std::optional<QString> tableText(const QString &parameters)
{
    const QString rowText = textlines::TextBefore(parameters, kSeparator);
    const QString cellText = textlines::TextAfter(parameters, kSeparator);
    QString text;
    Lines lines(text);
    lines.add({u"<table border=\"1\">"});
    const std::optional<qint32> rows = parseWholeNumber(rowText);
    if (!rows)
        return std::nullopt;
    for (qint32 row = 0; row < *rows; ++row) {
        lines.add({u"<tr>"});
        const std::optional<qint32> cells = parseWholeNumber(cellText);
        if (!cells)
            return std::nullopt;
        lines.expect(qint64(qMax(*cells, 0)) + 1);
        for (qint32 cell = 0; cell < *cells; ++cell)
            lines.add({u"<td></td>"});
        lines.add({u"</tr>"});
    }
    lines.add({u"</table>"});
    return text;
}

std::optional<QString> databaseTableText(DatabaseTable &table, const QString &alignment,
                                         const std::function<bool(qint64 done, qint64 total)> &progress)
{
    const int fields = table.fieldCount();
    std::vector<std::unique_ptr<DatabaseTable>> parts = partsOf(table);
    SharedBudget budget;
    QString text;
    Lines lines(text, parts.empty() ? nullptr : &budget);
    lines.add({u"<table border=\"1\">"});
    lines.add({u"<tr>"});
    for (int field = 0; field < fields; ++field)
        lines.add({u"<th>", table.fieldName(field), u"</th>"});
    lines.add({u"</tr>"});

    const QString rowOpening = QLatin1String("<tr align=\"") + alignment + QLatin1String("\">");
    const qint64 total = table.recordCount();
    if (parts.empty()) {
        if (!appendRows(table, lines, rowOpening, [&](qint64 done) { return progress(done, total); }))
            return std::nullopt;
    } else if (!appendRowsInParts(parts, text, budget, rowOpening, total, progress)) {
        return std::nullopt;
    }
    lines.add({u"</table>"});
    return text;
}

} // namespace markup
