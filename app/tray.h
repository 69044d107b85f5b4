#pragma once
// The frame's place in the desktop's notification area. A minimise the person
// asks for hides the frame there; a left click on the icon brings it back, a
// right click opens the tray menu. While the icon is shown the frame has no
// task-bar entry; should the notification area go away, the frame comes back
// as an ordinary window.

#include <QObject>
#include <QSystemTrayIcon>

class QMenu;
class QTimer;
class QWidget;

namespace app {

class Tray : public QObject {
    Q_OBJECT
public:
    Tray(QWidget &frame, QMenu &menu, QObject *parent = nullptr);
    ~Tray() override;

    // A desktop without a notification area keeps the ordinary minimise:
    // hiding a window the person could not get back would lose the program.
    static bool available();

    void HideToTray();
    // A second add finds the icon there: one icon stays.
    void AddTrayIcon();
    void DeleteTrayIcon();
    void RestoreFromTray();
    bool iconShown() const;

    // The tray menu's commands: a single show command each; the icon stays
    // and the task bar keeps no entry. A minimise from here only minimises.
    void showFromMenu(Qt::WindowState state);
    // True once for the minimise that showFromMenu asked for.
    bool takeMenuMinimise();

private:
    static constexpr int kHostCheckMs = 500;

    void WMTrayIcon(QSystemTrayIcon::ActivationReason reason);
    // The notification area went away: the frame back with a task-bar entry.
    void backAsOrdinaryWindow();
    void bringBack(Qt::WindowStates state);

    QWidget &frame_;
    QMenu &menu_;
    QSystemTrayIcon *icon_ = nullptr; // made on the first add
    bool menuMinimise_ = false;
    QTimer *hostCheck_; // child; runs while the icon is shown
};

} // namespace app
