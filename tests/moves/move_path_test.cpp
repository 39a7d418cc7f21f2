#include "moves/move_path.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "moves/move_generator.h"
#include "sampled_placements.h"

namespace staircase {
namespace {

MovePath PathOf(std::initializer_list<int32_t> cells) {
    MovePath path;
    for (int32_t cell : cells) path.Cells[static_cast<size_t>(path.Length++)] = static_cast<int8_t>(cell);
    return path;
}

struct TextCase {
    const char* name;
    MovePath path;
    const char* move;
    const char* chain;
};

TEST(MovePath, TextsNameTheSquareLeftThenTheSquaresLandedOn) {
    const TextCase cases[] = {
        {"step", PathOf({1, 9}), "c3d4", "c3-d4"},
        {"step to a lower cell", PathOf({41, 34}), "h8h7", "h8-h7"},
        {"one jump", PathOf({1, 3}), "c3e3", "c3-e3"},
        {"chain: the end square only", PathOf({1, 3, 17, 33}), "c3g7", "c3-e3-e5-g7"},
        {"chain of eight jumps", PathOf({1, 3, 5, 19, 17, 15, 29, 31, 33}), "c3g7", "c3-e3-g3-g5-e5-c5-c7-e7-g7"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveText(c.path), c.move);
        EXPECT_EQ(PathText(c.path), c.chain);
    }
}

// The text the window has always shown, read off the position before and
// after the move: the square whose piece left, then the square that gained
// one (the highest of each where there would be several).
std::string TextOfPositions(const TPosition& before, const TPosition& after) {
    int32_t leaving = 0;
    int32_t arriving = 0;
    for (int32_t cell = FirstPlayableCell; cell <= LastPlayableCell; ++cell) {
        if (before[cell] == Piece && after[cell] == Empty) leaving = cell;
        if (before[cell] == Empty && after[cell] == Piece) arriving = cell;
    }
    if (leaving == 0 || arriving == 0) return "??";
    return std::string(SquareNames[leaving]) + std::string(SquareNames[arriving]);
}

// Over a spread of placements, every move's text is the one read off its
// two positions, so the tool and the window show the same texts as ever.
TEST(MovePath, MoveTextIsTheTextReadOffTheTwoPositions) {
    testing::ForSampledPlacements([](int32_t index, const TPosition& position, const MoveList& moves) {
        for (int32_t k = 0; k < moves.size(); ++k)
            ASSERT_EQ(MoveText(moves.Path(k)), TextOfPositions(position, moves[k])) << index << " entry " << k;
    });
}

}  // namespace
}  // namespace staircase
