// The portable successor finder of the build and its ranking formula: the
// indices of a position's successors, derived from the position's own index.
// It must give exactly the moves of the reference move generator
// (src/moves/move_generator.h), each distinct successor once; the vector
// finder (successor_batch_avx512.cpp) must give the same list, entry for
// entry, and the tests hold all three to that.
//
// The ranking formula: a successor differs from its position by one piece,
// which changes the rank terms of at most the rows between the square it
// leaves and the square it reaches, so one table look-up and a few additions
// give its index.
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

// What the index of a successor needs besides the position's own index. A
// move changes the rank terms of the row the piece leaves, of the row it
// reaches, and of the rows between, whose count of pieces above them goes up
// by one (a move up) or down by one (a move down). So a successor's index is a
// part that depends only on the square left and a part that depends only on
// the square reached, both worked out once per position.
class SuccessorRanker {
public:
    SuccessorRanker(Board board, int32_t index) : index_(index) {
        using successor_detail::RowRank;
        // Each row's pieces, the count of pieces above it, its rank terms,
        // and running sums (over the rows below a row) of how the terms change
        // with one piece more or one fewer above.
        int32_t above[6], terms[6], oneMore[7], oneFewer[7];
        int32_t count = 0;
        for (int32_t row = 5; row >= 0; --row) {
            bits_[row] = static_cast<uint32_t>(board >> (6 * row)) & 63;
            above[row] = count;
            count += std::popcount(bits_[row]);
            terms[row] = RowRank[row][above[row]][bits_[row]];
            terms_[row] = terms[row];
            acrossRank_[row] = &RowRank[row][above[row]][0];
        }
        oneMore[0] = oneFewer[0] = 0;
        for (int32_t row = 0; row < 6; ++row) {
            const int32_t fewer = above[row] > 0 ? above[row] - 1 : 0;
            oneMore[row + 1] = oneMore[row] + RowRank[row][above[row] + 1][bits_[row]] - terms[row];
            oneFewer[row + 1] = oneFewer[row] + RowRank[row][fewer][bits_[row]] - terms[row];
        }
        // Only the pieces' squares are ever left and only the empty squares
        // reached, so only those parts are worked out.
        for (Board pieces = board; pieces; pieces &= pieces - 1) {
            const int32_t square = std::countr_zero(pieces);
            const int32_t row = square / 6;
            const uint32_t rest = bits_[row] & ~(1u << (square - 6 * row));
            // Leaving upwards, the row gets one piece more above it.
            leaveUp_[square] = index + RowRank[row][above[row] + 1][rest] - terms[row] - oneMore[row + 1];
            leaveDown_[square] = index + RowRank[row][above[row]][rest] - terms[row] + oneFewer[row];
        }
        for (Board empty = ~board & AllSquares; empty; empty &= empty - 1) {
            const int32_t square = std::countr_zero(empty);
            const int32_t row = square / 6;
            const uint32_t with = bits_[row] | (1u << (square - 6 * row));
            const int32_t fewer = above[row] > 0 ? above[row] - 1 : 0;
            arriveUp_[square] = RowRank[row][above[row]][with] - terms[row] + oneMore[row];
            arriveDown_[square] = RowRank[row][fewer][with] - terms[row] - oneFewer[row + 1];
        }
    }

    // The index after the piece on `from` moves to the empty square `to` in a
    // higher row, the same row, or a lower row.
    int32_t Up(int32_t from, int32_t to) const { return leaveUp_[from] + arriveUp_[to]; }
    int32_t Across(int32_t from, int32_t to) const {
        const int32_t row = from / 6;
        return index_ - terms_[row] + acrossRank_[row][bits_[row] ^ (1u << (from - 6 * row)) ^ (1u << (to - 6 * row))];
    }
    int32_t Down(int32_t from, int32_t to) const { return leaveDown_[from] + arriveDown_[to]; }

    int32_t Any(int32_t from, int32_t to) const {
        const int32_t ra = from / 6, rb = to / 6;
        return rb > ra ? Up(from, to) : rb == ra ? Across(from, to) : Down(from, to);
    }

private:
    int32_t index_;
    uint32_t bits_[6];
    int32_t terms_[6];
    const int32_t* acrossRank_[6];
    int32_t leaveUp_[SquareCount], leaveDown_[SquareCount], arriveUp_[SquareCount], arriveDown_[SquareCount];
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
