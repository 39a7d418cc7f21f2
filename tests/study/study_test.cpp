// The study mid-end driven as the window drives it, without a window.
#include "study/study.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/board_setups.h"
#include "table_near_house.h"
#include "test_positions.h"

namespace staircase {
namespace {

using testing::CellNamed;
using testing::PositionAtDistance;
using testing::PositionOfSquares;

// The window's order: a change of the position, then its analysis.
void ShowAndAnalyse(TStudy& study, const TPosition& position, const THuf* table) {
    study.Show(position);
    study.Analyse(study.Shown(), table);
}

TEST(Study, PressesToggleSquaresAsSteps) {
    TStudy study;
    study.Toggle(CellNamed("c3"));
    study.Toggle(CellNamed("d4"));
    study.Toggle(CellNamed("c3"));
    EXPECT_EQ(study.Shown(), PositionOfSquares("d4"));
    EXPECT_EQ(study.History().Size(), 4u);
    ASSERT_TRUE(study.Undo());
    EXPECT_EQ(study.Shown(), PositionOfSquares("c3 d4"));
    ASSERT_TRUE(study.Redo());
    EXPECT_FALSE(study.Redo());
    // A cell off the board is no square to press.
    study.Toggle(7);
    EXPECT_EQ(study.History().Size(), 4u);
}

TEST(Study, ResetKeepsOnlyThePositionGiven) {
    TStudy study;
    study.Show(StartPosition);
    study.Reset(GoalPosition);
    EXPECT_EQ(study.Shown(), GoalPosition);
    EXPECT_EQ(study.History().Size(), 1u);
    EXPECT_FALSE(study.Undo());
}

// The rows belong to the position analysed; every change of the shown
// position makes them stale until that position is shown again.
TEST(Study, RowsAreCurrentOnlyForThePositionAnalysed) {
    TStudy study;
    EXPECT_FALSE(study.RowsCurrent()) << "nothing analysed yet";
    ShowAndAnalyse(study, StartPosition, nullptr);
    ASSERT_TRUE(study.RowsCurrent());
    const Analysis expected = AnalysePosition(StartPosition, nullptr);
    ASSERT_EQ(study.Rows().Rows.size(), expected.Rows.size());
    EXPECT_EQ(study.Rows().Successor(*study.Row(0)), expected.Successor(expected.Rows[0]));

    // Nine pieces: the grid keeps the rows, but they are no moves of the
    // shown position and nothing plays or marks them.
    study.Toggle(CellNamed("c3"));
    EXPECT_FALSE(study.Analyse(study.Shown(), nullptr).TenPieces);
    EXPECT_EQ(study.Rows().Rows.size(), expected.Rows.size()) << "kept for the grid";
    EXPECT_FALSE(study.RowsCurrent());
    EXPECT_EQ(study.Row(0), nullptr);
    EXPECT_FALSE(study.PlayRow(0));
    EXPECT_EQ(study.History().Size(), 3u);

    // Back at the position analysed, its rows are its moves again.
    ASSERT_TRUE(study.Undo());
    EXPECT_TRUE(study.RowsCurrent());
}

TEST(Study, PlayingARowMakesItsSuccessorAStep) {
    TStudy study;
    ShowAndAnalyse(study, StartPosition, nullptr);
    const int last = static_cast<int>(study.Rows().Rows.size()) - 1;
    const TPosition successor = study.Rows().Successor(*study.Row(last));
    ASSERT_TRUE(study.PlayRow(last));
    EXPECT_EQ(study.Shown(), successor);
    EXPECT_EQ(study.History().CurrentStep(), 2u);
    EXPECT_FALSE(study.RowsCurrent()) << "not analysed yet";
    for (int row : {-1, last + 1}) EXPECT_EQ(study.Row(row), nullptr) << row;
}

// A record pasted back is replayed move by move, with no analysis between.
TEST(Study, WrittenMovesArePlayedAsMoves) {
    TStudy study;
    study.Show(StartPosition);
    EXPECT_EQ(study.PlayWrittenMove("e3f4"), TWrittenMove::TKind::Found);
    EXPECT_EQ(study.PlayWrittenMove("c3-e3-e5-g7"), TWrittenMove::TKind::NotLegal);
    EXPECT_EQ(study.PlayWrittenMove("e3"), TWrittenMove::TKind::NotAMove);
    EXPECT_EQ(study.History().Size(), 3u);
    ASSERT_TRUE(study.History().MoveTo(2).has_value());
    EXPECT_EQ(PathText(*study.History().MoveTo(2)), "e3-f4");
    study.Toggle(CellNamed("c3"));
    EXPECT_EQ(study.PlayWrittenMove("d3e3"), TWrittenMove::TKind::NotLegal) << "nine pieces";
}

class BestLine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { table = testing::TableNearTheHouse(4).release(); }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    static inline THuf* table = nullptr;
};

TEST_F(BestLine, ReachesTheHouseOneBestMoveAtATime) {
    TStudy study;
    ShowAndAnalyse(study, PositionAtDistance(3), table);
    for (int32_t distance = 3; distance > 0; --distance) {
        ASSERT_TRUE(study.BestLineCanGoOn()) << distance;
        ASSERT_TRUE(study.PlayBestLineMove());
        EXPECT_EQ(study.Analyse(study.Shown(), table).Distance, distance - 1);
    }
    EXPECT_EQ(study.Shown(), GoalPosition);
    EXPECT_FALSE(study.BestLineCanGoOn()) << "in the house";
    EXPECT_FALSE(study.PlayBestLineMove());
    EXPECT_EQ(study.History().Size(), 5u);
}

// Without a table no move is known to be best, and a stale analysis plays
// nothing.
TEST_F(BestLine, NeedsTheTableAndCurrentRows) {
    TStudy study;
    ShowAndAnalyse(study, PositionAtDistance(3), nullptr);
    EXPECT_FALSE(study.BestLineCanGoOn());
    study.Analyse(study.Shown(), table);
    EXPECT_TRUE(study.BestLineCanGoOn());
    study.Toggle(CellNamed("c3"));
    EXPECT_FALSE(study.PlayBestLineMove());
}

}  // namespace
}  // namespace staircase
