#include "app/firstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

class FirstPaint : public QObject {
public:
    FirstPaint(QWidget &window, std::function<void()> job) : QObject(&window), job_(std::move(job))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint is under way; the picture reaches the screen before
            // the event loop takes the next call.
            QTimer::singleShot(0, parent(), std::move(job_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> job_;
};

} // namespace

void afterFirstPaint(QWidget &window, std::function<void()> job)
{
    new FirstPaint(window, std::move(job));
}

} // namespace app
