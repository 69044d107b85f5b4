#pragma once
// The font dialog of the Font command: family, size, style and the effects
// underline and strike-out, plus the text colour.

#include "platform/seams.h"

#include <QDialog>

class QFontDialog;
class Settings;
class QPushButton;

class FontDialog : public QDialog {
    Q_OBJECT
public:
    FontDialog(const FontChoice &initial, const Settings &settings, QWidget *parent = nullptr);
    FontChoice choice() const;

private:
    void showColor();

    QFontDialog *fonts_;
    QPushButton *colorButton_;
    QColor color_;
};
