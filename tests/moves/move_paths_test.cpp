#include "moves/move_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "model/position_index.h"
#include "sampled_placements.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionOfSquares;
using testing::SquaresOf;

// The paths must be the generator's, entry for entry: the analysis of many
// positions lists its rows from them, the window from the generator.
void ExpectTheGeneratorsPaths(const TPosition& position) {
    MoveList moves;
    GenerateSteps(position, moves);
    GenerateJumps(position, moves);
    std::array<MovePath, MaxSuccessors> paths;
    const int32_t count = ListMovePaths(position, paths.data());
    ASSERT_EQ(count, moves.size()) << SquaresOf(position);
    for (int32_t k = 0; k < count; ++k)
        ASSERT_EQ(PathText(paths[static_cast<size_t>(k)]), PathText(moves.Path(k)))
            << SquaresOf(position) << " entry " << k;
    // Its two parts on their own: the steps, then the chains.
    std::array<MovePath, MaxSuccessors> parts;
    const int32_t steps = ListStepPaths(position, parts.data());
    const int32_t chains = ListJumpPaths(position, parts.data() + steps);
    ASSERT_EQ(steps + chains, count) << SquaresOf(position);
    ASSERT_TRUE(std::equal(parts.begin(), parts.begin() + count, paths.begin())) << SquaresOf(position);
    MoveList stepsOnly;
    GenerateSteps(position, stepsOnly);
    ASSERT_EQ(steps, stepsOnly.size()) << SquaresOf(position);
}

TEST(ListMovePaths, TheGeneratorsEntriesInItsOrder) {
    // The house, the start, the placement with the most moves, pieces on
    // every edge and corner, long chains.
    for (const char* squares :
         {"e8 f8 g8 h8 f7 g7 h7 g6 h6 h5", "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6", "d4 g4 d5 e5 f5 g5 d7 e7 f7 g7",
          "c3 h3 c8 h8 e3 c5 h6 f8 d4 g7", "c3 e3 g3 c5 e5 g5 c7 e7 g7 h8", "d3 f3 d5 f5 d7 f7 c4 e4 g4 e6",
          "c3 d4 e5 f6 g7 h8 c8 d7 g4 h3"}) {
        SCOPED_TRACE(squares);
        ExpectTheGeneratorsPaths(PositionOfSquares(squares));
    }
    testing::ForSampledPlacements(
        [](int32_t, const TPosition& position, const MoveList&) { ExpectTheGeneratorsPaths(position); });
    std::mt19937 random(20'261'216);
    std::uniform_int_distribution<int32_t> anyIndex(0, PositionCount - 1);
    TPosition position;
    for (int k = 0; k < 20'000; ++k) {
        IndexToPosition(anyIndex(random), position);
        ExpectTheGeneratorsPaths(position);
    }
}

}  // namespace
}  // namespace staircase
