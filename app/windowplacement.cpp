#include "app/windowplacement.h"

#include "platform/settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

using namespace platform;

namespace app {

namespace {

const QString kSection = QStringLiteral("WINDOW");
const QString kLeft = QStringLiteral("Left"), kTop = QStringLiteral("Top"), kWidth = QStringLiteral("Width"),
              kHeight = QStringLiteral("Height"), kMaximized = QStringLiteral("Maximized");

// The frame as designed.
constexpr QSize kDesignedSize(704, 480);
// Smaller than this the frame shows too little to work in.
constexpr QSize kSmallest(320, 240);
// At least this much of the frame stays on a screen, so it can be taken and moved.
constexpr QSize kGrip(120, 40);

bool onSomeScreen(const QRect &place)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shown = screen->availableGeometry().intersected(place);
        if (shown.width() >= kGrip.width() && shown.height() >= kGrip.height())
            return true;
    }
    return false;
}

} // namespace

void restoreWindowPlacement(QWidget &frame, const Settings &settings)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), kDesignedSize);
    const int width = settings.integer(kSection, kWidth, 0), height = settings.integer(kSection, kHeight, 0);
    if (width <= 0 || height <= 0) {
        frame.resize(kDesignedSize);
        frame.move(available.center() - frame.rect().center());
    } else {
        const QSize size = QSize(width, height).expandedTo(kSmallest).boundedTo(available.size());
        const QRect place(settings.integer(kSection, kLeft, available.x()),
                          settings.integer(kSection, kTop, available.y()), size.width(), size.height());
        // A screen that has gone since: back to the middle of this one.
        frame.setGeometry(onSomeScreen(place) ? place
                                              : QRect(available.center() - QRect(QPoint(), size).center(), size));
    }
    if (settings.boolean(kSection, kMaximized, false))
        frame.setWindowState(frame.windowState() | Qt::WindowMaximized);
}

void saveWindowPlacement(const QWidget &frame, const Settings &settings)
{
    // Maximised, the normal place is the one to come back to.
    const QRect normal = frame.isMaximized() || frame.isFullScreen() ? frame.normalGeometry() : frame.geometry();
    settings.writeInteger(kSection, kLeft, normal.x());
    settings.writeInteger(kSection, kTop, normal.y());
    settings.writeInteger(kSection, kWidth, normal.width());
    settings.writeInteger(kSection, kHeight, normal.height());
    settings.writeBool(kSection, kMaximized, frame.windowState() & Qt::WindowMaximized);
}

} // namespace app
