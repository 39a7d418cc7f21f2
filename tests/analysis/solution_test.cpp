#include "analysis/solution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "moves/move_generator.h"
#include "moves/move_path.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionOfSquares;

TEST(SolvePosition, TheHouseNeedsNoMove) {
    THuf store;
    EXPECT_TRUE(SolvePosition(GoalPosition, store).empty());
}

TEST(SolvePosition, FollowsTheTableOneCloserEachMove) {
    THuf store;
    // h5 stepped to h4: one step from the house; and that position stepped on
    // to h3: two steps.
    const TPosition oneAway = PositionOfSquares("h4 g6 h6 f7 g7 h7 e8 f8 g8 h8");
    const TPosition twoAway = PositionOfSquares("h3 g6 h6 f7 g7 h7 e8 f8 g8 h8");
    // Every other successor of the position one step away lies farther.
    for (const TPosition& successor : GenerateMoves(oneAway))
        if (successor != GoalPosition) store.SetDistance(PositionToIndex(successor), 2);
    store.SetDistance(PositionToIndex(twoAway), 2);
    store.SetDistance(PositionToIndex(oneAway), 1);
    const std::vector<SolutionMove> moves = SolvePosition(twoAway, store);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(PathText(moves[0].Move), "h3-h4");
    EXPECT_EQ(moves[0].DistanceLeft, 1);
    EXPECT_EQ(PathText(moves[1].Move), "h4-h5");
    EXPECT_EQ(moves[1].DistanceLeft, 0);
    EXPECT_EQ(moves[0].Index, PositionToIndex(oneAway));
    EXPECT_EQ(moves[1].Index, GoalIndex);
}

TEST(SolvePosition, ATableThatDoesNotLeadHomeIsUnsound) {
    THuf store;
    const TPosition farAway = PositionOfSquares("c3 d3 e3 f3 g3 h3 c4 d4 e4 f4");
    store.SetDistance(PositionToIndex(farAway), 5);  // every successor reads 0
    EXPECT_THROW(SolvePosition(farAway, store), UnsoundTable);
    store.SetDistance(PositionToIndex(farAway), 0);  // 0, but not the house
    EXPECT_THROW(SolvePosition(farAway, store), UnsoundTable);
}

}  // namespace
}  // namespace staircase
