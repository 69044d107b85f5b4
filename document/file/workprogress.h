#pragma once
// The cancellable progress dialog of long work: a large file going into the
// editor, a large table becoming HTML. It shows itself once the work has run
// for `delay` (at once for zero), modal to its window; the work tells it
// after each step how far it is and learns whether to go on.

#include <QProgressDialog>
#include <chrono>

namespace document {

class WorkProgress {
public:
    WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay);

    // Shows `done` of the total; false once the person has cancelled.
    bool step(qint64 done);

private:
    QProgressDialog dialog_;
    qint64 total_;
};

} // namespace document
