// The indices of a position's successors, derived from the position's own
// index. A successor differs from its position by one piece, which changes the
// rank terms of at most the rows between the square it leaves and the square
// it reaches, so one table look-up and a few additions give its index.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "database/bitboard.h"

namespace staircase {

namespace successor_detail {

using bitboard_detail::Shift;

// RowRank[row][above][bits]: the rank terms of the pieces `bits` of a board
// row when `above` pieces stand in the rows above it (bitboard.h's rank table
// with the last two subscripts swapped, so that a row's 64 entries for one
// count lie together). The extra count 11 keeps the running sums below in
// bounds for rows under all ten pieces; those terms always cancel out.
inline constexpr auto RowRank = [] {
    std::array<std::array<std::array<int32_t, 64>, PieceCount + 2>, 6> table{};
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t above = 0; above <= PieceCount; ++above)
            for (int32_t bits = 0; bits < 64; ++bits)
                table[row][above][bits] = bitboard_detail::RankTable[row][bits][above];
    return table;
}();

}  // namespace successor_detail

// The row context of a position: what the index of a successor needs besides
// the position's own index. Each row's pieces, the number of pieces above it,
// its rank terms, and running sums of how the terms of the rows below a row
// change when one piece more (or fewer) stands above them.
class SuccessorRanker {
public:
    SuccessorRanker(Board board, int32_t index) : index_(index) {
        using successor_detail::RowRank;
        int32_t count = 0;
        for (int32_t row = 5; row >= 0; --row) {
            bits_[row] = static_cast<uint32_t>(board >> (6 * row)) & 63;
            above_[row] = count;
            count += std::popcount(bits_[row]);
            terms_[row] = RowRank[row][above_[row]][bits_[row]];
        }
        oneMore_[0] = oneFewer_[0] = 0;
        for (int32_t row = 0; row < 6; ++row) {
            oneMore_[row + 1] = oneMore_[row] + RowRank[row][above_[row] + 1][bits_[row]] - terms_[row];
            const int32_t fewer = above_[row] > 0 ? above_[row] - 1 : 0;
            oneFewer_[row + 1] = oneFewer_[row] + RowRank[row][fewer][bits_[row]] - terms_[row];
        }
    }

    // The index after the piece on `from` moves to the empty square `to` in a
    // higher row: the piece's own row gets one piece more above it, and so do
    // the rows between; the destination row keeps its count above.
    int32_t Up(int32_t from, int32_t to) const {
        using successor_detail::RowRank;
        const int32_t ra = from / 6, rb = to / 6;
        return index_ + RowRank[ra][above_[ra] + 1][bits_[ra] ^ (1u << (from - 6 * ra))] - terms_[ra] -
               oneMore_[ra + 1] + RowRank[rb][above_[rb]][bits_[rb] | (1u << (to - 6 * rb))] - terms_[rb] +
               oneMore_[rb];
    }

    // The same within one row: only that row's terms change.
    int32_t Across(int32_t from, int32_t to) const {
        using successor_detail::RowRank;
        const int32_t row = from / 6;
        return index_ - terms_[row] +
               RowRank[row][above_[row]][bits_[row] ^ (1u << (from - 6 * row)) ^ (1u << (to - 6 * row))];
    }

    // The same to a lower row: the rows between and the destination row get one
    // piece fewer above them.
    int32_t Down(int32_t from, int32_t to) const {
        using successor_detail::RowRank;
        const int32_t ra = from / 6, rb = to / 6;
        return index_ + RowRank[ra][above_[ra]][bits_[ra] ^ (1u << (from - 6 * ra))] - terms_[ra] +
               oneFewer_[ra] + RowRank[rb][above_[rb] - 1][bits_[rb] | (1u << (to - 6 * rb))] - terms_[rb] -
               oneFewer_[rb + 1];
    }

    int32_t Any(int32_t from, int32_t to) const {
        const int32_t ra = from / 6, rb = to / 6;
        return rb > ra ? Up(from, to) : rb == ra ? Across(from, to) : Down(from, to);
    }

private:
    int32_t index_;
    uint32_t bits_[6];
    int32_t above_[6], terms_[6], oneMore_[7], oneFewer_[7];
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
template <class Visit>
inline bool VisitSuccessorIndicesUntil(Board board, int32_t index, Visit&& visit) {
    using namespace successor_detail;
    const Board empty = ~board & AllSquares;
    const SuccessorRanker ranker(board, index);

    // Kind: +1 up the board, 0 within the row, -1 down.
    auto singles = [&](auto direction, auto kind) {
        constexpr int32_t delta = decltype(direction)::value;
        auto rank = [&](int32_t from, int32_t to) {
            if constexpr (decltype(kind)::value > 0) return ranker.Up(from, to);
            else if constexpr (decltype(kind)::value == 0) return ranker.Across(from, to);
            else return ranker.Down(from, to);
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
    using Up = std::integral_constant<int32_t, 1>;
    using Across = std::integral_constant<int32_t, 0>;
    using Down = std::integral_constant<int32_t, -1>;
    if (singles(std::integral_constant<int32_t, +6>{}, Up{}) || singles(std::integral_constant<int32_t, +7>{}, Up{}) ||
        singles(std::integral_constant<int32_t, +5>{}, Up{}) || singles(std::integral_constant<int32_t, +1>{}, Across{}) ||
        singles(std::integral_constant<int32_t, -1>{}, Across{}) || singles(std::integral_constant<int32_t, -6>{}, Down{}) ||
        singles(std::integral_constant<int32_t, -7>{}, Down{}) || singles(std::integral_constant<int32_t, -5>{}, Down{}))
        return true;

    // Chains of two jumps or more. A chain's landing squares all have the
    // moving piece's file and rank parity and the squares jumped over never
    // do, so the piece never jumps over itself and the other pieces never
    // change: the squares a chain can end on are those a flood fill of single
    // jumps over the empty squares reaches. Only a piece with a single jump
    // onto a square from which another jump leads somewhere needs the flood.
    Board onward = 0;  // empty squares with a jump onto an empty square
    bitboard_detail::ForEachDelta([&](auto direction) {
        constexpr int32_t delta = decltype(direction)::value;
        onward |= Shift<-delta>(Shift<-delta>(empty) & board);
    });
    onward &= empty;
    Board chainers = 0;
    bitboard_detail::ForEachDelta([&](auto direction) {
        constexpr int32_t delta = decltype(direction)::value;
        chainers |= Shift<-delta>(Shift<-delta>(onward) & board);
    });
    for (chainers &= board; chainers; chainers &= chainers - 1) {
        const int32_t from = std::countr_zero(chainers);
        const Board start = SquareBit(from);
        Board single = 0;
        bitboard_detail::ForEachDelta([&](auto direction) {
            constexpr int32_t delta = decltype(direction)::value;
            single |= Shift<delta>(Shift<delta>(start) & board) & empty;
        });
        Board reached = start | single;
        Board frontier = single;
        while (frontier) {
            Board next = 0;
            bitboard_detail::ForEachDelta([&](auto direction) {
                constexpr int32_t delta = decltype(direction)::value;
                next |= Shift<delta>(Shift<delta>(frontier) & board) & empty;
            });
            frontier = next & ~reached;
            reached |= frontier;
        }
        for (Board longer = reached & ~(start | single); longer; longer &= longer - 1) {
            const int32_t to = std::countr_zero(longer);
            if (visit(ranker.Any(from, to), from, to)) return true;
        }
    }
    return false;
}

}  // namespace staircase
