// A position as a 36-bit mask, made for the build's hot path: bit s is square
// s = 6 * row + column (c3 is bit 0, h3 bit 5, c4 bit 6, h8 bit 35). Steps and
// jump chains are found with shifts of the whole mask, and a mask is ranked
// with one table look-up per board row instead of a walk over the cells.
//
// What this header promises:
// - MaskOfPosition and PositionOfMask convert exactly between a TPosition with
//   only the values -1, 0 and 1 and its mask.
// - IndexOfMask(m) == PositionToIndex(PositionOfMask(m)) and
//   MaskOfIndex(i) == MaskOfPosition(IndexToPosition(i)) for every mask with
//   exactly ten bits among bits 0..35 and every index in 0..PositionCount-1.
//   Other masks and indices are outside the contract.
// - ForEachSuccessor is the independent implementation of the rules that
//   `staircase-cli verify` holds the table and the build's successor finders
//   to on a sample of positions (the finders reach every position through the
//   check's breadth-first search): it shares
//   no code with the move generator (the reference) nor with the finders, so
//   a fault in one of them cannot hide itself in the check. It visits every
//   position one move away (every step and the
//   end of every prefix of every jump chain) exactly once: the generator of the
//   move list lists some jump successors several times (chains of one piece
//   that end on the same square), this one lists each distinct successor once.
//   The order of the visits is not that of the move list.
// - MirrorOfMask reflects a position in the c3-h8 diagonal; the house and the
//   moves are symmetric about it, so a position and its mirror image have the
//   same distance.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "model/position.h"
#include "model/position_index.h"

namespace staircase {

using Board = uint64_t;

inline constexpr Board AllSquares = (Board{1} << SquareCount) - 1;

constexpr Board SquareBit(int32_t square) { return Board{1} << square; }

namespace bitboard_detail {

constexpr Board ColumnMask(int32_t column) {
    Board mask = 0;
    for (int32_t row = 0; row < 6; ++row) mask |= SquareBit(6 * row + column);
    return mask;
}

constexpr Board RowMask(int32_t row) { return Board{0b111111} << (6 * row); }

// The squares from which one move by `delta` (a square-number difference)
// stays on the board: +1 towards file h, +6 towards rank 8, +7 towards h8, +5
// towards c8, and their opposites.
constexpr Board SourcesOf(int32_t delta) {
    Board mask = AllSquares;
    const int32_t up = delta == 6 || delta == 7 || delta == 5;
    const int32_t down = delta == -6 || delta == -7 || delta == -5;
    const int32_t right = delta == 1 || delta == 7 || delta == -5;
    const int32_t left = delta == -1 || delta == -7 || delta == 5;
    if (up) mask &= ~RowMask(5);
    if (down) mask &= ~RowMask(0);
    if (right) mask &= ~ColumnMask(5);
    if (left) mask &= ~ColumnMask(0);
    return mask;
}

// Every square of `board` moved one square by Delta; squares that would leave
// the board are dropped, so nothing wraps into another row.
template <int32_t Delta>
constexpr Board Shift(Board board) {
    constexpr Board sources = SourcesOf(Delta);
    if constexpr (Delta > 0)
        return (board & sources) << Delta;
    else
        return (board & sources) >> -Delta;
}

// Calls f(std::integral_constant<int, delta>) for the eight king directions.
template <class F>
constexpr void ForEachDelta(F&& f) {
    f(std::integral_constant<int32_t, +1>{});
    f(std::integral_constant<int32_t, -1>{});
    f(std::integral_constant<int32_t, +6>{});
    f(std::integral_constant<int32_t, -6>{});
    f(std::integral_constant<int32_t, +7>{});
    f(std::integral_constant<int32_t, -7>{});
    f(std::integral_constant<int32_t, +5>{});
    f(std::integral_constant<int32_t, -5>{});
}

// The weight of a piece on `square` that is the i-th piece counted from the
// top (i = 1 for the highest square). With t = 35 - square the index is the
// sum of C(t, i) over the pieces, except for the two highest pieces, whose
// combined term is s10 - s9 - 1 instead of C(t10, 1): the highest piece weighs
// s10 and the second C(t9, 2) - s9 - 1.
constexpr int32_t PieceWeight(int32_t square, int32_t i) {
    const int32_t t = 35 - square;
    if (i == 1) return square;
    if (i > PieceCount) return 0;
    const int32_t binomial = Binomial[t][i];
    return i == 2 ? binomial - square - 1 : binomial;
}

// RankTable[row][bits][above] is the summed weight of the pieces `bits` of
// board row `row` when `above` pieces stand in the rows above it.
inline constexpr auto RankTable = [] {
    std::array<std::array<std::array<int32_t, PieceCount + 1>, 64>, 6> table{};
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t bits = 0; bits < 64; ++bits)
            for (int32_t above = 0; above <= PieceCount; ++above) {
                int32_t sum = 0;
                int32_t i = above;
                for (int32_t column = 5; column >= 0; --column) {
                    if (!(bits >> column & 1)) continue;
                    sum += PieceWeight(6 * row + column, ++i);
                }
                table[row][bits][above] = sum;
            }
    return table;
}();

// MirrorTable[row][bits]: the squares of row `row` given by `bits`, reflected
// in the c3-h8 diagonal (square (r, c) goes to (c, r)).
inline constexpr auto MirrorTable = [] {
    std::array<std::array<Board, 64>, 6> table{};
    for (int32_t row = 0; row < 6; ++row)
        for (int32_t bits = 0; bits < 64; ++bits)
            for (int32_t column = 0; column < 6; ++column)
                if (bits >> column & 1) table[row][bits] |= SquareBit(6 * column + row);
    return table;
}();

}  // namespace bitboard_detail

