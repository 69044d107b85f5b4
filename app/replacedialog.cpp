#include "app/replacedialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReplaceDialog::ReplaceDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDialog1"));
    setWindowTitle(QStringLiteral("Заменить"));
    setModal(false);

    find_ = new QLineEdit(this);
    find_->setObjectName(QStringLiteral("findText"));
    replacement_ = new QLineEdit(this);
    replacement_->setObjectName(QStringLiteral("replaceText"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Найти:"), find_);
    fields->addRow(QStringLiteral("Заменить на:"), replacement_);

    auto *buttons = new QDialogButtonBox(Qt::Horizontal, this);
    QPushButton *findNext = buttons->addButton(QStringLiteral("Найти далее"), QDialogButtonBox::ActionRole);
    findNext->setObjectName(QStringLiteral("findNext"));
    QPushButton *replaceOne = buttons->addButton(QStringLiteral("Заменить"), QDialogButtonBox::ActionRole);
    replaceOne->setObjectName(QStringLiteral("replaceButton"));
    QPushButton *replaceAll = buttons->addButton(QStringLiteral("Заменить все"), QDialogButtonBox::ActionRole);
    replaceAll->setObjectName(QStringLiteral("replaceAllButton"));
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    connect(replaceOne, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(replaceAll, &QPushButton::clicked, this, &ReplaceDialog::replace);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

QString ReplaceDialog::findText() const { return find_->text(); }
QString ReplaceDialog::replaceText() const { return replacement_->text(); }
