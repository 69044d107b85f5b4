// The frame's part in the journal of unsaved documents: offering back at
// start what programs that ended with unsaved documents left behind, and
// writing the journal at once before the program ends without a question
// (Exit, a confirmed close, a signal).

#include "app/tform1.h"

#include "document/tform2.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "recovery/recoverydocument.h"
#include "recovery/recoveryjournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace platform;
using namespace document;
using namespace recovery;

namespace app {

namespace {

RecoveryItem itemOf(const LeftCopy &left, const Settings &settings)
{
    RecoveryItem item;
    item.size = left.size;
    item.changed = left.written;
    if (!left.header) {
        item.caption = QFileInfo(left.path).fileName();
        item.where = left.path;
        item.note = readMessage(settings, Message::Recoverbad);
        return item;
    }
    const RecoveryCopy &copy = *left.header;
    item.caption = copy.caption;
    item.where = copy.isNewDocument()  ? readMessage(settings, Message::Recovernew)
                 : copy.file.isEmpty() ? copy.caption
                                       : copy.file;
    if (copy.changed.isValid())
        item.changed = copy.changed;
    if (copy.fileChangedSince())
        item.note = readMessage(settings, Message::Recoverchanged);
    return item;
}

} // namespace

bool TForm1::writeRecoveryCopies()
{
    const std::optional<JournalFailure> failure = journal_->writeNow();
    if (!failure)
        return true;
    const Settings settings(seams_.system.folders());
    return seams_.dialogs.confirm(
        readMessage(settings, Message::JournalFail).arg(QDir::toNativeSeparators(failure->folder), failure->reason));
}

void TForm1::terminate(int signalNumber)
{
    if (const std::optional<JournalFailure> failure = journal_->writeNow()) {
        const std::optional<QString> elsewhere = journal_->keepElsewhere();
        const Settings settings(seams_.system.folders());
        const QString folder = QDir::toNativeSeparators(failure->folder);
        seams_.dialogs.error(elsewhere ? readMessage(settings, Message::JournalElsewhere)
                                             .arg(folder, failure->reason, QDir::toNativeSeparators(*elsewhere))
                                       : readMessage(settings, Message::JournalLost).arg(folder, failure->reason));
    }
    QCoreApplication::exit(128 + signalNumber);
}

QList<LeftCopy> TForm1::offerRecovery()
{
    RecoveryStore &store = journal_->store();
    const QList<LeftCopy> left = store.takeLeftCopies();
    QList<LeftCopy> restore;
    if (!left.isEmpty()) {
        const Settings settings(seams_.system.folders());
        RecoveryQuestion question;
        question.title = readMessage(settings, Message::Recovercap);
        question.prompt = readMessage(settings, Message::Recover);
        question.restoreAll = readMessage(settings, Message::Recoverall);
        question.restoreSelected = readMessage(settings, Message::Recoversel);
        question.discard = readMessage(settings, Message::Recoverdrop);
        for (const LeftCopy &copy : left)
            question.items.append(itemOf(copy, settings));
        // Without an answer everything stays for the next start.
        if (const std::optional<QList<bool>> chosen = seams_.dialogs.chooseRecovery(question)) {
            for (int i = 0; i < left.size(); ++i) {
                if (chosen->value(i))
                    restore.append(left[i]);
                else
                    store.discard(left[i].path);
            }
        }
    }
    return restore;
}

TForm2 *TForm1::restoreLeftCopy(const LeftCopy &left)
{
    if (!left.header)
        return nullptr; // damaged: it stays until it is discarded
    const std::optional<RecoveryCopy> copy = readRecoveryCopy(left.path);
    if (!copy) {
        const Settings settings(seams_.system.folders());
        seams_.dialogs.error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(left.path, readMessage(settings, Message::Recoverbad)));
        return nullptr;
    }
    const QString newCaption = nextFreeNewCaption();
    TForm2 *document = addDocumentWindow(QString());
    restoreInto(*document, *copy, newCaption);
    journal_->adopt(*document, left.path);
    return document;
}

QString TForm1::nextFreeNewCaption() const
{
    QSet<QString> taken;
    for (TForm2 *document : documents())
        taken.insert(document->caption());
    for (int n = 1;; ++n) {
        const QString caption = QStringLiteral("New") + QString::number(n);
        if (!taken.contains(caption))
            return caption;
    }
}

} // namespace app
