// The first passes of the layered search pinned to the table's signature,
// with every set of successor finders (portable everywhere, AVX-512 where the
// processor has it); the table check on such a partly built table, sound and
// with a layer raised.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "table/distance_store.h"
#include "search/layered_search.h"
#include "search/successor_batch.h"
#include "analysis/table_check.h"
#include "table_signature.h"

namespace staircase {
namespace {

// Passes of the search the quick tests run: the layers up to 376,397
// positions, a small share of the work of a build.
constexpr int32_t PinnedPasses = 5;

int64_t ReachedAfterPinnedPasses() {
    int64_t total = 0;
    for (int32_t distance = 0; distance <= PinnedPasses; ++distance) total += PositionsAtDistance[distance];
    return total;
}

// The positions at each distance byte of a table.
std::array<int64_t, 256> Histogram(const TBuf& distances) {
    std::array<int64_t, 256> histogram{};
    for (int32_t index = 0; index < PositionCount; ++index) ++histogram[distances[index]];
    return histogram;
}

// What the pinned passes of one search gave: each pass's count, the count of
// reached positions afterwards, and the table.
struct FirstPasses {
    std::vector<int64_t> PassCounts;
    int64_t Reached = 0;
    std::unique_ptr<TBuf> Table = std::make_unique<TBuf>();
};

FirstPasses RunPinnedPasses(const SuccessorFinders& finders) {
    FirstPasses passes;
    LayeredSearch search(*passes.Table, 0, nullptr, finders);
    for (int32_t layer = 1; layer <= PinnedPasses; ++layer) passes.PassCounts.push_back(search.RunPass(layer, {}));
    passes.Reached = search.ReachedCount();
    return passes;
}

void ExpectPinnedLayers(const FirstPasses& passes) {
    ASSERT_EQ(passes.PassCounts.size(), static_cast<size_t>(PinnedPasses));
    for (int32_t layer = 1; layer <= PinnedPasses; ++layer)
        EXPECT_EQ(passes.PassCounts[layer - 1], PositionsAtDistance[layer]) << "layer " << layer;
    EXPECT_EQ(passes.Reached, ReachedAfterPinnedPasses());
    const std::array<int64_t, 256> histogram = Histogram(*passes.Table);
    for (int32_t distance = 0; distance <= PinnedPasses; ++distance)
        EXPECT_EQ(histogram[distance], PositionsAtDistance[distance]) << "distance " << distance;
    EXPECT_EQ(histogram[NotReached], PositionCount - ReachedAfterPinnedPasses());
}

// The pinned passes with the portable finders, run once for the tests of this
// program (one CTest entry), which read the table they leave.
class PortableFirstPasses : public ::testing::Test {
protected:
    static void SetUpTestSuite() { passes_ = new FirstPasses(RunPinnedPasses(PortableSuccessorFinders())); }
    static void TearDownTestSuite() {
        delete passes_;
        passes_ = nullptr;
    }
    static FirstPasses* passes_;
};

FirstPasses* PortableFirstPasses::passes_ = nullptr;

TEST_F(PortableFirstPasses, ReachThePinnedLayers) { ExpectPinnedLayers(*passes_); }

TEST(SearchSignature, VectorFindersReachThePinnedLayers) {
    const SuccessorFinders vector = VectorSuccessorFinders();
    if (!vector.All) GTEST_SKIP() << "this processor has no AVX-512 finders; the portable ones are pinned alone";
    ExpectPinnedLayers(RunPinnedPasses(vector));
}

TEST(Sha256Hex, KnownDigests) {
    EXPECT_EQ(Sha256Hex(nullptr, 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    const std::string abc = "abc";
    EXPECT_EQ(Sha256Hex(reinterpret_cast<const uint8_t*>(abc.data()), abc.size()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// After the pinned passes the reached positions hold their true distances
// and the others NotReached, which the check counts as bad bytes and passes
// over in the rule of the moves. A sample then breaks no rule of the moves
// or the mirror; raising a whole layer by two, every position together with
// its mirror image, leaves the mirror rule kept but gives each position of
// the layer a successor three closer.
TEST_F(PortableFirstPasses, KeepTheRulesOfTheTableCheckUntilALayerIsRaised) {
    TBuf& distances = *passes_->Table;
    TableCheckOptions options;
    options.Sample = 1'000'000;
    options.Seed = 5;

    const TableCheck sound = CheckTable(distances.Data(), PositionCount, options);
    EXPECT_EQ(sound.BadBytes, PositionCount - ReachedAfterPinnedPasses());
    EXPECT_EQ(sound.FirstBadValue, NotReached);
    EXPECT_TRUE(sound.GoalIsZero);
    EXPECT_EQ(sound.Zeros, 1);
    EXPECT_GT(sound.PositionsChecked, 990'000);
    EXPECT_EQ(sound.MoveProblems, 0);
    EXPECT_TRUE(sound.Problems.empty()) << sound.Problems.front();

    std::vector<int32_t> layer;
    for (int32_t index = 0; index < PositionCount; ++index)
        if (distances[index] == PinnedPasses) layer.push_back(index);
    for (int32_t index : layer) distances[index] = PinnedPasses + 2;
    const TableCheck raised = CheckTable(distances.Data(), PositionCount, options);
    for (int32_t index : layer) distances[index] = PinnedPasses;
    // About 1,000,000 * 376,397 / 254,186,856 = 1,480 sampled positions of the layer.
    EXPECT_GT(raised.MoveProblems, 1'000);
    EXPECT_FALSE(raised.Sound());
    ASSERT_FALSE(raised.Problems.empty());
    const std::string closer = ": distance " + std::to_string(PinnedPasses + 2) + ", but its successor index ";
    const std::string threeCloser = " has distance " + std::to_string(PinnedPasses - 1);
    for (const std::string& problem : raised.Problems) {
        EXPECT_NE(problem.find(closer), std::string::npos) << problem;
        EXPECT_NE(problem.find(threeCloser), std::string::npos) << problem;
    }
}

}  // namespace
}  // namespace staircase
