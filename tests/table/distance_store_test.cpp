#include "table/distance_store.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace staircase {
namespace {

using Group = std::array<uint8_t, 5>;

Group GroupBytes(const THuf& store, int64_t group) {
    Group bytes;
    for (int k = 0; k < 5; ++k) bytes[k] = store.Data()[5 * group + k];
    return bytes;
}

void FillGroup(THuf& store, int32_t group, int32_t value) {
    for (int32_t slot = 0; slot < 8; ++slot) store.SetDistance(8 * group + slot, value);
}

TEST(DistanceStore, NewBufferAndStoreAreZeroAtTheEnds) {
    TBuf buffer;
    THuf store;
    for (int32_t index : {0, 1, 7, 8, GoalIndex, PositionCount - 8, PositionCount - 1}) {
        EXPECT_EQ(buffer[index], 0) << index;
        EXPECT_EQ(store.GetDistance(index), 0) << index;
    }
}

TEST(DistanceStore, NewBufferAndStoreAreZeroEverywhereSlow) {
    TBuf buffer;
    THuf store;
    int32_t firstNonZero = -1;
    for (int32_t index = 0; index < PositionCount && firstNonZero < 0; ++index)
        if (buffer[index] != 0 || store.GetDistance(index) != 0) firstNonZero = index;
    EXPECT_EQ(firstNonZero, -1);
}

// The values 1 to 8 at indices 0 to 7 fill one group of five bytes, each
// value's five bits following the previous value's.
TEST(DistanceStore, ValuesOneToEightPackIntoOneGroupOfFiveBytes) {
    THuf store;
    for (int32_t index = 0; index < 8; ++index) store.SetDistance(index, index + 1);
    EXPECT_EQ(GroupBytes(store, 0), (Group{0x08, 0x86, 0x42, 0x98, 0xE8}));
    for (int32_t index = 0; index < 8; ++index) EXPECT_EQ(store.GetDistance(index), index + 1);
}

TEST(DistanceStore, IndexNineAloneGivesBytesFiveAndSix) {
    THuf store;
    store.SetDistance(9, 5);
    EXPECT_EQ(GroupBytes(store, 0), (Group{}));
    EXPECT_EQ(GroupBytes(store, 1), (Group{0x01, 0x40, 0x00, 0x00, 0x00}));
}

TEST(DistanceStore, LastGroupOccupiesTheLastFiveBytes) {
    THuf store;
    const int32_t first = PositionCount - 8;  // 254,186,848
    for (int32_t slot = 0; slot < 8; ++slot) store.SetDistance(first + slot, slot + 1);
    EXPECT_EQ(GroupBytes(store, HufGroupCount - 1), (Group{0x08, 0x86, 0x42, 0x98, 0xE8}));
    EXPECT_EQ(5 * (HufGroupCount - 1), 158'866'780);
    EXPECT_EQ(store.Data()[158'866'779], 0);
    for (int32_t slot = 0; slot < 8; ++slot) EXPECT_EQ(store.GetDistance(first + slot), slot + 1);
}

TEST(DistanceStore, StoringZeroThenReadsZero) {
    THuf store;
    store.SetDistance(12'345, 5);
    store.SetDistance(12'345, 0);
    EXPECT_EQ(store.GetDistance(12'345), 0);
}

// Clearing one slot of a group whose slots all hold 31 leaves exactly the bits
// of the other seven slots: the masks of the bits kept, slot by slot.
TEST(DistanceStore, ClearingOneSlotKeepsTheOtherSlotsBits) {
    const std::array<Group, 8> kept = {{
        {0x07, 0xFF, 0xFF, 0xFF, 0xFF},
        {0xF8, 0x3F, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xC1, 0xFF, 0xFF, 0xFF},
        {0xFF, 0xFE, 0x0F, 0xFF, 0xFF},
        {0xFF, 0xFF, 0xF0, 0x7F, 0xFF},
        {0xFF, 0xFF, 0xFF, 0x83, 0xFF},
        {0xFF, 0xFF, 0xFF, 0xFC, 0x1F},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xE0},
    }};
    THuf store;
    for (int32_t slot = 0; slot < 8; ++slot) {
        FillGroup(store, 0, 31);
        EXPECT_EQ(GroupBytes(store, 0), (Group{0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        store.SetDistance(slot, 0);
        EXPECT_EQ(GroupBytes(store, 0), kept[slot]) << "slot " << slot;
        for (int32_t other = 0; other < 8; ++other)
            EXPECT_EQ(store.GetDistance(other), other == slot ? 0 : 31) << slot << " " << other;
    }
}

// Every value in every slot reads back, next to neighbours holding all-zero
// and all-one bits, and leaves the neighbouring groups alone.
TEST(DistanceStore, EveryValueInEverySlotRoundTrips) {
    THuf store;
    for (int32_t background : {0, 31, 21, 10}) {
        for (int32_t slot = 0; slot < 8; ++slot) {
            for (int32_t value = 0; value <= MaxStoredDistance; ++value) {
                for (int32_t group = 0; group < 3; ++group) FillGroup(store, group, background);
                store.SetDistance(8 + slot, value);
                for (int32_t index = 0; index < 24; ++index)
                    ASSERT_EQ(store.GetDistance(index), index == 8 + slot ? value : background)
                        << "background " << background << " slot " << slot << " value " << value;
            }
        }
    }
}

// Storing a whole group at once gives the bytes of eight single stores, in the
// first, a middle and the last group.
TEST(DistanceStore, WholeGroupStoreEqualsEightSingleStores) {
    const std::array<std::array<uint8_t, 8>, 4> patterns = {{
        {1, 2, 3, 4, 5, 6, 7, 8},
        {31, 0, 31, 0, 31, 0, 31, 0},
        {0, 31, 17, 9, 30, 1, 16, 15},
        {31, 31, 31, 31, 31, 31, 31, 31},
    }};
    THuf single;
    THuf whole;
    for (int64_t group : {int64_t{0}, int64_t{12'345'678}, HufGroupCount - 1}) {
        for (const auto& values : patterns) {
            for (int32_t slot = 0; slot < 8; ++slot)
                single.SetDistance(static_cast<int32_t>(8 * group + slot), values[slot]);
            whole.SetGroupDistances(group, values.data());
            EXPECT_EQ(GroupBytes(whole, group), GroupBytes(single, group)) << group;
        }
    }
}

}  // namespace
}  // namespace staircase
