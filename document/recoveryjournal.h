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

#include "document/recoverystore.h"
#include "document/recoverywriter.h"

#include <QObject>
#include <QString>
#include <memory>
#include <unordered_map>

namespace platform {
struct Seams;
} // namespace platform

namespace document {

class TForm2;

class RecoveryJournal : public QObject {
    Q_OBJECT
public:
    // Copies go into recovery/ of the program's state folder, in a folder of
    // this program's own.
    explicit RecoveryJournal(platform::Seams &seams, QObject *parent = nullptr);
    ~RecoveryJournal() override;

    void watch(TForm2 &document);
    // Writes the latest text of every unsaved document not known to be on
    // disk (a copy still waiting, or one whose write failed) and returns once
    // all are written. False when some unsaved text could not be kept; the
    // failure is then shown in the error box, whether or not it was shown
    // before.
    bool writeNow();

    // The copies of programs that ended with unsaved documents.
    RecoveryStore &store() { return store_; }
    // A window restored from a left copy: that copy, as it is, is the
    // window's copy from now on.
    void adopt(TForm2 &document, const QString &leftCopyPath);

private:
    struct Entry;
    void changed(Entry &entry);
    void take(Entry &entry);
    void closed(TForm2 *document, bool asked);
    void tell(const QString &failure);

    platform::Seams &seams_;
    RecoveryStore store_;
    std::unordered_map<TForm2 *, std::unique_ptr<Entry>> entries_;
    bool failureShown_ = false;
    RecoveryWriter writer_;   // last, so its thread has ended before the rest goes
};

} // namespace document
