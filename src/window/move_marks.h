// The mark of a move on the window's board: a blue ring round the piece that
// moves, a thin blue line from square centre to square centre along the
// move's path, a dot on every square landed on and a larger dot where the
// move ends. Blue with a white edge stands apart from the brown pieces, the
// grey squares and the red outline of the house.
#pragma once

#include <QColor>
#include <QPainter>

#include "moves/move_path.h"

namespace staircase {

inline const QColor MoveMarkColor(0, 96, 255);
inline const QColor MoveMarkEdgeColor(255, 255, 255);

// Draws the mark of `path` over the board that the window draws (left 10,
// top 10, squares of 40 pixels).
void DrawMoveMarks(QPainter& painter, const MovePath& path);

}  // namespace staircase
