#include "analysis/solution.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "moves/move_generator.h"
#include "moves/move_path.h"

namespace staircase {
namespace {

TPosition PositionOf(std::initializer_list<int32_t> cells) {
    TPosition position = EmptyBoard;
    for (int32_t cell : cells) position[cell] = Piece;
    return position;
}

TEST(SolvePosition, TheHouseNeedsNoMove) {
    THuf store;
    EXPECT_TRUE(SolvePosition(GoalPosition, store).empty());
}

TEST(SolvePosition, FollowsTheTableOneCloserEachMove) {
    THuf store;
    // h5 stepped to h4: one step from the house; and that position stepped on
    // to h3: two steps.
    const TPosition oneAway = PositionOf({13, 26, 27, 32, 33, 34, 38, 39, 40, 41});
    const TPosition twoAway = PositionOf({6, 26, 27, 32, 33, 34, 38, 39, 40, 41});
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
}

TEST(SolvePosition, ATableThatDoesNotLeadHomeIsUnsound) {
    THuf store;
    const TPosition farAway = PositionOf({1, 2, 3, 4, 5, 6, 8, 9, 10, 11});
    store.SetDistance(PositionToIndex(farAway), 5);  // every successor reads 0
    EXPECT_THROW(SolvePosition(farAway, store), UnsoundTable);
    store.SetDistance(PositionToIndex(farAway), 0);  // 0, but not the house
    EXPECT_THROW(SolvePosition(farAway, store), UnsoundTable);
}

}  // namespace
}  // namespace staircase
