#include "model/position_index.h"

#include <gtest/gtest.h>

namespace staircase {
namespace {

TEST(PositionIndex, GoalIndex) { EXPECT_EQ(PositionToIndex(GoalPosition), GoalIndex); }

}  // namespace
}  // namespace staircase
