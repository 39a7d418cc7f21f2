// The ready-made positions and the mirror image.
#include "model/board_setups.h"

#include <gtest/gtest.h>

#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionOfSquares;
using testing::SquaresOf;

TEST(BoardSetups, StartPositionIsTheCornerOppositeTheHouse) {
    EXPECT_EQ(SquaresOf(StartPosition), "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6");
}

// Both lists are compared as text, so Mirror has to be written in ascending cell order, not pair
// by pair: h3 goes to c8 and c8 to h3, yet the expected text is again "h3 c8".
struct TMirrorCase {
    const char* Squares;
    const char* Mirror;
};

class Mirror : public ::testing::TestWithParam<TMirrorCase> {};

// Files and ranks change places: d3 (file d, rank 3) goes to c4.
TEST_P(Mirror, SwapsFilesAndRanks) {
    const TPosition position = PositionOfSquares(GetParam().Squares);
    const TPosition mirror = MirrorPosition(position);
    EXPECT_EQ(SquaresOf(mirror), GetParam().Mirror);
    EXPECT_EQ(MirrorPosition(mirror), position) << "twice is the position itself";
    // The border must not be swapped along with the squares, or moves would no longer stop at the
    // edge of a mirrored board. These cells lie between the ranks, before c3 and after h8.
    for (int32_t cell : {7, 14, 21, 28, 35, -7, 0, 42, 49}) EXPECT_EQ(mirror[cell], OffBoard) << cell;
}

// c3 and h8 are on the diagonal and stay put, h3 and c8 trade places, and the last two cases are
// symmetric as a whole.
INSTANTIATE_TEST_SUITE_P(Model, Mirror,
                         ::testing::Values(TMirrorCase{"", ""},
                                           TMirrorCase{"c3 h8", "c3 h8"},
                                           TMirrorCase{"d3", "c4"},
                                           TMirrorCase{"h3 c8", "h3 c8"},
                                           TMirrorCase{"e4 f3 g8", "d5 c6 h7"},
                                           TMirrorCase{"c3 d3 e3 f3 c4 d4 e4 c5 d5 c6",
                                                       "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6"},
                                           TMirrorCase{"h5 g6 h6 f7 g7 h7 e8 f8 g8 h8",
                                                       "h5 g6 h6 f7 g7 h7 e8 f8 g8 h8"}));

}  // namespace
}  // namespace staircase
