// Every placement walked once: the position index both ways, the bit-parallel
// ranking, stepping and successors against the move generator, and what the
// move generator lists over all of them. Quick tests walk slices.
#include <gtest/gtest.h>

#include <set>

#include "model/position_index.h"
#include "moves/move_generator.h"
#include "model/bitboard.h"
#include "placement_walk.h"
#include "successor_check.h"
#include "test_positions.h"

namespace staircase {
namespace {

// The placement with the most move-list entries and its images under the
// three quarter turns of the board.
std::set<int32_t> BusiestPlacements() {
    std::set<int32_t> turns;
    for (const char* squares : {"d4 g4 d5 e5 f5 g5 d7 e7 f7 g7", "d4 f4 g4 d5 f5 d6 f6 d7 f7 g7",
                                "d4 e4 f4 g4 d6 e6 f6 g6 d7 g7", "d4 e4 g4 e5 g5 e6 g6 d7 e7 g7"})
        turns.insert(PositionToIndex(testing::PositionOfSquares(squares)));
    return turns;
}

void ExpectNoFailures(const PlacementWalk& walk) {
    for (const std::string& failure : walk.Failures) ADD_FAILURE() << failure;
}

// The comparison itself finds a move list that lists too little, too much
// or something that is no move: each case a list made from the generator's
// own for one position.
TEST(CompareSuccessors, FindsADoctoredMoveList) {
    const TPosition position = testing::PositionOfSquares("c3 d3 c4 d4 e4 d5 h7 f8 g8 h8");
    const Board mask = MaskOfPosition(position);
    MoveList steps, jumps;
    GenerateSteps(position, steps);
    GenerateJumps(position, jumps);
    ASSERT_GE(steps.size(), 2);
    ASSERT_GE(jumps.size(), 1);

    // The list of the steps' entries `stepEntries` followed by the jumps'
    // entries `jumpEntries`, with `extraStep` and `extraJump` appended.
    auto make = [&](int32_t stepEntries, int32_t jumpEntries, const TPosition* extraStep,
                    const TPosition* extraJump, int32_t& stepCount) {
        MoveList list;
        for (int32_t k = 0; k < stepEntries; ++k) list.Append(steps[k], steps.Path(k));
        if (extraStep) list.Append(*extraStep, steps.Path(0));
        stepCount = list.size();
        for (int32_t k = 0; k < jumpEntries; ++k) list.Append(jumps[k], jumps.Path(k));
        if (extraJump) list.Append(*extraJump, jumps.Path(0));
        return list;
    };
    TPosition twoMoved = steps[0];
    twoMoved[CellOfSquare(35)] = Empty;  // h8 taken away, and
    twoMoved[CellOfSquare(5)] = Piece;   // h3 put on
    struct Case {
        int32_t stepEntries, jumpEntries;
        const TPosition* extraStep;
        const TPosition* extraJump;
        const char* difference;  // "" when the lists agree
    };
    const Case cases[] = {
        {steps.size(), jumps.size(), nullptr, nullptr, ""},
        {steps.size(), jumps.size(), &steps[1], nullptr, "the move list repeats a step"},
        {steps.size(), jumps.size(), nullptr, &steps[0], "a step and a jump give the same position"},
        {steps.size() - 1, jumps.size(), nullptr, nullptr, "different successors"},
        {steps.size(), jumps.size(), nullptr, &twoMoved, "is not one move away"},
    };
    for (const Case& c : cases) {
        int32_t stepCount = 0;
        const MoveList list = make(c.stepEntries, c.jumpEntries, c.extraStep, c.extraJump, stepCount);
        const SuccessorComparison comparison = CompareSuccessors(mask, list, stepCount);
        EXPECT_EQ(comparison.Same, *c.difference == 0) << c.difference;
        EXPECT_NE(comparison.Difference.find(c.difference), std::string::npos) << comparison.Difference;
    }
    // A jump entry repeated is what two chains that end on one square give.
    int32_t stepCount = 0;
    const MoveList repeated = make(steps.size(), jumps.size(), nullptr, &jumps[0], stepCount);
    EXPECT_TRUE(CompareSuccessors(mask, repeated, stepCount).Same);
}

// Slices at both ends of the range and around each busiest placement, where
// the move list is longest.
TEST(PlacementWalk, SlicesAgreeEverywhere) {
    struct Slice {
        int32_t first, end;
    };
    std::vector<Slice> slices = {{0, 5'000}, {PositionCount - 5'000, PositionCount}};
    for (int32_t busiest : BusiestPlacements()) slices.push_back({busiest - 500, busiest + 500});
    for (const Slice& slice : slices) {
        const PlacementWalk walk = WalkPlacements(slice.first, slice.end);
        ExpectNoFailures(walk);
        EXPECT_EQ(walk.Placements, slice.end - slice.first);
        EXPECT_GE(walk.Fewest, 24);
        EXPECT_LE(walk.Most, MaxSuccessors);
    }
    const int32_t busiest = *BusiestPlacements().begin();
    const PlacementWalk around = WalkPlacements(busiest - 500, busiest + 500, 1);
    EXPECT_EQ(around.Most, MaxSuccessors);
    EXPECT_EQ(around.Busiest, std::set<int32_t>{busiest});
}

// The move list's entries over all placements: steps and jump entries.
constexpr int64_t EveryPlacementSteps = 11'539'276'320;
constexpr int64_t EveryPlacementJumps = 5'964'425'792;
static_assert(EveryPlacementSteps + EveryPlacementJumps == 17'503'702'112);

// Every index from 0 to PositionCount - 1 turns into a position with ten
// pieces that turns back into the same index and has the index's mask; the
// masks step in index order; the successors agree with the move generator
// (see CompareSuccessors). The move list's entries over all placements add
// up to 17,503,702,112: 11,539,276,320 steps and 5,964,425,792 jump entries,
// from 24 to 266 a placement; the most at one placement and its turns.
TEST(EveryPlacementSlow, AgreesWithTheMoveGeneratorAndAddsUp) {
    const PlacementWalk walk = WalkPlacements(0, PositionCount);
    ExpectNoFailures(walk);
    EXPECT_EQ(walk.Placements, PositionCount);
    EXPECT_EQ(walk.Steps, EveryPlacementSteps);
    EXPECT_EQ(walk.Jumps, EveryPlacementJumps);
    EXPECT_EQ(walk.Fewest, 24);
    EXPECT_EQ(walk.Most, 266);
    EXPECT_EQ(walk.Most, MaxSuccessors);
    EXPECT_EQ(walk.Busiest, BusiestPlacements());
}

}  // namespace
}  // namespace staircase
