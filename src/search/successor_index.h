// The portable successor finder of the build and its ranking formula: the
// indices of a position's successors, derived from the position's own index.
// It must give exactly the moves of the reference move generator
// (src/moves/move_generator.h), each distinct successor once; the vector
// finder (successor_batch_avx512.cpp) must give the same list, entry for
// entry, and the tests hold all three to that.
//
// The ranking formula (SuccessorRanker) is the one the vector finder
// evaluates sixteen moves at a time: a successor differs from its position by
// one piece, so a few terms worked out once per position, a population count
// and two look-ups give its index.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/bitboard.h"
#include "search/chain_flood.h"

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

// Calls visit(successorIndex, from, to) for every distinct successor of the
// position `board` whose index is `index`: the piece on square `from` moves
// to square `to`, by a step or at the end of a jump chain. Stops as soon as
// visit returns true and then returns true.
//
// Single moves come direction by direction, the whole board at once: first
// the jumps and steps up the board, then those within a row, then those down,
// so that a search for a successor nearer the house tends to stop early. The
// longer chains come last.
//
// Always inlined into the visitor's caller: the counters and pointers the
// visitor holds then stay in registers, where the byte stores of a list would
// otherwise make the compiler load them again after every move.
template <class Visit>
[[gnu::always_inline]] inline bool VisitSuccessorIndicesUntil(Board board, int32_t index, Visit&& visit) {
    using namespace successor_detail;
    const Board empty = ~board & AllSquares;
    const SuccessorRanker ranker(board, index);

    // Moves in a direction of rising square numbers reach a higher square.
    auto singles = [&](auto direction) {
        constexpr int32_t delta = decltype(direction)::value;
        auto rank = [&](int32_t from, int32_t to) {
            if constexpr (delta > 0) return ranker.Higher(from, to);
            else return ranker.Lower(from, to);
        };
        for (Board jumps = Shift<delta>(Shift<delta>(board) & board) & empty; jumps; jumps &= jumps - 1) {
            const int32_t to = std::countr_zero(jumps);
            if (visit(rank(to - 2 * delta, to), to - 2 * delta, to)) return true;
        }
        for (Board steps = Shift<delta>(board) & empty; steps; steps &= steps - 1) {
            const int32_t to = std::countr_zero(steps);
            if (visit(rank(to - delta, to), to - delta, to)) return true;
        }
        return false;
    };
    if (singles(std::integral_constant<int32_t, +6>{}) || singles(std::integral_constant<int32_t, +7>{}) ||
        singles(std::integral_constant<int32_t, +5>{}) || singles(std::integral_constant<int32_t, +1>{}) ||
        singles(std::integral_constant<int32_t, -1>{}) || singles(std::integral_constant<int32_t, -6>{}) ||
        singles(std::integral_constant<int32_t, -7>{}) || singles(std::integral_constant<int32_t, -5>{}))
        return true;

    // Chains of two jumps or more (chain_flood.h).
    const JumpMap jumps(board, empty);
    Board landings[SquareCount];
    const Board chainers = FindChainLandings(board, jumps, landings);
    for (Board each = chainers; each; each &= each - 1) {
        const int32_t from = std::countr_zero(each);
        for (Board longer = landings[from]; longer; longer &= longer - 1) {
            const int32_t to = std::countr_zero(longer);
            if (visit(ranker.Any(from, to), from, to)) return true;
        }
    }
    return false;
}

}  // namespace staircase
