// Draws the grid's cells the way the classic string grid does: the text a
// couple of pixels from the cell's left edge, cut off at the cell's right
// edge, never shortened with an ellipsis; the cell's own background colour
// where it has one, the selection colour where it is selected.
#pragma once

#include <QStyledItemDelegate>

namespace staircase {

// Pixels between a cell's left edge and its text.
inline constexpr int CellTextInset = 2;

class TClassicCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace staircase
