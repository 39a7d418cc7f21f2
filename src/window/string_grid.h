// The window's two-column text grid: its fixed layout and cell access.
#pragma once

#include <QString>
#include <QTableWidget>

namespace staircase {

// Two columns 51 and 27 pixels wide, 50 empty rows 16 pixels high, no header
// row or column, lines between all cells, one rectangular range selectable
// with the mouse, and no editing.
void ConfigureStringGrid(QTableWidget& grid);

// Replaces the text of one cell, addressed by column, then row.
void SetGridCell(QTableWidget& grid, int column, int row, const QString& text);
QString GridCell(const QTableWidget& grid, int column, int row);

}  // namespace staircase
