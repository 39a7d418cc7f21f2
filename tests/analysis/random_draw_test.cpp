// The layer sizes of a table and the draws from one layer, on a store that is
// zero except at a few chosen indices.
#include "analysis/random_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>
#include <vector>

#include "analysis/layer_sizes.h"
#include "table/store_groups.h"

namespace staircase {
namespace {

// Indices at the ends of the range and on both sides of group boundaries.
const std::vector<int32_t> SevenAtIndices = {0, 7, 8, 15, 4'000'003, PositionCount - 8, PositionCount - 1};
// Two positions in this layer let the seed test below tell draw orders apart, which a layer of one
// could not.
const std::vector<int32_t> SixteenAtIndices = {GoalIndex, 123'456'789};
// 31 is the greatest value five bits can hold, and its layer has a single position.
constexpr int32_t ThirtyOneAt = 200'000'001;

// The table is built on the first call and then shared by the tests, const so that none can change
// it for another. The three sets of indices are disjoint, so no SetDistance overwrites an earlier
// one and the layer sizes are exactly 7, 2 and 1.
const THuf& SmallLayersTable() {
    static const THuf* table = [] {
        auto* store = new THuf();
        for (int32_t index : SevenAtIndices) store->SetDistance(index, 7);
        for (int32_t index : SixteenAtIndices) store->SetDistance(index, 16);
        store->SetDistance(ThirtyOneAt, 31);
        return store;
    }();
    return *table;
}

// Every slot value in every slot: the counting trick against slot by slot.
TEST(StoreGroups, SlotsHoldingCountsEqualSlots) {
    std::mt19937_64 random(3);
    for (int trial = 0; trial < 20'000; ++trial) {
        // The mask keeps 40 bits, which are eight slots of five bits each.
        const uint64_t packed = random() & ((uint64_t{1} << 40) - 1);
        // The first 32 trials take each distance from 0 to 31 once, so none is left to chance;
        // later trials pick one at random.
        const int32_t distance = trial < 32 ? trial : static_cast<int32_t>(random() % 32);
        int32_t expected = 0;
        for (int32_t slot = 0; slot < 8; ++slot) expected += GroupSlot(packed, slot) == distance;
        ASSERT_EQ(SlotsHolding(packed, distance), expected) << std::hex << packed << std::dec << " " << distance;
    }
    // Random words hardly ever hold one value in all eight slots, so the full count is checked
    // here at both ends of the value range.
    EXPECT_EQ(SlotsHolding(0, 0), 8);
    EXPECT_EQ(SlotsHolding((uint64_t{1} << 40) - 1, 31), 8);
}

TEST(StoreGroups, SlotsAreTheStoresDistances) {
    THuf store;
    // 0 and 31 stand side by side, as do 1 and 16, so a bit read from the neighbouring slot
    // changes a value.
    const uint8_t values[8] = {0, 31, 1, 16, 5, 30, 2, 17};
    store.SetGroupDistances(1234, values);
    const uint64_t packed = PackedGroup(store, 1234);
    for (int32_t slot = 0; slot < 8; ++slot) EXPECT_EQ(GroupSlot(packed, slot), values[slot]) << slot;
}

TEST(LayerSizes, CountsEveryDistanceAndSumToAllPositions) {
    const LayerSizes sizes = CountLayerSizes(SmallLayersTable());
    // 7 + 2 + 1 = 10 positions are not at distance 0.
    const int64_t others = static_cast<int64_t>(SevenAtIndices.size() + SixteenAtIndices.size() + 1);
    EXPECT_EQ(sizes[0], PositionCount - others);
    EXPECT_EQ(sizes[7], static_cast<int64_t>(SevenAtIndices.size()));
    EXPECT_EQ(sizes[16], static_cast<int64_t>(SixteenAtIndices.size()));
    EXPECT_EQ(sizes[31], 1);
    // The four layers above already add up to PositionCount, so this sum also shows that the
    // remaining layers are empty. The int64_t start value makes accumulate add in 64 bits.
    EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), int64_t{0}), PositionCount);
}

struct CountCase {
    int32_t distance;
    int64_t count;
};

TEST(RandomDraw, CountAtDistance) {
    const std::vector<CountCase> cases = {
        {7, static_cast<int64_t>(SevenAtIndices.size())},
        {16, static_cast<int64_t>(SixteenAtIndices.size())},
        {31, 1},
        {1, 0},
        {-1, 0},
        {32, 0},
    };
    for (const CountCase& c : cases) EXPECT_EQ(CountAtDistance(SmallLayersTable(), c.distance), c.count) << c.distance;
}

// Every draw is a position of the layer, each position of the layer comes up
// about equally often, and the draws are not sorted.
TEST(RandomDraw, DrawsUniformlyFromTheLayerInTheOrderDrawn) {
    std::mt19937_64 random(42);
    const int32_t draws = 70'000;
    const std::vector<int32_t> indices = DrawAtDistance(SmallLayersTable(), 7, draws, random);
    ASSERT_EQ(indices.size(), static_cast<size_t>(draws));
    std::map<int32_t, int32_t> seen;
    for (int32_t index : indices) ++seen[index];
    // This comes before the loop because seen[index] would insert a missing index with count 0.
    // With seven keys and each of the seven expected indices found, no foreign index was drawn.
    ASSERT_EQ(seen.size(), SevenAtIndices.size());
    // 70,000 / 7 = 10,000 draws for each index, so the bounds are 9,500 and 10,500. The standard
    // deviation is about 93, which leaves a uniform draw more than five of them on either side.
    const double expected = static_cast<double>(draws) / SevenAtIndices.size();
    for (int32_t index : SevenAtIndices) {
        EXPECT_GT(seen[index], 0.95 * expected) << index;
        EXPECT_LT(seen[index], 1.05 * expected) << index;
    }
    EXPECT_FALSE(std::is_sorted(indices.begin(), indices.end()));
}

TEST(RandomDraw, TheSameSeedGivesTheSameIndices) {
    std::mt19937_64 first(7), second(7), other(8);
    const auto a = DrawAtDistance(SmallLayersTable(), 16, 50, first);
    EXPECT_EQ(a, DrawAtDistance(SmallLayersTable(), 16, 50, second));
    // Two independent series of 50 draws from two positions agree with a chance of only 1 in 2^50.
    EXPECT_NE(a, DrawAtDistance(SmallLayersTable(), 16, 50, other));
    for (int32_t index : a) EXPECT_TRUE(index == SixteenAtIndices[0] || index == SixteenAtIndices[1]) << index;
    std::mt19937_64 single(1);
    EXPECT_EQ(DrawAtDistance(SmallLayersTable(), 31, 1, single), std::vector<int32_t>{ThirtyOneAt});
    EXPECT_TRUE(DrawAtDistance(SmallLayersTable(), 31, 0, single).empty());
}

TEST(RandomDraw, EmptyLayerOrNegativeCountIsRefused) {
    std::mt19937_64 random(1);
    // Distances 1 and 15 are in range but hold no position, while -1 and 32 are out of range;
    // CountAtDistance gives 0 for such distances, but a draw throws.
    for (int32_t distance : {1, 15, -1, 32}) {
        EXPECT_THROW(DrawAtDistance(SmallLayersTable(), distance, 1, random), std::invalid_argument) << distance;
    }
    // Layer 7 is not empty, so only the count can be the cause of this refusal.
    EXPECT_THROW(DrawAtDistance(SmallLayersTable(), 7, -1, random), std::invalid_argument);
}

}  // namespace
}  // namespace staircase
