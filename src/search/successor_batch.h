// All distinct successors of a position at once, with their indices and the
// move that leads to each: the form the build's passes consume. There are two
// sets of finders with identical results, entry for entry: portable ones and
// ones that use AVX-512 (byte compression, permutes and gathers); the best the
// processor runs is chosen at run time.
#pragma once

#include <cstdint>

#include "model/bitboard.h"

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

// Fills `batch` as a SuccessorFinder does, and writes to `entries` the
// entries of the batch (their positions in it, in order) whose index has its
// bit clear in `bits`; returns how many there are. Room for
// SuccessorBatch::Capacity entries is needed. Other threads may be setting
// bits of the bitmap meanwhile: each word is read with a single aligned load,
// and a bit that turns up set later is simply not listed.
using UnmarkedSuccessorFinder = int32_t (*)(Board board, int32_t index, const uint64_t* bits, SuccessorBatch& batch,
                                            uint16_t* entries);

struct SuccessorFinders {
    SuccessorFinder All = nullptr;
    SuccessorSearch First = nullptr;
    UnmarkedSuccessorFinder AllUnmarked = nullptr;
};

SuccessorFinders PortableSuccessorFinders();

// The AVX-512 finders, or nulls when this processor (or this compiler's
// target) cannot run them.
SuccessorFinders VectorSuccessorFinders();

// The vector finders where they run, the portable ones elsewhere or when the
// environment variable STAIRCASE_SUCCESSORS is "portable" (for benchmarks).
SuccessorFinders BestSuccessorFinders();

}  // namespace staircase
