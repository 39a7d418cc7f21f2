// One walk over a range of placement indices that checks, for each one, the
// position index both ways, the bit-parallel ranking and stepping, and the
// bit-parallel successors against the move generator (CompareSuccessors),
// and adds up what the move generator lists. The whole range is walked once
// by the slow test; the quick tests walk slices of it.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace staircase {

struct PlacementWalk {
    int64_t Placements = 0;
    int64_t Steps = 0;  // move-list entries that are steps
    int64_t Jumps = 0;  // and jump-chain entries, repeats included
    int32_t Fewest = 0;
    int32_t Most = 0;
    std::set<int32_t> Busiest;  // the indices with the most entries
    // The first problem each thread ran into, "index N: what"; a problem
    // ends the walk.
    std::vector<std::string> Failures;
};

// Walks the indices from `first` up to `end` (not included) on `threads`
// threads (0: one per core), in blocks handed out as the threads come free.
PlacementWalk WalkPlacements(int32_t first, int32_t end, int32_t threads = 0);

}  // namespace staircase
