#pragma once
// The cancellable progress dialog of long work: a large file going into the
// editor, a large table becoming HTML, a large selection rewritten. It shows
// itself once the work has run for `delay` (at once for zero), modal to its
// window; the work tells it after each step how far it is and learns whether
// to go on.

#include <QProgressDialog>
#include <chrono>

namespace document {

class WorkProgress {
public:
    WorkProgress(QWidget *parent, const QString &label, qint64 total, std::chrono::milliseconds delay,
                 const QString &title = QString());

    // Shows `done` of the total; false once the person has cancelled.
    bool step(qint64 done);
    // Off once the work is past undoing: Cancel and Esc then do nothing.
    void setCancellable(bool cancellable);

private:
    class Dialog : public QProgressDialog {
    public:
        using QProgressDialog::QProgressDialog;
        bool cancellable = true;

        // Esc, whether or not it reaches the Cancel button's shortcut.
        void reject() override;

    protected:
        void closeEvent(QCloseEvent *event) override;
    };

    Dialog dialog_;
    qint64 total_;
};

} // namespace document
