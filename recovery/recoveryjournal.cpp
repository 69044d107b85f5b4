#include "recovery/recoveryjournal.h"

#include "document/editor/editor.h"
#include "document/tform2.h"
#include "platform/fileerror.h"
#include "platform/seams.h"
#include "recovery/recoverydocument.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>

using namespace platform;
using namespace document;

namespace recovery {

namespace {

constexpr int kQuietDelay = 2000;    // ms after the last change
constexpr int kLongestDelay = 10000; // ms after the first change not yet written

// Where the journal goes when its own folder takes no copy at the program's end.
QStringList fallbackFolders(const ProgramFolders &folders)
{
    QStringList found;
    for (const QString &folder : {folders.cache, folders.runtime})
        if (!folder.isEmpty())
            found.append(folder + QStringLiteral("recovery/"));
    return found;
}

} // namespace

struct RecoveryJournal::Entry {
    TForm2 *document = nullptr;
    QString path;
    QTimer quiet;
    QTimer longest;
    // Since the last change: a clock read on every key would cost more than
    // the rest of the journal's part in it.
    QElapsedTimer sinceChange;
    bool onDisk = false; // a copy is written or on its way
};

RecoveryJournal::RecoveryJournal(Seams &seams, QObject *parent)
    : QObject(parent)
    , seams_(seams)
    , store_(seams.system.folders().state + QStringLiteral("recovery/"), fallbackFolders(seams.system.folders()))
    , writer_([this](const QString &failure) {
        QMetaObject::invokeMethod(
            this, [this, failure] { tell(failure); }, Qt::QueuedConnection);
    })
{
}

RecoveryJournal::~RecoveryJournal() = default;

void RecoveryJournal::watch(TForm2 &document)
{
    auto entry = std::make_unique<Entry>();
    entry->document = &document;
    entry->path = store_.newCopyPath();
    for (QTimer *timer : {&entry->quiet, &entry->longest}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, e = entry.get()] {
            take(*e);
            if (!store_.error().isEmpty())
                tell(store_.error());
        });
    }
    entry->quiet.setInterval(kQuietDelay);
    entry->longest.setInterval(kLongestDelay);
    // Looked up each time: a window that closed by itself has no entry left.
    connect(document.memo1(), &Editor::contentChanged, this, [this, d = &document] {
        if (const auto found = entries_.find(d); found != entries_.end())
            changed(*found->second);
    });
    connect(&document, &TForm2::closed, this, [this, d = &document](bool asked) { closed(d, asked); });
    // Gone with the frame: the copy stays for the next start.
    connect(&document, &QObject::destroyed, this, [this, d = &document] { entries_.erase(d); });
    entries_[&document] = std::move(entry);
}

void RecoveryJournal::changed(Entry &entry)
{
    if (!entry.document->memo1()->hasUnsavedText()) {
        entry.quiet.stop();
        entry.longest.stop();
        if (entry.onDisk)
            writer_.remove(entry.path);
        entry.onDisk = false;
        return;
    }
    entry.sinceChange.start();
    entry.quiet.start();
    if (!entry.longest.isActive())
        entry.longest.start();
}

void RecoveryJournal::take(Entry &entry)
{
    entry.quiet.stop();
    entry.longest.stop();
    if (!store_.error().isEmpty())
        return; // no folder to write in: told by the caller
    auto copy = std::make_unique<RecoveryCopy>(copyOf(*entry.document));
    copy->changed = seams_.system.now().addMSecs(-entry.sinceChange.elapsed());
    writer_.write(entry.path, std::move(copy));
    entry.onDisk = true;
}

std::optional<JournalFailure> RecoveryJournal::writeNow()
{
    std::optional<JournalFailure> failure = keepAll();
    // The caller tells it; the writes just made tell nothing more.
    if (failure)
        failureShown_ = true;
    return failure;
}

std::optional<JournalFailure> RecoveryJournal::keepAll()
{
    // The writes under way first, so that each copy that failed is known.
    writer_.waitUntilDone();
    for (auto &[document, entry] : entries_) {
        if (document->memo1()->hasUnsavedText()
            && (entry->quiet.isActive() || !entry->onDisk || writer_.failureOf(entry->path)))
            take(*entry);
    }
    writer_.waitUntilDone();
    const QList<Entry *> lost = unkept();
    // Nothing to keep, nothing lost.
    if (lost.isEmpty())
        return std::nullopt;
    if (!store_.error().isEmpty())
        return JournalFailure{store_.ownFolder(), store_.errorReason(), store_.error()};
    const WriteFailure failure = writer_.failureOf(lost.first()->path).value_or(WriteFailure());
    return JournalFailure{store_.ownFolder(), failure.reason, failure.message};
}

void RecoveryJournal::writeBeforeRisk()
{
    if (const std::optional<JournalFailure> failure = keepAll())
        tell(failure->message);
}

std::optional<QString> RecoveryJournal::keepElsewhere()
{
    const QList<Entry *> lost = unkept();
    if (lost.isEmpty())
        return std::nullopt;
    const ProgramFolders folders = seams_.system.folders();
    for (const QString &folder : fallbackFolders(folders)) {
        auto store = std::make_unique<RecoveryStore>(folder);
        if (!store->error().isEmpty())
            continue;
        QStringList written;
        try {
            // Here and now: the program is about to end.
            for (Entry *entry : lost) {
                RecoveryCopy copy = copyOf(*entry->document);
                copy.changed = seams_.system.now().addMSecs(-entry->sinceChange.elapsed());
                copy.noteFile();
                written.append(store->newCopyPath());
                writeRecoveryCopy(written.last(), copy);
            }
        } catch (const FileError &) {
            // All or nothing in one folder; the empty folder goes with its store.
            for (const QString &path : written)
                QFile::remove(path);
            continue;
        }
        fallback_ = std::move(store);
        return fallback_->ownFolder();
    }
    return std::nullopt;
}

QList<RecoveryJournal::Entry *> RecoveryJournal::unkept()
{
    QList<Entry *> lost;
    for (auto &[document, entry] : entries_) {
        if (document->memo1()->hasUnsavedText() && (!store_.error().isEmpty() || writer_.failureOf(entry->path)))
            lost.append(entry.get());
    }
    return lost;
}

void RecoveryJournal::adopt(TForm2 &document, const QString &leftCopyPath)
{
    const auto found = entries_.find(&document);
    if (found == entries_.end())
        return;
    Entry &entry = *found->second;
    const QString adopted = store_.adopt(leftCopyPath);
    if (adopted.isEmpty())
        return; // the left copy stays where it is; this window writes its own
    entry.quiet.stop();
    entry.longest.stop();
    entry.path = adopted;
    entry.onDisk = true;
}

void RecoveryJournal::closed(TForm2 *document, bool asked)
{
    const auto found = entries_.find(document);
    if (found == entries_.end())
        return;
    Entry &entry = *found->second;
    if (!asked && document->memo1()->hasUnsavedText()) {
        // Gone without a question (lines put in without undo leave the window
        // unmodified), its text is in no file: its copy stays for the next
        // start, written once more, as it is now.
        take(entry);
    } else if (entry.onDisk) {
        writer_.remove(entry.path);
    }
    entries_.erase(found);
}

void RecoveryJournal::tell(const QString &failure)
{
    // Once for each spell of failures: the next one after a good write is shown again.
    if (failure.isEmpty()) {
        failureShown_ = false;
        return;
    }
    if (failureShown_)
        return;
    failureShown_ = true;
    seams_.dialogs.error(failure);
}

} // namespace recovery
