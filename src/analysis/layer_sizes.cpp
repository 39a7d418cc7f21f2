#include "analysis/layer_sizes.h"

#include <algorithm>

#include "table/store_groups.h"

namespace staircase {

std::optional<LayerSizes> CountLayerSizes(const THuf& table, const std::atomic<bool>& stop) {
    // The flag is looked at once per stretch of groups, a few milliseconds'
    // work, so that it costs nothing beside the count.
    constexpr int64_t Stretch = int64_t{1} << 18;
    LayerSizes sizes{};
    for (int64_t first = 0; first < HufGroupCount; first += Stretch) {
        if (stop.load(std::memory_order_relaxed)) return std::nullopt;
        const int64_t end = std::min(HufGroupCount, first + Stretch);
        for (int64_t group = first; group < end; ++group) {
            const uint64_t packed = PackedGroup(table, group);
            for (int32_t slot = 0; slot < 8; ++slot) ++sizes[GroupSlot(packed, slot)];
        }
    }
    return sizes;
}

LayerSizes CountLayerSizes(const THuf& table) {
    const std::atomic<bool> never{false};
    return *CountLayerSizes(table, never);
}

int32_t GreatestDistance(const LayerSizes& sizes) {
    int32_t greatest = 0;
    for (int32_t distance = 0; distance <= MaxStoredDistance; ++distance)
        if (sizes[static_cast<size_t>(distance)] > 0) greatest = distance;
    return greatest;
}

}  // namespace staircase
