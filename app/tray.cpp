#include "app/tray.h"

#include "app/applicationtitle.h"
#include "app/icons.h"
#include "app/minimisedmapping.h"
#include "app/taskbarentry.h"

#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace app {

Tray::Tray(QWidget &frame, QMenu &menu, QObject *parent)
    : QObject(parent), frame_(frame), menu_(menu), hostCheck_(new QTimer(this))
{
    // Qt tells no one when the notification area goes away; a frame left in it
    // then could not be reached, so look while the icon is shown.
    hostCheck_->setInterval(kHostCheckMs);
    connect(hostCheck_, &QTimer::timeout, this, [this] {
        if (!available())
            backAsOrdinaryWindow();
    });
}

Tray::~Tray()
{
    DeleteTrayIcon();
}

bool Tray::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void Tray::HideToTray()
{
    // After the minimise has run its course.
    QTimer::singleShot(0, &frame_, [this] {
        if (iconShown())
            frame_.hide();
    });
}

void Tray::AddTrayIcon()
{
    if (!icon_) {
        icon_ = new QSystemTrayIcon(applicationIcon(), this);
        icon_->setToolTip(applicationTitle());
        icon_->setContextMenu(&menu_);
        connect(icon_, &QSystemTrayIcon::activated, this, &Tray::WMTrayIcon);
    }
    icon_->show();
    hostCheck_->start();
}

void Tray::DeleteTrayIcon()
{
    hostCheck_->stop();
    if (icon_)
        icon_->hide();
}

bool Tray::iconShown() const
{
    return icon_ && icon_->isVisible();
}

void Tray::RestoreFromTray()
{
    // As the restore show command does: a minimised frame comes back as it
    // was before, a maximised one comes back to its normal size.
    const Qt::WindowStates state = frame_.windowState();
    bringBack(state & Qt::WindowMinimized ? state & ~Qt::WindowMinimized : state & ~Qt::WindowMaximized);
}

void Tray::backAsOrdinaryWindow()
{
    DeleteTrayIcon();
    bringBack(frame_.windowState() & ~Qt::WindowMinimized);
}

void Tray::bringBack(Qt::WindowStates state)
{
    setTaskbarEntryShown(frame_, true);
    frame_.setWindowState(state);
    frame_.show();
    frame_.raise();
    frame_.activateWindow();
}

void Tray::WMTrayIcon(QSystemTrayIcon::ActivationReason reason)
{
    // The right button opens the context menu by itself; moves, presses of
    // other buttons and double clicks do nothing.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    DeleteTrayIcon();
    RestoreFromTray();
}

void Tray::showFromMenu(Qt::WindowState state)
{
    setTaskbarEntryShown(frame_, false);
    switch (state) {
    case Qt::WindowMinimized:
        menuMinimise_ = true;
        frame_.setWindowState(frame_.windowState() | Qt::WindowMinimized);
        // After a restore and a minimise by the window manager the hidden
        // frame would otherwise come up normal.
        if (!frame_.isVisible())
            mapMinimisedNextTime(frame_);
        frame_.show();
        break;
    case Qt::WindowMaximized:
        frame_.showMaximized();
        break;
    default:
        frame_.showNormal();
        break;
    }
}

bool Tray::takeMenuMinimise()
{
    return std::exchange(menuMinimise_, false);
}

} // namespace app
