// Where the squares of a drawn board lie: a square's pixel box and the square
// under a point, written once for the drawing, the presses, the marks of a
// move and the tests. Plain C++, without Qt.
#pragma once

#include <cstdint>
#include <optional>

#include "model/position.h"

namespace staircase {

// The top-left corner and the size of a square's cell in pixels. Squares
// drawn next to each other share their outline: the box a square is drawn
// in reaches one pixel into its right and lower neighbours.
struct TSquareBox {
    int Left = 0;
    int Top = 0;
    int Size = 0;

    constexpr int CentreX() const { return Left + Size / 2; }
    constexpr int CentreY() const { return Top + Size / 2; }
    friend bool operator==(const TSquareBox&, const TSquareBox&) = default;
};

// A board drawn with its left and top edge and the size of one square;
// file c at the left, rank 8 at the top.
struct TBoardGeometry {
    int Left = 0;
    int Top = 0;
    int CellSize = 0;

    // The cell of a playable cell 1..41.
    constexpr TSquareBox SquareBox(int32_t cell) const {
        return {Left + ColumnOfCell(cell) * CellSize, Top + (5 - RowOfCell(cell)) * CellSize, CellSize};
    }

    // The square pressed at (x, y), or nothing off the board. Division that
    // truncates toward zero counts the margins left of and above the board,
    // down to one square's width less a pixel, as the first column and the
    // top row, as the window always has.
    constexpr std::optional<int32_t> CellAt(int x, int y) const {
        const int column = (x - Left) / CellSize;
        const int screenRow = (y - Top) / CellSize;
        if (column < 0 || column > 5 || screenRow < 0 || screenRow > 5) return std::nullopt;
        return CellOf(5 - screenRow, column);
    }
};

// The window's board: left and top edge 10, squares of 40 pixels.
inline constexpr TBoardGeometry WindowBoard{10, 10, 40};

}  // namespace staircase
