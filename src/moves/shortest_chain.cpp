/*
 * Finds one entry in a move list by a single scan and returns its index, which is meaningful only
 * for that same list.
 */
#include "moves/shortest_chain.h"

namespace staircase {

std::optional<int32_t> ShortestMoveTo(const MovePath* paths, int32_t count, int32_t from, int32_t to) {
    std::optional<int32_t> shortest;
    for (int32_t k = 0; k < count; ++k) {
        const MovePath& path = paths[k];
        if (path.Leaving() != from || path.Reached() != to) continue;
        // The strict comparison keeps the earlier of two equally long entries.
        if (!shortest || path.Length < paths[*shortest].Length) shortest = k;
    }
    return shortest;
}

std::optional<int32_t> ShortestMoveTo(const MoveList& moves, int32_t from, int32_t to) {
    return ShortestMoveTo(moves.Paths(), moves.size(), from, to);
}

}  // namespace staircase