inline Board MaskOfPosition(const TPosition& position) {
    Board mask = 0;
    for (int32_t square = 0; square < SquareCount; ++square)
        if (position[CellOfSquare(square)] == Piece) mask |= SquareBit(square);
    return mask;
}

inline TPosition PositionOfMask(Board mask) {
    TPosition position = EmptyBoard;
    for (int32_t square = 0; square < SquareCount; ++square)
        if (mask & SquareBit(square)) position[CellOfSquare(square)] = Piece;
    return position;
}

// The position index of a mask with exactly ten pieces.
inline int32_t IndexOfMask(Board mask) {
    using bitboard_detail::RankTable;
    int32_t index = 0;
    int32_t above = 0;
    for (int32_t row = 5; row >= 0; --row) {
        const uint32_t bits = static_cast<uint32_t>(mask >> (6 * row)) & 63;
        index += RankTable[row][bits][above];
        above += std::popcount(bits);
    }
    return index;
}

// The mask of the position with a given index (0..PositionCount-1).
inline Board MaskOfIndex(int32_t index) {
    Board mask = 0;
    int32_t rest = index;
    int32_t t = 36;
    for (int32_t j = PieceCount; j >= 2; --j) {
        --t;
        while (Binomial[t][j] > rest) --t;
        mask |= SquareBit(35 - t);
        rest -= Binomial[t][j];
    }
    return mask | SquareBit(35 - t + 1 + rest);
}

// The mask of index + 1, given the mask of index (index < PositionCount - 1).
// In index order the highest piece climbs one square at a time; when it has
// reached h8 the nine lower pieces advance to their next placement and the
// highest piece starts again just above the ninth.
inline Board NextMaskInIndexOrder(Board mask) {
    const int32_t top = 63 - std::countl_zero(mask);
    if (top < 35) return mask ^ (SquareBit(top) | SquareBit(top + 1));
    const Board lower = mask ^ SquareBit(35);
    // The highest of the nine that can move one square down moves; the pieces
    // above it form one run directly on top of it and go back to the run
    // ending on g8 (square 34).
    const Board movable = lower & ~(lower << 1) & ~Board{1};
    const int32_t mover = 63 - std::countl_zero(movable);
    const Board run = lower >> mover;  // the mover and the run above it, from bit 0
    const int32_t runLength = std::countr_one(run);
    const Board cleared = lower & ~(((Board{1} << runLength) - 1) << mover);
    const int32_t above = runLength - 1;
    const Board reset = ((Board{1} << above) - 1) << (35 - above);
    const Board nine = cleared | SquareBit(mover - 1) | reset;
    const int32_t ninth = 63 - std::countl_zero(nine);
    return nine | SquareBit(ninth + 1);
}

