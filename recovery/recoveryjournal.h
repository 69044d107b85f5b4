#pragma once
// The journal of unsaved documents. Every window it watches keeps a recovery
// copy while its text differs from what was last loaded or saved: written on
// the writer's thread about two seconds after the last change (and no later
// than ten seconds after the first change not yet written, so steady typing
// is kept too), at once by writeNow(). Only copying the text out of the
// editor happens on the interface thread. A copy goes when the text is saved
// or matches its file again, and when the window closes after its question;
// it stays when the window goes with the frame or closes unasked with text
// in no file, and when the program is killed.

#include "recovery/recoverystore.h"
#include "recovery/recoverywriter.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <unordered_map>

namespace platform {
struct Seams;
} // namespace platform

namespace document {
class TForm2;
} // namespace document

namespace recovery {

// Why unsaved text could not be kept.
struct JournalFailure {
    QString folder;  // where it was to go
    QString reason;  // the system's reason alone
    QString message; // for the error box, naming the file
};

class RecoveryJournal : public QObject {
    Q_OBJECT
public:
    // Copies go into recovery/ of the program's state folder, in a folder of
    // this program's own.
    explicit RecoveryJournal(platform::Seams &seams, QObject *parent = nullptr);
    ~RecoveryJournal() override;

    void watch(document::TForm2 &document);
    // Writes the latest text of every unsaved document not known to be on
    // disk (a copy still waiting, or one whose write failed) and returns once
    // all are written. Why some unsaved text could not be kept; nullopt
    // when all of it is. Nothing is shown: the caller tells the failure.
    std::optional<JournalFailure> writeNow();
    // The same before something that may end the program without a word (a
    // plug-in): a failure is told in the error box, once for each spell of
    // failures, as the background writes tell theirs.
    void writeBeforeRisk();
    // Once writeNow() has failed at the program's end: writes the unsaved
    // documents it could not keep into the first of the fallback folders
    // (the cache folder's, then the runtime folder's) that takes them all,
    // for the next start to offer back. That folder; nullopt when none did.
    std::optional<QString> keepElsewhere();

    // The copies of programs that ended with unsaved documents.
    RecoveryStore &store() { return store_; }
    // A window restored from a left copy: that copy, as it is, is the
    // window's copy from now on.
    void adopt(document::TForm2 &document, const QString &leftCopyPath);

private:
    struct Entry;
    void changed(Entry &entry);
    void take(Entry &entry);
    void closed(document::TForm2 *document, bool asked);
    void tell(const QString &failure);
    // writeNow() without taking the failure as told.
    std::optional<JournalFailure> keepAll();
    // The unsaved documents whose text no copy holds.
    QList<Entry *> unkept();

    platform::Seams &seams_;
    RecoveryStore store_;
    std::unique_ptr<RecoveryStore> fallback_; // where keepElsewhere() put the copies
    std::unordered_map<document::TForm2 *, std::unique_ptr<Entry>> entries_;
    bool failureShown_ = false;
    RecoveryWriter writer_; // last, so its thread has ended before the rest goes
};

} // namespace recovery
