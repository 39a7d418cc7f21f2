// Positions drawn at random from one layer of the distance table, the
// positions at exactly one distance: puzzles of a chosen difficulty for the
// command-line tool and the window.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "table/distance_store.h"

namespace staircase {

// A number below `bound` from one 64-bit draw of `random`, the same on every
// machine: each draw's rank within its layer.
int64_t DrawBelow(uint64_t bound, std::mt19937_64& random);

// How many positions have exactly `distance` (0 for a distance outside
// 0..MaxStoredDistance). One pass over the table.
int64_t CountAtDistance(const THuf& table, int32_t distance);

// `count` position indices, each drawn on its own uniformly from the
// positions at exactly `distance`, in the order drawn (a small layer may give
// the same index more than once). The same generator state gives the same
// indices on every machine: no standard-library distribution is involved.
// Two passes over the table. Raises std::invalid_argument for a negative
// count or a layer without positions.
std::vector<int32_t> DrawAtDistance(const THuf& table, int32_t distance, int32_t count, std::mt19937_64& random);

}  // namespace staircase
