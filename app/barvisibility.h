#pragma once
// Which of the frame's bars are shown: the three tool bars, the band they are
// docked in (CoolBar1) and the two status bars. Each View item is paired with
// a bar and the bar's key in section [VIEW] of config.ini. A bar keeps its own
// shown flag; a tool bar docked in the band is visible only while the band is
// shown too, and hiding the band never changes the bars' flags.

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace platform {
class Settings;
} // namespace platform

namespace app {

struct FrameComponents;

class BarVisibility : public QObject {
    Q_OBJECT
public:
    // Pairs the View items of the design with the bars the builder made; every
    // bar starts shown, as designed. Belongs to the frame.
    BarVisibility(QMainWindow &frame, const FrameComponents &parts);

    // Sets each View item's check mark from [VIEW], the bar's flag as default.
    void readViewItems(const platform::Settings &settings);
    // Takes the check marks as the bars' flags: a bar whose item is unchecked
    // is hidden from then on.
    void takeViewItems();
    // Writes the bars' own flags (not the check marks) to [VIEW], in design
    // order. Throws FileError; what was written stays written.
    void write(const platform::Settings &settings) const;

    bool shown(const QString &viewKey) const { return shown_.value(viewKey); }
    // The item's check mark has already turned over; the bar turns over from
    // its own current value.
    void toggle(const QString &viewKey);
    // Shows and hides the bars by their flags and the band's.
    void apply();

private:
    struct Pair {
        QString viewKey;
        QAction *item = nullptr;
        QToolBar *toolBar = nullptr; // null for the band and the status bars
        QWidget *bar = nullptr;      // null for the band
    };

    QMainWindow &frame_;
    QList<Pair> pairs_;
    QString bandKey_;
    QHash<QString, bool> shown_;
};

} // namespace app
