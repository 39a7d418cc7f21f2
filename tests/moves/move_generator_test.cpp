#include "moves/move_generator.h"

#include <gtest/gtest.h>

namespace staircase {
namespace {

TEST(MoveGenerator, HouseHasTwentyFourSuccessors) {
    MoveCount = 0;
    GenerateSteps(GoalPosition);
    GenerateJumps(GoalPosition);
    EXPECT_EQ(MoveCount, 24);
}

}  // namespace
}  // namespace staircase
