// The window's move list as a Qt item model over the study's rows: the
// analysis of the shown position (each move with its total coloured by what
// it costs, when there is a table), in training the moves by their text
// alone, and the rows of a position no longer shown greyed; during a build
// the statistics of each layer written over the rows. Two columns; each row
// carries its move's path as its tooltip.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "study/study.h"

namespace staircase {

class TMoveListModel : public QAbstractTableModel {
public:
    // The grid starts with this many empty rows.
    static constexpr int StartRows = 50;

    explicit TMoveListModel(QObject* parent = nullptr);

    // The one place the move list is filled, for the study and for training
    // alike: what the study says of its shown position. Rows of ten pieces
    // replace the list; a position of fewer or more pieces leaves the rows of
    // the last one greyed, without colours, neither selectable nor playable.
    void ShowStudy(const TStudy& study);
    // One row of the build's statistics: the positions reached and the layer,
    // over whatever the row showed. A row past the list's end is not shown.
    void ShowLayerRow(int row, const QString& count, const QString& layer);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct TRow {
        // Nothing where a cell was never written (the empty rows at the start).
        std::array<std::optional<QString>, 2> Texts;
        QString ToolTip;        // the move's whole path
        QBrush TotalBackground; // the total's colour; none without a table
        bool Live = true;       // a move of the shown position, or a statistics row
    };
    void Replace(std::vector<TRow> rows);
    void SetText(int row, int column, const QString& text);

    std::vector<TRow> rows_;
};

}  // namespace staircase
