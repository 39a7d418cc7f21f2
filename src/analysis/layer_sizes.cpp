#include "analysis/layer_sizes.h"

#include "table/store_groups.h"

namespace staircase {

LayerSizes CountLayerSizes(const THuf& table) {
    LayerSizes sizes{};
    for (int64_t group = 0; group < HufGroupCount; ++group) {
        const uint64_t packed = PackedGroup(table, group);
        for (int32_t slot = 0; slot < 8; ++slot) ++sizes[GroupSlot(packed, slot)];
    }
    return sizes;
}

int32_t GreatestDistance(const LayerSizes& sizes) {
    int32_t greatest = 0;
    for (int32_t distance = 0; distance <= MaxStoredDistance; ++distance)
        if (sizes[static_cast<size_t>(distance)] > 0) greatest = distance;
    return greatest;
}

}  // namespace staircase
