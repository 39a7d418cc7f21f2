// The window's two-column text grid: its fixed layout and cell access.
#pragma once

#include <QBrush>
#include <QString>
#include <QTableWidget>

namespace staircase {

// Two columns 51 and 27 pixels wide, 50 empty rows 16 pixels high, a header
// row with the columns' names and no header column, lines between all cells, one rectangular range selectable
// with the mouse, no editing, and cell texts drawn as the classic grid draws
// them, never shortened.
void ConfigureStringGrid(QTableWidget& grid);

// A cell that can be selected but not edited, as every table of the window
// has them.
QTableWidgetItem* ReadOnlyCell(const QString& text);

// Replaces the text of one cell, addressed by column, then row.
void SetGridCell(QTableWidget& grid, int column, int row, const QString& text);
QString GridCell(const QTableWidget& grid, int column, int row);
// A row that can be selected and is drawn in the grid's usual colours, or,
// not live, one drawn greyed that can be neither selected nor played.
void SetGridRowLive(QTableWidget& grid, int row, bool live);
// The tooltip of every cell of a row.
void SetGridRowToolTip(QTableWidget& grid, int row, const QString& text);
// Sets a cell's background; an empty brush gives the grid's own.
void SetGridCellBackground(QTableWidget& grid, int column, int row, const QBrush& brush);

}  // namespace staircase
