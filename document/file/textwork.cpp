#include "document/file/textwork.h"

#include "document/editor/editor.h"
#include "document/editor/editortext.h"
#include "document/editor/rangewriter.h"
#include "document/file/workprogress.h"

#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include <malloc.h>

using namespace transform;

namespace document {

namespace textwork {

namespace {

// Bytes read or written at a time, and the work done between two turns of
// the event loop: a turn comes about every kTurn.
constexpr qint64 kPiece = 1 << 20;
constexpr qint64 kTurnMs = 20;
constexpr qint64 kProgressDelayMs = 500;

// The new text, in the editor's bytes, in the pieces it was made in.
using Chunks = std::deque<QByteArray>;

// The chunk just made, rid of the room its encoder left for the worst case.
void settle(Chunks &chunks)
{
    chunks.back().squeeze();
}

bool startsCharacter(char byte)
{
    return (byte & 0xC0) != 0x80;
}

// The work's hold on the window: turns the event loop now and then, shows
// the progress dialog once the delay is over, and notices a cancel and a
// change of the text from outside while it is being read.
class Job {
public:
    Job(Editor &editor, qint64 total) : editor_(&editor), total_(total)
    {
        clock_.start();
        sinceTurn_.start();
        watch_ = QObject::connect(&editor, &Editor::textChanged, [this] { changed_ = true; });
        editor.holdView(true);
    }
    ~Job()
    {
        QObject::disconnect(watch_);
        if (editor_)
            editor_->holdView(false);
    }

    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

    // After a slice of work, `done` of the total: false to stop.
    bool slice(qint64 done) { return sinceTurn_.elapsed() < kTurnMs ? going() : turn(done); }
    // Turns the event loop whatever the time.
    bool turn(qint64 done)
    {
        if (!progress_ && editor_) {
            const qint64 left = qMax<qint64>(0, kProgressDelayMs - clock_.elapsed());
            const QString label = editor_->workLabel();
            progress_.emplace(editor_->window(), label, total_, std::chrono::milliseconds(left), label);
            progress_->setCancellable(!writing_);
        }
        if (progress_ && !progress_->step(done))
            cancelled_ = true;
        sinceTurn_.restart();
        return going();
    }
    // Writing begins: no more cancelling, and the changes are the work's own.
    void writing()
    {
        writing_ = true;
        QObject::disconnect(watch_);
        if (progress_)
            progress_->setCancellable(false);
    }
    bool cancelled() const { return cancelled_ || changed_; }
    bool editorGone() const { return !editor_; }

private:
    bool going() const { return editor_ && (writing_ || !cancelled()); }

