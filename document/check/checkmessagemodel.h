#pragma once
// The rows of the HTML check's list: a message each, with its level, its
// line and column (where its place stands now, once the text was edited)
// and its text in the checker's words.

#include "document/check/pagecheckresults.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QStringList>

namespace document {

class CheckMessageModel : public QAbstractTableModel {
public:
    enum Column { LevelColumn, LineColumn, ColumnColumn, MessageColumn };

    struct Texts {
        QStringList headers; // in column order
        QStringList levels;  // in the order of CheckMessage::Level
    };

    explicit CheckMessageModel(QObject *parent = nullptr);

    void setTexts(const Texts &texts);
    void setPage(const CheckedPage &page);
    const CheckedPage &page() const { return page_; }
    // The line and column (from 1) of each place now.
    void setPlacePositions(const QList<QPair<int, int>> &positions);
    // Where a row's message points now; (0, 0) for a message about the whole page.
    QPair<int, int> position(int row) const;
    QString levelText(CheckMessage::Level level) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    CheckedPage page_;
    QList<QPair<int, int>> placePositions_;
    Texts texts_;
};

} // namespace document
