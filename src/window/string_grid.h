// The window's two-column text grid: its fixed layout and cell access.
#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QTableView>
#include <QTableWidgetItem>

namespace staircase {

// Two columns 51 and 27 pixels wide, 50 empty rows 16 pixels high, no header
// row and no header column, lines between all cells, one rectangular range
// selectable with the mouse, no editing, and cell texts drawn as the classic
// grid draws them, never shortened. The grid shows `model` (the move list),
// which starts with its 50 empty rows.
void ConfigureStringGrid(QTableView& grid, QAbstractItemModel& model);

// A cell that can be selected but not edited, as every table of the window
// has them.
QTableWidgetItem* ReadOnlyCell(const QString& text);

// The text of one cell, addressed by column, then row.
QString GridCell(const QAbstractItemView& grid, int column, int row);

}  // namespace staircase
