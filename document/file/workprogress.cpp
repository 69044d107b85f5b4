#include "document/file/workprogress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>

namespace document {

namespace {

constexpr int kSteps = 1000;

} // namespace

class WorkProgress::Dialog : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;

    void setCancellable(bool on)
    {
        cancellable_ = on;
        for (QPushButton *button : findChildren<QPushButton *>())
            button->setEnabled(on);
        for (QShortcut *escape : findChildren<QShortcut *>())
            escape->setEnabled(on);
    }

    // Esc reaches the dialog as its shortcut while it is the active window,
    // else as a key that rejects it: either way it cancels.
    void reject() override
    {
        if (cancellable_)
            cancel();
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (cancellable_)
            QProgressDialog::closeEvent(event);
        else
            event->ignore();
    }

private:
    bool cancellable_ = true;
};

WorkProgress::WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay,
                           const QString &title)
    : parent_(parent), label_(label), title_(title), total_(qMax<qint64>(total, 1)), delay_(delay)
{
    started_.start();
}

WorkProgress::~WorkProgress() = default;

bool WorkProgress::step(qint64 done)
{
    // Shown when the delay is over, whatever the pace: the dialog's own
    // timing guesses from the steps so far and waits on the event loop.
    if (!dialog_ && started_.elapsed() >= delay_.count()) {
        dialog_ = std::make_unique<Dialog>(parent_);
        dialog_->setLabelText(label_);
        if (!title_.isEmpty())
            dialog_->setWindowTitle(title_);
        dialog_->setRange(0, kSteps);
        dialog_->setMinimumDuration(0);
        dialog_->setWindowModality(Qt::WindowModal);
        dialog_->setCancellable(cancellable_);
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

void WorkProgress::setCancellable(bool cancellable)
{
    cancellable_ = cancellable;
    if (dialog_)
        dialog_->setCancellable(cancellable);
}

} // namespace document
