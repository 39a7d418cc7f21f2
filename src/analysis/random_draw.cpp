#include "analysis/random_draw.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "table/store_groups.h"

namespace staircase {

// The high half of the product, which is uniform up to a bias of
// bound / 2^64, far below anything measurable for bounds under PositionCount.
int64_t DrawBelow(uint64_t bound, std::mt19937_64& random) {
    return static_cast<int64_t>((static_cast<unsigned __int128>(random()) * bound) >> 64);
}

int64_t CountAtDistance(const THuf& table, int32_t distance) {
    if (distance < 0 || distance > MaxStoredDistance) return 0;
    int64_t count = 0;
    for (int64_t group = 0; group < HufGroupCount; ++group) count += SlotsHolding(PackedGroup(table, group), distance);
    return count;
}

std::vector<int32_t> DrawAtDistance(const THuf& table, int32_t distance, int32_t count, std::mt19937_64& random) {
    if (count < 0) throw std::invalid_argument("a negative number of positions to draw: " + std::to_string(count));
    const int64_t layer = CountAtDistance(table, distance);
    if (layer == 0) throw std::invalid_argument("no position has distance " + std::to_string(distance));

    // Each draw is a rank within the layer; the ranks are found in one walk
    // along the table in ascending order and put back in the order drawn.
    std::vector<std::pair<int64_t, int32_t>> ranks(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) ranks[k] = {DrawBelow(static_cast<uint64_t>(layer), random), k};
    std::sort(ranks.begin(), ranks.end());

    std::vector<int32_t> indices(static_cast<size_t>(count));
    size_t next = 0;
    int64_t seen = 0;  // positions of the layer before the current group
    for (int64_t group = 0; group < HufGroupCount && next < ranks.size(); ++group) {
        const uint64_t packed = PackedGroup(table, group);
        const int32_t here = SlotsHolding(packed, distance);
        if (ranks[next].first >= seen + here) {
            seen += here;
            continue;
        }
        for (int32_t slot = 0; slot < 8; ++slot) {
            if (GroupSlot(packed, slot) != distance) continue;
            while (next < ranks.size() && ranks[next].first == seen)
                indices[ranks[next++].second] = static_cast<int32_t>(8 * group + slot);
            ++seen;
        }
    }
    return indices;
}

}  // namespace staircase
