// Where the positions of each distance lie along the table, block by block:
// made in one pass over the table, it answers the layer sizes and draws
// positions at one distance without walking the table again, for a program
// that draws for many requests from one loaded table.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "analysis/layer_sizes.h"
#include "table/distance_store.h"

namespace staircase {

class LayerDirectory {
public:
    // One pass over `table`, which must outlive the directory's draws.
    explicit LayerDirectory(const THuf& table);

    const LayerSizes& Sizes() const { return sizes_; }

    // The same indices DrawAtDistance gives for the same generator state,
    // each found by a search among the blocks and a scan of one block.
    // Raises std::invalid_argument for a negative count or an empty layer.
    std::vector<int32_t> Draw(int32_t distance, int32_t count, std::mt19937_64& random) const;

private:
    // Groups of eight positions per block: a draw scans at most one block.
    static constexpr int64_t BlockGroups = 4096;
    using Counts = std::array<int32_t, MaxStoredDistance + 1>;

    // The index of the position of rank `rank` among those at `distance`.
    int32_t PositionOfRank(int32_t distance, int64_t rank) const;

    const THuf& table_;
    LayerSizes sizes_{};
    // Before[b][d]: the positions at distance d in the blocks before b.
    std::vector<Counts> before_;
};

}  // namespace staircase
