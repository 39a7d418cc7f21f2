// Positions the window offers ready-made, and the mirror image of a position.
#pragma once

#include "model/position.h"

namespace staircase {

// The corner opposite the house: c3 d3 e3 f3, c4 d4 e4, c5 d5, c6.
inline constexpr TPosition StartPosition = [] {
    TPosition p = EmptyBoard;
    for (int32_t cell : {1, 2, 3, 4, 8, 9, 10, 15, 16, 22}) p[cell] = Piece;
    return p;
}();

// The position reflected in the c3-h8 diagonal: the square in row r and
// column c goes to row c and column r, so files and ranks change places.
// The house and the start position are their own mirror images, and a
// position and its mirror are equally far from the house.
constexpr TPosition MirrorPosition(const TPosition& position) {
    TPosition mirror = EmptyBoard;
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t column = 0; column < 6; ++column)
            mirror[CellOf(column, row)] = position[CellOf(row, column)];
    return mirror;
}

}  // namespace staircase
