// The size of every layer of a distance table: how many positions have each
// distance.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "table/distance_store.h"

namespace staircase {

using LayerSizes = std::array<int64_t, MaxStoredDistance + 1>;

// The number of positions at each distance 0..MaxStoredDistance, in one pass
// over the table.
LayerSizes CountLayerSizes(const THuf& table);
// The same, ended early when `stop` is raised: nothing then.
std::optional<LayerSizes> CountLayerSizes(const THuf& table, const std::atomic<bool>& stop);

// The greatest distance that some position has (0 for an empty table).
int32_t GreatestDistance(const LayerSizes& sizes);

}  // namespace staircase
