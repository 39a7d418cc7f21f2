// The index of the position a move leads to, by the build's ranking formula
// (model/successor_rank.h), from the move's cells.
#pragma once

#include <array>
#include <cstdint>

#include "model/position.h"
#include "moves/move_path.h"
#include "model/successor_rank.h"

namespace staircase {

namespace successor_of_move_detail {

// SquareOfCell for the cells 0 to 41, looked up rather than divided.
inline constexpr auto SquaresOfCells = [] {
    std::array<int8_t, LastPlayableCell + 1> squares{};
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell)
        squares[cell] = static_cast<int8_t>(IsPlayableCell(cell) ? SquareOfCell(cell) : 0);
    return squares;
}();

}  // namespace successor_of_move_detail

inline int32_t SuccessorIndexOf(const SuccessorRanker& ranker, const MovePath& move) {
    using successor_of_move_detail::SquaresOfCells;
    return ranker.Any(SquaresOfCells[static_cast<size_t>(move.Leaving())],
                      SquaresOfCells[static_cast<size_t>(move.Reached())]);
}

}  // namespace staircase
