#include "document/check/checkmessagemodel.h"

namespace document {

CheckMessageModel::CheckMessageModel(QObject *parent) : QAbstractTableModel(parent) {}

void CheckMessageModel::setTexts(const Texts &texts)
{
    texts_ = texts;
    emit headerDataChanged(Qt::Horizontal, 0, MessageColumn);
    if (rowCount() > 0)
        emit dataChanged(index(0, LevelColumn), index(rowCount() - 1, LevelColumn));
}

void CheckMessageModel::setPage(const CheckedPage &page)
{
    beginResetModel();
    page_ = page;
    placePositions_.clear();
    endResetModel();
}

void CheckMessageModel::setPlacePositions(const QList<QPair<int, int>> &positions)
{
    placePositions_ = positions;
    if (rowCount() > 0)
        emit dataChanged(index(0, LineColumn), index(rowCount() - 1, ColumnColumn));
}

QPair<int, int> CheckMessageModel::position(int row) const
{
    const int place = page_.placeOf.value(row, -1);
    if (place < 0)
        return {0, 0};
    if (place < placePositions_.size())
        return placePositions_.at(place);
    const CheckMessage &message = page_.messages.at(row);
    return {message.line, message.column};
}

QString CheckMessageModel::levelText(CheckMessage::Level level) const
{
    return texts_.levels.value(int(level));
}

int CheckMessageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(page_.messages.size());
}

int CheckMessageModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : MessageColumn + 1;
}

QVariant CheckMessageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const CheckMessage &message = page_.messages.at(index.row());
    if (role == Qt::TextAlignmentRole && (index.column() == LineColumn || index.column() == ColumnColumn))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return QVariant();
    const QPair<int, int> at = position(index.row());
    switch (index.column()) {
    case LevelColumn:
        return levelText(message.level);
    case LineColumn:
        return at.first > 0 ? QVariant(at.first) : QVariant();
    case ColumnColumn:
        return at.first > 0 ? QVariant(at.second) : QVariant();
    default:
        return message.text;
    }
}

QVariant CheckMessageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return texts_.headers.value(section);
}

} // namespace document
