// The portable successor finder of the build: the indices of a position's
// successors, derived from the position's own index.
// It must give exactly the moves of the reference move generator
// (src/moves/move_generator.h), each distinct successor once; the vector
// finder (successor_batch_avx512.cpp) must give the same list, entry for
// entry, and the tests hold all three to that.
//
// The ranking formula (SuccessorRanker, model/successor_rank.h) is the one
// the vector finder evaluates sixteen moves at a time: a successor differs
// from its position by one piece, so a few terms worked out once per
// position, a population count and two look-ups give its index.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/bitboard.h"
#include "model/successor_rank.h"
#include "search/chain_flood.h"

namespace staircase {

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
