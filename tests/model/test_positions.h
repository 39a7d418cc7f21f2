// Positions written as the names of their occupied squares, so that tables of
// test cases read like the board ("c3 d3 e3 ...").
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "model/position.h"

namespace staircase::testing {

// The cell named by a square name such as "e4", or 0 when there is none.
inline int32_t CellNamed(std::string_view name) {
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (IsPlayableCell(cell) && SquareNames[cell] == name) return cell;
    ADD_FAILURE() << "no square is named " << name;
    return 0;
}

// EmptyBoard with a piece on each square named in the blank-separated list.
inline TPosition PositionOfSquares(std::string_view squares) {
    TPosition position = EmptyBoard;
    std::istringstream names{std::string(squares)};
    for (std::string name; names >> name;) position[CellNamed(name)] = Piece;
    return position;
}

// The squares holding a piece, in ascending cell order, blank-separated.
inline std::string SquaresOf(const TPosition& position) {
    std::string squares;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (!IsPlayableCell(cell) || position[cell] != Piece) continue;
        if (!squares.empty()) squares += ' ';
        squares += SquareNames[cell];
    }
    return squares;
}

}  // namespace staircase::testing
