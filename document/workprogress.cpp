#include "document/workprogress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QShortcut>

namespace document {

namespace {

constexpr int kSteps = 1000;

} // namespace

WorkProgress::WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay,
                           const QString &title)
    : dialog_(parent), total_(qMax<qint64>(total, 1))
{
    dialog_.setLabelText(label);
    if (!title.isEmpty())
        dialog_.setWindowTitle(title);
    dialog_.setRange(0, kSteps);
    // The dialog's own timer shows it once the delay is over; it is told of
    // progress only then, so that it never guesses the work long and shows early.
    dialog_.setMinimumDuration(int(delay.count()));
    dialog_.setValue(0);   // starts that timer
    dialog_.setWindowModality(Qt::WindowModal);
}

bool WorkProgress::step(qint64 done)
{
    if (dialog_.isVisible())
        dialog_.setValue(int(qBound<qint64>(0, done, total_) * kSteps / total_));
    // Until the dialog stands in the way, the person's input waits: a
    // command must not start while this one is still at work.
    QApplication::processEvents(dialog_.isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !dialog_.wasCanceled();
}

void WorkProgress::setCancellable(bool cancellable)
{
    dialog_.cancellable = cancellable;
    for (QPushButton *button : dialog_.findChildren<QPushButton *>())
        button->setEnabled(cancellable);
    for (QShortcut *escape : dialog_.findChildren<QShortcut *>())
        escape->setEnabled(cancellable);
}

void WorkProgress::Dialog::reject()
{
    if (cancellable)
        cancel();
}

void WorkProgress::Dialog::closeEvent(QCloseEvent *event)
{
    if (!cancellable) {
        event->ignore();
        return;
    }
    QProgressDialog::closeEvent(event);
}

} // namespace document
