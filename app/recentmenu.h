#pragma once
// The submenu of recent files: one entry per file of the list, newest first,
// above the submenu's own items, rebuilt from config.ini each time it opens.
// An entry shows the file's name with its full path as the tip.

#include <QList>
#include <QObject>

class QAction;
class QMenu;

namespace platform {
class System;
} // namespace platform

namespace app {

class TForm1;

class RecentMenu : public QObject {
    Q_OBJECT
public:
    // Entries run the frame's RecentClick with their file.
    RecentMenu(TForm1 &frame, QMenu &menu, const platform::System &system);

private:
    void rebuild();

    TForm1 &frame_;
    QMenu &menu_;
    const platform::System &system_;
    QList<QAction *> entries_;
};

} // namespace app
