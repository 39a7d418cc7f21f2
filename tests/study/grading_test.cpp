// Moves and lines graded against a small table that is right near the house.
#include "study/grading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "study/record_text.h"
#include "table_near_house.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::PositionAtDistance;

// Grades single moves and whole lines against a small table made anew for each of the two fixture
// suites. A move costs the distance after it plus one less the distance before, so a best move
// costs 0. Where a test needs a move of a given cost, MoveCosting finds it in the analysis of the
// position and its text goes on to GradeLine. Lines start at distance 0, 1 or 2 to stay where the
// table is right. The last test uses no table and checks the text of a record.
class Grading : public ::testing::Test {
protected:
    // release() makes the static pointer the owner, and GradedLine inherits it, so each suite must
    // delete its table before the next one sets the pointer.
    static void SetUpTestSuite() { table = testing::TableNearTheHouse(4).release(); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    // The full path of a move of `position` that costs `cost`.
    static std::string MoveCosting(const TPosition& position, int32_t cost) {
        // Total counts the move itself: from distance 2 a move to distance 1 has Total 2 and cost
        // 0.
        const Analysis analysis = AnalysePosition(position, table);
        for (const AnalysisRow& row : analysis.Rows)
            if (row.Total - analysis.Distance == cost) return PathText(row.Move);
        ADD_FAILURE() << "no move costs " << cost;
        return "";
    }
    static inline THuf* table = nullptr;
};

TEST_F(Grading, CostIsTheDistanceAfterPlusOneLessTheDistanceBefore) {
    EXPECT_EQ(MoveCost(5, 4), 0);
    EXPECT_EQ(MoveCost(5, 5), 1);
    EXPECT_EQ(MoveCost(5, 6), 2);
    EXPECT_EQ(MoveCost(0, 1), 2) << "out of the house";
    EXPECT_EQ(GradeOfCost(0), TMoveGrade::Optimal);
    EXPECT_EQ(GradeOfCost(1), TMoveGrade::OneMore);
    EXPECT_EQ(GradeOfCost(2), TMoveGrade::TwoOrMore);
}

// Each line from distance 2: the costs of its moves as they were chosen.
struct TLineCase {
    const char* Name;
    std::vector<int32_t> Costs;
};

class GradedLine : public Grading, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(GradedLine, GivesEachMoveItsCost) {
    const TPosition start = PositionAtDistance(2);
    std::vector<std::string> written;
    TPosition position = start;
    for (int32_t cost : GetParam().Costs) {
        written.push_back(MoveCosting(position, cost));
        // Grading the one move also plays it: After is where the next cost is looked up.
        const TGradedLine one = GradeLine(*table, position, {written.back()});
        ASSERT_EQ(one.Moves.size(), 1u);
        position = one.Moves[0].After;
    }
    // The views point into written, so they are made after its last push_back, which could move
    // the strings.
    const std::vector<std::string_view> moves(written.begin(), written.end());
    const TGradedLine line = GradeLine(*table, start, moves);
    EXPECT_EQ(line.StartDistance, 2);
    EXPECT_EQ(line.Stop, TGradedLine::TStop::None);
    ASSERT_EQ(line.Moves.size(), GetParam().Costs.size());
    int32_t distance = 2;
    int32_t total = 0;
    for (size_t k = 0; k < line.Moves.size(); ++k) {
        EXPECT_EQ(line.Moves[k].Cost, GetParam().Costs[k]) << k;
        // A move changes the distance by its cost less 1: costs 2, 0, 0, 0 lead from 2 to 3, 2, 1,
        // 0.
        distance += GetParam().Costs[k] - 1;
        EXPECT_EQ(line.Moves[k].DistanceAfter, distance) << k;
        EXPECT_EQ(PathText(line.Moves[k].Path), written[k]);
        total += GetParam().Costs[k];
    }
    EXPECT_EQ(line.TotalCost, total);
    EXPECT_EQ(line.ReachedHouse, distance == 0);
}

// The number of moves in each list is 2 plus the sum of its costs, so the house is reached by the
// last move and not before; AllThree has 2 + 3 = 5.
INSTANTIATE_TEST_SUITE_P(Lines, GradedLine,
                         ::testing::Values(TLineCase{"Optimal", {0, 0}}, TLineCase{"OneMore", {1, 0, 0}},
                                           TLineCase{"TwoMore", {2, 0, 0, 0}},
                                           TLineCase{"AllThree", {0, 2, 1, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Moves written after the house are not read; an illegal or garbled move
// stops the line after the moves before it were graded.
TEST_F(Grading, StopsInTheHouseAndAtABadMove) {
    const TPosition start = PositionAtDistance(1);
    const std::string best = MoveCosting(start, 0);
    const TGradedLine home = GradeLine(*table, start, {best, "x9y9"});
    EXPECT_TRUE(home.ReachedHouse);
    EXPECT_EQ(home.Moves.size(), 1u);
    EXPECT_EQ(home.Stop, TGradedLine::TStop::None);

    const TGradedLine fromHouse = GradeLine(*table, GoalPosition, {"h8g8"});
    EXPECT_TRUE(fromHouse.ReachedHouse);
    EXPECT_TRUE(fromHouse.Moves.empty());

    // From distance 1 a cost of 2 leads to distance 2, not to the house, so the second move is
    // still read.
    const std::string costly = MoveCosting(start, 2);
    const TGradedLine illegal = GradeLine(*table, start, {costly, "c3-e5"});
    EXPECT_EQ(illegal.Stop, TGradedLine::TStop::NotLegal);
    EXPECT_EQ(illegal.StoppedAt, 1u);
    ASSERT_EQ(illegal.Moves.size(), 1u);
    EXPECT_EQ(illegal.TotalCost, 2);

    const TGradedLine garbled = GradeLine(*table, start, {"zz"});
    EXPECT_EQ(garbled.Stop, TGradedLine::TStop::NotAMove);
    EXPECT_EQ(garbled.StoppedAt, 0u);
}

TEST(RecordText, ReadsBackItsStartAndMoves) {
    TPlayRecord record;
    record.Start = testing::PositionOfSquares("c3 d3 e3 f3 c4 d4 e4 c5 d5 c6");
    record.Graded = true;
    MovePath step;
    // Cells count 1 per file and 7 per rank from c3 as 1: f4 is 4 + 7 = 11, e5 is 3 + 14 = 17, g7
    // is 5 + 28 = 33.
    step.Cells = {3, 11};
    step.Length = 2;
    MovePath chain;
    chain.Cells = {1, 3, 17, 33};
    chain.Length = 4;
    record.Moves = {{1, 1, step, 13, 0}, {2, 2, chain, 13, 1}};
    const std::string text = RecordText(record);
    EXPECT_EQ(text, "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6\ne3-f4 # 13\nc3-e3-e5-g7 # 13\n");
    const std::string pasted = "# a comment\n\n" + text;
    const TRecordLines lines = SplitRecordText(pasted);
    EXPECT_EQ(lines.Start, "c3 d3 e3 f3 c4 d4 e4 c5 d5 c6");
    const std::vector<std::string_view> moves = {"e3-f4", "c3-e3-e5-g7"};
    EXPECT_EQ(lines.Moves, moves);
    EXPECT_EQ(MoveOfLine("  c3g7\t# 12\r"), "c3g7");
}

}  // namespace
}  // namespace staircase
