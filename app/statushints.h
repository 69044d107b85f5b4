#pragma once
// Panel 0 of the bottom status bar: the hint of the control under the mouse
// pointer, or of the nearest control around it that has one, and the hint of
// the highlighted menu item; empty when neither has one. A control's hint is
// its status tip; where a hint holds a "|", only what follows it is shown.

#include <QObject>

class QAction;
class QMenuBar;

namespace app {

class StatusBar;

// What follows the first "|" of a hint, else the whole hint.
QString longHint(const QString &hint);

class StatusHints : public QObject {
    Q_OBJECT
public:
    // Watches the whole application: its controls and every menu shown.
    StatusHints(StatusBar &bar, QMenuBar *menuBar, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show(const QString &hint);
    void menuHovered(QAction *item);
    void menuHidden();

    StatusBar &bar_;
};

} // namespace app
