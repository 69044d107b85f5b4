// The frame's window-level commands: the Window menu, the tray, Help, About,
// Run, the key-code button, the command palette and Exit.

#include "app/applicationtitle.h"
#include "app/commandpalette.h"
#include "app/listboxes.h"
#include "app/qttranslations.h"
#include "app/tform1.h"
#include "app/tray.h"
#include "app/valueaccessible.h"
#include "app/windowmenu.h"
#include "platform/keycodes.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>

using namespace platform;

namespace app {

// clang-format off
void TForm1::cascmClick() { windowMenu_->cascade(); }
void TForm1::horzmClick() { windowMenu_->tile(Tiling::Stacked); }
void TForm1::vertmClick() { windowMenu_->tile(Tiling::SideBySide); }
void TForm1::closeallwmClick() { windowMenu_->closeAll(); }
// clang-format on

void TForm1::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !tray_)
        return;
    const bool fromTrayMenu = tray_->takeMenuMinimise();
    const Qt::WindowStates old = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    if (isMinimized() && !(old & Qt::WindowMinimized) && !fromTrayMenu)
        HandleSysCommand();
}

void TForm1::HandleSysCommand()
{
    if (!Tray::available())
        return;
    tray_->HideToTray();
    tray_->AddTrayIcon();
}

// clang-format off
void TForm1::N11Click() { tray_->showFromMenu(Qt::WindowMinimized); }
void TForm1::N12Click() { tray_->showFromMenu(Qt::WindowNoState); }
void TForm1::N13Click() { tray_->showFromMenu(Qt::WindowMaximized); }
// clang-format on

void TForm1::FormDestroy()
{
    PluginFiles.clear();
    if (tray_)
        tray_->DeleteTrayIcon();
}

void TForm1::helpbClick()
{
    // The page in the interface's language: Russian as built in, English for
    // any other language.
    const Settings settings(seams_.system.folders());
    const bool russian = QLocale(interfaceLanguage(settings)).language() == QLocale::Russian;
    seams_.system.shellOpen(seams_.system.programFolder()
                            + (russian ? QStringLiteral("Help.html") : QStringLiteral("Help.en.html")));
}

void TForm1::aboutbClick()
{
    const Settings settings(seams_.system.folders());
    seams_.dialogs.about(applicationTitle(), readMessage(settings, Message::About));
}

void TForm1::execbClick()
{
    QComboBox &execcb = *parts_.boxes.value(QStringLiteral("execcb"));
    const QString text = execcb.currentText();
    seams_.system.run(text);
    ListBoxes::addOnce(execcb, text);
}

void TForm1::keycodebKeyDown(const QKeyEvent &event)
{
    switch (event.key()) {
    // Tab and the arrows move the focus, Enter presses the button itself.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        break;
    }
    const PressedKey key{event.nativeScanCode(), event.nativeVirtualKey(), event.key(),
                         event.modifiers().testFlag(Qt::KeypadModifier)};
    const QString before = parts_.keycodeb->text();
    parts_.keycodeb->setText(QString::number(virtualKeyCode(key)));
    announceValue(parts_.keycodeb, before);
}

void TForm1::makePalette()
{
    if (palette_)
        return;
    QString title = parts_.actions.value(QStringLiteral("allcmdm"))->text();
    title.remove(QChar(u'…'));
    palette_ = new CommandPalette(title, this);
    // Laid out now, so the first opening costs no more than the next.
    palette_->ensurePolished();
    palette_->adjustSize();
}

void TForm1::allcmdmClick()
{
    makePalette();
    if (palette_->isVisible()) {
        palette_->activateWindow();
        return;
    }
    palette_->fitToParent();
    palette_->setCommands(paletteCommands(*this));
    palette_->open();
}

void TForm1::exitmClick()
{
    // No question: the unsaved documents stay in the journal for the next
    // start; where they cannot, the person chooses between ending and
    // staying to save them.
    if (!writeRecoveryCopies())
        return;
    // exit(), not quit(): quit() would ask the frame to close first.
    QCoreApplication::exit(0);
}

} // namespace app
