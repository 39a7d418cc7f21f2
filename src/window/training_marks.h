// What training draws over the board: a ring round the piece chosen for the
// next move, and for a moment the grade of the move just made on the square
// it reached, in the colour of the totals.
#pragma once

#include <QPainter>
#include <cstdint>
#include <vector>

namespace staircase {

void DrawChosenPiece(QPainter& painter, int32_t cell);
// A ring on each square the chosen piece can reach in one move (a jump
// chain where it ends).
void DrawReachableSquares(QPainter& painter, const std::vector<int32_t>& cells);
// `cost` 0, 1 or 2: "✓", "+1" or "+2" on a disc of the totals' colour.
void DrawGradeMark(QPainter& painter, int32_t cell, int32_t cost);

}  // namespace staircase
