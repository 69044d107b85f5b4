#include "app/statusrefresh.h"

#include "app/statusbar.h"
#include "document/editor/editor.h"
#include "document/tform2.h"
#include "markup/quickinserts.h"
#include "platform/commanderror.h"
#include "platform/seams.h"

#include <QLocale>
#include <exception>

using namespace platform;
using namespace document;

namespace app {

namespace {

// Everything after the last "/": on Linux a backslash or a colon is part of a name.
QString fileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Each line's characters and 2 for its line end, the last line's too.
qint64 statusCharacterCount(qint64 characters, int lines)
{
    return characters + 2 * qint64(lines);
}

// A lock key's word shows while the key is on and not held down.
QString lockKeyText(const LockKey &key, const char *word)
{
    return key.on && !key.held ? QLatin1String(word) : QString();
}

} // namespace

StatusRefresh::StatusRefresh(StatusBar &upper, StatusBar &lower, Seams &seams)
    : upper_(upper), lower_(lower), seams_(seams)
{
}

void StatusRefresh::tick(TForm2 *active)
{
    // The error box runs its own event loop, where the timer goes on firing.
    if (!active || showingError_)
        return;
    QString error;
    try {
        refresh(*active);
    } catch (const CommandError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    if (error.isEmpty())
        return;
    showingError_ = true;
    seams_.dialogs.error(error);
    showingError_ = false;
}

void StatusRefresh::refresh(TForm2 &document)
{
    const Editor &editor = *document.memo1();
    const int lines = editor.lineCount();
    upper_.setPanelText(2, editor.font().family());
    upper_.setPanelText(4, QString::number(statusCharacterCount(editor.characterCount(), lines)));
    upper_.setPanelText(3, QString::number(lines));
    upper_.setPanelText(1, fileNamePart(document.state().DocumentPath));
    upper_.setPanelText(5, markup::dateTimeText(seams_.system.now(), QLocale::system()));

    const LockKeyState keys = seams_.system.lockKeys();
    lower_.setPanelText(1, lockKeyText(keys.caps, "CAPS"));
    lower_.setPanelText(2, lockKeyText(keys.scroll, "SCROLL"));
    lower_.setPanelText(3, lockKeyText(keys.num, "NUM"));
    lower_.setPanelText(4, lockKeyText(keys.insert, "INSERT"));
}

} // namespace app
