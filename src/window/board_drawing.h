// The board as the window shows it: squares, discs, frame, the red outline of
// the house, the rank and file labels, and the per-piece best totals.
#pragma once

#include <QColor>

#include "model/position.h"
#include "window/board_geometry.h"
#include "window/canvas.h"

namespace staircase {

// The window's board: left and top edge and the size of one square.
inline constexpr int BoardLeft = WindowBoard.Left;
inline constexpr int BoardTop = WindowBoard.Top;
inline constexpr int BoardCellSize = WindowBoard.CellSize;

inline const QColor BoardOutlineColor(128, 128, 96);   // also the dark squares
inline const QColor LightSquareColor(192, 192, 192);
inline const QColor PieceColor(128, 64, 0);
inline const QColor HouseOutlineColor(255, 0, 0);
inline const QColor PieceNumberColor(255, 255, 255);

// Draws the position's cells 1..41 with the board's top-left corner at
// (left, top). The labels stand on the button-face colour, like the window.
// Pen and brush colours are as before when it returns; the font colour is
// used, not changed.
void DrawBoard(TCanvas& canvas, int left, int top, int cellSize, const TPosition& position);

// Writes `value` (1..98) in white on the disc of a playable cell of the
// window's board. Brush and font colours are as before when it returns.
void DrawPieceNumber(TCanvas& canvas, int cell, int value);

}  // namespace staircase
