#include "document/file/workprogress.h"

#include <QApplication>

namespace document {

namespace {

constexpr int kSteps = 1000;

} // namespace

WorkProgress::WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay)
    : dialog_(parent), total_(qMax<qint64>(total, 1))
{
    dialog_.setLabelText(label);
    dialog_.setRange(0, kSteps);
    dialog_.setMinimumDuration(int(delay.count()));
    dialog_.setWindowModality(Qt::WindowModal);
}

bool WorkProgress::step(qint64 done)
{
    dialog_.setValue(int(qBound<qint64>(0, done, total_) * kSteps / total_));
    // Until the dialog stands in the way, the person's input waits: a
    // command must not start while this one is still at work.
    QApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !dialog_.wasCanceled();
}

} // namespace document
