#include "app/aboutdialog.h"

#include "app/icons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace app {

AboutDialog::AboutDialog(const QString &applicationName, const QString &text, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(applicationName);

    auto *image = new QLabel;
    image->setObjectName(QStringLiteral("image"));
    image->setPixmap(applicationIcon().pixmap(48, 48));
    image->setAlignment(Qt::AlignTop);

    auto *name = new QLabel(applicationName);
    name->setObjectName(QStringLiteral("name"));
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);

    auto *line = new QLabel(text);
    line->setObjectName(QStringLiteral("text"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    layout->addWidget(image, 0, 0, 2, 1);
    layout->addWidget(name, 0, 1);
    layout->addWidget(line, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    line->setMinimumWidth(320);
}

} // namespace app
