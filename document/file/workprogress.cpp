#include "document/file/workprogress.h"

#include <QApplication>

namespace document {

namespace {

constexpr int kSteps = 1000;

} // namespace

WorkProgress::WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay)
    : parent_(parent), label_(label), total_(qMax<qint64>(total, 1)), delay_(delay)
{
    started_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::step(qint64 done)
{
    // Shown when the delay is over, whatever the pace: the dialog's own
    // timing guesses from the steps so far and waits on the event loop.
    if (!dialog_ && started_.elapsed() >= delay_.count()) {
        dialog_ = std::make_unique<QProgressDialog>(parent_);
        dialog_->setLabelText(label_);
        dialog_->setRange(0, kSteps);
        dialog_->setMinimumDuration(0);
        dialog_->setWindowModality(Qt::WindowModal);
        // Esc reaches the dialog as its shortcut while it is the active
        // window, else as a key that rejects it: either way it cancels.
        QObject::connect(dialog_.get(), &QDialog::rejected, dialog_.get(), &QProgressDialog::cancel);
        dialog_->show();
    }
    if (dialog_)
        dialog_->setValue(int(qBound<qint64>(0, done, total_) * kSteps / total_));
    // Until the dialog stands in the way, the person's input waits: a
    // command must not start while this one is still at work.
    const bool shown = dialog_ && dialog_->isVisible();
    QApplication::processEvents(shown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !(dialog_ && dialog_->wasCanceled());
}

} // namespace document
