// All distinct successors of a position at once, with their indices and the
// move that leads to each: the form the build's passes consume. There are two
// sets of finders with identical results, entry for entry: portable ones and
// ones that use AVX-512 (byte compression, permutes and gathers); the best the
// processor runs is chosen at run time.
#pragma once

#include <array>
#include <cstdint>

#include "database/bitboard.h"

namespace staircase {

struct SuccessorBatch {
    // No placement of ten pieces has more than 266 distinct successors; the
    // vector finder writes whole 64-byte and 16-entry vectors past the end.
    static constexpr int32_t Capacity = 272 + 64;

    int32_t Count = 0;
    alignas(64) int32_t Indices[Capacity];
    alignas(64) uint8_t From[Capacity];  // the square the moving piece leaves
    alignas(64) uint8_t To[Capacity];    // the square it ends on
};

// Fills `batch` with the successors of `board`, whose index is `index`, in
// VisitSuccessorIndicesUntil's order: single jumps and steps direction by
// direction (up the board first), then the longer chains.
using SuccessorFinder = void (*)(Board board, int32_t index, SuccessorBatch& batch);

// The first successor of `board` in that order whose index has its bit set in
// `bits` (one bit per index, as in the build's bitmaps), or 0 when there is
// none. Only as many successors are worked out as it takes.
using SuccessorSearch = Board (*)(Board board, int32_t index, const uint64_t* bits);

struct SuccessorFinders {
    SuccessorFinder All = nullptr;
    SuccessorSearch First = nullptr;
};

SuccessorFinders PortableSuccessorFinders();

// The AVX-512 finders, or nulls when this processor (or this compiler's
// target) cannot run them.
SuccessorFinders VectorSuccessorFinders();

// The vector finders where they run, the portable ones elsewhere.
SuccessorFinders BestSuccessorFinders();

namespace successor_batch_detail {

// PieceWeights[square][i]: the rank term of a piece on `square` that is the
// i-th counted from the top (bitboard.h's PieceWeight), for i in 1..11, and 0
// elsewhere. Rows up to 63 keep look-ups with any byte-sized square in
// bounds.
inline constexpr auto PieceWeights = [] {
    std::array<std::array<int32_t, 16>, 64> table{};
    for (int32_t square = 0; square < SquareCount; ++square)
        for (int32_t i = 1; i <= PieceCount + 1; ++i) table[square][i] = bitboard_detail::PieceWeight(square, i);
    return table;
}();

// How the rank terms of the pieces between the square a piece leaves and the
// square it reaches change. With the pieces counted from the top (s_1 the
// highest), Up[k] sums W(s_j, j + 1) - W(s_j, j) and Down[k] sums
// W(s_j, j - 1) - W(s_j, j) over j = 1..k: a move up the board lowers by one
// the rank of the pieces it passes, a move down raises it.
struct RankShifts {
    alignas(64) int32_t UpBefore[16];  // UpBefore[r] = Up[r - 1]
    alignas(64) int32_t Down[16];
};

inline RankShifts RankShiftsOf(Board board) {
    RankShifts shifts{};
    int32_t up = 0, down = 0;
    Board rest = board;
    for (int32_t j = 1; j <= PieceCount; ++j) {
        const int32_t square = 63 - std::countl_zero(rest);
        rest ^= SquareBit(square);
        shifts.UpBefore[j] = up;
        up += PieceWeights[square][j + 1] - PieceWeights[square][j];
        down += PieceWeights[square][j - 1] - PieceWeights[square][j];
        shifts.Down[j] = down;
    }
    shifts.UpBefore[PieceCount + 1] = up;
    return shifts;
}

}  // namespace successor_batch_detail

}  // namespace staircase