// The masks of a rising sequence of indices, each found from the one before
// when that is cheaper than ranking afresh. Within a block of indices whose nine lower
// pieces agree only the highest piece moves, so a later index in the same
// block is one shift away and a later block one step; far jumps rank afresh.
class IndexCursor {
public:
    Board MaskAt(int32_t index) {
        if (index <= index_ || index - index_ > 64) {
            mask_ = MaskOfIndex(index);
            index_ = index;
            return mask_;
        }
        while (index_ < index) {
            const int32_t top = 63 - std::countl_zero(mask_);
            const int32_t leftInBlock = 35 - top;
            if (index - index_ <= leftInBlock) {
                const int32_t up = index - index_;
                mask_ ^= SquareBit(top) | SquareBit(top + up);
                index_ = index;
                break;
            }
            // To the last of this block, then into the next.
            mask_ = NextMaskInIndexOrder(mask_ ^ SquareBit(top) ^ SquareBit(35));
            index_ += leftInBlock + 1;
        }
        return mask_;
    }

private:
    int32_t index_ = -1000;
    Board mask_ = 0;
};

// The position reflected in the c3-h8 diagonal.
inline Board MirrorOfMask(Board mask) {
    using bitboard_detail::MirrorTable;
    Board mirror = 0;
    for (int32_t row = 0; row < 6; ++row) mirror |= MirrorTable[row][(mask >> (6 * row)) & 63];
    return mirror;
}

// Calls visit(successor) for every distinct position one move from `board`,
// until visit returns true; returns whether it did. Steps come first, then the
// jump chains piece by piece.
template <class Visit>
inline bool VisitSuccessorsUntil(Board board, Visit&& visit) {
    using namespace bitboard_detail;
    const Board empty = ~board & AllSquares;
    bool stopped = false;

    // Steps: the pieces of the whole board move in one direction at once.
    ForEachDelta([&](auto direction) {
        constexpr int32_t delta = decltype(direction)::value;
        if (stopped) return;
        Board targets = Shift<delta>(board) & empty;
        while (targets) {
            const int32_t to = std::countr_zero(targets);
            targets &= targets - 1;
            if (visit(board ^ SquareBit(to) ^ SquareBit(to - delta))) {
                stopped = true;
                return;
            }
        }
    });
    if (stopped) return true;

    // Pieces with at least one single jump.
    Board jumpers = 0;
    ForEachDelta([&](auto direction) {
        constexpr int32_t delta = decltype(direction)::value;
        jumpers |= Shift<-delta>(Shift<-delta>(empty) & board);
    });
    jumpers &= board;

    // A chain's landing squares are all of the moving piece's file and rank
    // parity, and the squares jumped over never are, so the piece itself is
    // never jumped over and the other pieces never change: the squares a
    // chain can end on are those reached by a flood fill of single jumps over
    // the empty squares. A square reached by several chains is visited once.
    while (jumpers) {
        const int32_t from = std::countr_zero(jumpers);
        jumpers &= jumpers - 1;
        const Board start = SquareBit(from);
        Board reached = start;
        Board frontier = start;
        while (frontier) {
            Board next = 0;
            ForEachDelta([&](auto direction) {
                constexpr int32_t delta = decltype(direction)::value;
                next |= Shift<delta>(Shift<delta>(frontier) & board) & empty;
            });
            frontier = next & ~reached;
            reached |= frontier;
        }
        Board landings = reached ^ start;
        const Board without = board ^ start;
        while (landings) {
            const int32_t to = std::countr_zero(landings);
            landings &= landings - 1;
            if (visit(without | SquareBit(to))) return true;
        }
    }
    return false;
}

// Calls visit(successor) once for every distinct position one move from `board`.
template <class Visit>
inline void ForEachSuccessor(Board board, Visit&& visit) {
    VisitSuccessorsUntil(board, [&](Board successor) {
        visit(successor);
        return false;
    });
}

}  // namespace staircase
