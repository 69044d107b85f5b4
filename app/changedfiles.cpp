#include "app/changedfiles.h"

#include "app/tform1.h"
#include "document/editor/editor.h"
#include "document/file/filecommands.h"
#include "document/tform2.h"
#include "platform/fileerror.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

using namespace platform;
using namespace document;

namespace app {

ChangedFiles::ChangedFiles(TForm1 &frame, Seams &seams) : QObject(&frame), frame_(frame), seams_(seams)
{
    frame_.installEventFilter(this);
    // After the activation is over: a question inside it would be asked in
    // the middle of the window system's own work.
    connect(frame_.mdiArea(), &QMdiArea::subWindowActivated, this,
            [this] { QTimer::singleShot(0, this, &ChangedFiles::check); });
}

bool ChangedFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &frame_ && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &ChangedFiles::check);
    return QObject::eventFilter(watched, event);
}

void ChangedFiles::check()
{
    TForm2 *document = frame_.ActiveDocument();
    // The question and a reload's progress dialog activate windows too.
    if (!document || asking_ || document->memo1()->hasUnsavedText() || !document->state().fileChangedOnDisk())
        return;
    const QString file = document->state().saveTarget();
    const FileStamp now = FileStamp::of(file);
    if (asked_.contains(document) && asked_.value(document) == now)
        return;
    if (!asked_.contains(document))
        connect(document, &QObject::destroyed, this, [this, document] { asked_.remove(document); });
    asked_.insert(document, now);
    asking_ = true;
    const Settings settings(seams_.system.folders());
    if (seams_.dialogs.confirm(readMessage(settings, Message::ReloadChanged).arg(file)))
        reload(*document);
    asking_ = false;
}

void ChangedFiles::reload(TForm2 &document)
{
    Editor &editor = *document.memo1();
    const bool modified = editor.isModified();
    const int line = editor.caretLine();
    const int column = editor.caretColumn();
    const QByteArray before = editor.copyOfTextUtf8();
    const qint64 characters = editor.characterCount();
    const bool oneEmptyLine = before.isEmpty() && editor.lineCount() == 1;
    std::optional<LoadedDocument> loaded;
    try {
        loaded = loadDocumentFile(editor, document.state().saveTarget(), &frame_, seams_);
    } catch (const FileError &e) {
        seams_.dialogs.error(e.message());
    }
    if (loaded) {
        DocumentState state = document.state();
        state.format = loaded->format;
        state.stamp = loaded->stamp;
        document.setFile(state);
    } else {
        editor.loadUtf8(before, characters);
        if (oneEmptyLine)
            editor.appendLine(QString());
    }
    editor.setModified(modified);
    editor.setCaret(line, column);
}

} // namespace app
