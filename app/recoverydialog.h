#pragma once
// The dialog that offers unsaved documents back at start: one row each,
// with a check box, its caption, the time of its last change, its size, what
// to know first and its file (or the new-document text); the
// buttons restore all (the default, so Enter restores), restore the checked
// ones or discard them all.

#include "platform/seams.h"

#include <QDialog>
#include <optional>

class QTreeWidget;

namespace app {

class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    RecoveryDialog(const platform::RecoveryQuestion &question, QWidget *parent = nullptr);

    // Shows the dialog; what to restore, as Dialogs::chooseRecovery tells.
    std::optional<QList<bool>> choose();

private:
    void answer(bool restoreAll, bool restoreChecked);

    QTreeWidget *list_ = nullptr;
    std::optional<QList<bool>> answer_;
};

} // namespace app
