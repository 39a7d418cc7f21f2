// The ranking formula of a move: the index of the position a move leads to,
// worked out from the position's own index. The build's successor finders
// (search/successor_index.h, and the vector ones sixteen moves at a time)
// and the analysis of a position (analysis/successor_of_move.h) both rank
// successors with it, so it lives below both.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/bitboard.h"

namespace staircase {

namespace successor_detail {

using bitboard_detail::Shift;

// Weights[square][i]: the rank term of a piece on `square` that is the i-th
// counted from the top (bitboard.h's PieceWeight), for i in 1..10, and 0
// elsewhere; i = 0 and i = 11 keep the running sums below in bounds. The
// vector finder gathers from the same table: its rows of sixteen and its rows
// up to 63 keep a look-up with any byte-sized square and rank in bounds.
inline constexpr auto Weights = [] {
    std::array<std::array<int32_t, 16>, 64> table{};
    for (int32_t square = 0; square < SquareCount; ++square)
        for (int32_t i = 1; i <= PieceCount; ++i) table[square][i] = bitboard_detail::PieceWeight(square, i);
    return table;
}();

}  // namespace successor_detail

// The ranking formula. A position's index is the sum of the terms W(s_j, j)
// of its pieces, s_j the square of the j-th piece counted from the top. When
// the piece on square a moves to the empty square b, its own term changes,
// and so do the terms of the pieces between a and b, whose count from the top
// goes up by one (a move to a higher square) or down by one (to a lower
// square). With above(s) the number of pieces on square s and higher:
//   higher: index - W(a, ra) + W(b, rb) + UpBefore[ra] - UpBefore[rb],
//           ra = above(a), rb = above(b) + 1,
//           UpBefore[r] = sum over j < r of W(s_j, j + 1) - W(s_j, j);
//   lower:  index - W(a, ra) + W(b, rb) + Down[rb] - Down[ra],
//           ra = above(a), rb = above(b),
//           Down[r] = sum over j <= r of W(s_j, j - 1) - W(s_j, j).
// The parts that depend only on the piece that leaves are worked out once per
// position; the rest is a population count and two look-ups per move.
class SuccessorRanker {
public:
    SuccessorRanker(Board board, int32_t index) : board_(board) {
        using successor_detail::Weights;
        int32_t rank = 0;
        int32_t up = 0;
        int32_t down = 0;
        upBefore_[1] = 0;
        down_[0] = 0;
        for (Board rest = board; rest;) {
            const int32_t square = 63 - std::countl_zero(rest);
            rest ^= SquareBit(square);
            ++rank;
            const int32_t term = Weights[square][rank];
            down += Weights[square][rank - 1] - term;
            down_[rank] = down;
            leaveHigher_[rank] = index - term + up;
            leaveLower_[rank] = index - term - down;
            up += Weights[square][rank + 1] - term;
            upBefore_[rank + 1] = up;
        }
    }

    // The index after the piece on `from` moves to the empty square `to`, a
    // higher or a lower square.
    int32_t Higher(int32_t from, int32_t to) const {
        const int32_t rb = std::popcount(board_ >> to) + 1;
        return leaveHigher_[std::popcount(board_ >> from)] + successor_detail::Weights[to][rb] - upBefore_[rb];
    }
    int32_t Lower(int32_t from, int32_t to) const {
        const int32_t rb = std::popcount(board_ >> to);
        return leaveLower_[std::popcount(board_ >> from)] + successor_detail::Weights[to][rb] + down_[rb];
    }
    // Both are worked out and one is kept: which one depends on the move,
    // and a jump in the processor's guess would cost more than the other.
    int32_t Any(int32_t from, int32_t to) const {
        const int32_t higher = Higher(from, to);
        const int32_t lower = Lower(from, to);
        const int32_t up = -static_cast<int32_t>(to > from);  // all ones for a move up, else 0
        return (higher & up) | (lower & ~up);
    }

private:
    Board board_;
    int32_t leaveHigher_[PieceCount + 1], leaveLower_[PieceCount + 1];
    int32_t upBefore_[PieceCount + 2], down_[PieceCount + 1];
};

}  // namespace staircase
