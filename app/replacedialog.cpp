#include "app/replacedialog.h"

#include "platform/messages.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace platform;

namespace app {

ReplaceDialog::ReplaceDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setModal(false);

    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("findText"));
    replacement_ = new QLineEdit(this);
    replacement_->setObjectName(QStringLiteral("replaceText"));
    findLabel_ = new QLabel(this);
    findLabel_->setBuddy(find_);
    replacementLabel_ = new QLabel(this);
    replacementLabel_->setBuddy(replacement_);
    auto *fields = new QFormLayout;
    fields->addRow(findLabel_, find_);
    fields->addRow(replacementLabel_, replacement_);

    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    findNext_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    findNext_->setObjectName(QStringLiteral("findNext"));
    replaceOne_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    replaceOne_->setObjectName(QStringLiteral("replaceButton"));
    replaceAll_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    replaceAll_->setObjectName(QStringLiteral("replaceAllButton"));
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    connect(replaceOne_, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(replaceAll_, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void ReplaceDialog::showTexts(const Settings &settings)
{
    setWindowTitle(readMessage(settings, Message::ReplaceTitle));
    findLabel_->setText(readMessage(settings, Message::ReplaceFind));
    replacementLabel_->setText(readMessage(settings, Message::ReplaceWith));
    findNext_->setText(readMessage(settings, Message::ReplaceFindNext));
    replaceOne_->setText(readMessage(settings, Message::ReplaceOne));
    replaceAll_->setText(readMessage(settings, Message::ReplaceAll));
}

QString ReplaceDialog::findText() const
{
    return find_->text();
}
QString ReplaceDialog::replaceText() const
{
    return replacement_->text();
}

} // namespace app
