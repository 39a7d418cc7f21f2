// The layer directory against the table it was made from: the same layer
// sizes as a count over the table, and the same draws as DrawAtDistance for
// the same generator state, in small and large layers and at block edges.
#include "analysis/layer_directory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "analysis/layer_sizes.h"
#include "analysis/random_draw.h"

namespace staircase {
namespace {

// Layers of every size: one position, a few on both sides of block and group
// boundaries and at the ends of the range, every 1000th index, and the rest.
const THuf& MixedTable() {
    static const THuf* table = [] {
        auto* store = new THuf();
        for (int32_t index = 0; index < PositionCount; index += 1000) store->SetDistance(index, 5);
        for (int32_t index : {0, 7, 8, 32767, 32768, 32769, 65536 * 4 - 1, PositionCount - 8, PositionCount - 1})
            store->SetDistance(index, 9);
        store->SetDistance(GoalIndex, 16);
        return store;
    }();
    return *table;
}

TEST(LayerDirectory, SizesAreTheTablesCounts) {
    const LayerDirectory directory(MixedTable());
    EXPECT_EQ(directory.Sizes(), CountLayerSizes(MixedTable()));
}

// The window counts on a thread it may have to stop when the table goes.
TEST(LayerSizes, ACountGoesToTheEndUnlessStopped) {
    std::atomic<bool> stop{false};
    // The directory counts the layers its own way, block by block.
    EXPECT_EQ(CountLayerSizes(MixedTable(), stop), LayerDirectory(MixedTable()).Sizes());
    stop = true;
    EXPECT_EQ(CountLayerSizes(MixedTable(), stop), std::nullopt);
}

TEST(LayerDirectory, DrawsAreThoseOfTheWalkOverTheTable) {
    const LayerDirectory directory(MixedTable());
    for (const int32_t distance : {0, 5, 9, 16}) {
        for (const uint64_t seed : {0u, 1u, 77u}) {
            SCOPED_TRACE(std::to_string(distance) + " seed " + std::to_string(seed));
            std::mt19937_64 walked(seed), looked(seed);
            EXPECT_EQ(directory.Draw(distance, 40, looked), DrawAtDistance(MixedTable(), distance, 40, walked));
            EXPECT_EQ(looked(), walked());
        }
    }
}

TEST(LayerDirectory, AnEmptyLayerOrANegativeCountIsRefused) {
    const LayerDirectory directory(MixedTable());
    std::mt19937_64 random(1);
    EXPECT_THROW(directory.Draw(3, 1, random), std::invalid_argument);
    EXPECT_THROW(directory.Draw(40, 1, random), std::invalid_argument);
    EXPECT_THROW(directory.Draw(5, -1, random), std::invalid_argument);
    EXPECT_TRUE(directory.Draw(5, 0, random).empty());
}

}  // namespace
}  // namespace staircase
