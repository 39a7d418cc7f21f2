#include "moves/shortest_chain.h"

namespace staircase {

std::optional<int32_t> ShortestMoveTo(const MoveList& moves, int32_t from, int32_t to) {
    std::optional<int32_t> shortest;
    for (int32_t k = 0; k < moves.size(); ++k) {
        const MovePath& path = moves.Path(k);
        if (path.Leaving() != from || path.Reached() != to) continue;
        if (!shortest || path.Length < moves.Path(*shortest).Length) shortest = k;
    }
    return shortest;
}

}  // namespace staircase
