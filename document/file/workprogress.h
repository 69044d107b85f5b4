#pragma once
// The cancellable progress dialog of long work: a large file going into the
// editor, a large table becoming HTML, a large selection rewritten. It
// appears once the work has run for `delay`, however far it is by then, modal
// to its window; the work tells it after each step how far it is and learns
// whether to go on.

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <memory>

class QWidget;

namespace document {

class WorkProgress {
public:
    // `title`, when given, is the dialog's window title.
    WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay,
                 const QString &title = QString());
    ~WorkProgress();

    // Shows `done` of the total; false once the person has cancelled (the
    // Cancel button, Esc).
    bool step(qint64 done);
    // Off once the work is past undoing: Cancel, Esc and closing the dialog
    // then do nothing.
    void setCancellable(bool cancellable);

private:
    class Dialog;

    QWidget *parent_;
    QString label_;
    QString title_;
    qint64 total_;
    std::chrono::milliseconds delay_;
    QElapsedTimer started_;
    bool cancellable_ = true;
    std::unique_ptr<Dialog> dialog_; // made once the delay is over
};

} // namespace document
