#include "app/recoverydialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace platform;

namespace app {

RecoveryDialog::RecoveryDialog(const RecoveryQuestion &question, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryDialog"));
    setWindowTitle(question.title);
    auto *prompt = new QLabel(question.prompt);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);

    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("recoveryList"));
    list_->setColumnCount(5);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setTextElideMode(Qt::ElideMiddle);
    const QLocale locale;
    for (const RecoveryItem &item : question.items) {
        auto *row = new QTreeWidgetItem(list_);
        row->setText(0, item.caption);
        row->setText(1, item.changed.isValid() ? locale.toString(item.changed.toLocalTime(), QLocale::ShortFormat)
                                               : QString());
        row->setText(2, locale.formattedDataSize(item.size));
        row->setText(3, item.note);
        // A document's caption is mostly its file already.
        row->setText(4, item.where == item.caption ? QString() : item.where);
        row->setToolTip(0, item.caption);
        row->setToolTip(4, item.where);
        row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Checked);
        if (!item.note.isEmpty())
            row->setForeground(3, palette().color(QPalette::Highlight));
    }
    // Room between the columns; the file's path takes what is left.
    for (int column = 0; column < list_->columnCount() - 1; ++column) {
        list_->resizeColumnToContents(column);
        list_->setColumnWidth(column, qMin(list_->columnWidth(column) + 16, 360));
    }
    list_->setCurrentItem(list_->topLevelItem(0));

    auto *buttons = new QDialogButtonBox;
    QPushButton *all = buttons->addButton(question.restoreAll, QDialogButtonBox::AcceptRole);
    QPushButton *checked = buttons->addButton(question.restoreSelected, QDialogButtonBox::AcceptRole);
    QPushButton *discard = buttons->addButton(question.discard, QDialogButtonBox::DestructiveRole);
    all->setObjectName(QStringLiteral("restoreAll"));
    checked->setObjectName(QStringLiteral("restoreSelected"));
    discard->setObjectName(QStringLiteral("discard"));
    all->setDefault(true);
    connect(all, &QPushButton::clicked, this, [this] { answer(true, false); });
    connect(checked, &QPushButton::clicked, this, [this] { answer(false, true); });
    connect(discard, &QPushButton::clicked, this, [this] { answer(false, false); });
    // With no row checked the button would discard every copy: that is
    // Discard's job, asked for by its own name.
    connect(list_, &QTreeWidget::itemChanged, checked, [this, checked] {
        bool any = false;
        for (int i = 0; i < list_->topLevelItemCount() && !any; ++i)
            any = list_->topLevelItem(i)->checkState(0) == Qt::Checked;
        checked->setEnabled(any);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(qBound(480, list_->header()->length() + 40, 900), 300);
}

std::optional<QList<bool>> RecoveryDialog::choose()
{
    answer_.reset();
    exec();
    return answer_;
}

void RecoveryDialog::answer(bool restoreAll, bool restoreChecked)
{
    QList<bool> restore;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        restore.append(restoreAll || (restoreChecked && list_->topLevelItem(i)->checkState(0) == Qt::Checked));
    answer_ = restore;
    accept();
}

} // namespace app
