/*
 * Paints a cell from scratch without calling the base class: a background is chosen, filled, and
 * the text drawn over it, so the base's focus frame, icon and check mark do not appear.
 */
#include "window/grid_cell_delegate.h"

#include <QBrush>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace staircase {

void TClassicCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    const bool selected = option.state & QStyle::State_Selected;
    QBrush background = option.palette.brush(group, QPalette::Base);
    if (selected) {
        background = option.palette.brush(group, QPalette::Highlight);
    } else if (const QVariant own = index.data(Qt::BackgroundRole); own.canConvert<QBrush>()) {
        // The selection outranks the cell's own brush, and a brush without a style would fill
        // nothing, so such a cell keeps the palette's Base.
        if (const QBrush brush = own.value<QBrush>(); brush.style() != Qt::NoBrush) background = brush;
    }

    painter->save();
    painter->setClipRect(option.rect);
    painter->fillRect(option.rect, background);
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text = option.rect.adjusted(CellTextInset, 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    // The view's painter goes on to other cells; the clip, font and pen set here must not reach
    // them.
    painter->restore();
}

}  // namespace staircase
