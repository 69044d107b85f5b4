#pragma once
// The font dialog of the Font command: family, size, style and the effects
// underline and strike-out, plus the text colour.

#include "platform/seams.h"

#include <QDialog>

class QFontDialog;
class QPushButton;

namespace platform {
class Settings;
} // namespace platform

namespace app {

class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(const platform::FontChoice &initial, const platform::Settings &settings, QWidget *parent = nullptr);
    platform::FontChoice choice() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showColor();

    QFontDialog *fonts_;
    QPushButton *colorButton_;
    QColor color_;
};

} // namespace app
