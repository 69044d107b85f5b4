// The documents a start opens once the frame is painted: what the recovery
// journal offers back, and the last session's files when the person asked
// for them; and the session written at a confirmed close.

#include "app/tform1.h"

#include "app/editoroptions.h"
#include "app/lastsession.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "recovery/recoverycopy.h"
#include "recovery/recoveryjournal.h"

#include <QMdiArea>

using namespace platform;
using namespace document;
using namespace recovery;

namespace app {

void TForm1::openStartDocuments()
{
    framePainted_ = true;
    applyLivePreview();
    QList<LeftCopy> restore = offerRecovery();
    QPointer<TForm2> active;
    if (reopenPending_) {
        reopenPending_ = false;
        active = reopenLastSession(restore);
    }
    for (const LeftCopy &copy : std::as_const(restore))
        restoreLeftCopy(copy);
    journal_->store().releaseLeftCopies();
    if (active)
        mdi_->setActiveSubWindow(active->subWindow());
    if (!startFile_.isEmpty())
        noteRecentFile(startFile_);
}

TForm2 *TForm1::reopenLastSession(QList<LeftCopy> &restore)
{
    const Settings settings(seams_.system.folders());
    const LastSession session = lastsession::read(settings);
    TForm2 *active = nullptr;
    QStringList missing;
    bool opened = false;
    for (int i = 0; i < session.documents.size(); ++i) {
        const SessionDocument &entry = session.documents[i];
        // The unsaved text of the file, where it is offered back and still
        // belongs to the file, is that file's window.
        const auto copy = std::find_if(restore.begin(), restore.end(), [&](const LeftCopy &left) {
            return left.header && left.header->file == entry.file && !left.header->fileChangedSince();
        });
        TForm2 *document = nullptr;
        if (copy != restore.end()) {
            const LeftCopy left = *copy;
            restore.erase(copy);
            document = restoreLeftCopy(left);
        } else if (existsAsNonFolder(entry.file)) {
            if (openChosenFile(entry.file))
                ActiveDocument()->memo1()->setCaret(entry.caretLine, 1);
            document = ActiveDocument();
        } else {
            missing.append(entry.file);
        }
        opened = opened || document;
        if (i == session.active)
            active = document;
    }
    if (!opened)
        NewExecute();
    if (!missing.isEmpty())
        seams_.dialogs.information(readMessage(settings, Message::SessionMissing) + QLatin1Char('\n')
                                   + missing.join(QLatin1Char('\n')));
    return active;
}

void TForm1::writeLastSession(const Settings &settings) const
{
    LastSession session;
    if (options_->isOn(kReopen)) {
        const TForm2 *current = ActiveDocument();
        for (const TForm2 *document : documents()) {
            const DocumentState &state = document->state();
            const QString file = state.saveTarget();
            if (state.notLoaded || file.isEmpty() || !existsAsNonFolder(file))
                continue;
            if (document == current)
                session.active = int(session.documents.size());
            session.documents.append({file, document->memo1()->caretLine()});
        }
    } else if (lastsession::read(settings).documents.isEmpty()) {
        return; // nothing to clear: config.ini stays as it is
    }
    lastsession::write(settings, session);
}

void TForm1::reopenmClick()
{
    // The mark is all there is to it: a confirmed close and the next start read it.
}

} // namespace app