    QPointer<Editor> editor_;
    qint64 total_;
    QElapsedTimer clock_;
    QElapsedTimer sinceTurn_;
    std::optional<WorkProgress> progress_;
    QMetaObject::Connection watch_;
    bool writing_ = false;
    bool cancelled_ = false;
    bool changed_ = false;
};

// The next piece of [at, end) reading forwards, or of [start, at) reading
// backwards: about kPiece bytes, whole characters.
QByteArrayView pieceAfter(const Editor &editor, qint64 at, qint64 end)
{
    qint64 stop = qMin(end, at + kPiece);
    while (stop < end && !startsCharacter(editor.textUtf8(stop, 1).front()))
        ++stop;
    return editor.textUtf8(at, stop - at);
}

QByteArrayView pieceBefore(const Editor &editor, qint64 start, qint64 at)
{
    qint64 begin = qMax(start, at - kPiece);
    while (begin > start && !startsCharacter(editor.textUtf8(begin, 1).front()))
        --begin;
    return editor.textUtf8(begin, at - begin);
}

// Reads [from, to) a piece at a time, in the stream's direction, and hands
// each piece to `piece`; false when the job stopped.
template <typename Piece>
bool readRange(Job &job, const Editor &editor, qint64 from, qint64 to, bool backwards, Piece &&piece)
{
    for (qint64 done = 0; done < to - from;) {
        const QByteArrayView bytes =
            backwards ? pieceBefore(editor, from, to - done) : pieceAfter(editor, from + done, to);
        done += bytes.size();
        piece(bytes);
        if (!job.slice(done))
            return false;
    }
    return true;
}

std::optional<Chunks> streamRange(Job &job, const Editor &editor, qint64 from, qint64 to, TextStream &stream)
{
    Chunks chunks;
    editortext::EditorBytesWriter bytes;
    QString out;
    const auto piece = [&](QByteArrayView utf8) {
        out.clear();
        stream.feed(editortext::crLfText(utf8), out);
        bytes.append(out, chunks.emplace_back());
        settle(chunks);
    };
    if (!readRange(job, editor, from, to, stream.fromTheEnd(), piece))
        return std::nullopt;
    out.clear();
    stream.finish(out);
    bytes.append(out, chunks.emplace_back());
    settle(chunks);
    return chunks;
}

// Writes the new text over the writer's range: the old text goes, then
// the new comes, a piece at a time; `done` counts on from `base`.
void writeChunks(Job &job, std::unique_ptr<RangeWriter> writer, Chunks &chunks, qint64 base, qint64 span)
{
    // What reading left free goes back to the system before the undo
    // history takes its copies of the old and the new text.
    malloc_trim(0);
    job.writing();
    qint64 total = 1, written = 0;
    for (const QByteArray &chunk : chunks)
        total += chunk.size();
    writer->expect(total - 1);
    const qint64 old = qMax<qint64>(writer->oldLeft(), 1);
    while (writer->oldLeft() > 0 && !job.editorGone()) {
        writer->dropOld(kPiece);
        job.slice(base + span * (old - writer->oldLeft()) / old / 2);
    }
    while (!chunks.empty() && !job.editorGone()) {
        const QByteArray chunk = std::move(chunks.front());
        chunks.pop_front();
        for (qsizetype at = 0; at < chunk.size();) {
            qsizetype n = qMin<qsizetype>(kPiece, chunk.size() - at);
            while (at + n < chunk.size() && !startsCharacter(chunk[at + n]))
                ++n;
            writer->write(QByteArrayView(chunk).sliced(at, n));
            at += n;
            written += n;
            job.slice(base + span / 2 + span * written / total / 2);
        }
    }
    writer.reset();
}

} // namespace

bool rewriteSelection(Editor &editor, TextStream &stream)
{
    if (!editor.selectsOneRun()) {
        // A column, or no characters: small, and in one piece as ever.
        const QString selected = editor.selectedText();
        if (!selected.isEmpty())
            editor.ReplaceSelection(wholeText(stream, selected));
        return true;
    }
    const qint64 from = editor.selectionStartByte(), to = editor.selectionEndByte();
    Job job(editor, 3 * (to - from));
    std::optional<Chunks> chunks = streamRange(job, editor, from, to, stream);
    if (!chunks)
        return false;
    writeChunks(job, editor.writeOverSelection(), *chunks, to - from, 2 * (to - from));
    return true;
}

bool rewriteText(Editor &editor, Utf8Stream &stream)
{
    const qint64 length = editor.byteLength();
    Job job(editor, 3 * length);
    Chunks chunks;
    const auto piece = [&](QByteArrayView utf8) {
        stream.feed(utf8, chunks.emplace_back());
        settle(chunks);
    };
    if (!readRange(job, editor, 0, length, false, piece))
        return false;
    stream.finish(chunks.emplace_back());
    writeChunks(job, editor.writeOverText(), chunks, length, 2 * length);
    return true;
}

bool convertSelection(Editor &editor, const PieceConversion &conversion)
{
    const bool run = editor.selectsOneRun();
    const qint64 from = run ? editor.selectionStartByte() : 0, to = run ? editor.selectionEndByte() : 0;
    Job job(editor, 3 * (to - from) + 1);
    if (!run) {
        conversion.take(editor.selectedText());
    } else if (!readRange(job, editor, from, to, false,
                          [&](QByteArrayView utf8) { conversion.take(editortext::crLfText(utf8)); })) {
        return false;
    }

    // The conversion on a thread of its own, the window answering meanwhile.
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread worker([&] {
        try {
            conversion.convert();
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        finished.notify_one();
    });
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }))
                break;
        }
        // A cancel cannot stop the conversion: its result is dropped instead.
        job.turn(to - from);
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
    if (job.cancelled() || job.editorGone())
        return false;

    Chunks chunks;
    editortext::EditorBytesWriter bytes;
    QString piece;
    while (conversion.give(piece)) {
        bytes.append(piece, chunks.emplace_back());
        settle(chunks);
        if (!job.slice(to - from))
            return false;
    }

    if (editor.selectsColumn()) {
        // A column takes the result row by row, as ReplaceSelection puts it.
        QByteArray text;
        for (const QByteArray &chunk : chunks)
            text += chunk;
        editor.ReplaceSelection(QString::fromUtf8(text));
        return true;
    }
    const bool nothing = std::all_of(chunks.begin(), chunks.end(), [](const QByteArray &c) { return c.isEmpty(); });
    if (!run && nothing)
        return true; // no characters selected and none given: no change
    writeChunks(job, editor.writeOverSelection(), chunks, to - from + 1, 2 * (to - from) + 1);
    return true;
}

bool cutSelection(Editor &editor)
{
    if (!editor.selectsOneRun()) {
        editor.cut(); // a column, or no characters: small
        return true;
    }
    const qint64 from = editor.selectionStartByte(), to = editor.selectionEndByte();
    Job job(editor, 3 * (to - from));
    // The copy for the clipboard is read in pieces too: a cancel meanwhile
    // leaves the clipboard as well as the text as they were.
    QByteArray copy(to - from, Qt::Uninitialized);
    qsizetype copied = 0;
    if (!readRange(job, editor, from, to, false, [&](QByteArrayView piece) {
            std::memcpy(copy.data() + copied, piece.data(), piece.size());
            copied += piece.size();
        }))
        return false;
    Editor::copyBytes(copy);
    Chunks none;
    writeChunks(job, editor.writeOverSelection(), none, to - from, 2 * (to - from));
    return true;
}

} // namespace textwork

} // namespace document
