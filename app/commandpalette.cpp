#include "app/commandpalette.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr int kKeysRole = Qt::UserRole;

// Draws a command's keys at the right of its row, in the row's text colour
// but lighter, as menus show them; the text gives way to them, cut short
// with an ellipsis where the row is too narrow for both.
class KeysDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString keys = index.data(kKeysRole).toString();
        const int keysWidth = keys.isEmpty() ? 0 : row.fontMetrics.horizontalAdvance(keys) + 3 * kKeysMargin;
        row.text = row.fontMetrics.elidedText(row.text, Qt::ElideRight, row.rect.width() - keysWidth - kKeysMargin);
        const QWidget *view = row.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, view);
        if (keys.isEmpty())
            return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        QColor color = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        color.setAlphaF(0.65);
        painter->setPen(color);
        painter->drawText(option.rect.adjusted(0, 0, -kKeysMargin, 0), Qt::AlignRight | Qt::AlignVCenter, keys);
        painter->restore();
    }

private:
    static constexpr int kKeysMargin = 6;
};

} // namespace

// The commands that match what is typed.
class CommandListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setCommands(QList<PaletteCommand> commands)
    {
        beginResetModel();
        commands_ = std::move(commands);
        shown_.clear();
        shown_.reserve(commands_.size());
        for (int i = 0; i < commands_.size(); ++i)
            shown_.append(i);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(shown_.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= shown_.size())
            return {};
        const PaletteCommand &c = commands_.at(shown_.at(index.row()));
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return c.text;
        case Qt::ToolTipRole:
            return c.keys.isEmpty() ? c.text : c.text + QStringLiteral(" (") + c.keys + QLatin1Char(')');
        case kKeysRole:
            return c.keys;
        default:
            return {};
        }
    }

    // The best matches first, each rank in the design's order.
    void filter(const QString &typed)
    {
        beginResetModel();
        shown_.clear();
        QList<int> ranked[3];
        for (int i = 0; i < commands_.size(); ++i) {
            const int rank = matchRank(commands_.at(i).text, typed);
            if (rank >= 0)
                ranked[rank].append(i);
        }
        for (const QList<int> &rows : ranked)
            shown_ += rows;
        endResetModel();
    }

    std::function<void()> commandAt(int row) const
    {
        return row >= 0 && row < shown_.size() ? commands_.at(shown_.at(row)).run : std::function<void()>();
    }

private:
    QList<PaletteCommand> commands_;
    QList<int> shown_;
};

CommandPalette::CommandPalette(const QString &title, QWidget *parent)
    : QDialog(parent), field_(new QLineEdit(this)), list_(new QListView(this)), model_(new CommandListModel(this))
{
    setObjectName(QStringLiteral("CommandPalette"));
    setWindowTitle(title);
    field_->setObjectName(QStringLiteral("paletteField"));
    field_->setAccessibleName(title);
    list_->setObjectName(QStringLiteral("paletteList"));
    list_->setAccessibleName(title);
    list_->setUniformItemSizes(true);
    list_->setFocusPolicy(Qt::NoFocus); // the keys stay in the field
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setItemDelegate(new KeysDelegate(list_));
    list_->setModel(model_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(field_);
    layout->addWidget(list_);
    // A dialog to close, not a window to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fitToParent();

    connect(field_, &QLineEdit::textChanged, this, &CommandPalette::filter);
    connect(list_, &QListView::activated, this, &CommandPalette::runChosen);
    field_->installEventFilter(this);
}

CommandPalette::~CommandPalette() = default;

void CommandPalette::fitToParent()
{
    // Wide enough for a caption, its hint and its keys side by side, however
    // narrow the frame is; never wider than the frame itself.
    const QWidget *frame = parentWidget();
    if (!frame)
        return;
    const int width = qMin(qMax(kLeastWidth, frame->width() * 3 / 5), qMax(frame->width(), kLeastWidth / 2));
    resize(width, qMax(240, frame->height() / 2));
}

void CommandPalette::setCommands(QList<PaletteCommand> commands)
{
    field_->blockSignals(true);
    field_->clear();
    field_->blockSignals(false);
    model_->setCommands(std::move(commands));
    list_->setCurrentIndex(model_->index(0));
    field_->setFocus();
}

QStringList CommandPalette::shownTexts() const
{
    QStringList texts;
    for (int row = 0; row < model_->rowCount(); ++row)
        texts << model_->index(row).data().toString();
    return texts;
}

void CommandPalette::filter(const QString &typed)
{
    model_->filter(typed);
    list_->setCurrentIndex(model_->index(0));
}

bool CommandPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != field_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        QApplication::sendEvent(list_, key);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        runChosen();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void CommandPalette::runChosen()
{
    const std::function<void()> run = model_->commandAt(list_->currentIndex().row());
    if (!run)
        return;
    accept();
    // Once the palette is gone, so the command finds the frame as its menu
    // item would: the focus back where it was, dialogs owned by the frame.
    QWidget *frame = parentWidget();
    QTimer::singleShot(0, frame ? static_cast<QObject *>(frame) : qApp, [frame, run] {
        if (frame)
            frame->activateWindow();
        run();
    });
}

} // namespace app
