#include "app/fontdialog.h"

#include "platform/messages.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace app {

namespace {

// The family's own face of the font's weight and slant: the chooser selects
// its style by that face's name ("Book", "Oblique"), and a font without one
// lands on whatever face its list held last.
QFont withFaceName(QFont font)
{
    const QString family = font.family();
    QString best;
    int bestDistance = 0;
    for (const QString &style : QFontDatabase::styles(family)) {
        // Oblique counts as italic, as QFont::italic() has it.
        const QFont face = QFontDatabase::font(family, style, font.pointSize());
        if (face.italic() != font.italic())
            continue;
        const int distance = qAbs(face.weight() - font.weight());
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

} // namespace

FontDialog::FontDialog(const FontChoice &initial, const Settings &settings, QWidget *parent)
    : QDialog(parent), color_(initial.color)
{
    setObjectName(QStringLiteral("fontd"));
    setWindowTitle(readMessage(settings, Message::FontTitle));
    fonts_ = new QFontDialog(withFaceName(initial.font), this);
    fonts_->setWindowFlags(Qt::Widget);
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // The embedded chooser would take Esc and Enter for itself and hide.
    fonts_->installEventFilter(this);
    for (QWidget *control : fonts_->findChildren<QWidget *>())
        control->installEventFilter(this);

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

bool FontDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A drop-down list of the chooser is a window of its own and keeps its keys.
    if (event->type() != QEvent::KeyPress || static_cast<QWidget *>(watched)->window() != this)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return true;
    default:
        return false;
    }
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
