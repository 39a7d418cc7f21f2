// The build's successor finders: the search for a successor in a bitmap, with
// either finder set, and the layered search, which must give the same layers
// whichever set it uses. (Whole successor lists of the two sets are compared
// with the move generator's in bitboard_test.)
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/bitboard.h"
#include "search/layered_search.h"
#include "search/successor_batch.h"

namespace staircase {
namespace {

struct NamedFinders {
    const char* Name;
    SuccessorFinders Finders;
};

std::vector<NamedFinders> AvailableFinders() {
    std::vector<NamedFinders> sets = {{"portable", PortableSuccessorFinders()}};
    if (VectorSuccessorFinders().All) sets.push_back({"vector", VectorSuccessorFinders()});
    return sets;
}

// One bit per index, all clear; a test sets a few and clears them again.
class SuccessorSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bits_ = new std::vector<uint64_t>((int64_t{PositionCount} + 63) / 64); }
    static void TearDownTestSuite() { delete bits_; }

    static void Flip(int32_t index) { (*bits_)[index >> 6] ^= uint64_t{1} << (index & 63); }

    static std::vector<uint64_t>* bits_;
};
std::vector<uint64_t>* SuccessorSearch::bits_ = nullptr;

// For seeded positions and several choices of marked successors, each search
// finds the first marked successor in the list's order, or none.
TEST_F(SuccessorSearch, FindsTheFirstSuccessorInTheBitmap) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    SuccessorBatch list;
    std::vector<int32_t> marked;
    for (int32_t n = 0; n < 20'000; ++n) {
        const int32_t index = n == 0 ? GoalIndex : anyIndex(random);
        const Board board = MaskOfIndex(index);
        PortableSuccessorFinders().All(board, index, list);
        ASSERT_GT(list.Count, 0);
        std::uniform_int_distribution<int32_t> anyEntry(0, list.Count - 1);

        // Nothing marked; the last entry (often the end of a chain, found
        // after every single move); the first; three anywhere.
        const std::vector<std::vector<int32_t>> choices = {
            {}, {list.Count - 1}, {0}, {anyEntry(random), anyEntry(random), anyEntry(random)}};
        for (const std::vector<int32_t>& entries : choices) {
            marked.clear();
            int32_t first = list.Count;
            for (int32_t k : entries) {
                if (std::find(marked.begin(), marked.end(), list.Indices[k]) != marked.end()) continue;
                marked.push_back(list.Indices[k]);
                Flip(list.Indices[k]);
                first = std::min(first, k);
            }
            const Board expected = first == list.Count
                                       ? 0
                                       : board ^ SquareBit(list.From[first]) ^ SquareBit(list.To[first]);
            for (const NamedFinders& set : AvailableFinders())
                ASSERT_EQ(set.Finders.First(board, index, bits_->data()), expected)
                    << set.Name << " finder, index " << index << ", " << entries.size() << " marked";
            for (int32_t marks : marked) Flip(marks);
        }
    }
}

// For seeded positions and bitmaps with none, some or all of the successors
// marked, each finder of the unmarked successors makes the whole list and
// lists exactly the unmarked entries, in order.
TEST_F(SuccessorSearch, UnmarkedSuccessorsAreTheEntriesWithAClearBit) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    SuccessorBatch list;
    SuccessorBatch made;
    uint16_t entries[SuccessorBatch::Capacity];
    for (int32_t n = 0; n < 5'000; ++n) {
        const int32_t index = anyIndex(random);
        const Board board = MaskOfIndex(index);
        PortableSuccessorFinders().All(board, index, list);
        for (const int32_t percentMarked : {0, 30, 100}) {
            std::vector<int32_t> marked;
            std::vector<uint16_t> expected;
            std::uniform_int_distribution<int32_t> percent(0, 99);
            for (int32_t k = 0; k < list.Count; ++k) {
                if (percent(random) < percentMarked) {
                    Flip(list.Indices[k]);
                    marked.push_back(list.Indices[k]);
                } else {
                    expected.push_back(static_cast<uint16_t>(k));
                }
            }
            for (const NamedFinders& set : AvailableFinders()) {
                const int32_t count = set.Finders.AllUnmarked(board, index, bits_->data(), made, entries);
                ASSERT_EQ(made.Count, list.Count) << set.Name << " finder, index " << index;
                EXPECT_TRUE(std::equal(list.Indices, list.Indices + list.Count, made.Indices) &&
                            std::equal(list.From, list.From + list.Count, made.From) &&
                            std::equal(list.To, list.To + list.Count, made.To))
                    << set.Name << " finder, index " << index;
                EXPECT_EQ(std::vector<uint16_t>(entries, entries + count), expected)
                    << set.Name << " finder, index " << index << ", " << percentMarked << "% marked";
            }
            for (int32_t marks : marked) Flip(marks);
        }
    }
}

// The first passes of the search with the portable finders and with the
// best ones: the same count in every pass and the same distance everywhere.
TEST(LayeredSearchFinders, GiveTheSameLayers) {
    const SuccessorFinders best = BestSuccessorFinders();
    if (best.All == PortableSuccessorFinders().All) GTEST_SKIP() << "only the portable finders run here";
    constexpr int32_t passes = 6;
    TBuf distances;
    std::vector<int64_t> portableCounts;
    uint64_t portableSum = 0;
    {
        LayeredSearch search(distances, 0, nullptr, PortableSuccessorFinders());
        for (int32_t layer = 1; layer <= passes; ++layer) portableCounts.push_back(search.RunPass(layer, {}));
    }
    // Each byte weighted by its index: a distance moved to another index
    // changes the sum.
    for (int32_t index = 0; index < PositionCount; ++index) portableSum += uint64_t{distances[index]} * index;

    LayeredSearch search(distances, 0, nullptr, best);
    for (int32_t layer = 1; layer <= passes; ++layer)
        EXPECT_EQ(search.RunPass(layer, {}), portableCounts[layer - 1]) << "layer " << layer;
    uint64_t bestSum = 0;
    for (int32_t index = 0; index < PositionCount; ++index) bestSum += uint64_t{distances[index]} * index;
    EXPECT_EQ(bestSum, portableSum);
}

}  // namespace
}  // namespace staircase
