#pragma once
// The frame's one replace dialog, shared by every document. It is modeless and
// keeps its texts between uses; Replace and Replace All both ask the frame to
// replace within the selection. Find Next does nothing.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Settings;
} // namespace platform

namespace app {

class ReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent = nullptr);
    // The dialog's texts from config.ini, read each time it is shown.
    void showTexts(const platform::Settings &settings);

    QString findText() const;
    QString replaceText() const;

signals:
    void replace();

private:
    QLineEdit *find_;
    QLineEdit *replacement_;
    QLabel *findLabel_;
    QLabel *replacementLabel_;
    QPushButton *findNext_;
    QPushButton *replaceOne_;
    QPushButton *replaceAll_;
};

} // namespace app
