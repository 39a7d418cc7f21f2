// Positions written as the names of their occupied squares, so that tables of
// test cases read like the board ("c3 d3 e3 ..."). Thin wrappers over the
// program's own position text that turn a bad name into a test failure.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "model/position.h"
#include "model/position_text.h"

namespace staircase::testing {

// EmptyBoard with a piece on each named square, any number of them.
inline TPosition PositionOfSquares(std::string_view squares) {
    try {
        return ParseSquares(squares);
    } catch (const InputError& error) {
        ADD_FAILURE() << error.what();
        return EmptyBoard;
    }
}

// The cell named by a square name such as "e4", or 0 when there is none.
inline int32_t CellNamed(std::string_view name) {
    const TPosition position = PositionOfSquares(name);
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        if (position[cell] == Piece) return cell;
    ADD_FAILURE() << "no square is named " << name;
    return 0;
}

// The squares holding a piece, in ascending cell order, blank-separated.
inline std::string SquaresOf(const TPosition& position) { return FormatPosition(position); }

}  // namespace staircase::testing
