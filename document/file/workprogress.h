#pragma once
// The cancellable progress dialog of long work: a large file going into the
// editor, a large table becoming HTML. It appears once the work has run for
// `delay`, however far it is by then, modal to its window; the work tells it
// after each step how far it is and learns whether to go on.

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QString>
#include <chrono>
#include <memory>

namespace document {

class WorkProgress {
public:
    WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay);
    ~WorkProgress();

    // Shows `done` of the total; false once the person has cancelled (the
    // Cancel button, Esc).
    bool step(qint64 done);

private:
    QWidget *parent_;
    QString label_;
    qint64 total_;
    std::chrono::milliseconds delay_;
    QElapsedTimer started_;
    std::unique_ptr<QProgressDialog> dialog_; // made once the delay is over
};

} // namespace document
