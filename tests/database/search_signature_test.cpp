// The first passes of the layered search pinned to the table's signature,
// with every set of successor finders (portable everywhere, AVX-512 where the
// processor has it); the table check on such a partly built table, sound and
// with a layer raised.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "database/distance_store.h"
#include "database/layered_search.h"
#include "database/successor_batch.h"
#include "database/table_check.h"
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

void RunPinnedPasses(TBuf& distances, const SuccessorFinders& finders) {
    LayeredSearch search(distances, 0, nullptr, finders);
    for (int32_t layer = 1; layer <= PinnedPasses; ++layer)
        EXPECT_EQ(search.RunPass(layer, {}), PositionsAtDistance[layer]) << "layer " << layer;
    EXPECT_EQ(search.ReachedCount(), ReachedAfterPinnedPasses());
}

void ExpectPinnedLayers(const TBuf& distances) {
    const std::array<int64_t, 256> histogram = Histogram(distances);
    for (int32_t distance = 0; distance <= PinnedPasses; ++distance)
        EXPECT_EQ(histogram[distance], PositionsAtDistance[distance]) << "distance " << distance;
    EXPECT_EQ(histogram[NotReached], PositionCount - ReachedAfterPinnedPasses());
}

TEST(SearchSignature, PortableFindersReachThePinnedLayers) {
    TBuf distances;
    RunPinnedPasses(distances, PortableSuccessorFinders());
    ExpectPinnedLayers(distances);
}

TEST(SearchSignature, VectorFindersReachThePinnedLayers) {
    const SuccessorFinders vector = VectorSuccessorFinders();
    if (!vector.All) GTEST_SKIP() << "this processor has no AVX-512 finders; the portable ones are pinned alone";
    TBuf distances;
    RunPinnedPasses(distances, vector);
    ExpectPinnedLayers(distances);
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
TEST(CheckTable, FirstPassesKeepTheRulesUntilALayerIsRaised) {
    TBuf distances;
    RunPinnedPasses(distances, BestSuccessorFinders());
    TableCheckOptions options;
    options.Sample = 4'000'000;
    options.Seed = 5;

    const TableCheck sound = CheckTable(distances.Data(), PositionCount, options);
    EXPECT_EQ(sound.BadBytes, PositionCount - ReachedAfterPinnedPasses());
    EXPECT_EQ(sound.FirstBadValue, NotReached);
    EXPECT_TRUE(sound.GoalIsZero);
    EXPECT_EQ(sound.Zeros, 1);
    EXPECT_GT(sound.PositionsChecked, 3'900'000);
    EXPECT_EQ(sound.MoveProblems, 0);
    EXPECT_TRUE(sound.Problems.empty()) << sound.Problems.front();

    for (int32_t index = 0; index < PositionCount; ++index)
        if (distances[index] == PinnedPasses) distances[index] = PinnedPasses + 2;
    const TableCheck raised = CheckTable(distances.Data(), PositionCount, options);
    // About 4,000,000 * 376,397 / 254,186,856 = 5,900 sampled positions of the layer.
    EXPECT_GT(raised.MoveProblems, 4'000);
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
