#pragma once
// The frame's one replace dialog, shared by every document. It is modeless and
// keeps its texts between uses; Replace and Replace All both ask the frame to
// replace within the selection. Find Next does nothing.

#include <QDialog>

class QLineEdit;

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent = nullptr);

    QString findText() const;
    QString replaceText() const;

signals:
    void replace();

private:
    QLineEdit *find_;
    QLineEdit *replacement_;
};
