#include "window/string_grid.h"

#include <QAbstractItemView>
#include <QHeaderView>

#include "window/grid_cell_delegate.h"

namespace staircase {

void ConfigureStringGrid(QTableWidget& grid) {
    grid.setColumnCount(2);
    grid.setRowCount(50);
    grid.horizontalHeader()->hide();
    grid.verticalHeader()->hide();
    // The row height is a fixed 16 pixels, below the style's usual minimum.
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setDefaultSectionSize(16);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.horizontalHeader()->setMinimumSectionSize(1);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid.setColumnWidth(0, 51);
    grid.setColumnWidth(1, 27);
    grid.setShowGrid(true);
    grid.setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectItems);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setWordWrap(false);
    grid.setTextElideMode(Qt::ElideNone);
    grid.setItemDelegate(new TClassicCellDelegate(&grid));
}

QTableWidgetItem* ReadOnlyCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

void SetGridCell(QTableWidget& grid, int column, int row, const QString& text) {
    if (QTableWidgetItem* item = grid.item(row, column)) {
        item->setText(text);
        return;
    }
    grid.setItem(row, column, ReadOnlyCell(text));
}

void SetGridCellBackground(QTableWidget& grid, int column, int row, const QBrush& brush) {
    QTableWidgetItem* item = grid.item(row, column);
    if (!item) {
        if (brush.style() == Qt::NoBrush) return;
        SetGridCell(grid, column, row, QString());
        item = grid.item(row, column);
    }
    item->setBackground(brush);
}

void SetGridRowLive(QTableWidget& grid, int row, bool live) {
    for (int column = 0; column < grid.columnCount(); ++column)
        if (QTableWidgetItem* item = grid.item(row, column))
            item->setFlags(live ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags);
}

void SetGridRowToolTip(QTableWidget& grid, int row, const QString& text) {
    for (int column = 0; column < grid.columnCount(); ++column)
        if (QTableWidgetItem* item = grid.item(row, column)) item->setToolTip(text);
}

QString GridCell(const QTableWidget& grid, int column, int row) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

}  // namespace staircase
