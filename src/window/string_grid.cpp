/*
 * Sets up a table view as a fixed, read-only text grid, and gives helpers to make a cell and to
 * read one back as text.
 */
#include "window/string_grid.h"

#include <QHeaderView>

#include "window/grid_cell_delegate.h"

namespace staircase {

void ConfigureStringGrid(QTableView& grid, QAbstractItemModel& model) {
    grid.setModel(&model);
    // No column headers and no row numbers.
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    // The row height is a fixed 16 pixels, below the style's usual minimum.
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(16);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.horizontalHeader()->setMinimumSectionSize(1);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Widths apply only to columns that exist, so the model has to be set before this.
    grid.setColumnWidth(0, 51);
    grid.setColumnWidth(1, 27);
    grid.setShowGrid(true);
    grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setWordWrap(false);
    grid.setTextElideMode(Qt::ElideNone);
    // The view does not take ownership of a delegate; the grid as its parent deletes it.
    grid.setItemDelegate(new TClassicCellDelegate(&grid));
}

QTableWidgetItem* ReadOnlyCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Replaces the default flags, which include editing.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QString GridCell(const QAbstractItemView& grid, int column, int row) {
    const QAbstractItemModel* model = grid.model();
    // The model takes the row first, the reverse of this function's parameters. An invalid index
    // gives an empty string, as a missing model does.
    return model ? model->index(row, column).data().toString() : QString();
}

}  // namespace staircase
