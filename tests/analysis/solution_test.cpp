#include "analysis/solution.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "moves/move_generator.h"

namespace staircase {
namespace {

TPosition PositionOf(std::initializer_list<int32_t> cells) {
    TPosition position = EmptyBoard;
    for (int32_t cell : cells) position[cell] = Piece;
    return position;
}

std::string Path(const std::vector<int32_t>& cells) {
    std::string text;
    for (int32_t cell : cells) {
        if (!text.empty()) text += '-';
        text += SquareNames[cell];
    }
    return text;
}

// c3 d3 c4 d4 e4 d5 h7 f8 g8 h8, whose chains of the piece on c3 go round
// the square c3 e3 e5 c5.
const TPosition ChainPosition = PositionOf({1, 2, 8, 9, 10, 16, 34, 39, 40, 41});

struct MoveCase {
    const char* name;
    TPosition after;
    std::string path;
};

TEST(MoveCells, StepsAndChainsWithEveryLandingSquare) {
    const std::vector<MoveCase> cases = {
        {"step", PositionOf({1, 3, 8, 9, 10, 16, 34, 39, 40, 41}), "d3-e3"},
        {"single jump", PositionOf({3, 2, 8, 9, 10, 16, 34, 39, 40, 41}), "c3-e3"},
        {"diagonal jump", PositionOf({17, 2, 8, 9, 10, 16, 34, 39, 40, 41}), "c3-e5"},
        {"not a move", PositionOf({5, 6, 8, 9, 10, 16, 34, 39, 40, 41}), ""},
    };
    for (const MoveCase& c : cases) EXPECT_EQ(Path(MoveCells(ChainPosition, c.after)), c.path) << c.name;
}

// c3 d3 f3 c4 g4 d5 f5 c6 d7 f7: the piece on c3 can reach g7 by eight jumps
// round the board, but the shortest chain takes four.
TEST(MoveCells, AChainIsShownByItsShortestPath) {
    const TPosition before = PositionOf({1, 2, 4, 8, 12, 16, 18, 22, 30, 32});
    const TPosition after = PositionOf({33, 2, 4, 8, 12, 16, 18, 22, 30, 32});
    EXPECT_EQ(Path(MoveCells(before, after)), "c3-c5-c7-e7-g7");
}

// Every chain the generator lists for the position has a path that lands on
// squares two apart and ends where the chain ends.
TEST(MoveCells, EveryGeneratedMoveHasAPath) {
    const MoveList moves = GenerateMoves(ChainPosition);
    for (int32_t k = 0; k < moves.size(); ++k) {
        const std::vector<int32_t> cells = MoveCells(ChainPosition, moves[k]);
        ASSERT_GE(cells.size(), 2u) << k;
        EXPECT_EQ(ChainPosition[cells.front()], Piece);
        EXPECT_EQ(moves[k][cells.back()], Piece);
        EXPECT_EQ(moves[k][cells.front()], Empty);
    }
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
    EXPECT_EQ(Path(moves[0].Cells), "h3-h4");
    EXPECT_EQ(moves[0].DistanceLeft, 1);
    EXPECT_EQ(Path(moves[1].Cells), "h4-h5");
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
