// The squares a piece can end on by jump chains, found for the whole board
// with shifts: shared by the portable and the vector successor finders, so
// that both list the same chains. Everything here is inline and compiled for
// the baseline processor wherever it is included; a caller built for wider
// vectors inlines it into its own code.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/bitboard.h"

namespace staircase {

namespace chain_detail {

// The squares of one file and rank parity.
constexpr Board ParityClass(int32_t rowParity, int32_t columnParity) {
    Board mask = 0;
    for (int32_t square = 0; square < SquareCount; ++square)
        if ((square / 6) % 2 == rowParity && (square % 6) % 2 == columnParity) mask |= SquareBit(square);
    return mask;
}

}  // namespace chain_detail

// A chain's landing squares all have the moving piece's file and rank parity
// and the squares it jumps over never do, so the four parity classes keep
// their chains apart.
inline constexpr std::array<Board, 4> ParityClasses = {
    chain_detail::ParityClass(0, 0), chain_detail::ParityClass(0, 1), chain_detail::ParityClass(1, 0),
    chain_detail::ParityClass(1, 1)};

// ParityClassOf[square]: the parity class the square belongs to.
inline constexpr auto ParityClassOf = [] {
    std::array<Board, SquareCount> classes{};
    for (int32_t square = 0; square < SquareCount; ++square)
        classes[static_cast<size_t>(square)] = chain_detail::ParityClass((square / 6) % 2, square % 2);
    return classes;
}();

// The single jumps of a position, direction by direction: over_[i] holds the
// squares from which a jump in direction +1, -1, +6, -6, +7, -7, +5, -5
// (i = 0..7) passes over a piece onto an empty square. The landing square of
// such a jump is on the board by construction, so the jumps themselves are
// plain shifts by twice the direction.
class JumpMap {
public:
    JumpMap(Board board, Board empty)
        : over_{Over<+1>(board, empty), Over<-1>(board, empty), Over<+6>(board, empty), Over<-6>(board, empty),
                Over<+7>(board, empty), Over<-7>(board, empty), Over<+5>(board, empty), Over<-5>(board, empty)} {}

    // The squares one jump from any of `from`.
    Board From(Board from) const {
        return (from & over_[0]) << 2 | (from & over_[1]) >> 2 | (from & over_[2]) << 12 | (from & over_[3]) >> 12 |
               (from & over_[4]) << 14 | (from & over_[5]) >> 14 | (from & over_[6]) << 10 | (from & over_[7]) >> 10;
    }

    // The squares from which a jump lands on one of `targets`.
    Board Onto(Board targets) const {
        return (over_[0] & targets >> 2) | (over_[1] & targets << 2) | (over_[2] & targets >> 12) |
               (over_[3] & targets << 12) | (over_[4] & targets >> 14) | (over_[5] & targets << 14) |
               (over_[6] & targets >> 10) | (over_[7] & targets << 10);
    }

    // The squares from which some jump leads.
    Board Sources() const {
        return over_[0] | over_[1] | over_[2] | over_[3] | over_[4] | over_[5] | over_[6] | over_[7];
    }

private:
    template <int32_t Delta>
    static Board Over(Board board, Board empty) {
        using bitboard_detail::Shift;
        return Shift<-Delta>(Shift<-Delta>(empty) & board);
    }

    Board over_[8];
};

// The chains of two jumps or more of the position `board` (its jumps in
// `jumps`): returns the pieces that have one, and writes to landings[from],
// for each of them, the squares its chains can end on that no single jump
// reaches. A piece never jumps over itself and the other pieces stay where
// they are, so these are the squares a flood fill of single jumps over the
// empty squares reaches. Only a piece with a single jump onto a square from
// which another jump leads needs the flood, and the floods of pieces of
// different parity classes never meet, so one flood serves a piece of each
// class at once.
inline Board FindChainLandings(Board board, const JumpMap& jumps, Board (&landings)[SquareCount]) {
    const Board empty = ~board & AllSquares;
    const Board onward = jumps.Sources() & empty;
    const Board chainers = jumps.Onto(onward) & board;
    for (Board left = chainers; left;) {
        Board starts = 0;
        for (const Board parity : ParityClasses) {
            const Board inClass = left & parity;
            starts |= inClass & (0 - inClass);
        }
        left &= ~starts;
        const Board single = jumps.From(starts);
        Board reached = starts | single;
        for (Board frontier = single; frontier;) {
            frontier = jumps.From(frontier) & ~reached;
            reached |= frontier;
        }
        const Board longer = reached & ~(starts | single);
        for (Board each = starts; each; each &= each - 1) {
            const int32_t from = std::countr_zero(each);
            landings[from] = longer & ParityClassOf[static_cast<size_t>(from)];
        }
    }
    return chainers;
}

}  // namespace staircase
