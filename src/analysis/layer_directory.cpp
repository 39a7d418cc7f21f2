/*
 * Running totals per distance are saved at each block boundary during construction, and the final
 * totals become the layer sizes. A draw picks a rank below its layer's size, binary-searches the
 * saved totals for the block, then counts through packed groups to the exact slot. Nothing changes
 * after construction, but draws still read the table itself.
 */
#include "analysis/layer_directory.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "analysis/random_draw.h"
#include "table/store_groups.h"

namespace staircase {

LayerDirectory::LayerDirectory(const THuf& table) : table_(table) {
    before_.reserve(static_cast<size_t>((HufGroupCount + BlockGroups - 1) / BlockGroups));
    Counts running{};
    for (int64_t first = 0; first < HufGroupCount; first += BlockGroups) {
        // Saved before the block is counted, so the first entry is all zeros and the search in
        // PositionOfRank always has a block to step back to.
        before_.push_back(running);
        const int64_t end = std::min(first + BlockGroups, HufGroupCount);
        for (int64_t group = first; group < end; ++group) {
            const uint64_t packed = PackedGroup(table, group);
            for (int32_t slot = 0; slot < 8; ++slot) ++running[static_cast<size_t>(GroupSlot(packed, slot))];
        }
    }
    for (size_t distance = 0; distance < running.size(); ++distance) sizes_[distance] = running[distance];
}

// Ranks count from 0 in index order and must be below the layer's size; a larger one runs off the
// table and throws.
int32_t LayerDirectory::PositionOfRank(int32_t distance, int64_t rank) const {
    const auto d = static_cast<size_t>(distance);
    // The last block with at most `rank` positions of the layer before it.
    const auto after = std::upper_bound(before_.begin(), before_.end(), rank,
                                        [d](int64_t wanted, const Counts& counts) { return wanted < counts[d]; });
    // With 0, 5, 5, 9 before the blocks, rank 5 stops at the 9 and steps back to block 2, passing
    // block 1, which holds none of the layer.
    const auto block = static_cast<int64_t>(after - before_.begin()) - 1;
    int64_t seen = before_[static_cast<size_t>(block)][d];
    for (int64_t group = block * BlockGroups; group < HufGroupCount; ++group) {
        const uint64_t packed = PackedGroup(table_, group);
        const int32_t here = SlotsHolding(packed, distance);
        if (rank >= seen + here) {
            seen += here;
            continue;
        }
        for (int32_t slot = 0; slot < 8; ++slot) {
            if (GroupSlot(packed, slot) != distance) continue;
            if (seen == rank) return static_cast<int32_t>(8 * group + slot);
            ++seen;
        }
    }
    throw std::logic_error("rank " + std::to_string(rank) + " past the layer of distance " + std::to_string(distance));
}

std::vector<int32_t> LayerDirectory::Draw(int32_t distance, int32_t count, std::mt19937_64& random) const {
    if (count < 0) throw std::invalid_argument("a negative number of positions to draw: " + std::to_string(count));
    // The range test comes first, so an outside distance counts as an empty layer instead of
    // indexing past the array.
    const int64_t layer = distance < 0 || distance > MaxStoredDistance ? 0 : sizes_[static_cast<size_t>(distance)];
    if (layer == 0) throw std::invalid_argument("no position has distance " + std::to_string(distance));
    std::vector<int32_t> indices(static_cast<size_t>(count));
    for (int32_t& index : indices) index = PositionOfRank(distance, DrawBelow(static_cast<uint64_t>(layer), random));
    return indices;
}

}  // namespace staircase
