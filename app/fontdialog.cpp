#include "app/fontdialog.h"

#include "platform/messages.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace app {

FontDialog::FontDialog(const FontChoice &initial, const Settings &settings, QWidget *parent)
    : QDialog(parent), color_(initial.color)
{
    setObjectName(QStringLiteral("fontd"));
    setWindowTitle(readMessage(settings, Message::FontTitle));
    fonts_ = new QFontDialog(initial.font, this);
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);

    colorButton_ = new QPushButton(this);
    connect(colorButton_, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(color_, this);
        if (chosen.isValid()) {
            color_ = chosen;
            showColor();
        }
    });
    showColor();
    auto *colorRow = new QHBoxLayout;
    auto *colorLabel = new QLabel(readMessage(settings, Message::FontColor), this);
    colorLabel->setBuddy(colorButton_);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colorButton_);
    colorRow->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
}

void FontDialog::showColor()
{
    QPixmap swatch(32, 14);
    swatch.fill(color_);
    colorButton_->setIcon(QIcon(swatch));
    colorButton_->setIconSize(swatch.size());
}

FontChoice FontDialog::choice() const
{
    return {fonts_->currentFont(), color_};
}

} // namespace app
