// Which move a user means: a written move, and a piece with the square it is
// to reach.
#include "study/move_choice.h"

#include <gtest/gtest.h>

#include <string>

#include "model/board_setups.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionOfSquares;

// Two chains of c3 end on g7 here: c3-e3-g3-e5-g7 (the generator's first)
// and c3-e3-e5-g7.
const TPosition TwoChainsToG7 = PositionOfSquares("c3 d3 f3 c4 e4 f4 c5 d5 f6 c6");

struct TWrittenCase {
    const char* Text;
    TWrittenMove::TKind Kind;
    const char* Path;  // the move found
};

class WrittenMove : public ::testing::TestWithParam<TWrittenCase> {};

TEST_P(WrittenMove, IsFoundOrSaysWhatIsWrong) {
    const TWrittenCase& written = GetParam();
    const MoveList moves = GenerateMoves(TwoChainsToG7);
    const TWrittenMove found = FindWrittenMove(moves, written.Text);
    ASSERT_EQ(found.Kind, written.Kind);
    if (found.Kind == TWrittenMove::TKind::Found) {
        EXPECT_EQ(PathText(moves.Path(found.Entry)), written.Path);
    }
}

using TKind = TWrittenMove::TKind;
INSTANTIATE_TEST_SUITE_P(
    Texts, WrittenMove,
    ::testing::Values(TWrittenCase{"d5e6", TKind::Found, "d5-e6"},                   // a step by its ends
                      TWrittenCase{"D5E6", TKind::Found, "d5-e6"},
                      TWrittenCase{"c3g7", TKind::Found, "c3-e3-e5-g7"},             // the shortest chain
                      TWrittenCase{"c3-e3-g3-e5-g7", TKind::Found, "c3-e3-g3-e5-g7"},  // the path chosen
                      TWrittenCase{"c3-e3-e5-g7", TKind::Found, "c3-e3-e5-g7"},
                      TWrittenCase{"c3-E3", TKind::Found, "c3-e3"},
                      TWrittenCase{"c3-e5", TKind::NotLegal, ""},                    // no such jump
                      TWrittenCase{"c3h8", TKind::NotLegal, ""},
                      TWrittenCase{"e6f7", TKind::NotLegal, ""},                     // no piece on e6
                      TWrittenCase{"c3", TKind::NotAMove, ""},
                      TWrittenCase{"c3-", TKind::NotAMove, ""},
                      TWrittenCase{"c3x9", TKind::NotAMove, ""},
                      TWrittenCase{"c3--e3", TKind::NotAMove, ""},
                      TWrittenCase{"", TKind::NotAMove, ""},
                      TWrittenCase{"c3-e3-c3-e3-c3-e3-c3-e3-c3-e3", TKind::NotAMove, ""}));  // too long

}  // namespace
}  // namespace staircase
